#include "platform/services/event_log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/log.h"
#include "platform/store/persist.h"

namespace jr {
namespace {

// A torn line longer than this is cut off without trying to read it as a record.
constexpr off_t kMaxKeptTail = 1 << 20;
constexpr std::size_t kChunk = 1 << 16;

std::string reason(const std::string& file, const char* what) {
    return file + ": " + what + " (" + std::strerror(errno) + ")";
}

// Opens the log without waiting (a FIFO in its place) and refuses anything but a regular file.
Result<int> open_log(const std::filesystem::path& file, int flags) {
    const int fd = ::open(file.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Error{reason(file.string(), "cannot be opened")};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Error{file.string() + ": not a regular file"};
    }
    return fd;
}

bool read_at(int fd, char* out, std::size_t n, off_t at) {
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, out + done, n - done, at + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

EventLog::EventLog(std::filesystem::path file) : file_(std::move(file)) {
    repair_tail();
}

void EventLog::repair_tail() const {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(file_, ec))) return;
    // NOTE: a log that is not a regular file is left alone; each append says why it fails.
    const Result<int> opened = open_log(file_, O_RDWR);
    if (!opened) return;
    const int fd = opened.value();
    struct stat st {};
    ::fstat(fd, &st);
    const off_t size = st.st_size;
    // Where the last line starts: one past the last '\n', read backwards a chunk at a time.
    off_t line_start = 0;
    std::vector<char> buf(kChunk);
    bool torn = false;
    for (off_t end = size; end > 0;) {
        const off_t begin = end > static_cast<off_t>(kChunk) ? end - static_cast<off_t>(kChunk) : 0;
        const auto n = static_cast<std::size_t>(end - begin);
        if (!read_at(fd, buf.data(), n, begin)) {
            warn(reason(file_.string(), "cannot be read"));
            ::close(fd);
            return;
        }
        if (end == size && buf[n - 1] == '\n') break; // the log ends with a whole line
        torn = true;
        std::size_t i = n;
        while (i > 0 && buf[i - 1] != '\n') --i;
        if (i > 0) {
            line_start = begin + static_cast<off_t>(i);
            break;
        }
        end = begin;
    }
    if (!torn) {
        ::close(fd);
        return;
    }
    const off_t tail = size - line_start;
    bool whole = false;
    if (tail <= kMaxKeptTail) {
        std::string text(static_cast<std::size_t>(tail), '\0');
        whole = read_at(fd, text.data(), text.size(), line_start) &&
                !nlohmann::json::parse(text, nullptr, false).is_discarded();
    }
    if (whole ? ::pwrite(fd, "\n", 1, size) == 1 : ::ftruncate(fd, line_start) == 0) {
        warn(file_.string() + ": " +
             (whole ? "the last record had no line end; one was added"
                    : "a torn last record of " + std::to_string(tail) + " bytes was cut off"));
    } else {
        warn(reason(file_.string(), "a torn last record could not be repaired"));
    }
    ::close(fd);
}

Result<void> EventLog::append(std::string_view records) const {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    const Result<int> opened = open_log(file_, O_WRONLY | O_APPEND | O_CREAT);
    if (!opened) return Error{opened.error()};
    const int fd = opened.value();
    struct stat st {};
    ::fstat(fd, &st);
    const off_t before = st.st_size;
    std::size_t done = 0;
    while (done < records.size()) {
        const ssize_t n = ::write(fd, records.data() + done, records.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string error = reason(file_.string(), "cannot be written");
            // NOTE: the records stay with the caller for a retry; what part of them reached the
            // file is taken back, or the retry would write it a second time after a torn record.
            if (done > 0 && ::ftruncate(fd, before) != 0)
                error += "; a part-written record could not be taken back";
            ::close(fd);
            return Error{error};
        }
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    persist_data_files();
    return {};
}

} // namespace jr
