#pragma once
// Where the files in the data folder need one more step to outlive the page. In a browser that folder
// lives in memory and is copied to the browser's storage (IndexedDB), one whole file at a time in one
// transaction, so a file there is the old or the new one, never torn. Elsewhere the file system
// already keeps what was written, and this does nothing.
namespace jr {

/// Called after a file in the data folder was completely written: it is copied to lasting storage
/// (in the browser asynchronously, a later call coalescing with one still running).
void persist_data_files();

} // namespace jr
