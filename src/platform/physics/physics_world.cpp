#include "platform/physics/physics_world.h"

#include "platform/physics/detail/world_state.h"

namespace jr {

PhysicsWorld::PhysicsWorld(Scene& scene)
    : scene_(scene), state_(std::make_unique<physics_detail::WorldState>()) {
    scene_.set_service<PhysicsWorld>(this);
    scene_.add_step_hook(&root_motion_);
    scene_.add_step_hook(this);
    state_->adopt(scene_);
}

PhysicsWorld::~PhysicsWorld() {
    scene_.remove_step_hook(this);
    scene_.remove_step_hook(&root_motion_);
    // Clears the service only while it still points here; a world registered later keeps its
    // place.
    if (scene_.service<PhysicsWorld>() == this) scene_.set_service<PhysicsWorld>(nullptr);
}

Vec3 PhysicsWorld::gravity() const {
    return state_->gravity();
}
void PhysicsWorld::set_gravity(Vec3 g) {
    state_->set_gravity(g);
}
bool PhysicsWorld::queries_hit_triggers() const {
    return state_->queries_hit_triggers;
}
void PhysicsWorld::set_queries_hit_triggers(bool on) {
    state_->queries_hit_triggers = on;
}

float PhysicsWorld::park_distance() const {
    return state_->park_distance;
}

void PhysicsWorld::set_park_distance(float d) {
    state_->park_distance = d;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance, RaycastHit& hit,
                           std::uint32_t layer_mask) {
    return state_->raycast(origin, direction, max_distance, hit, layer_mask);
}

void PhysicsWorld::overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out) {
    state_->overlap_sphere(center, radius, out);
}

void PhysicsWorld::physics_step(float dt) {
    state_->step(dt);
}

void PhysicsWorld::RootMotionHook::physics_step(float) {
    world_.state_->root_motion();
}

} // namespace jr
