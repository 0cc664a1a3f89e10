#include "effects/SoundController.h"

#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

void SoundController::on_create() {
    _ = this;
}

void SoundController::on_start() {
    if (const jr::PrefsStore* prefs = scene().service<jr::PrefsStore>())
        _b_Sound = prefs->get_int(kPrefKey, 1) != 0;
    jr::Audio* a = audio();
    // NOTE: sized once here, so that no request in play grows it.
    wanted_.assign(a ? static_cast<std::size_t>(a->count()) : 0, false);
    show_switch();
    if (a) set_loop(a->find(_snd_Music), true);
}

void SoundController::on_destroy() {
    if (jr::Audio* a = audio()) a->stop_all();
}

jr::Audio* SoundController::audio() const {
    return scene().service<jr::Audio>();
}

void SoundController::play(std::string_view name) {
    SoundController* sc = _.get();
    jr::Audio* a = sc ? sc->audio() : nullptr;
    if (a && sc->_b_Sound) a->play(a->find(name), sc->_f_Effects);
}

void SoundController::loop(std::string_view name, bool on) {
    SoundController* sc = _.get();
    if (jr::Audio* a = sc ? sc->audio() : nullptr) sc->set_loop(a->find(name), on);
}

void SoundController::set_loop(int id, bool on) {
    if (id < 0 || static_cast<std::size_t>(id) >= wanted_.size()) return;
    wanted_[id] = on;
    jr::Audio* a = audio();
    const float gain = a->name(id) == _snd_Music ? _f_Music : _f_Effects;
    if (_b_Sound) a->set_loop(id, on, gain);
}

void SoundController::fn_Sound(bool on) {
    _b_Sound = on;
    if (jr::PrefsStore* prefs = scene().service<jr::PrefsStore>()) prefs->set_int(kPrefKey, on ? 1 : 0);
    show_switch();
    jr::Audio* a = audio();
    if (!a) return;
    if (!on) {
        a->stop_all();
        return;
    }
    for (std::size_t i = 0; i < wanted_.size(); ++i)
        if (wanted_[i]) set_loop(static_cast<int>(i), true);
}

void SoundController::show_switch() {
    if (jr::Label* text = _txt_Switch.get()) text->set_text(_b_Sound ? "SND ON" : "SND OFF");
    if (jr::Image* face = _img_Switch.get()) face->color = _b_Sound ? _col_On : _col_Off;
}

void SoundController::register_type(jr::TypeRegistry& r) {
    r.add<SoundController>("SoundController")
        .field("_txt_Switch", &SoundController::_txt_Switch)
        .field("_img_Switch", &SoundController::_img_Switch)
        .field("_col_On", &SoundController::_col_On)
        .field("_col_Off", &SoundController::_col_Off)
        .field("_snd_Music", &SoundController::_snd_Music)
        .field("_f_Music", &SoundController::_f_Music)
        .field("_f_Effects", &SoundController::_f_Effects)
        .operation("fn_Switch", [](const nlohmann::json&) {
            if (SoundController* sc = _.get()) sc->fn_Switch();
        });
}
