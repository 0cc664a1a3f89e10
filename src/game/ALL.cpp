#include "game/ALL.h"

#include <limits>

#include "game/FINISH.h"
#include "game/Level.h"
#include "game/Level_S.h"
#include "game/ROAD.h"
#include "game/SCORE.h"
#include "platform/anim/animator.h"
#include "platform/physics/body.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/input_field.h"
#include "platform/ui/label.h"
#include "platform/ui/ui_group.h"
#include "player/GG.h"

void ALL::set_timing(float scale, float step_factor) {
    scene().time().set_time_scale(scale);
    // The step shrinks with the time scale: scale 0.5 with factor 0.01 gives 0.005.
    scene().time().set_step_length(step_factor * scale);
}

void ALL::on_create() {
    _ = this;
    set_timing(1, 0.01f);
    if (_Canvas) _Canvas->object().set_active(true);
    if (_in_Load_lvl && _trn_Level_S)
        if (jr::SceneObject* ph = _in_Load_lvl->object().child(0))
            if (auto* label = ph->get<jr::Label>())
                label->set_text("1 - " + jr::num(static_cast<long long>(_trn_Level_S->child_count())));
    if (auto* prefs = scene().service<jr::PrefsStore>()) prefs->set_int(progress_key::chosen, 0);
}

void ALL::on_start() {
    start(ie_A());
}

void ALL::on_quit() {
    _b_isApplicationQuitting = true;
}

namespace {
// NOTE: a damaged or hand-edited store can hold any int; a level count below 0 names no template,
// and one near the int limit overflows the level numbers shown.
bool is_level_count(int n) {
    return n >= 0 && n <= std::numeric_limits<int>::max() - 2;
}
} // namespace

int ALL::stored_level_count() const {
    const auto* prefs = scene().service<jr::PrefsStore>();
    const int n = prefs ? prefs->get_int(progress_key::levels) : 0;
    return is_level_count(n) ? n : 0;
}

int ALL::levels_open() const {
    return stored_level_count() + 1;
}

void ALL::choose_level() {
    auto* prefs = scene().service<jr::PrefsStore>();
    _lvl_N = prefs ? prefs->get_int(progress_key::levels) : 0;
    _lvl_Real = prefs ? prefs->get_int(progress_key::real) : 0;
    if (!is_level_count(_lvl_N)) {
        jr::warn("preferences: \"" + std::string(progress_key::levels) + "\" = " + jr::num(_lvl_N) +
                 " is not a level count; playing from the first level");
        _lvl_N = 0;
    }
    if (_lvl_Pick >= 0) _lvl_N = _lvl_Pick;
    const int count = static_cast<int>(_trn_Level_S->child_count());
    if (_lvl_N + 1 <= count) {
        _lvl_Real = _lvl_N;
        _lvl_Color = _lvl_N;
    } else {
        // Seeded with the level number, so the same level always draws the same template and theme.
        jr::Random& rnd = scene().random();
        rnd.set_seed(_lvl_N);
        const int stored = _lvl_Real;
        // NOTE: with fewer than three templates there is nothing to redraw to; take what comes.
        const bool can_redraw = count >= 3;
        do _lvl_Real = rnd.range(1, count);
        while (can_redraw && _lvl_Real == stored);
        const int previous = _lvl_Color;
        do _lvl_Color = rnd.range(1, count);
        while (can_redraw && _lvl_Color == previous);
    }
    jr::log("n: " + jr::num(_lvl_N) + " real: " + jr::num(_lvl_Real) + " color: " + jr::num(_lvl_Color));
}

