#include "platform/store/data_folder_lock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace jr {

Result<std::unique_ptr<DataFolderLock>> DataFolderLock::acquire(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        return Error{"cannot use the data folder " + dir.string() + ": " +
                     (ec ? ec.message() : std::string("it is not a folder"))};
    const std::filesystem::path file = dir / "jetrun.lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Error{"cannot use the data folder " + dir.string() + ": " + file.filename().string() + ": " +
                     std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        return Error{why == EWOULDBLOCK
                         ? "the data folder " + dir.string() + " is in use by another jetrun"
                         : "cannot lock the data folder " + dir.string() + ": " + std::strerror(why)};
    }
    // NOTE: the lock file may be left from an earlier run in a folder that now refuses new files (a
    // read-only mount): the saves need that, so it is asked before anything is played.
    if (::access(dir.c_str(), W_OK) != 0) {
        Error error{"cannot use the data folder " + dir.string() + ": " + std::strerror(errno)};
        ::close(fd);
        return error;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

} // namespace jr
