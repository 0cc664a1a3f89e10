#pragma once
// What one level end leaves for the level report (--report): a designer reads these to see whether a
// level is too hard or too easy.
#include <string>
#include <vector>

struct LevelRecord {
    int level = 0; ///< the level's number as the player counts it
    int template_index = 0;
    int theme = 0;
    std::string result; ///< "win" or "lose"
    float points = 0;   ///< everything the level added to the score, bonuses included
    float multiplier = 1;
    float height = 0; ///< landing height on the ladder (wins only)
    bool chest = false;
    double seconds = 0; ///< from the level being ready to its end, real time
};

/// Writes the records and a summary (win rate, mean points) as JSON to `path`, and returns one
/// readable line per level followed by the summary. `error` is set when the file cannot be written.
std::string write_level_report(const std::vector<LevelRecord>& records, const std::string& path,
                               std::string& error);
