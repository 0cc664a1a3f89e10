#include "game/SCORE.h"

#include <cmath>
#include <vector>

#include "game/ALL.h"
#include "game/multiplier.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/label.h"
#include "player/GG.h"
#include "track/Fig_Emiter.h"

void SCORE::on_create() {
    _ = this;
    _Text = object().get<jr::Label>();
}

void SCORE::fn_SCORE(float _delta_score, jr::Vec3 _v_Pos) {
    if (ALL::tearing_down()) return;
    ALL* all = ALL::_.get();
    _real += _delta_score;

    jr::Vec3 pos = _v_Pos;
    // Once the character is past the finish, the popup appears around the emitter instead of at
    // _v_Pos, 8.5 to 10 units away in a random horizontal direction.
    if (all && all->_GG && all->_f_Finish < all->_GG->transform().position().z && Fig_Emiter::_) {
        jr::Random& rnd = scene().random();
        const float deg = static_cast<float>(rnd.range(0, 360));
        const jr::Vec3 dir = jr::from_euler({0, deg, 0}) * jr::kForward;
        pos = Fig_Emiter::_->transform().position() + dir * rnd.range(8.5f, 10.0f);
    }
    // The points are already added here, so a missing template or level costs only the popup.
    if (!_par_Score || !all || !all->_cur_LEVEL) return;
    const jr::Camera* cam = jr::Camera::main(scene());
    const jr::Quat rot = cam ? cam->transform().rotation() : jr::kIdentity;
    // Parented to the level root, so the popup goes with the level if that is removed before its
    // own second is up.
    jr::SceneObject& popup = scene().instantiate(*_par_Score, pos, rot, all->_cur_LEVEL.get());
    popup.set_active(true);
    std::vector<jr::TextMesh*> texts;
    popup.get_all_in_children(texts);
    const std::string text = "+" + jr::num(_delta_score);
    for (jr::TextMesh* t : texts) t->set_text(text);
    scene().destroy(popup, 1.0f);
}

void SCORE::fn_SCORE_Hide(float _delta_score, jr::Vec3) {
    if (ALL::tearing_down()) return;
    _real += _delta_score;
}

void SCORE::on_frame() {
    // NOTE: the score is the stored total only once a level was built from it; before, the label
    // showed the construction value 1 for a frame or two of a first launch.
    if (!ALL::level_root()) return;
    _curr = _real + 0.1f; // a sum that lands a hair below a whole number still shows that number
    const int shown = static_cast<int>(std::trunc(_curr));
    if (shown != shown_ && _Text) {
        shown_ = shown;
        _Text->set_text(jr::num(shown));
    }
}

void SCORE::show_tally(float points, float m, float multiplier_bonus, float height, float height_bonus) {
    if (!_txt_Tally) return;
    _txt_Tally->set_text(jr::num(points) + " points  " + multiplier_text(m) + " +" +
                         jr::num(multiplier_bonus) + "\nheight " + jr::num(std::round(height)) + " +" +
                         jr::num(height_bonus));
}

void SCORE::register_type(jr::TypeRegistry& r) {
    r.add<SCORE>("SCORE")
        .field("_par_Score", &SCORE::_par_Score)
        .field("_txt_Score_delta_do", &SCORE::_txt_Score_delta_do)
        .required()
        .field("_txt_Score_delta", &SCORE::_txt_Score_delta)
        .required()
        .field("_txt_Bonus", &SCORE::_txt_Bonus)
        .required()
        .field("_txt_Tally", &SCORE::_txt_Tally)
        .field("_real", &SCORE::_real)
        .field("_start", &SCORE::_start);
}
