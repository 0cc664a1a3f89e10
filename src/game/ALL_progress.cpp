// The handlers that the scene's controls call, and the level-start and level-end reports.
#include "game/ALL.h"
#include "game/level_progress.h"
#include "game/run_report.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/services/analytics.h"
#include "platform/services/social.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/ui_group.h"

void ALL::fn_Reset() {
    if (auto* prefs = scene().service<jr::PrefsStore>()) reset_progress(*prefs);
    _lvl_Pick = -1;
    stop_all_sequences();
    start(ie_A());
}

void ALL::fn_but_Load_N(int _n) {
    if (auto* prefs = scene().service<jr::PrefsStore>()) prefs->set_int(progress_key::chosen, _n);
    // NOTE: the choice plays the level and leaves the stored progress alone; it used to erase it all
    // with no warning. A level not yet reached leads nowhere (its button is locked).
    if (_n < 1 || _n > levels_open()) return;
    if (_cg_Select) _cg_Select->object().set_active(false);
    _lvl_Pick = _n - 1 == stored_level_count() ? -1 : _n - 1;
    stop_all_sequences();
    start(ie_A());
}

void ALL::fn_Input(std::string _str) {
    _str_Input = std::move(_str);
}

void ALL::Fb_Level_Start(int levelNumber) {
    if (auto* social = scene().service<jr::Social>())
        social->log_app_event("Level_Start", 0, {{"levelNumber", jr::num(levelNumber)}});
    jr::log("Start!");
}

void ALL::Fb_Level_Complete(int levelNumber) {
    if (auto* social = scene().service<jr::Social>())
        social->log_app_event("Level_Complete", 0, {{"levelNumber", jr::num(levelNumber)}});
    jr::log("Finish!");
}

void ALL::report_level_start() {
    Fb_Level_Start(_lvl_N + 1);
    _Ya = Yandex_End{};
    _Ya_Base = Yandex{};
    _Ya_f_timer = 0;
    _Ya_b_progress_Start = true;
    _Ya_f_progress_ALL = 0;
    _Ya_f_progress_Real = 0;
    describe_level(_Ya_Base, level_id(_lvl_N + 1), ++_ya_count);
    const std::string json = _Ya_Base.json();
    jr::log("json Start" + json);
    if (auto* analytics = scene().service<jr::Analytics>()) {
        analytics->report("level_start", json);
        analytics->send();
    }
}

void ALL::report_level_end(int level, const char* result) {
    ++levels_ended;
    Fb_Level_Complete(level);
    describe_level(_Ya, level_id(level), _ya_count);
    _Ya.result = result;
    _Ya.time = static_cast<int>(_Ya_f_timer);
    _Ya.progress =
        _Ya_f_progress_ALL > 0 ? static_cast<int>(_Ya_f_progress_Real * 100 / _Ya_f_progress_ALL) : 100;
    const std::string json = _Ya.json();
    jr::log("json Complete" + json);
    if (auto* analytics = scene().service<jr::Analytics>()) {
        analytics->report("level_finish", json);
        analytics->send();
    }
}

void ALL::record_level_end(int number, const char* result, float points, float multiplier, float height,
                           bool chest) {
    if (auto* report = scene().service<RunReport>())
        report->add({level_id(number), result, points, multiplier, height, chest,
                     scene().time().unscaled_time() - ready_at_});
}
