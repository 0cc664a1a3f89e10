#pragma once
// The analytics client. report() buffers an event; send() appends the buffered events to
// <data dir>/analytics.jsonl, one {"event": name, "payload": ...} object per line, and flushes the
// file. A payload that is valid JSON is stored as JSON, anything else as a string. Events that
// could not be written stay buffered for the next send (the failure goes to the warning log); the
// file never holds a part of them (see EventLog).
//
//   jr::Analytics analytics(data_dir);
//   scene.set_service(&analytics);
//   analytics.report("level_start", R"({"level_number":1})");
//   analytics.send();
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/event_log.h"

namespace jr {

/// Buffers named events with JSON payloads and writes them to the data folder on send().
class Analytics {
  public:
    /// A client writing to `data_dir`/analytics.jsonl.
    explicit Analytics(std::filesystem::path data_dir);

    /// Buffers one event.
    void report(std::string_view event, std::string_view json_text);
    /// Appends the buffered events to the file; false when writing failed (they stay buffered).
    bool send();
    /// Events reported and not yet written.
    std::size_t pending() const { return lines_.size(); }
    /// The file the events go to.
    const std::filesystem::path& file() const { return log_.file(); }

  private:
    EventLog log_;
    std::vector<std::string> lines_; // each a finished JSON line
};

} // namespace jr
