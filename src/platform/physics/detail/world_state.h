#pragma once
// Private to the physics .cpp files (the one header of the layer that includes Bullet): the
// Bullet side of PhysicsWorld and the records that tie components to Bullet objects.
//
// Components register when they enter the active hierarchy; Bullet objects are built lazily by
// sync(), which every step and every query runs first. A body's solid colliders form one
// btCompoundShape on a btRigidBody; every static collider and every trigger is a btCollisionObject
// of its own (a trigger on a body follows the body's transform). A broadphase filter of our own
// decides which pairs Bullet looks at, so Bullet's group and mask bits play no part.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/physics/detail/contact_tracker.h"
#include "platform/physics/detail/shape_math.h"
#include "platform/scene/transform.h"

namespace jr {
class Collider;
struct RaycastHit;
class RootMotionSource;
class Scene;
class SceneObject;
} // namespace jr

namespace jr::physics_detail {

inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 to_vec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btTransform to_bt(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                       to_bt(p.position));
}
inline Pose to_pose(const btTransform& t) {
    const btQuaternion q = t.getRotation();
    return {to_vec(t.getOrigin()), Quat(q.w(), q.x(), q.y(), q.z())};
}

class WorldState;
struct BodyRec;

/// Bullet's dispatcher, but a pair is computed whether or not its sides are awake: the near
/// callback decides which sleeping pairs to skip, and a trigger meets a sleeping body.
/// It also lists the manifolds whose points may differ from what the contact tracker last read:
/// every one made or cleared and every one of a pair the near callback computed (`made`, each
/// still in the dispatcher), and every one released (`released`, never to be read: another may
/// be made at its address).
class Dispatcher final : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
    btPersistentManifold* getNewManifold(const btCollisionObject* a, const btCollisionObject* b) override {
        btPersistentManifold* m = btCollisionDispatcher::getNewManifold(a, b);
        made_.push_back(m);
        return m;
    }
    void releaseManifold(btPersistentManifold* m) override {
        std::erase(made_, m);
        released_.push_back(m);
        btCollisionDispatcher::releaseManifold(m);
    }
    void clearManifold(btPersistentManifold* m) override {
        made_.push_back(m);
        btCollisionDispatcher::clearManifold(m);
    }
    /// Computes the pair's narrow phase (Bullet's near callback) and lists its manifolds.
    void compute(btBroadphasePair& pair, const btDispatcherInfo& info);
    /// The lists since the last forget_changed(), sorted, each address once.
    ManifoldChanges changes();
    void forget_changed() {
        made_.clear();
        released_.clear();
    }

  private:
    std::vector<const btPersistentManifold*> made_;
    std::vector<const btPersistentManifold*> released_;
    btManifoldArray pair_manifolds_;
};
struct ColliderRec;

/// Bullet's world, but the motion of a sleeping body is not predicted: its velocity is zero, and
/// the predicted placement (the interpolation transform) is read only for awake bodies, and
/// written again before that by the step that wakes it (code's wake before the step predicts it;
/// the islands' wake during the step integrates it).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    bool has_sleeping_dynamic_body() const {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            const btRigidBody* body = m_nonStaticRigidBodies[i];
            if (!body->isStaticOrKinematicObject() && !body->isActive()) return true;
        }
        return false;
    }

  protected:
    void predictUnconstraintMotion(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            body->applyDamping(dt);
            body->predictIntegratedTransform(dt, body->getInterpolationWorldTransform());
        }
    }
};

/// What the user pointer of every Bullet object of ours leads to.
struct ObjectTag {
    BodyRec* body = nullptr;         // the body it moves with; nullptr: static
    ColliderRec* collider = nullptr; // its one collider; nullptr: a body's compound
    bool trigger = false;
    // The first step whose narrow phase sees the object's present placement and shape.
    std::uint64_t placed_at = 0;
    float parked_z = 0; // the low end of its z extent when it was parked
    int parked_uid = 0; // its broadphase id when it was parked
};

struct ColliderRec {
    WorldState* world = nullptr;
    Collider* collider = nullptr;
    const Transform* transform = nullptr; // the collider's
    std::uint32_t id = 0;                 // new for every entry into the world; pairs are keyed by it
    std::size_t slot = 0;                 // index in the world's list of colliders
    bool trigger = false;
    BodyRec* body = nullptr;
    bool needs_owner = false;     // queued to look for its owning body at the next sync
    bool parked = false;          // its object, or the body it is part of, is out of Bullet's world
    std::uint64_t seen_stamp = 0; // transform stamp last pushed into Bullet; 0 forces a push
    ShapeDims dims;
    Pose pose; // world pose of an own object, or pose in the body's frame for a part
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // statics and triggers only
    ObjectTag tag;
    // Whether a behaviour hears its reports, and the component counts (of its object and its body's
    // object) that answer was read at.
    std::size_t heard_at = SIZE_MAX;
    bool heard = false;
    // The report calls (ReportCall bits) those behaviours make, and the counts they were read at.
    std::size_t calls_at = SIZE_MAX;
    std::uint8_t calls = 0;
    // The one name of the objects every stay hearer among them hears stays from; empty: any object.
    std::string_view stays_from;
    // The tracker update that last found it in a pair with a collider of that name.
    std::uint64_t named_partner_at = 0;