void ALL::build_level() {
    // Theme colours on the shared materials: every object drawn with them changes at once.
    if (Level_S::_) {
        jr::SceneObject* theme_obj = Level_S::_->object().child(static_cast<std::size_t>(_lvl_Color));
        Level* theme = theme_obj ? theme_obj->get<Level>() : nullptr;
        if (theme) {
            const auto& mats = Level_S::_->_mat_Gamma;
            for (std::size_t i = 0; i < mats.size() && i < theme->_col_Gamm.size(); ++i) {
                if (jr::Material* m = mats[i].get()) {
                    m->color = theme->_col_Gamm[i];
                    m->set_color("_TintColor", theme->_col_Gamm[i]);
                }
            }
        }
    }

    _Ya_f_progress_Real = 0;
    auto* prefs = scene().service<jr::PrefsStore>();
    const float stored_score = prefs ? prefs->get_float(progress_key::score) : 0.0f;
    SCORE::_->_start = stored_score;
    SCORE::_->_real = stored_score;

    _b_isApplicationQuitting = true;
    if (_cur_LEVEL) scene().destroy(*_cur_LEVEL);

    jr::SceneObject& root = scene().create("LEVEL " + jr::num(_lvl_N));
    _cur_LEVEL = &root;

    jr::SceneObject* tmpl = _trn_Level_S->child(static_cast<std::size_t>(_lvl_Real));
    jr::SceneObject* track = tmpl->child(0);
    _f_Finish = track->transform().local_scale().z;
    // Set on the template itself, so every copy from now on carries the layer.
    for (std::size_t i : {1u, 2u})
        if (jr::SceneObject* side = track->child(i)) side->set_layer(jr::SceneObject::kIgnoreRaycastLayer);

    jr::SceneObject& level = scene().instantiate(*tmpl, &root);
    level.set_active(true);
    jr::SceneObject& shared = scene().instantiate(*_trn_ALL_S, &root);
    shared.set_active(true);
    jr::SceneObject& finish = scene().instantiate(*_trn_Finish_S, {0, 0, _f_Finish}, jr::kIdentity, &root);
    _FINISH = finish.get<FINISH>();
    finish.set_active(true);
    jr::SceneObject& bg = scene().instantiate(*_trn_BG_S, &root);
    bg.set_active(true);
}

void ALL::level_ready() {
    jr::SceneObject* theme_obj = _trn_Level_S->child(static_cast<std::size_t>(_lvl_Color));
    if (Level* theme = theme_obj ? theme_obj->get<Level>() : nullptr)
        if (jr::Camera* cam = jr::Camera::main(scene())) cam->background = theme->_col_Cam;
    _Ya_b_progress_Start = false;
    _b_isApplicationQuitting = false;
    ready_at_ = scene().time().unscaled_time();

    jr::log("time " + jr::num(_Ya.time) + " count " + jr::num(_Ya.level_count) + " progress " +
            jr::num(_Ya.progress) + " All " + jr::num(_Ya_f_progress_ALL) + " real " +
            jr::num(_Ya_f_progress_Real));

    _max_road = 0;
    ROAD::_->_txt_lvl_A->set_text(jr::num(_lvl_N + 1));
    ROAD::_->_txt_lvl_B->set_text(jr::num(_lvl_N + 2));
    ROAD::_->_trn_Line->transform().set_local_scale({0, 1, 0});
    _GG->_Anim->speed = 0;
}

jr::Seq ALL::ie_A() {
    show_tap_cue(false); // a finale stopped while it waited for the release
    co_await jr::next_frame();
    _t = 0;
    for (;;) {
        while (_cg_Select && _cg_Select->object().active_self()) co_await jr::next_frame();

        choose_level();
        report_level_start();
        if (_ui_Help) _ui_Help->set_active(_lvl_N <= 2);
        build_level();
        co_await jr::next_frame();

        level_ready();
        while (_ui_Help && _ui_Help->active_self()) co_await jr::next_frame();
        _GG->_Anim->speed = 1;

        // Run: follow the player until it is strictly beyond the finish.
        for (;;) {
            const float z = _GG->transform().position().z;
            if (_max_road < z) {
                _max_road = z;
                ROAD::_->_trn_Line->transform().set_local_scale({z / _f_Finish, 1, 0});
            }
            if (_f_Finish < z) break;
            co_await jr::next_frame();
        }

        // Finish hand-over: the finale drives the player from here.
        GG& gg = *_GG;
        gg.stop_all_sequences();
        gg._Rig->set_velocity({0, 0, 0});
        const jr::Vec3 p = gg.transform().position();
        gg.transform().set_position({p.x, p.y, _f_Finish});
        gg._Anim->cross_fade("Happy Idle", 0.1f);
        if (gg._trn_Del_Plane) gg._trn_Del_Plane->set_active(false);
        if (gg._trn_Roket_Emitor) gg._trn_Roket_Emitor->set_active(false);
        _t = 0;

        co_await ie_Finish();
        _FINISH = nullptr; // and on to the select wait of the next level
    }
}

