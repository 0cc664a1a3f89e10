#include "game/Finish_Camera.h"

#include <algorithm>
#include <cmath>

#include "game/ALL.h"
#include "platform/render/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/type_registry.h"
#include "player/GG.h"
#include "track/SUNDUK.h"

namespace {
// The runner's middle, above its feet, is what has to stay in view.
constexpr float kRunnerMiddle = 1;
// The lid and the gold sit this far above the chest's origin.
constexpr float kChestMiddle = 0.8f;
} // namespace

void Finish_Camera::on_late_frame() {
    const GG* gg = GG::_.get();
    const ALL* all = ALL::_.get();
    if (!gg || !all) return;
    if (!camera_) {
        if (gg->transform().position().z < all->_f_Finish - 0.5f) return;
        jr::Camera* cam = jr::Camera::main(scene());
        if (!cam || !cam->object().parent()) return;
        camera_ = &cam->object();
        rest_position_ = camera_->transform().local_position();
        rest_rotation_ = camera_->transform().local_rotation();
    }
    jr::Transform& cam = camera_->transform();
    const jr::Transform& rig = camera_->parent()->transform();

    // Where the authored pose under the rig would put the eye, tilted only as far as the band needs.
    const jr::Vec3 eye = rig.transform_point(rest_position_);
    jr::Quat look = rig.rotation() * rest_rotation_;
    const jr::Vec3 to_runner =
        glm::inverse(look) * (gg->transform().position() + jr::kUp * kRunnerMiddle - eye);
    const float angle = glm::degrees(std::atan2(to_runner.y, to_runner.z));
    const float tilt = angle > _f_Safe_Top    ? angle - _f_Safe_Top
                       : angle < -_f_Safe_Low ? angle + _f_Safe_Low
                                              : 0;
    // A negative turn about the camera's x axis raises its view.
    look = look * glm::angleAxis(glm::radians(-tilt), jr::kRight);
    jr::Vec3 at = eye;

    const SUNDUK* chest = SUNDUK::_.get();
    if (chest && chest->_b_open) {
        chest_t_ += scene().time().delta();
        const float s = std::clamp(chest_t_ / std::max(_f_Chest_Glide, 1e-3f), 0.0f, 1.0f);
        const float blend = s * s * (3 - 2 * s);
        const jr::Vec3 lid = chest->transform().position() + jr::kUp * kChestMiddle;
        const jr::Vec3 view = chest->transform().position() + _v_Chest_View;
        at = jr::lerp(eye, view, blend);
        look = jr::nlerp(look, jr::look_rotation(lid - view), blend);
    }
    cam.set_local_position(rig.inverse_transform_point(at));
    cam.set_local_rotation(glm::inverse(rig.rotation()) * look);
}

void Finish_Camera::on_destroy() {
    if (jr::SceneObject* cam = camera_.get()) {
        cam->transform().set_local_position(rest_position_);
        cam->transform().set_local_rotation(rest_rotation_);
    }
}

void Finish_Camera::register_type(jr::TypeRegistry& r) {
    r.add<Finish_Camera>("Finish_Camera")
        .field("_f_Safe_Top", &Finish_Camera::_f_Safe_Top)
        .field("_f_Safe_Low", &Finish_Camera::_f_Safe_Low)
        .field("_v_Chest_View", &Finish_Camera::_v_Chest_View)
        .field("_f_Chest_Glide", &Finish_Camera::_f_Chest_Glide);
}