    /// One of the shapes of a body's compound.
    bool is_part() const { return body && !trigger; }
};

struct BodyRec {
    WorldState* world = nullptr;
    Body* body = nullptr;
    Transform* transform = nullptr; // the body's
    std::uint32_t id = 0;
    bool needs_rebuild = false; // queued to be built again at the next sync
    bool parked = false;        // out of Bullet's world
    std::uint64_t seen_stamp = 0;
    Pose pose;                          // as in Bullet
    btTransform written_pose;           // Bullet's placement as last written back to the transform
    bool written = false;               // the transform holds written_pose (no teleport or rebuild since)
    Vec3 step_velocity{0, 0, 0};        // as the last step began (impact speeds for reports)
    std::vector<ColliderRec*> attached; // every collider of the body, by id
    std::vector<ColliderRec*> parts;    // the solid ones, in compound child order
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rb;
    ObjectTag tag;
    RootMotionSource* root_motion = nullptr;
    std::size_t components_seen = 0; // component count of the object when root_motion was looked up
    // Whether a behaviour hears the reports of its parts, and the component counts (of its object
    // and its parts' objects) that answer was read at.
    std::size_t heard_at = SIZE_MAX;
    bool heard = false;

    bool dynamic() const { return !body->is_kinematic(); }
};

class WorldState {
  public:
    /// Wakes a sleeping dynamic body: its velocity or the forces on it changed.
    static void wake(btRigidBody& rb);
    /// The forces on the body changed: a parked one is seen again by the step's walks over bodies.
    static void stir(BodyRec& b) {
        if (b.parked) b.world->stirred_.push_back(&b);
    }

    WorldState();
    ~WorldState();
    WorldState(const WorldState&) = delete;
    WorldState& operator=(const WorldState&) = delete;

    /// Takes in every active body and enabled collider already in the scene.
    void adopt(Scene& scene);
    void add(Body& body);
    void remove(Body& body);
    void add(Collider& collider);
    /// `report`: the partners of its trigger pairs get their exit now.
    void remove(Collider& collider, bool report = true);
    /// A size or offset field changed.
    void shape_changed(ColliderRec& rec);
    /// The collider's bounciness changed: its own object, or the body it is part of, takes it.
    void restitution_changed(ColliderRec& rec);
    /// Mass, gravity, constraints or the kinematic flag changed.
    void settings_changed(BodyRec& rec, bool kinematic_changed);

    void set_gravity(Vec3 g);
    Vec3 gravity() const { return gravity_; }
    bool queries_hit_triggers = true;
    /// Still objects farther than this along z from every moving body leave Bullet's world until
    /// something could change or see them; 0: none do.
    float park_distance = 0;

