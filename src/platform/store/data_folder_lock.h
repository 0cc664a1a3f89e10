#pragma once
// One game per data folder: a second process on the same folder would interleave its saves and
// event records with the first one's. The lock is an advisory lock on <data dir>/jetrun.lock, held
// while the object lives; the system lets go of it when the process ends, however it ends.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/result.h"

namespace jr {

class DataFolderLock {
  public:
    /// Creates `dir` when missing and locks it; an Error when the folder cannot be used or another
    /// process holds it.
    static Result<std::unique_ptr<DataFolderLock>> acquire(const std::filesystem::path& dir);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

  private:
    explicit DataFolderLock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace jr
