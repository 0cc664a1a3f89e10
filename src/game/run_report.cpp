#include "game/run_report.h"

#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

std::string RunReport::write(const std::string& path, std::string& error) const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    std::string text;
    int wins = 0;
    double points = 0;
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
        wins += r.result == "win";
        points += r.points;
        char line[200];
        std::snprintf(
            line, sizeof line,
            "level %3d  template %2d  theme %2d  %-4s  %+6.0f points  x%.1f  height %5.1f%s  %6.1f s\n",
            r.level.number, r.level.real, r.level.color, r.result.c_str(), static_cast<double>(r.points),
            static_cast<double>(r.multiplier), static_cast<double>(r.height), r.chest ? "  chest" : "",
            r.seconds);
        text += line;
    }
    const double n = static_cast<double>(records_.size());
    nlohmann::ordered_json report;
    report["levels"] = levels;
    report["summary"] = {{"played", records_.size()},
                         {"won", wins},
                         {"win_rate", n > 0 ? wins / n : 0.0},
                         {"mean_points", n > 0 ? points / n : 0.0}};
    char summary[160];
    std::snprintf(summary, sizeof summary, "%zu levels, %d won (%.0f%%), %.1f points on average\n",
                  records_.size(), wins, n > 0 ? 100.0 * wins / n : 0.0, n > 0 ? points / n : 0.0);
    text += summary;
    if (!path.empty()) {
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        f << report.dump(2) << "\n";
        if (!f) error = "cannot write the level report " + path;
    }
    return text;
}
