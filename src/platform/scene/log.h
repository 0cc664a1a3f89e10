#pragma once
// The game log: plain lines on stdout, one per call. Warnings go to stderr so that the
// game's own lines stay clean for tools that read them. Tests capture both with a sink.
#include <functional>
#include <string>
#include <string_view>

namespace jr {

/// Writes one line of the game log.
void log(std::string_view line);
/// Writes one warning line (stderr, prefixed "warning: ").
void warn(std::string_view line);

/// Receives every line instead of stdout/stderr; `is_warning` tells which stream it was for.
using LogSink = std::function<void(std::string_view line, bool is_warning)>;
/// Installs a sink (nullptr restores the standard streams). Returns the previous one.
LogSink set_log_sink(LogSink sink);

/// With a frame source set, every game-log line is prefixed by that frame number and a tab.
void set_log_frame_source(std::function<long long()> frame);

/// Shortest round-trip text of a float: 57, 1.5, 12.95, -0.25.
std::string num(float v);
/// Decimal text of an integer.
std::string num(long long v);
inline std::string num(int v) {
    return num(static_cast<long long>(v));
}

} // namespace jr
