#include "game/Yandex.h"

#include <nlohmann/json.hpp>

namespace {
nlohmann::ordered_json base_members(const Yandex& y) {
    // ordered_json keeps insertion order, so these assignments fix the key order; plain json would
    // sort the keys.
    nlohmann::ordered_json j;
    j["level_number"] = y.level_number;
    j["level_name"] = y.level_name;
    j["level_count"] = y.level_count;
    j["level_diff"] = y.level_diff;
    j["level_loop"] = y.level_loop;
    j["level_random"] = y.level_random;
    j["level_type"] = y.level_type;
    j["game_mode"] = y.game_mode;
    return j;
}
} // namespace

std::string Yandex::json() const {
    return base_members(*this).dump();
}

std::string Yandex_End::json() const {
    nlohmann::ordered_json j = base_members(*this);
    j["result"] = result;
    j["time"] = time;
    j["progress"] = progress;
    return j.dump();
}
