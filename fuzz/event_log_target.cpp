#include "event_log_target.h"

#include <fstream>
#include <sstream>

#include "platform/services/event_log.h"
#include "scratch_dir.h"

namespace jr::fuzz {

EventLogTarget::EventLogTarget() {
    // NOTE: one folder for all runs, as the prefs target does: each run rewrites the file.
    static ScratchDir dir("event_log");
    dir_ = dir.path();
}

std::string EventLogTarget::run(std::string_view before) {
    const std::filesystem::path file = dir_ / "events.jsonl";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(before.data(), static_cast<std::streamsize>(before.size()));
        if (!out) return "cannot write " + file.string();
    }
    const std::string record = "{\"event\":\"fuzz\",\"payload\":1}\n";
    const EventLog log(file);
    if (const Result<void> r = log.append(record); !r) return "the append failed: " + r.error();

    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    const std::string after = ss.str();
    // The record closes the file on a line of its own; what stands before it is the old text's
    // whole lines, and at most its torn last line, kept whole with a line end added.
    if (after.size() < record.size() ||
        after.compare(after.size() - record.size(), record.size(), record) != 0)
        return "the record is not the log's last line";
    const std::string kept = after.substr(0, after.size() - record.size());
    if (!kept.empty() && kept.back() != '\n') return "the record was glued to the line before it";
    const std::size_t last_line = before.rfind('\n');
    const std::size_t whole = last_line == std::string_view::npos ? 0 : last_line + 1;
    const bool cut = kept.size() == whole && kept == before.substr(0, whole);
    const bool closed = kept.size() == before.size() + 1 && kept.compare(0, before.size(), before) == 0;
    const bool untouched = kept == before;
    if (!cut && !closed && !untouched) return "the old lines did not survive the repair";
    if (untouched && !before.empty() && before.back() != '\n') return "a torn line was left in place";
    return {};
}

} // namespace jr::fuzz
