#include "platform/store/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jr {
namespace {

std::string kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode)) return "a device";
    if (S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

} // namespace

Result<std::string> read_regular_file(const std::filesystem::path& file, std::uint64_t max_bytes) {
    // NOTE: O_NONBLOCK only so that opening a FIFO returns at once; the type check below refuses it.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Error{std::string("cannot be read (") + std::strerror(errno) + ")"};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{"is " + kind_of(st.st_mode) + ", not a file"};
    }
    auto too_big = [&](std::uint64_t size) {
        ::close(fd);
        return Error{"is " + std::to_string(size) + " bytes, more than the " + std::to_string(max_bytes) +
                     " allowed"};
    };
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > max_bytes) return too_big(size);
    std::string text(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    // NOTE: the file may grow while it is read; one byte past the limit is enough to know.
    for (;;) {
        if (done == text.size()) {
            if (text.size() > max_bytes) return too_big(text.size());
            text.resize(text.size() + 4096);
        }
        const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int why = errno;
            ::close(fd);
            return Error{std::string("cannot be read (") + std::strerror(why) + ")"};
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (done > max_bytes) return Error{"is more than the " + std::to_string(max_bytes) + " bytes allowed"};
    text.resize(done);
    return text;
}

} // namespace jr
