#include "game/Finish_Tramp.h"

#include <cmath>

#include "game/ALL.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"

namespace {
// The throw starts at the pad and leaves it forwards and up; past this the runner is off it.
constexpr float kOffPad = 0.3f;

void slide(jr::SceneObject& o, float x, float step) {
    jr::Transform& t = o.transform();
    jr::Vec3 p = t.local_position();
    const float d = x - p.x;
    p.x = std::fabs(d) <= step ? x : p.x + std::copysign(step, d);
    t.set_local_position(p);
}
} // namespace

void Finish_Tramp::on_frame() {
    const GG* gg = GG::_.get();
    const ALL* all = ALL::_.get();
    if (!gg || !all) return;
    const jr::Vec3 runner = gg->transform().position();
    const jr::Vec3 here = transform().position();
    if (runner.z < all->_f_Finish - 0.5f || runner.z > here.z + kOffPad || runner.y > kOffPad) return;
    const float x =
        object().parent() ? object().parent()->transform().inverse_transform_point(runner).x : runner.x;
    const float step = _f_Speed * scene().time().delta();
    slide(object(), x, step);
    if (jr::SceneObject* well = _trn_Well.get()) slide(*well, x, step);
}

void Finish_Tramp::register_type(jr::TypeRegistry& r) {
    r.add<Finish_Tramp>("Finish_Tramp")
        .field("_trn_Well", &Finish_Tramp::_trn_Well)
        .field("_f_Speed", &Finish_Tramp::_f_Speed);
}
