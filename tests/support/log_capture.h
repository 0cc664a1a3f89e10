#pragma once
// Test helper: the game log captured while the object lives, game lines and warnings apart; the
// sink it replaced comes back when it goes, even when a test stops early.
//
//   jr::test::LogCapture log;
//   load_something_broken();
//   EXPECT_TRUE(log.warned("_pref_Par"));
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace jr::test {

class LogCapture {
  public:
    /// With a `clock`, each game line also keeps the frame (1-based) it was written in.
    explicit LogCapture(const Scene* clock = nullptr) {
        previous_ = set_log_sink([this, clock](std::string_view line, bool is_warning) {
            if (is_warning) {
                warnings.emplace_back(line);
                return;
            }
            lines.emplace_back(line);
            line_frames.push_back(clock ? clock->frame_count() : 0);
        });
    }
    ~LogCapture() { set_log_sink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// How many game lines equal `line` exactly.
    int count(std::string_view line) const {
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    /// The frame of the n-th (0-based) game line equal to `line`, or 0 when there is none.
    std::uint64_t frame_of(std::string_view line, int n = 0) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == line && n-- == 0) return line_frames[i];
        return 0;
    }
    /// Whether any warning contains `part`.
    bool warned(std::string_view part) const {
        return std::any_of(warnings.begin(), warnings.end(),
                           [&](const std::string& w) { return w.find(part) != std::string::npos; });
    }
    /// Forgets what was captured so far.
    void clear() {
        lines.clear();
        line_frames.clear();
        warnings.clear();
    }

    std::vector<std::string> lines;         ///< game lines, in order
    std::vector<std::uint64_t> line_frames; ///< the frame of each game line (0 without a clock)
    std::vector<std::string> warnings;      ///< warnings, in order

  private:
    LogSink previous_;
};

} // namespace jr::test
