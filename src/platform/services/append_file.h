#pragma once
// Appends text to a file in one write, creating the file and its folder when missing. Shared by
// the clients that keep their events as JSON lines in the data folder.
#include <filesystem>
#include <string>
#include <string_view>

namespace jr {

/// Appends `text` to `file` and flushes it; on failure returns false with `error` set.
bool append_to_file(const std::filesystem::path& file, std::string_view text, std::string& error);

} // namespace jr
