#include "platform/services/analytics.h"

#include <nlohmann/json.hpp>

#include "platform/scene/log.h"

namespace jr {

Analytics::Analytics(std::filesystem::path data_dir) : log_(std::move(data_dir) / "analytics.jsonl") {}

void Analytics::report(std::string_view event, std::string_view json_text) {
    // NOTE: ordered_json keeps the payload's members in the order the game wrote them.
    nlohmann::ordered_json payload =
        nlohmann::ordered_json::parse(json_text.begin(), json_text.end(), nullptr, false);
    if (payload.is_discarded()) payload = std::string(json_text);
    nlohmann::ordered_json line;
    line["event"] = std::string(event);
    line["payload"] = std::move(payload);
    // Invalid UTF-8 in a payload kept as text is replaced rather than thrown on.
    lines_.push_back(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

bool Analytics::send() {
    if (lines_.empty()) return true;
    std::string text;
    for (const std::string& l : lines_) {
        text += l;
        text += '\n';
    }
    if (Result<void> r = log_.append(text); !r) {
        warn("analytics: " + r.error());
        return false;
    }
    lines_.clear();
    return true;
}

} // namespace jr
