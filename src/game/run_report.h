#pragma once
// What the levels of one run came to, for the level report (--report): a designer reads it to see
// whether a level is too hard or too easy. The app owns the report and hands it to the scene as a
// service; the game manager adds a record at each level end, and keeps none when there is no report.
#include <string>
#include <vector>

#include "game/level_progress.h"
#include "platform/scene/result.h"

/// What one level end leaves for the report.
struct LevelRecord {
    LevelId level;
    std::string result; ///< "win" or "lose"
    float points = 0;   ///< everything the level added to the score, bonuses included
    float multiplier = 1;
    float height = 0; ///< landing height on the ladder (wins only)
    bool chest = false;
    double seconds = 0; ///< from the level being ready to its end, real time
};

class RunReport {
  public:
    void add(LevelRecord record) { records_.push_back(std::move(record)); }

    /// One readable line per level followed by the summary (levels won, mean points).
    std::string text() const;
    /// Writes the records and the summary (win rate, mean points) as JSON to `path`.
    jr::Result<void> save(const std::string& path) const;

  private:
    struct Totals {
        int wins = 0;
        double points = 0;
    };
    Totals totals() const;
    std::vector<LevelRecord> records_;
};
