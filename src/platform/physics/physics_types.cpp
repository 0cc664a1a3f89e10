#include "platform/physics/physics_types.h"

#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/type_registry.h"

namespace jr {
namespace {

// NOTE: a body or collider of size or mass 0 or less has no meaning to the solver (it divides by
// them); far beyond the game's scale, Bullet's tolerances no longer hold.
constexpr double kMaxSize = 10000;
constexpr double kMaxMass = 1000000;

template <class C> TypeBuilder<C>& collider_fields(TypeBuilder<C>& t) {
    return t.template property<bool>("trigger", &Collider::is_trigger, &Collider::set_trigger)
        .template property<bool>("enabled", &Collider::enabled, &Collider::set_enabled)
        .template property<Vec3>("center", &Collider::center, &Collider::set_center)
        .template property<float>("restitution", &Collider::restitution, &Collider::set_restitution);
}

} // namespace

void register_physics_types(TypeRegistry& r) {
    r.add<Body>("Body")
        .property("mass", &Body::mass, &Body::set_mass)
        .positive(kMaxMass)
        .property("drag", &Body::drag, &Body::set_drag)
        .property("angular_drag", &Body::angular_drag, &Body::set_angular_drag)
        .property("friction", &Body::friction, &Body::set_friction)
        .property("use_gravity", &Body::use_gravity, &Body::set_use_gravity)
        .property("kinematic", &Body::is_kinematic, &Body::set_kinematic)
        .property("freeze_position_x", &Body::frozen<Body::kFreezePositionX>,
                  &Body::set_frozen<Body::kFreezePositionX>)
        .property("freeze_position_y", &Body::frozen<Body::kFreezePositionY>,
                  &Body::set_frozen<Body::kFreezePositionY>)
        .property("freeze_position_z", &Body::frozen<Body::kFreezePositionZ>,
                  &Body::set_frozen<Body::kFreezePositionZ>)
        .property("freeze_rotation_x", &Body::frozen<Body::kFreezeRotationX>,
                  &Body::set_frozen<Body::kFreezeRotationX>)
        .property("freeze_rotation_y", &Body::frozen<Body::kFreezeRotationY>,
                  &Body::set_frozen<Body::kFreezeRotationY>)
        .property("freeze_rotation_z", &Body::frozen<Body::kFreezeRotationZ>,
                  &Body::set_frozen<Body::kFreezeRotationZ>);

    auto box = r.add<BoxCollider>("BoxCollider");
    collider_fields(box).property("size", &BoxCollider::size, &BoxCollider::set_size).positive(kMaxSize);

    auto sphere = r.add<SphereCollider>("SphereCollider");
    collider_fields(sphere)
        .property("radius", &SphereCollider::radius, &SphereCollider::set_radius)
        .positive(kMaxSize);

    auto capsule = r.add<CapsuleCollider>("CapsuleCollider");
    collider_fields(capsule)
        .property("radius", &CapsuleCollider::radius, &CapsuleCollider::set_radius)
        .positive(kMaxSize)
        .property("height", &CapsuleCollider::height, &CapsuleCollider::set_height)
        .positive(kMaxSize)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::set_direction);
}

} // namespace jr
