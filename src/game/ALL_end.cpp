// Defeat, the stand-alone victory, and the confetti timer.
#include "effects/SoundController.h"
#include "effects/VibrationController.h"
#include "game/ALL.h"
#include "game/CONFET.h"
#include "game/SCORE.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_group.h"

jr::Seq ALL::ie_Lose() {
    set_timing(1, 0.02f); // also ends any slow motion
    show_tap_cue(false);
    show_confetti();
    SoundController::play("lose");
    _cg_Again->object().set_active(true);
    report_level_end(_lvl_N + 1, "lose");
    record_level_end(_lvl_N + 1, "lose", SCORE::_->_real - SCORE::_->_start, 1, 0, false);
    do co_await jr::next_frame();
    while (_cg_Again->object().active_self());
    stop_all_sequences();
    start(ie_A());
}

// The stop has to come first: after the start it would end ie_Lose as well.
void ALL::lose() {
    stop_all_sequences();
    start(ie_Lose());
}

jr::SceneObject* ALL::level_root() {
    const ALL* all = _.get();
    return all ? all->_cur_LEVEL.get() : nullptr;
}

bool ALL::tearing_down() {
    const ALL* all = _.get();
    return all && all->_b_isApplicationQuitting;
}

void ALL::show_tap_cue(bool on) {
    if (jr::SceneObject* cue = _ui_Tap.get()) cue->set_active(on);
}

void ALL::show_confetti() {
    CONFET::_->object().set_active(true);
    CONFET::_->start(ie_stop_Confeti());
}

void ALL::advance_level() {
    set_timing(1, 0.02f);
    ++_lvl_N;
    // A replay of a level behind the stored progress moves on to the next such level and leaves the
    // counters be; one that catches up with the progress ends the replay.
    if (_lvl_Pick >= 0 && _lvl_N < stored_level_count()) {
        _lvl_Pick = _lvl_N;
        return;
    }
    _lvl_Pick = -1;
    if (auto* prefs = scene().service<jr::PrefsStore>()) save_level(*prefs, _lvl_N, _lvl_Real, _lvl_Color);
}

void ALL::save_score() {
    if (jr::SceneObject* label = _cg_Finish->object().child(2))
        if (auto* l = label->get<jr::Label>()) l->set_text("Level " + jr::num(_lvl_N));
    const SCORE& score = *SCORE::_;
    if (auto* prefs = scene().service<jr::PrefsStore>()) prefs->set_float(progress_key::score, score._real);
    jr::log("score_level  " + jr::num(score._start) + " " + jr::num(score._real) + " = " +
            jr::num(score._real - score._start));
}

jr::Seq ALL::ie_Vict() {
    VibrationController::_->AndroidCustomVibrationDuration(700);
    SoundController::play("win");
    show_tap_cue(false);
    advance_level();
    show_confetti();
    _cg_Finish->object().set_active(true);
    save_score();
    ++levels_ended;
    do co_await jr::next_frame();
    while (_cg_Finish->object().active_self());
    stop_all_sequences();
    start(ie_A());
}

// NOTE: started on the confetti holder, not on ALL: every restart of the level loop stops all of
// ALL's sequences, and the confetti must still go 5 s after it was shown.
jr::Seq ALL::ie_stop_Confeti() {
    co_await jr::seconds(5);
    if (CONFET::_) CONFET::_->object().set_active(false);
}
