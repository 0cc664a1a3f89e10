#include "platform/scene/log.h"

#include <charconv>
#include <cstdio>

namespace jr {
namespace {
LogSink g_sink;
std::function<long long()> g_frame;
} // namespace

void log(std::string_view line) {
    if (g_frame) {
        // At frame 12 the line "go" becomes "12", a tab and "go"; a sink gets the prefix too.
        std::string prefixed = num(g_frame()) + "\t";
        prefixed.append(line);
        if (g_sink) return g_sink(prefixed, false);
        std::fwrite(prefixed.data(), 1, prefixed.size(), stdout);
    } else {
        if (g_sink) return g_sink(line, false);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void warn(std::string_view line) {
    if (g_sink) return g_sink(line, true);
    std::fprintf(stderr, "warning: %.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink set_log_sink(LogSink sink) {
    // Moved out first, so the caller can reinstall it later.
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void set_log_frame_source(std::function<long long()> frame) {
    g_frame = std::move(frame);
}

std::string num(float v) {
    if (v == 0.0f) return "0"; // also for -0, which players never want to read
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating null, so r.ptr marks the end.
    return std::string(buf, r.ptr);
}

std::string num(long long v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace jr
