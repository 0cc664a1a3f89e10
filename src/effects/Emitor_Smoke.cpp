#include "effects/Emitor_Smoke.h"

#include "effects/par_Smoke.h"
#include "game/ALL.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void Emitor_Smoke::on_enable() {
    // Ends any sequence still running, so enabling again cannot double the rate.
    stop_all_sequences();
    start(ie_Smoke());
}

void Emitor_Smoke::on_disable() {
    stop_all_sequences();
}

jr::Seq Emitor_Smoke::ie_Smoke() {
    for (;;) {
        jr::Random& rnd = scene().random();
        const float a = rnd.range(-0.1f, 0.1f);
        const float b = rnd.range(-0.1f, 0.1f);
        const float c = rnd.range(-0.1f, 0.1f);
        if (_par_Smoke) {
            const jr::Transform& t = transform();
            const jr::Vec3 at = t.position() + 1.5f * (a * t.forward() + b * t.up() + c * t.right());
            const jr::Camera* cam = jr::Camera::main(scene());
            // Without a main camera the puff keeps the identity rotation.
            const jr::Quat facing = cam ? cam->transform().rotation() : jr::kIdentity;
            scene().instantiate(_par_Smoke->object(), at, facing, ALL::level_root());
        }
        // Both waits sit outside the template check: without a template the loop must still yield,
        // or it would never give control back.
        co_await jr::next_physics_step();
        co_await jr::next_physics_step();
    }
}

void Emitor_Smoke::register_type(jr::TypeRegistry& r) {
    r.add<Emitor_Smoke>("Emitor_Smoke").field("_par_Smoke", &Emitor_Smoke::_par_Smoke);
}
