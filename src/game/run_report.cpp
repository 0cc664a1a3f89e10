#include "game/run_report.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

RunReport::Totals RunReport::totals() const {
    Totals t;
    for (const LevelRecord& r : records_) {
        t.wins += r.result == "win";
        t.points += r.points;
    }
    return t;
}

std::string RunReport::text() const {
    std::string text;
    for (const LevelRecord& r : records_) {
        char line[200];
        std::snprintf(
            line, sizeof line,
            "level %3d  template %2d  theme %2d  %-4s  %+6.0f points  x%.1f  height %5.1f%s  %6.1f s\n",
            r.level.number, r.level.real, r.level.color, r.result.c_str(), static_cast<double>(r.points),
            static_cast<double>(r.multiplier), static_cast<double>(r.height), r.chest ? "  chest" : "",
            r.seconds);
        text += line;
    }
    const Totals t = totals();
    const double n = static_cast<double>(records_.size());
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu levels, %d won (%.0f%%), %.1f points on average\n",
                  records_.size(), t.wins, n > 0 ? 100.0 * t.wins / n : 0.0, n > 0 ? t.points / n : 0.0);
    text += summary;
    return text;
}

jr::Result<void> RunReport::save(const std::string& path) const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const LevelRecord& r : records_) {
        nlohmann::ordered_json j;
        j["level"] = r.level.number;
        j["template"] = r.level.real;
        j["theme"] = r.level.color;
        j["result"] = r.result;
        j["points"] = r.points;
        j["multiplier"] = r.multiplier;
        j["height"] = r.height;
        j["chest"] = r.chest;
        j["seconds"] = r.seconds;
        levels.push_back(j);
    }
    const Totals t = totals();
    const double n = static_cast<double>(records_.size());
    nlohmann::ordered_json report;
    report["levels"] = levels;
    report["summary"] = {{"played", records_.size()},
                         {"won", t.wins},
                         {"win_rate", n > 0 ? t.wins / n : 0.0},
                         {"mean_points", n > 0 ? t.points / n : 0.0}};
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << report.dump(2) << "\n";
    if (!f) return jr::Error{"cannot write the level report " + path};
    return {};
}
