#include "platform/services/social.h"

#include "platform/scene/log.h"

namespace jr {

Social::Social(std::filesystem::path data_dir) : log_(std::move(data_dir) / "app_events.jsonl") {}

void Social::initialize(std::function<void()> on_init_complete, std::function<void(bool)> on_hide) {
    // Stored before the early return, so a later call still replaces this callback, while
    // on_init_complete runs only on the first call.
    on_hide_ = std::move(on_hide);
    if (initialized_) return;
    initialized_ = true;
    if (on_init_complete) on_init_complete();
}

void Social::activate_app() {
    log_app_event("activate_app", 0, {});
}

void Social::log_app_event(std::string_view name, float value,
                           const std::map<std::string, nlohmann::json>& parameters) {
    nlohmann::ordered_json line;
    line["name"] = std::string(name);
    line["value"] = value;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, v] : parameters) params[key] = nlohmann::ordered_json(v);
    line["parameters"] = std::move(params);
    write(line);
}

void Social::notify_visibility(bool shown) {
    // Repeated reports of the same state are dropped, so the callback sees changes only.
    if (shown == shown_) return;
    shown_ = shown;
    if (on_hide_) on_hide_(shown);
}

void Social::write(const nlohmann::ordered_json& line) {
    const std::string text =
        line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (Result<void> r = log_.append(text); !r) warn("app events: " + r.error());
}

} // namespace jr
