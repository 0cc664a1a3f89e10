/*
 * Places the strip once at start, then sets the texture offset each frame.
 */
#include "player/Accel.h"

#include "platform/render/material.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"

void Accel::on_start() {
    const int n = scene().random().range(-3, 3);
    jr::Transform& t = transform();
    t.set_position(t.position() + jr::kUp * static_cast<float>(n));
}

void Accel::on_frame() {
    // Set from total time, not accumulated, so several strips sharing the material do not speed it
    // up.
    if (jr::Material* m = _mat.get()) m->texture_offset = {0, -static_cast<float>(scene().time().time())};
}

void Accel::register_type(jr::TypeRegistry& r) {
    r.add<Accel>("Accel").field("_mat", &Accel::_mat);
}
