#pragma once
// What the levels of one run came to, for the level report (--report): a designer reads it to see
// whether a level is too hard or too easy. The app owns the report and hands it to the scene as a
// service; the game manager adds a record at each level end, and keeps none when there is no report.
#include <string>
#include <vector>

#include "game/level_progress.h"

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

    /// Writes the records and a summary (win rate, mean points) as JSON to `path` (none when empty),
    /// and returns one readable line per level followed by the summary. `error` is set when the file
    /// cannot be written.
    std::string write(const std::string& path, std::string& error) const;

  private:
    std::vector<LevelRecord> records_;
};
