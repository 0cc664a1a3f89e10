#pragma once
// A file of JSON records, one per line, that the game only ever appends to (analytics.jsonl,
// app_events.jsonl). Each append lands whole or not at all: a write cut short (a full disk, a size
// limit) is taken back, so a retry never finds half a record before it. A process killed in the
// middle of a write can still leave a torn last line; opening the log repairs it, keeping the line
// when it is a whole record and cutting it off otherwise, so the next record starts a line of its own.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/scene/result.h"

namespace jr {

class EventLog {
  public:
    /// The log at `file`, its tail repaired (what was done goes to the warning log).
    explicit EventLog(std::filesystem::path file);

    /// Appends `records` (whole lines, each ending in '\n'); an Error when nothing was written.
    Result<void> append(std::string_view records) const;
    const std::filesystem::path& file() const { return file_; }

  private:
    void repair_tail() const;
    std::filesystem::path file_;
};

} // namespace jr
