#include "effects/fx_Confetti.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_group.h"
#include "platform/ui/ui_rect.h"

namespace {
// A number in [0, 1) fixed by a piece's index and a salt.
float spread(std::size_t i, unsigned salt) {
    unsigned h = static_cast<unsigned>(i) * 2654435761u + salt * 40503u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 65536.0f;
}

// Per second, the share of its speed a piece loses to the air.
constexpr float kDrag = 1.6f;
// A fluttering piece falls no faster than this, reference pixels per second.
constexpr float kFallLimit = 900;
// Seconds over which the pieces fade at the end of their life.
constexpr float kFade = 0.5f;
} // namespace

void fx_Confetti::on_create() {
    group_ = object().get<jr::UIGroup>();
    pieces_.reserve(object().child_count());
    for (std::size_t i = 0; i < object().child_count(); ++i) {
        jr::SceneObject& o = *object().child(i);
        Piece p;
        p.rect = o.get<jr::UIRect>();
        if (p.rect && o.get<jr::Image>()) pieces_.push_back(p);
    }
}

void fx_Confetti::on_enable() {
    t_ = 0;
    fade_ = 1;
    launched_ = false;
    silent_ = false;
    if (group_) group_->alpha = 0;
}

void fx_Confetti::launch() {
    launched_ = true;
    const jr::SceneObject* lose = _cg_Lose.get();
    silent_ = lose && lose->active_in_hierarchy();
    if (silent_) return;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        // Every other piece from the right-hand cannon, aimed up and in across the card.
        const float side = i % 2 ? 1.0f : -1.0f;
        const float angle = glm::radians(62 + 22 * spread(i, 1));
        const float speed = _f_Speed_Min + (_f_Speed_Max - _f_Speed_Min) * spread(i, 2);
        p.position = {side * std::abs(_v_Cannon.x) + 60 * (spread(i, 3) - 0.5f), _v_Cannon.y};
        p.velocity = {-side * std::cos(angle) * speed, std::sin(angle) * speed};
        p.spin = 6 + 10 * spread(i, 4);
        p.phase = 6.283f * spread(i, 5);
        p.rect->position = p.position;
    }
}

void fx_Confetti::on_frame() {
    const float dt = scene().time().unscaled_delta();
    t_ += dt;
    if (t_ < _f_Wait) return;
    if (!launched_) launch();
    if (silent_) return;
    const float life = t_ - _f_Wait;

    bool panel_up = _list_Panels.empty();
    for (const auto& panel : _list_Panels)
        if (panel && panel->active_in_hierarchy()) panel_up = true;
    // NOTE: at once: the next level is built in the frame after its card closes.
    if (!panel_up) fade_ = 0;
    const float end = std::clamp((_f_Life - life) / kFade, 0.0f, 1.0f);
    if (group_) group_->alpha = std::min(fade_, end);
    if (std::min(fade_, end) <= 0) return;

    const float keep = std::exp(-kDrag * dt);
    for (Piece& p : pieces_) {
        p.velocity *= keep;
        p.velocity.y = std::max(p.velocity.y - _f_Gravity * dt, -kFallLimit);
        p.position += p.velocity * dt;
        p.phase += p.spin * dt;
        p.rect->position = p.position + jr::Vec2(std::sin(p.phase * 0.5f) * 14, 0);
        // Turning over as it flutters: seen edge on, then face on.
        jr::Transform& t = p.rect->object().transform();
        t.set_local_scale({std::abs(std::cos(p.phase)) * 0.8f + 0.2f, 1, 1});
    }
}

void fx_Confetti::register_type(jr::TypeRegistry& r) {
    r.add<fx_Confetti>("fx_Confetti")
        .field("_f_Wait", &fx_Confetti::_f_Wait)
        .field("_f_Life", &fx_Confetti::_f_Life)
        .field("_f_Speed_Min", &fx_Confetti::_f_Speed_Min)
        .field("_f_Speed_Max", &fx_Confetti::_f_Speed_Max)
        .field("_f_Gravity", &fx_Confetti::_f_Gravity)
        .field("_v_Cannon", &fx_Confetti::_v_Cannon)
        .field("_list_Panels", &fx_Confetti::_list_Panels)
        .field("_cg_Lose", &fx_Confetti::_cg_Lose);
}
