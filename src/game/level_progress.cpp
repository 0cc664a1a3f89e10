#include "game/level_progress.h"

#include "game/Yandex.h"
#include "platform/scene/log.h"
#include "platform/store/prefs_store.h"

void save_level(jr::PrefsStore& prefs, int levels, int real, int color) {
    prefs.set_int(progress_key::levels, levels);
    prefs.set_int(progress_key::color, color);
    prefs.set_int(progress_key::real, real);
}

void reset_progress(jr::PrefsStore& prefs) {
    prefs.set_int(progress_key::levels, 0);
    prefs.set_int(progress_key::real, 0);
    prefs.set_int(progress_key::color, 0);
    prefs.set_float(progress_key::score, 0.0f);
}

void describe_level(Yandex& payload, const LevelId& level, int count) {
    payload.level_number = level.real + 1;
    payload.level_name = jr::num(level.number) + "_level";
    payload.level_count = count;
    payload.level_diff = "normal";
    payload.level_loop = level.number;
    payload.level_random = level.real != level.number - 1 ? 1 : 0;
    payload.level_type = "normal";
    payload.game_mode = "classic";
}
