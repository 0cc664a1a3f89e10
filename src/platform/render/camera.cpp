#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene_object.h"
#include "platform/scene/type_registry.h"

namespace jr {
namespace {
// Cameras active in the hierarchy, in the order they became active.
std::vector<Camera*>& active_cameras() {
    static std::vector<Camera*> list;
    return list;
}

void forget(Camera* c) {
    auto& list = active_cameras();
    // Does nothing when the camera is absent, so a deactivation followed by the destructor is
    // fine.
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}
} // namespace

Camera* Camera::main(Scene& scene) {
    for (Camera* c : active_cameras())
        if (c->is_main && &c->scene() == &scene) return c;
    return nullptr;
}

void Camera::on_activated() {
    active_cameras().push_back(this);
}
void Camera::on_deactivated() {
    forget(this);
}
Camera::~Camera() {
    forget(this);
}

void Camera::set_viewport(int width_px, int height_px) {
    // Both sizes serve as divisors later, so a 0 x 0 window counts as 1 x 1.
    width_ = std::max(1, width_px);
    height_ = std::max(1, height_px);
}

Ray Camera::screen_point_to_ray(Vec2 px) const {
    const float tan_half = std::tan(glm::radians(fov) * 0.5f);
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // Maps pixels to -1..1: in a 540 x 960 viewport, (270, 480) gives (0, 0) and (540, 960) gives
    // (1, 1).
    const Vec2 ndc(px.x / static_cast<float>(width_) * 2 - 1, px.y / static_cast<float>(height_) * 2 - 1);
    const Vec3 local(ndc.x * tan_half * aspect, ndc.y * tan_half, 1);
    const Quat rot = transform().rotation();
    // `local` has z = 1, so multiplying it by near_plane lands on the near plane at every pixel,
    // not just at the centre.
    return {transform().position() + rot * (local * near_plane), glm::normalize(rot * local)};
}

Vec3 Camera::world_to_screen_point(Vec3 world) const {
    const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    if (local.z <= 0) return {0, 0, local.z};
    const float tan_half = std::tan(glm::radians(fov) * 0.5f);
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    const Vec2 ndc(local.x / (local.z * tan_half * aspect), local.y / (local.z * tan_half));
    return {(ndc.x + 1) * 0.5f * static_cast<float>(width_), (ndc.y + 1) * 0.5f * static_cast<float>(height_),
            local.z};
}

Mat4 Camera::view_matrix() const {
    Mat4 eye = glm::mat4_cast(transform().rotation());
    eye[3] = glm::vec4(transform().position(), 1);
    // The flip applies after the inverse: a point 5 units ahead has z = 5 in camera space and ends
    // at -5.
    return glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(eye);
}

Mat4 Camera::projection_matrix() const {
    const float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    return glm::perspective(glm::radians(fov), aspect, near_plane, far_plane);
}

void Camera::register_type(TypeRegistry& r) {
    r.add<Camera>("Camera")
        .field("background", &Camera::background)
        .field("fov", &Camera::fov)
        .field("near", &Camera::near_plane)
        .field("far", &Camera::far_plane)
        .field("main", &Camera::is_main);
}

} // namespace jr
