#pragma once
// Which level is played and what of it is saved: the level's identity as the reports name it, the
// preference keys the progress is kept under, and the writes that keep the counters together.
//
//   describe_level(payload, {_lvl_N + 1, _lvl_Real, _lvl_Color}, count);
#include <string_view>

namespace jr {
class PrefsStore;
}
struct Yandex;

/// One level as the reports name it.
struct LevelId {
    int number = 0; ///< as the player counts it, from 1 (`_lvl_N` + 1 while it is played)
    int real = 0;   ///< the level template it is built from (`_lvl_Real`)
    int color = 0;  ///< its theme (`_lvl_Color`)
};

/// The preference keys of the saved progress.
namespace progress_key {
inline constexpr std::string_view levels = "_lvl_N";     // levels won so far
inline constexpr std::string_view real = "_lvl_Real";    // the template of the level to play
inline constexpr std::string_view color = "_lvl_Color";  // the theme of the level to play
inline constexpr std::string_view score = "_real_Score"; // the total score
inline constexpr std::string_view chosen = "_Lvl";       // the level-select button's choice
} // namespace progress_key

/// The three level counters saved.
void save_level(jr::PrefsStore& prefs, int levels, int real, int color);
/// Progress back to the first level, with no score.
void reset_progress(jr::PrefsStore& prefs);
/// The identity fields of a level's analytics payload; `count` is the level's place among the
/// levels started since launch.
void describe_level(Yandex& payload, const LevelId& level, int count);
