#include "platform/scene/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/scene_object.h"

namespace jr {
namespace {
// Starts at 1 like each transform's own stamp_, while the cache stamps start at 0, so a first read
// always computes.
std::uint64_t g_stamp = 1;
}

std::uint64_t Transform::latest_change_stamp() {
    return g_stamp;
}

std::uint64_t Transform::next_stamp() {
    return ++g_stamp;
}

Transform::~Transform() {
    if (listed_) std::erase(*list_, this);
}

void Transform::set_change_list(ChangeList* list) {
    if (listed_) std::erase(*list_, this);
    listed_ = false;
    list_ = list;
    list_change();
}

void Transform::take(ChangeList& list) {
    for (Transform* t : list) t->listed_ = false;
    list.clear();
}

void Transform::touch() {
    owner_.touch_subtree();
}

void Transform::set_local_position(Vec3 p) {
    pos_ = p;
    touch();
}
void Transform::set_local_rotation(Quat q) {
    rot_ = glm::normalize(q);
    touch();
}
void Transform::set_local_scale(Vec3 s) {
    scale_ = s;
    touch();
}

Mat4 Transform::local_matrix() const {
    Mat4 m = glm::mat4_cast(rot_);
    // Scaling the rotation's columns applies scale first, then rotation, then translation: with
    // scale 2, no rotation and position x = 5, local x = 1 lands at 2 + 5 = 7.
    m[0] *= scale_.x;
    m[1] *= scale_.y;
    m[2] *= scale_.z;
    m[3] = glm::vec4(pos_, 1);
    return m;
}

Mat4 Transform::world_matrix() const {
    if (world_at_ != stamp_) {
        const SceneObject* p = owner_.parent();
        world_ = p ? p->transform().world_matrix() * local_matrix() : local_matrix();
        world_at_ = stamp_;
    }
    return world_;
}

Vec3 Transform::position() const {
    // Only the parent's matrix is needed, as an object's own rotation and scale do not move its
    // origin.
    const SceneObject* p = owner_.parent();
    return p ? p->transform().transform_point(pos_) : pos_;
}

Quat Transform::rotation() const {
    if (rotation_at_ != stamp_) {
        const SceneObject* p = owner_.parent();
        world_rotation_ = p ? p->transform().rotation() * rot_ : rot_;
        rotation_at_ = stamp_;
    }
    return world_rotation_;
}

Vec3 Transform::lossy_scale() const {
    const SceneObject* p = owner_.parent();
    return p ? p->transform().lossy_scale() * scale_ : scale_;
}

void Transform::set_position(Vec3 p) {
    const SceneObject* parent = owner_.parent();
    pos_ = parent ? parent->transform().inverse_transform_point(p) : p;
    touch();
}

void Transform::set_rotation(Quat q) {
    const SceneObject* parent = owner_.parent();
    // Solves parent * local = q for local, so the inverse must stand on the left.
    rot_ = glm::normalize(parent ? glm::inverse(parent->transform().rotation()) * q : q);
    touch();
}

void Transform::set_position_and_rotation(Vec3 p, Quat q) {
    const SceneObject* parent = owner_.parent();
    if (parent) {
        pos_ = parent->transform().inverse_transform_point(p);
        rot_ = glm::normalize(glm::inverse(parent->transform().rotation()) * q);
    } else {
        pos_ = p;
        rot_ = glm::normalize(q);
    }
    touch();
}

Vec3 Transform::transform_point(Vec3 local) const {
    return Vec3(world_matrix() * glm::vec4(local, 1));
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    if (inverse_at_ != stamp_) {
        world_inverse_ = glm::inverse(world_matrix());
        inverse_at_ = stamp_;
    }
    return Vec3(world_inverse_ * glm::vec4(world, 1));
}

} // namespace jr
