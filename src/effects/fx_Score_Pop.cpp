#include "effects/fx_Score_Pop.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

namespace {
// An award from closer to the runner than this came from what the runner touched.
constexpr float kRunnerReach = 2.5f;
// A merged popup restarts its rise at most this far along, so that it stays near where it began.
constexpr float kMergedAgeLimit = 0.25f;
// Popups whose starting points are closer than this, units, would overlap as they rise.
constexpr float kSamePlace = 1.2f;

float parse_points(const std::string& text) {
    float v = 0;
    const char* b = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    std::from_chars(b, text.data() + text.size(), v);
    return v;
}
} // namespace

void fx_Score_Pop::on_start() {
    text_ = object().get_in_children<jr::TextMesh>();
    if (!text_) return;
    points_ = parse_points(text_->text());
    anchor_ = transform().position();
    if (const GG* gg = GG::_.get()) {
        const jr::Vec3 runner = gg->transform().position();
        if (glm::distance(runner, anchor_) < kRunnerReach) {
            // Beside the runner, on the side towards the middle of the track, moving along with it.
            follows_runner_ = true;
            anchor_ = {runner.x > 0 ? -_f_Side : _f_Side, _f_Height, 0};
        }
    }
    if (fx_Score_Pop* before = joinable()) {
        points_ += before->points_;
        anchor_ = before->anchor_;
        age_ = std::min(before->age_, kMergedAgeLimit);
        before->object().set_active(false);
        text_->set_text("+" + jr::num(points_));
    }
    text_->color = points_ >= 10 ? _col_Large : _col_Small;
    place();
}

fx_Score_Pop* fx_Score_Pop::joinable() const {
    // NOTE: any popup still rising near here, not only the last one: an award elsewhere between two
    // at the runner would otherwise leave them stacked one over the other.
    const jr::SceneObject* parent = object().parent();
    if (!parent) return nullptr;
    fx_Score_Pop* best = nullptr;
    for (std::size_t i = 0; i < parent->child_count(); ++i) {
        jr::SceneObject& o = *parent->child(i);
        if (&o == &object() || !o.active_self()) continue;
        fx_Score_Pop* p = o.get<fx_Score_Pop>();
        if (!p || !p->text_ || p->age_ >= _f_Merge || p->follows_runner_ != follows_runner_ ||
            glm::distance(p->anchor_, anchor_) > kSamePlace)
            continue;
        if (!best || p->age_ < best->age_) best = p;
    }
    return best;
}

void fx_Score_Pop::on_frame() {
    if (!text_) return;
    age_ += scene().time().delta();
    place();
}

void fx_Score_Pop::place() {
    const float s = std::clamp(age_ / std::max(_f_Life, 1e-3f), 0.0f, 1.0f);
    const float rise = _f_Rise * (1 - (1 - s) * (1 - s));
    jr::Vec3 p = anchor_ + jr::kUp * rise;
    if (follows_runner_)
        if (const GG* gg = GG::_.get()) p += gg->transform().position();
    // Fades over the last third of its rise.
    const jr::Color base = points_ >= 10 ? _col_Large : _col_Small;
    text_->color.a = base.a * std::clamp((1 - s) * 3, 0.0f, 1.0f);
    text_->outline.a = 0.9f * text_->color.a;

    if (const jr::Camera* cam = jr::Camera::main(scene())) {
        const jr::Vec3 sp = cam->world_to_screen_point(p);
        const float w = static_cast<float>(cam->viewport_width()),
                    h = static_cast<float>(cam->viewport_height());
        if (sp.z > 0 && w > 0 && h > 0) {
            // Kept inside the screen: moved back along the camera's own axes at the same depth.
            const float x = std::clamp(sp.x, w * (_f_Margin + 0.04f), w * (1 - _f_Margin - 0.04f));
            const float y = std::clamp(sp.y, h * _f_Margin, h * _f_Top);
            if (x != sp.x || y != sp.y) {
                const jr::Ray ray = cam->screen_point_to_ray({x, y});
                const jr::Vec3 fwd = cam->transform().forward();
                const float along = glm::dot(ray.direction, fwd);
                if (along > 1e-4f)
                    p = ray.origin +
                        ray.direction *
                            ((sp.z - glm::dot(ray.origin - cam->transform().position(), fwd)) / along);
            }
        }
    }
    transform().set_position(p);
}

void fx_Score_Pop::register_type(jr::TypeRegistry& r) {
    r.add<fx_Score_Pop>("fx_Score_Pop")
        .field("_f_Rise", &fx_Score_Pop::_f_Rise)
        .field("_f_Merge", &fx_Score_Pop::_f_Merge)
        .field("_f_Side", &fx_Score_Pop::_f_Side)
        .field("_f_Height", &fx_Score_Pop::_f_Height)
        .field("_f_Life", &fx_Score_Pop::_f_Life)
        .field("_f_Margin", &fx_Score_Pop::_f_Margin)
        .field("_f_Top", &fx_Score_Pop::_f_Top)
        .field("_col_Small", &fx_Score_Pop::_col_Small)
        .field("_col_Large", &fx_Score_Pop::_col_Large);
}