    /// Root motion of this step: runs before the behaviours' per-step calls.
    void root_motion();
    void step(float dt);
    bool raycast(Vec3 origin, Vec3 dir, float max_distance, RaycastHit& hit, std::uint32_t layer_mask);
    void overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out);
    /// Steps begun so far (the one under way included).
    std::uint64_t steps() const { return steps_; }

  private:
    void sync();
    void sync_structure();
    void push_transforms();
    void apply_root_motion();
    void apply_drag_and_forces(float dt);
    void apply_drag_and_forces(BodyRec& b, float dt);
    void write_back();
    /// The object's placement or shape changed: its pairs are computed again at the next step.
    void placed(ObjectTag& t) {
        t.placed_at = steps_ + 1;
        if (t.body) stir(*t.body);
    }
    /// Wakes the sleeping bodies whose bounds overlap the object's (it moves, comes or goes).
    void wake_near(const btCollisionObject& o);
    void make_active(BodyRec& b);
    void rest_if_still(BodyRec& b);

    void rebuild(BodyRec& b);
    void queue_owner(ColliderRec& c);
    void queue_rebuild(BodyRec& b);
    /// Every collider of `o` and below it in this world looks for its owner again.
    void look_for_owners(const SceneObject& o);
    void configure(BodyRec& b);
    void teleport(BodyRec& b);
    void create_object(ColliderRec& c);
    void drop_object(ColliderRec& c);
    void detach_from_body(ColliderRec& c);
    BodyRec* owner_of(const Collider& c) const;
    /// False when the collider is no longer below the body (it was moved elsewhere).
    bool part_pose(const ColliderRec& c, const BodyRec& b, Pose& pose, ShapeDims& dims) const;
    Pose world_pose(const ColliderRec& c) const;
    Pose pose_of(const ColliderRec& c) const { return c.is_part() ? c.body->pose * c.pose : c.pose; }
    RootMotionSource* root_motion_of(BodyRec& b);
    template <class Visit>
    void each_candidate_collider(const std::vector<const btCollisionObject*>& objects, Visit&& visit);

    btDefaultCollisionConfiguration config_;
    Dispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    DynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::unique_ptr<btOverlapFilterCallback> filter_;
    btSphereShape empty_shape_{0.01f}; // stands in for a body without solid colliders (it touches nothing)

    std::vector<std::unique_ptr<BodyRec>> bodies_;        // by id
    std::vector<std::unique_ptr<ColliderRec>> colliders_; // owns them; in no particular order
    std::uint32_t next_id_ = 1;
    std::uint64_t steps_ = 0;
    bool structure_dirty_ = false;
    // What the next sync_structure() has to look at: colliders to find owners for, bodies to rebuild.
    std::vector<ColliderRec*> owner_queue_;
    std::vector<BodyRec*> rebuild_queue_;

    // The colliders with objects of their own, by id, packed for the check every query makes for
    // transforms moved by code.
    struct Watch {
        const Transform* transform;
        std::uint64_t seen;
        ColliderRec* rec;
    };
    std::vector<Watch> watched_;
    std::vector<Watch>::iterator watch_entry(const ColliderRec& c);
    // The bodies, and the colliders with objects of their own, that are in Bullet's world, by id:
    // the walks that have nothing to do for parked ones go through these.
    std::vector<BodyRec*> live_bodies_;
    std::vector<ColliderRec*> live_watched_;
    // Parked bodies woken, pushed or placed since the last look for moving bodies (a parked body
    // is still and untouched until then), perhaps more than once.
    std::vector<BodyRec*> stirred_;
    // The transforms of bodies and colliders in this world changed since the last push, and the
    // push's scratch: what they belong to, put back in id order.
    Transform::ChangeList changed_;
    std::vector<BodyRec*> pushed_bodies_;
    std::vector<ColliderRec*> pushed_watches_;
    void watch(Transform& t);
    /// The transform stops being listed once no body or collider of this world is on its object.
    void unwatch_if_unused(Transform& t);
    Vec3 gravity_{0, -9.81f, 0};
    ContactTracker tracker_;
    // Whether a dynamic body sleeps, as read since the last step (only a step puts one to sleep).
    bool sleepers_known_ = false;
    bool sleepers_ = false;

    // Far still objects out of Bullet's world, by the low end of their z extent.
    struct ParkedEntry {
        float zmin, zmax;
        ObjectTag* tag;
    };
    std::vector<ParkedEntry> parked_;
    float parked_len_ = 0; // the longest z extent among them
    std::vector<ParkedEntry> park_scratch_;
    std::vector<ParkedEntry> parked_next_;
    std::vector<ParkedEntry> unpark_scratch_;
    /// The first parked entry whose z extent starts at or above z.
    std::vector<ParkedEntry>::const_iterator parked_from(float z) const;
    // The z spans of moving bodies, nothing within the distance of which is parked (sorted and
    // merged), and those of what hears stays at the last look for far objects (sorted, merged).
    std::vector<std::pair<float, float>> windows_;
    std::vector<std::pair<float, float>> stay_windows_;
    /// Sorts the spans and merges those less than `gap` apart.
    static void merge_windows(std::vector<std::pair<float, float>>& windows, float gap);
    void update_parking();
    void unpark_within(float lo, float hi);
    /// Adds the parked objects whose z extent meets [lo, hi] to `out`. NOTE: queries see parked
    /// objects where they lie rather than bring them back: a query must not change what the
    /// world does next (Bullet's order of objects, so of solving contacts, would depend on it).
    void parked_within(float lo, float hi, std::vector<const btCollisionObject*>& out) const;
    /// Out of Bullet's world; the caller then takes it out of live_bodies_ / live_watched_.
    void park(ObjectTag& t, float zmin, float zmax);
    void unpark(ObjectTag& t);

    // Bullet objects taken out of the world, kept until the next sync has rebuilt what used them.
    std::vector<std::unique_ptr<btCollisionObject>> dead_objects_;
    std::vector<std::unique_ptr<btCollisionShape>> dead_shapes_;

    // Query scratch, reused.
    std::vector<const btCollisionObject*> candidates_;
    std::vector<const btDbvtNode*> node_stack_ = std::vector<const btDbvtNode*>(64);
    std::vector<std::pair<std::uint32_t, Collider*>> found_;
};

} // namespace jr::physics_detail