void ALL::register_type(jr::TypeRegistry& r) {
    r.add<ALL>("ALL")
        .field("_Ya_f_timer", &ALL::_Ya_f_timer)
        .field("_Canvas", &ALL::_Canvas)
        .field("_ui_Help", &ALL::_ui_Help)
        .field("_cg_Finish", &ALL::_cg_Finish)
        .required()
        .field("_cg_Again", &ALL::_cg_Again)
        .required()
        .field("_cg_Select", &ALL::_cg_Select)
        .field("_trn_Joy", &ALL::_trn_Joy)
        .field("_trn_ALL_S", &ALL::_trn_ALL_S)
        .required()
        .field("_trn_Finish_S_NEW", &ALL::_trn_Finish_S_NEW)
        .field("_trn_Finish_S", &ALL::_trn_Finish_S)
        .required()
        .children(1) // the trampoline, whose tilt is the launch power
        .field("_trn_BG_S", &ALL::_trn_BG_S)
        .required()
        .field("_trn_Level_S", &ALL::_trn_Level_S)
        .required()
        // NOTE: past the first count levels the template is drawn from [1, count): one template
        // alone leaves nothing to draw. Each template's first child is its track.
        .children(2, 1)
        .field("_lvl_Color", &ALL::_lvl_Color)
        .field("_cur_Break", &ALL::_cur_Break)
        .field("_trn_Spher", &ALL::_trn_Spher)
        .field("_Line", &ALL::_Line)
        .field("_par_Spark", &ALL::_par_Spark)
        .field("_cur_par_Bl", &ALL::_cur_par_Bl)
        .field("_mat_Pol", &ALL::_mat_Pol)
        .field("_mat_A", &ALL::_mat_A)
        .field("_mat_B", &ALL::_mat_B)
        .field("_Level", &ALL::_Level)
        .field("_in_Load_lvl", &ALL::_in_Load_lvl)
        .field("_ui_Tap", &ALL::_ui_Tap)
        // What the scene's controls may call.
        .operation("fn_Reset",
                   [](const nlohmann::json&) {
                       if (ALL::_) ALL::_->fn_Reset();
                   })
        .operation(
            "fn_but_Load_N",
            [](const nlohmann::json& n) {
                if (ALL::_) ALL::_->fn_but_Load_N(n.is_number_integer() ? n.get<int>() : 0);
            },
            jr::OperationArgument::Integer)
        .operation(
            "fn_Input",
            [](const nlohmann::json& text) {
                if (ALL::_) ALL::_->fn_Input(text.is_string() ? text.get<std::string>() : std::string());
            },
            jr::OperationArgument::Text)
        .operation("ie_Vict",
                   [](const nlohmann::json&) {
                       if (ALL::_) ALL::_->start(ALL::_->ie_Vict());
                   })
        .check([](const jr::Component& c, const jr::RefResolver&) {
            return static_cast<const ALL&>(c).check_fit();
        });
}

jr::Result<void> ALL::check_fit() const {
    // The track's length along z is where the finish stands; the generator fills it row by row, so
    // a length beyond any level's never finishes building.
    if (const jr::SceneObject* levels = _trn_Level_S.get())
        for (std::size_t i = 0; i < levels->child_count(); ++i) {
            const jr::SceneObject* track = levels->child(i)->child(0);
            const float z = track ? track->transform().local_scale().z : 0;
            if (track && !(z > 0 && z <= kMaxTrackLength))
                return jr::Error{"field \"_trn_Level_S\": the track of \"" + levels->child(i)->name +
                                 "\" (\"" + track->name + "\") is " + jr::num(z) +
                                 " long; a track is longer than 0 and at most " + jr::num(kMaxTrackLength)};
        }
    if (const jr::SceneObject* finish = _trn_Finish_S.get(); finish && !finish->get<FINISH>())
        return jr::Error{"field \"_trn_Finish_S\": \"" + finish->name + "\" has no FINISH behaviour"};
    return {};
}
