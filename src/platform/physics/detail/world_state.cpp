#include "platform/physics/detail/world_state.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "platform/physics/root_motion.h"
#include "platform/scene/scene.h"

namespace jr::physics_detail {
namespace {

const ObjectTag& tag_of(const btBroadphaseProxy* p) {
    return *static_cast<const ObjectTag*>(
        static_cast<const btCollisionObject*>(p->m_clientObject)->getUserPointer());
}

// Which pairs Bullet looks at: never two parts of one body, never two static colliders, a body
// without solid colliders touches nothing, and a solid pair needs a dynamic body on one side (as
// kinematic against static or kinematic neither moves). Triggers see everything else.
class PairFilter final : public btOverlapFilterCallback {
  public:
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag& a = tag_of(p0);
        const ObjectTag& b = tag_of(p1);
        if (!a.body && !b.body) return false;
        if (a.body == b.body) return false;
        if (is_empty_body(a) || is_empty_body(b)) return false;
        if (a.trigger || b.trigger) return true;
        return is_dynamic_body(a) || is_dynamic_body(b);
    }

  private:
    static bool is_empty_body(const ObjectTag& t) { return !t.collider && t.body->parts.empty(); }
    static bool is_dynamic_body(const ObjectTag& t) { return !t.collider && t.body->dynamic(); }
};

// Below these a body counts as still (units and radians per second).
constexpr float kSleepSpeed = 0.01f;
constexpr float kSleepSpin = 0.01f;

bool has_behaviour(const SceneObject& o) {
    for (auto& c : o.components())
        if (c->as_behaviour()) return true;
    return false;
}

// Reports go to the behaviours of a collider's object and of its body's object. Components are
// only ever added, so a changed component count is when to look again.

// A collider with an object of its own: a static collider, or a trigger (maybe on a body).
bool heard(ColliderRec& c) {
    const SceneObject& o = c.collider->object();
    const SceneObject* body = c.body ? &c.body->body->object() : nullptr;
    const std::size_t at = o.components().size() + (body ? body->components().size() : 0);
    if (at != c.heard_at) {
        c.heard_at = at;
        c.heard = has_behaviour(o) || (body && has_behaviour(*body));
    }
    return c.heard;
}

// A body's compound: its object and the objects of its parts.
bool heard(BodyRec& b) {
    const SceneObject& o = b.body->object();
    std::size_t at = o.components().size();
    for (const ColliderRec* c : b.parts) at += c->collider->object().components().size();
    if (at != b.heard_at) {
        b.heard_at = at;
        b.heard = has_behaviour(o) || std::any_of(b.parts.begin(), b.parts.end(), [](const ColliderRec* c) {
                      return has_behaviour(c->collider->object());
                  });
    }
    return b.heard;
}

bool heard(const ObjectTag& t) {
    return t.collider ? heard(*t.collider) : heard(*t.body);
}

// Bullet moves it in response to contacts: a dynamic body that is not frozen on every axis.
bool responds(const ObjectTag& t) {
    if (t.collider) return false; // a static collider or a trigger
    const Body& body = *t.body->body;
    return !body.is_kinematic() && body.constraints() != Body::kFreezeAll;
}

// NOTE: a pair that no behaviour hears and whose contacts change no velocity (a trigger is in it,
// or neither side responds) has nothing to compute, yet rows of frozen boards touching side by
// side, and the coins on them, made their narrow phase most of a step. The pair stays in the
// broadphase and is looked at again every step, so a side that gains a behaviour or starts to
// move has its contacts back from the next step.
bool idle(const ObjectTag& a, const ObjectTag& b) {
    const bool no_response = a.trigger || b.trigger || (!responds(a) && !responds(b));
    return no_response && !heard(a) && !heard(b);
}

WorldState& world_of(const ObjectTag& t) {
    return *(t.collider ? t.collider->world : t.body->world);
}

// NOTE: the clean-up volumes lie on the track and on boards for as long as the level lasts, and the
// safe lanes' slabs pass within Bullet's bounding-box margin of the boards between them, so their
// trigger pairs came up every step though neither side had moved since the level was laid. A pair
// whose contacts change no velocity and whose two sides have not moved since its last narrow phase
// keeps the manifold that phase left: computing it again from the same placements gives the same.
bool unchanged(const btBroadphasePair& pair, const ObjectTag& a, const ObjectTag& b) {
    if (!pair.m_algorithm) return false; // never computed, or dropped while idle
    const std::uint64_t step = world_of(a).steps();
    if (a.placed_at >= step || b.placed_at >= step) return false;
    return a.trigger || b.trigger || (!responds(a) && !responds(b));
}

void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const ObjectTag& a = tag_of(pair.m_pProxy0);
    const ObjectTag& b = tag_of(pair.m_pProxy1);
    if (idle(a, b)) {
        if (pair.m_algorithm) { // its manifolds would still read as touching
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    if (unchanged(pair, a, b)) return;
    // A solid pair of a sleeping body and something that sleeps or never moves keeps its contacts:
    // whatever moves or goes next to a sleeping body wakes it first.
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!a.trigger && !b.trigger && !o0->isActive() && !o1->isActive() && pair.m_algorithm) return;
    static_cast<Dispatcher&>(dispatcher).compute(pair, info);
}

// Wakes every sleeping dynamic body it is shown.
class Waker final : public btBroadphaseAabbCallback {
  public:
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!o->isStaticOrKinematicObject() && !o->isActive()) o->activate();
        return true;
    }
};

std::unique_ptr<btCollisionShape> make_shape(const ShapeDims& d) {
    constexpr float kMin = 1e-4f;
    switch (d.kind) {
    case ShapeKind::Box: {
        const Vec3 h = glm::max(d.half_extents, Vec3(kMin));
        auto box = std::make_unique<btBoxShape>(to_bt(h));
        // NOTE: Bullet's box margin lies inside the box; thin boards need a thinner one.
        box->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
        return box;
    }
    case ShapeKind::Sphere:
        return std::make_unique<btSphereShape>(std::max(d.radius, kMin));
    case ShapeKind::Capsule: {
        const float r = std::max(d.radius, kMin);
        const float h = 2 * d.half_segment;
        if (d.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
        if (d.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
        return std::make_unique<btCapsuleShape>(r, h);
    }
    }
    return nullptr;
}

Vec3 frozen_filter(Vec3 v, Vec3 factor) {
    return v * factor;
}

bool same_bits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same_bits(const btVector3& a, const btVector3& b) {
    return same_bits(a.x(), b.x()) && same_bits(a.y(), b.y()) && same_bits(a.z(), b.z());
}

bool same_bits(const btTransform& a, const btTransform& b) {
    return same_bits(a.getOrigin(), b.getOrigin()) && same_bits(a.getBasis()[0], b.getBasis()[0]) &&
           same_bits(a.getBasis()[1], b.getBasis()[1]) && same_bits(a.getBasis()[2], b.getBasis()[2]);
}

// NOTE: Bullet multiplies both sides' restitution, so a bouncy pad under a body that is not bouncy
// itself would not bounce it; the larger of the two makes bounciness a property of one surface.
btScalar combined_restitution(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

// A body bounces as its bounciest solid collider.
float restitution_of(const BodyRec& b) {
    float r = 0;
    for (const ColliderRec* c : b.parts) r = std::max(r, c->collider->restitution());
    return r;
}

void visit_tree(SceneObject& o, WorldState& w) {
    if (!o.active_in_hierarchy()) return;
    for (auto& c : o.components()) {
        if (auto* b = dynamic_cast<Body*>(c.get()))
            w.add(*b);
        else if (auto* col = dynamic_cast<Collider*>(c.get()); col && col->enabled())
            w.add(*col);
    }
    for (std::size_t i = 0; i < o.child_count(); ++i) visit_tree(*o.child(i), w);
}

// A kinematic body unmoved for this many steps counts as still.
constexpr std::uint64_t kStillSteps = 30;
// Far objects are looked for every this many steps.
constexpr std::uint64_t kParkEvery = 8;
// A parked object comes back within this share of the parking distance, so that one at the edge
// of a moving body's reach does not leave and come back at every look.
constexpr float kUnparkShare = 0.75f;

// NOTE: a hearer that names the objects it hears stays from, in no pair with one of them, hears
// nothing while parked: a parked pair delivers no stays, and a new partner has to come within the
// park distance first, which brings it back.
bool hears_stay(ColliderRec& c, std::uint64_t update) {
    if (!hears(c, kContactStayCall | kTriggerStayCall)) return false;
    return c.stays_from.empty() || c.needs_owner || c.named_partner_at == update;
}

// Where the record with `id` is, or goes, in a list kept in id order.
template <class List> auto at_id(List& v, std::uint32_t id) {
    return std::lower_bound(v.begin(), v.end(), id, [](const auto& p, std::uint32_t i) { return p->id < i; });
}

template <class Rec> void erase_by_id(std::vector<std::unique_ptr<Rec>>& v, const Rec* r) {
    v.erase(at_id(v, r->id));
}

constexpr auto by_id_order = [](const auto* a, const auto* b) { return a->id < b->id; };

template <class Rec> void insert_live(std::vector<Rec*>& v, Rec* r) {
    v.insert(at_id(v, r->id), r);
}

template <class Rec> void erase_live(std::vector<Rec*>& v, const Rec* r) {
    v.erase(at_id(v, r->id));
}

using Span = std::pair<float, float>; // a z extent, low end first

// The first of sorted, merged spans that ends at or after z.
std::vector<Span>::const_iterator first_ending_from(const std::vector<Span>& spans, float z) {
    return std::lower_bound(spans.begin(), spans.end(), z,
                            [](const Span& w, float at) { return w.second < at; });
}

} // namespace

void Dispatcher::compute(btBroadphasePair& pair, const btDispatcherInfo& info) {
    defaultNearCallback(pair, *this, info);
    if (!pair.m_algorithm) return;
    pair_manifolds_.resize(0);
    pair.m_algorithm->getAllContactManifolds(pair_manifolds_);
    for (int i = 0; i < pair_manifolds_.size(); ++i) made_.push_back(pair_manifolds_[i]);
}

ManifoldChanges Dispatcher::changes() {
    for (auto* list : {&made_, &released_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
    return {made_, released_};
}

WorldState::WorldState() : filter_(std::make_unique<PairFilter>()) {
    world_.getPairCache()->setOverlapFilterCallback(filter_.get());
    dispatcher_.setNearCallback(near_callback);
    world_.getDispatchInfo().m_deterministicOverlappingPairs = true;
    // Static objects sleep and keep their bounds until code moves them (then we update them).
    world_.setForceUpdateAllAabbs(false);
    world_.setGravity(btVector3(0, 0, 0)); // each body gets its own (use_gravity)
    gCalculateCombinedRestitutionCallback = combined_restitution;
    candidates_.reserve(64);
    unpark_scratch_.reserve(256); // what comes back in one step of play, without growing
    stirred_.reserve(64);
    changed_.reserve(256);
    pushed_bodies_.reserve(64);
    pushed_watches_.reserve(64);
    found_.reserve(64);
}

WorldState::~WorldState() {
    tracker_.clear();
    for (auto& b : bodies_) {
        if (b->rb) {
            b->body->velocity_ = to_vec(b->rb->getLinearVelocity());
            b->body->angular_velocity_ = to_vec(b->rb->getAngularVelocity());
            if (!b->parked) world_.removeRigidBody(b->rb.get());
        }
        b->body->rec_ = nullptr;
        b->transform->set_change_list(nullptr);
    }
    for (auto& c : colliders_) {
        if (c->object && !c->parked) world_.removeCollisionObject(c->object.get());
        c->collider->rec_ = nullptr;
        c->collider->transform().set_change_list(nullptr);
    }
}

void WorldState::adopt(Scene& scene) {
    for (std::size_t i = 0; i < scene.root_count(); ++i) visit_tree(*scene.root(i), *this);
}

// ---------------------------------------------------------------------------------------------
// Registration

void WorldState::add(Body& body) {
    if (body.rec_) return;
    auto rec = std::make_unique<BodyRec>();
    rec->world = this;
    rec->body = &body;
    rec->transform = &body.transform();
    rec->id = next_id_++;
    rec->tag.body = rec.get();
    body.rec_ = rec.get();
    watch(*rec->transform);
    queue_rebuild(*rec);
    // Colliders below it that are already in the world may belong to it now.
    look_for_owners(body.object());
    live_bodies_.push_back(rec.get()); // the newest id
    bodies_.push_back(std::move(rec));
}

void WorldState::look_for_owners(const SceneObject& o) {
    for (auto& comp : o.components())
        if (auto* c = dynamic_cast<const Collider*>(comp.get()); c && c->rec_ && c->rec_->world == this)
            queue_owner(*c->rec_);
    for (std::size_t i = 0; i < o.child_count(); ++i) look_for_owners(*o.child(i));
}

void WorldState::watch(Transform& t) {
    if (t.change_list() == &changed_)
        t.list_change();
    else
        t.set_change_list(&changed_);
}

void WorldState::unwatch_if_unused(Transform& t) {
    for (auto& comp : t.object().components()) {
        if (const Body* b = comp->as_body(); b && b->rec_ && b->rec_->world == this) return;
        if (const Collider* c = comp->as_collider(); c && c->rec_ && c->rec_->world == this) return;
    }
    if (t.change_list() == &changed_) t.set_change_list(nullptr);
}

void WorldState::queue_owner(ColliderRec& c) {
    if (!c.needs_owner) {
        c.needs_owner = true;
        owner_queue_.push_back(&c);
    }
    structure_dirty_ = true;
}

void WorldState::queue_rebuild(BodyRec& b) {
    if (!b.needs_rebuild) {
        b.needs_rebuild = true;
        rebuild_queue_.push_back(&b);
    }
    structure_dirty_ = true;
}

void WorldState::remove(Body& body) {
    BodyRec* b = body.rec_;
    if (!b) return;
    if (b->parked) unpark(b->tag);
    for (ColliderRec* c : b->attached)
        if (c->parked && c->object) unpark(c->tag);
    if (b->rb) {
        body.velocity_ = to_vec(b->rb->getLinearVelocity());
        body.angular_velocity_ = to_vec(b->rb->getAngularVelocity());
        wake_near(*b->rb);
        world_.removeRigidBody(b->rb.get());
        dead_objects_.push_back(std::move(b->rb));
    }
    if (b->compound) dead_shapes_.push_back(std::move(b->compound));
    for (ColliderRec* c : b->attached) {
        c->body = nullptr;
        c->heard_at = c->calls_at = SIZE_MAX;
        queue_owner(*c);
        if (c->object) drop_object(*c); // its filter rules and flags were the body's
    }
    if (b->needs_rebuild) std::erase(rebuild_queue_, b);
    body.rec_ = nullptr;
    unwatch_if_unused(body.transform());
    std::erase(stirred_, b);
    erase_live(live_bodies_, b);
    erase_by_id(bodies_, b);
    structure_dirty_ = true;
}

void WorldState::add(Collider& collider) {
    if (collider.rec_) return;
    auto rec = std::make_unique<ColliderRec>();
    rec->world = this;
    rec->collider = &collider;
    rec->transform = &collider.transform();
    rec->id = next_id_++;
    rec->trigger = collider.is_trigger();
    collider.rec_ = rec.get();
    watch(collider.transform());
    queue_owner(*rec);
    rec->slot = colliders_.size();
    colliders_.push_back(std::move(rec));
}

void WorldState::remove(Collider& collider, bool report) {
    ColliderRec* c = collider.rec_;
    if (!c) return;
    if (c->parked) unpark(c->is_part() ? c->body->tag : c->tag);
    const std::uint32_t id = c->id;
    if (c->object) drop_object(*c);
    detach_from_body(*c);
    if (c->shape) dead_shapes_.push_back(std::move(c->shape));
    if (c->needs_owner) std::erase(owner_queue_, c);
    collider.rec_ = nullptr;
    unwatch_if_unused(collider.transform());
    // The last record takes the slot of this one, which goes.
    const std::size_t slot = c->slot;
    if (slot + 1 != colliders_.size()) {
        colliders_[slot] = std::move(colliders_.back());
        colliders_[slot]->slot = slot;
    }
    colliders_.pop_back();
    // Last: partners' exit handlers may query the world, which must be consistent by now.
    tracker_.forget(collider, id, report);
}

void WorldState::shape_changed(ColliderRec& rec) {
    if (rec.parked) unpark(rec.is_part() ? rec.body->tag : rec.tag);
    rec.seen_stamp = 0;
    rec.collider->transform().list_change();
    if (rec.object) watch_entry(rec)->seen = 0;
}

void WorldState::restitution_changed(ColliderRec& rec) {
    if (rec.object) rec.object->setRestitution(rec.collider->restitution());
    if (rec.is_part() && rec.body->rb) rec.body->rb->setRestitution(restitution_of(*rec.body));
}

void WorldState::detach_from_body(ColliderRec& c) {
    BodyRec* b = c.body;
    if (!b) return;
    std::erase(b->attached, &c);
    if (!c.trigger) {
        std::erase(b->parts, &c);
        queue_rebuild(*b);
    }
    c.body = nullptr;
    c.heard_at = c.calls_at = SIZE_MAX;
}

BodyRec* WorldState::owner_of(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o; o = o->parent())
        if (const Body* b = o->get<Body>()) return b->rec_;
    return nullptr;
}

void WorldState::set_gravity(Vec3 g) {
    gravity_ = g;
    for (auto& b : bodies_)
        if (b->rb) {
            configure(*b);
            wake(*b->rb);
        }
}

// ---------------------------------------------------------------------------------------------
// Sleep

void WorldState::wake(btRigidBody& rb) {
    if (rb.isStaticOrKinematicObject()) return;
    stir(*static_cast<ObjectTag*>(rb.getUserPointer())->body);
    rb.activate();
}

void WorldState::wake_near(const btCollisionObject& o) {
    const btBroadphaseProxy* h = o.getBroadphaseHandle();
    if (!h) return;
    unpark_within(h->m_aabbMin.z(), h->m_aabbMax.z());
    // NOTE: a level build adds, moves and removes thousands of colliders before any body has slept;
    // the walk of the broadphase then finds nobody to wake.
    if (!sleepers_known_) {
        sleepers_ = world_.has_sleeping_dynamic_body();
        sleepers_known_ = true;
    }
    if (!sleepers_) return;
    Waker waker;
    broadphase_.aabbTest(h->m_aabbMin, h->m_aabbMax, waker);
}

// NOTE: a dynamic body at rest (an obstacle box, a figure waiting at the finish) sleeps after two
// seconds nearly still, and Bullet then leaves it out of the step. It wakes when code changes its
// velocity, forces, settings or placement, when an awake body touches it, and when a solid
// collider next to it comes, moves or goes.
// NOTE: a kinematic body without solid colliders (the carrier of clean-up volumes) touches
// nothing; once a whole step has passed since code last moved it, its velocity reads 0 and Bullet
// has nothing left to save or bound for it until it moves again.
void WorldState::rest_if_still(BodyRec& b) {
    if (!b.parts.empty() || b.tag.placed_at >= steps_) return;
    if (b.rb->getActivationState() != ISLAND_SLEEPING) b.rb->forceActivationState(ISLAND_SLEEPING);
}

void WorldState::make_active(BodyRec& b) {
    stir(b);
    btRigidBody& rb = *b.rb;
    if (!b.dynamic()) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    rb.setSleepingThresholds(kSleepSpeed, kSleepSpin);
    rb.forceActivationState(ACTIVE_TAG);
    rb.setDeactivationTime(0);
}

// ---------------------------------------------------------------------------------------------
// Building Bullet objects

void WorldState::sync() {
    sync_structure();
    push_transforms();
    dead_objects_.clear();
    dead_shapes_.clear();
}

void WorldState::sync_structure() {
    if (!structure_dirty_) return;
    structure_dirty_ = false;
    // In id order, as Bullet numbers its objects in the order they are added.
    const auto by_id = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(owner_queue_.begin(), owner_queue_.end(), by_id);
    for (ColliderRec* cp : owner_queue_) {
        ColliderRec& c = *cp;
        c.needs_owner = false;
        BodyRec* owner = owner_of(*c.collider);
        if (owner != c.body) {
            if (c.object) drop_object(c);
            detach_from_body(c);
            c.body = owner;
            c.heard_at = c.calls_at = SIZE_MAX;
            if (owner) {
                auto at = std::lower_bound(owner->attached.begin(), owner->attached.end(), c.id,
                                           [](const ColliderRec* r, std::uint32_t id) { return r->id < id; });
                owner->attached.insert(at, &c);
                if (!c.trigger) queue_rebuild(*owner);
            }
        }
        if (!c.is_part() && !c.object) create_object(c);
    }
    owner_queue_.clear();
    std::sort(rebuild_queue_.begin(), rebuild_queue_.end(), by_id);
    for (BodyRec* b : rebuild_queue_) rebuild(*b);
    rebuild_queue_.clear();
    structure_dirty_ = false;
}

std::vector<WorldState::Watch>::iterator WorldState::watch_entry(const ColliderRec& c) {
    return std::lower_bound(watched_.begin(), watched_.end(), c.id,
                            [](const Watch& w, std::uint32_t id) { return w.rec->id < id; });
}

Pose WorldState::world_pose(const ColliderRec& c) const {
    const Transform& t = *c.transform;
    const Vec3 center = c.collider->center();
    return {center == Vec3(0) ? t.position() : t.transform_point(center), t.rotation()};
}

// NOTE: built from the local transforms between the collider and the body rather than from world
// poses, so moving the body leaves it bit for bit the same and does not look like a change.
bool WorldState::part_pose(const ColliderRec& c, const BodyRec& b, Pose& pose, ShapeDims& dims) const {
    const SceneObject* body_object = &b.body->object();
    Vec3 p = c.collider->center();
    Quat q(1, 0, 0, 0);
    const SceneObject* o = &c.collider->object();
    for (; o && o != body_object; o = o->parent()) {
        const Transform& t = o->transform();
        p = t.local_position() + t.local_rotation() * (t.local_scale() * p);
        q = t.local_rotation() * q;
    }
    dims = dims_of(*c.collider, c.transform->lossy_scale());
    pose = {b.transform->lossy_scale() * p, q};
    return o != nullptr;
}

void WorldState::create_object(ColliderRec& c) {
    c.trigger = c.collider->is_trigger();
    c.dims = dims_of(*c.collider, c.transform->lossy_scale());
    c.pose = world_pose(c);
    c.seen_stamp = c.transform->change_stamp();
    c.shape = make_shape(c.dims);
    c.object = std::make_unique<btCollisionObject>();
    c.tag = {c.body, &c, c.trigger};
    placed(c.tag);
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.shape.get());
    o.setWorldTransform(to_bt(c.pose));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    int flags = c.body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setRestitution(c.collider->restitution());
    o.setUserPointer(&c.tag);
    // NOTE: explicit filter bits: Bullet's defaults would keep a trigger from ever seeing static
    // geometry. Our pair filter decides instead.
    world_.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // NOTE: asleep to Bullet, so that it does not bound it again every step: we do when it moves.
    o.forceActivationState(ISLAND_SLEEPING);
    if (!c.trigger) wake_near(o);
    watched_.insert(watch_entry(c), {c.transform, c.seen_stamp, &c});
    insert_live(live_watched_, &c);
}

void WorldState::drop_object(ColliderRec& c) {
    if (c.parked) unpark(c.tag);
    if (!c.trigger) wake_near(*c.object);
    world_.removeCollisionObject(c.object.get());
    dead_objects_.push_back(std::move(c.object));
    watched_.erase(watch_entry(c));
    erase_live(live_watched_, &c);
    structure_dirty_ = true;
}

void WorldState::rebuild(BodyRec& b) {
    b.needs_rebuild = false;
    if (b.parked) unpark(b.tag);
    Body& body = *b.body;
    Vec3 v = body.velocity_, w = body.angular_velocity_;
    if (b.rb) {
        v = to_vec(b.rb->getLinearVelocity());
        w = to_vec(b.rb->getAngularVelocity());
        wake_near(*b.rb);
        world_.removeRigidBody(b.rb.get());
        dead_objects_.push_back(std::move(b.rb));
    }
    if (b.compound) dead_shapes_.push_back(std::move(b.compound));

    b.parts.clear();
    b.heard_at = SIZE_MAX;
    b.compound = std::make_unique<btCompoundShape>();
    for (ColliderRec* c : b.attached) {
        if (c->trigger) continue;
        ShapeDims dims;
        part_pose(*c, b, c->pose, dims);
        if (!c->shape || dims != c->dims) {
            if (c->shape) dead_shapes_.push_back(std::move(c->shape));
            c->dims = dims;
            c->shape = make_shape(dims);
        }
        c->seen_stamp = c->transform->change_stamp();
        b.compound->addChildShape(to_bt(c->pose), c->shape.get());
        b.parts.push_back(c);
    }

    const Transform& t = *b.transform;
    b.pose = {t.position(), t.rotation()};
    b.seen_stamp = t.change_stamp();
    b.written = false;
    btCollisionShape* shape =
        b.parts.empty() ? static_cast<btCollisionShape*>(&empty_shape_) : b.compound.get();
    b.rb = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, shape));
    b.rb->setUserPointer(&b.tag);
    placed(b.tag);
    b.rb->setWorldTransform(to_bt(b.pose));
    b.rb->setInterpolationWorldTransform(b.rb->getWorldTransform());
    configure(b);
    world_.addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    make_active(b);
    if (b.dynamic()) {
        b.rb->setLinearVelocity(to_bt(frozen_filter(v, body.linear_factor())));
        b.rb->setAngularVelocity(to_bt(frozen_filter(w, body.angular_factor())));
        if (body.pending_torque_impulse_ != Vec3(0))
            b.rb->applyTorqueImpulse(to_bt(body.pending_torque_impulse_));
    }
    body.pending_torque_impulse_ = Vec3(0);
}

void WorldState::configure(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    const Body& body = *b.body;
    const bool kinematic = body.is_kinematic();
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    rb.setCollisionFlags(flags);
    if (kinematic) {
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(0, 0, 0);
        rb.getCollisionShape()->calculateLocalInertia(body.mass(), inertia);
        rb.setMassProps(body.mass(), inertia);
    }
    // Gravity is per body, and no gyroscopic term: a spinning body keeps its spin axis.
    rb.setFlags(BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(to_bt(body.use_gravity() && !kinematic ? gravity_ : Vec3(0)));
    rb.setLinearFactor(to_bt(body.linear_factor()));
    rb.setAngularFactor(to_bt(body.angular_factor()));
    rb.setDamping(0, 0); // drag is ours (apply_drag_and_forces)
    rb.setFriction(body.friction());
    rb.setRestitution(restitution_of(b));
    rb.updateInertiaTensor();
}

void WorldState::settings_changed(BodyRec& b, bool kinematic_changed) {
    if (!b.rb) return;
    if (b.parked) unpark(b.tag);
    btRigidBody& rb = *b.rb;
    if (kinematic_changed) {
        // Re-adding puts the body on the right lists and lets the pair filter look again.
        b.written = false;
        wake_near(rb);
        world_.removeRigidBody(&rb);
        configure(b);
        rb.setLinearVelocity(btVector3(0, 0, 0));
        rb.setAngularVelocity(btVector3(0, 0, 0));
        rb.setInterpolationWorldTransform(rb.getWorldTransform());
        placed(b.tag);
        world_.addRigidBody(&rb, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        make_active(b);
        return;
    }
    configure(b);
    wake(rb);
    rb.setLinearVelocity(to_bt(frozen_filter(to_vec(rb.getLinearVelocity()), b.body->linear_factor())));
    rb.setAngularVelocity(to_bt(frozen_filter(to_vec(rb.getAngularVelocity()), b.body->angular_factor())));
}

// ---------------------------------------------------------------------------------------------
// Transforms that code changed

void WorldState::teleport(BodyRec& b) {
    btRigidBody& rb = *b.rb;
    b.written = false;
    placed(b.tag);
    wake_near(rb);
    const btTransform x = to_bt(b.pose);
    if (b.dynamic()) {
        rb.setWorldTransform(x);
        rb.setInterpolationWorldTransform(x);
        rb.setInterpolationLinearVelocity(btVector3(0, 0, 0));
        rb.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    } else {
        // NOTE: only the target: Bullet derives the kinematic velocity from the move over the
        // next step, so the body pushes what it moves into.
        rb.setWorldTransform(x);
        rb.forceActivationState(DISABLE_DEACTIVATION);
    }
    world_.updateSingleAabb(&rb);
    wake_near(rb);
    wake(rb);
}

void WorldState::push_transforms() {
    // NOTE: every query pushes first, and the track generator's lane scan casts hundreds of rays in
    // one go: only the transforms changed since the last push are looked at, and what they belong
    // to is visited in the order of a walk over every body and watched collider.
    if (changed_.empty()) return;
    pushed_bodies_.clear();
    pushed_watches_.clear();
    for (const Transform* t : changed_)
        for (auto& comp : t->object().components()) {
            if (const Body* body = comp->as_body()) {
                if (body->rec_ && body->rec_->world == this) pushed_bodies_.push_back(body->rec_);
            } else if (const Collider* col = comp->as_collider(); col && col->rec_) {
                ColliderRec* c = col->rec_;
                if (c->world != this) continue;
                if (c->object) pushed_watches_.push_back(c);
                if (c->is_part()) pushed_bodies_.push_back(c->body);
            }
        }
    Transform::take(changed_);
    const auto by_id = [](const auto* a, const auto* b) { return a->id < b->id; };
    std::sort(pushed_bodies_.begin(), pushed_bodies_.end(), by_id);
    pushed_bodies_.erase(std::unique(pushed_bodies_.begin(), pushed_bodies_.end()), pushed_bodies_.end());
    std::sort(pushed_watches_.begin(), pushed_watches_.end(), by_id);
    pushed_watches_.erase(std::unique(pushed_watches_.begin(), pushed_watches_.end()), pushed_watches_.end());
    bool moved_between_bodies = false;
    for (BodyRec* bp : pushed_bodies_) {
        BodyRec& b = *bp;
        if (!b.rb) continue;
        if (b.parked) unpark(b.tag);
        bool parts_changed = false;
        for (ColliderRec* c : b.parts) {
            const std::uint64_t stamp = c->transform->change_stamp();
            if (stamp == c->seen_stamp) continue;
            c->seen_stamp = stamp;
            ShapeDims dims;
            Pose pose;
            if (!part_pose(*c, b, pose, dims)) {
                queue_owner(*c);
                moved_between_bodies = true;
            } else if (pose != c->pose || dims != c->dims) {
                parts_changed = true;
            }
        }
        if (parts_changed) {
            rebuild(b);
            continue;
        }
        const Transform& t = *b.transform;
        if (t.change_stamp() == b.seen_stamp) continue;
        b.seen_stamp = t.change_stamp();
        b.pose = {t.position(), t.rotation()};
        teleport(b);
    }
    for (ColliderRec* cp : pushed_watches_) {
        Watch& w = *watch_entry(*cp);
        if (w.transform->change_stamp() == w.seen) continue;
        ColliderRec& c = *w.rec;
        if (c.parked) unpark(c.tag);
        const Transform& t = *w.transform;
        w.seen = c.seen_stamp = t.change_stamp();
        if (owner_of(*c.collider) != c.body) { // re-parented onto or off a body
            queue_owner(c);
            moved_between_bodies = true;
            continue;
        }
        c.pose = world_pose(c);
        const ShapeDims dims = dims_of(*c.collider, t.lossy_scale());
        if (!c.trigger) wake_near(*c.object);
        if (dims != c.dims) {
            // A new shape: out of the world and back, so no pair keeps the old one.
            world_.removeCollisionObject(c.object.get());
            dead_shapes_.push_back(std::move(c.shape));
            c.dims = dims;
            c.shape = make_shape(dims);
            c.object->setCollisionShape(c.shape.get());
            c.object->setWorldTransform(to_bt(c.pose));
            c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
            world_.addCollisionObject(c.object.get(), btBroadphaseProxy::AllFilter,
                                      btBroadphaseProxy::AllFilter);
            c.object->forceActivationState(ISLAND_SLEEPING);
        } else {
            c.object->setWorldTransform(to_bt(c.pose));
            c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
            world_.updateSingleAabb(c.object.get());
        }
        if (!c.trigger) wake_near(*c.object);
        placed(c.tag);
    }
    if (moved_between_bodies) sync_structure();
}

// ---------------------------------------------------------------------------------------------
// The step

RootMotionSource* WorldState::root_motion_of(BodyRec& b) {
    const auto& comps = b.body->object().components();
    if (comps.size() != b.components_seen) {
        b.components_seen = comps.size();
        b.root_motion = nullptr;
        for (auto& c : comps)
            if (auto* s = dynamic_cast<RootMotionSource*>(c.get())) {
                b.root_motion = s;
                break;
            }
    }
    return b.root_motion;
}

void WorldState::apply_root_motion() {
    for (auto& up : bodies_) {
        BodyRec& b = *up;
        if (!b.rb || !b.dynamic()) continue;
        RootMotionSource* s = root_motion_of(b);
        if (!s || !s->root_motion_active()) continue;
        Vec3 facing = b.transform->forward();
        facing.y = 0;
        const float len = glm::length(facing);
        if (len < 1e-6f) continue;
        facing *= s->root_speed() / len;
        const Vec3 v = to_vec(b.rb->getLinearVelocity());
        const btVector3 moved = to_bt(frozen_filter({facing.x, v.y, facing.z}, b.body->linear_factor()));
        if (moved != b.rb->getLinearVelocity()) wake(*b.rb);
        b.rb->setLinearVelocity(moved);
    }
}

void WorldState::apply_drag_and_forces(float dt) {
    for (BodyRec* b : live_bodies_) apply_drag_and_forces(*b, dt);
    // A parked body is asleep or an unmoved kinematic one, whose velocities and step velocity the
    // walk would write again unchanged: only one woken or pushed since goes through it (and comes
    // back). Once each, though listed again as it wakes.
    std::sort(stirred_.begin(), stirred_.end(), by_id_order);
    stirred_.erase(std::unique(stirred_.begin(), stirred_.end()), stirred_.end());
    for (std::size_t i = 0, n = stirred_.size(); i < n; ++i)
        if (stirred_[i]->parked) apply_drag_and_forces(*stirred_[i], dt);
}

void WorldState::apply_drag_and_forces(BodyRec& b, float dt) {
    Body& body = *b.body;
    if (b.parked && !b.rb->isActive() && body.pending_acceleration_ == Vec3(0) &&
        body.pending_angular_acceleration_ == Vec3(0) && body.pending_torque_ == Vec3(0))
        return;
    if (b.rb && !b.dynamic()) b.step_velocity = to_vec(b.rb->getLinearVelocity());
    if (b.rb && b.dynamic()) {
        btRigidBody& rb = *b.rb;
        Vec3 v = to_vec(rb.getLinearVelocity());
        Vec3 w = to_vec(rb.getAngularVelocity());
        if (body.drag() > 0) v *= 1 / (1 + body.drag() * dt);
        if (body.angular_drag() > 0) w *= 1 / (1 + body.angular_drag() * dt);
        if (body.pending_acceleration_ != Vec3(0) || body.pending_angular_acceleration_ != Vec3(0) ||
            body.pending_torque_ != Vec3(0))
            wake(rb);
        v += body.pending_acceleration_ * dt;
        w += body.pending_angular_acceleration_ * dt;
        b.step_velocity = frozen_filter(v, body.linear_factor());
        rb.setLinearVelocity(to_bt(b.step_velocity));
        rb.setAngularVelocity(to_bt(frozen_filter(w, body.angular_factor())));
        if (body.pending_torque_ != Vec3(0)) rb.applyTorque(to_bt(body.pending_torque_));
    }
    body.pending_acceleration_ = Vec3(0);
    body.pending_angular_acceleration_ = Vec3(0);
    body.pending_torque_ = Vec3(0);
}

void WorldState::write_back() {
    for (BodyRec* bp : live_bodies_) { // a parked one was not stepped: nothing to write
        BodyRec& b = *bp;
        if (b.rb && !b.dynamic()) rest_if_still(b);
        if (!b.rb || !b.dynamic()) continue;
        btRigidBody& rb = *b.rb;
        Transform& t = *b.transform;
        // NOTE: a body at rest (a frozen board) leaves the step bit for bit where it entered it, and
        // its transform still holds that placement: writing it again would change nothing but the
        // change stamps, and its bounds are the ones the step computed.
        const bool moved = !b.written || t.change_stamp() != b.seen_stamp ||
                           !same_bits(rb.getWorldTransform(), b.written_pose);
        if (moved) {
            b.pose = to_pose(rb.getWorldTransform());
            t.set_position_and_rotation(b.pose.position, b.pose.rotation);
            b.seen_stamp = t.change_stamp();
            for (ColliderRec* c : b.parts) c->seen_stamp = c->transform->change_stamp();
            b.written_pose = rb.getWorldTransform();
            b.written = true;
            placed(b.tag);
        }
        if (b.body->constraints() != Body::kFreezeNone) {
            rb.setLinearVelocity(
                to_bt(frozen_filter(to_vec(rb.getLinearVelocity()), b.body->linear_factor())));
            rb.setAngularVelocity(
                to_bt(frozen_filter(to_vec(rb.getAngularVelocity()), b.body->angular_factor())));
        }
        // Queries before the next step see the body where it is now.
        if (moved) world_.updateSingleAabb(&rb);
    }
}

void WorldState::root_motion() {
    sync_structure();
    apply_root_motion();
}

void WorldState::step(float dt) {
    sync_structure();
    push_transforms();
    dead_objects_.clear();
    dead_shapes_.clear();
    apply_drag_and_forces(dt);
    update_parking();
    ++steps_;
    world_.stepSimulation(dt, 0); // exactly one step of dt: the scene keeps the accumulator
    sleepers_known_ = false;
    write_back();
    tracker_.update(dispatcher_, dispatcher_.changes());
    dispatcher_.forget_changed();
}

void WorldState::update_parking() {
    if (!(park_distance > 0) || steps_ < 1) return;
    const float unpark_distance = park_distance * kUnparkShare;
    const auto moving = [&](const BodyRec& b) {
        return b.dynamic() ? b.rb->isActive() : b.tag.placed_at + kStillSteps > steps_;
    };
    const auto window_of = [&](const BodyRec& b) {
        const btBroadphaseProxy* h = b.rb->getBroadphaseHandle();
        windows_.push_back({h->m_aabbMin.z(), h->m_aabbMax.z()});
    };
    windows_.clear();
    for (BodyRec* bp : live_bodies_)
        if (bp->rb && moving(*bp)) window_of(*bp);
    // Back in id order, as Bullet orders objects, so contacts, by when they came.
    std::sort(stirred_.begin(), stirred_.end(), by_id_order);
    for (BodyRec* bp : stirred_) {
        if (!bp->parked || !moving(*bp)) continue; // listed twice, or already back
        unpark(bp->tag);
        window_of(*bp);
    }
    stirred_.clear();
    if (windows_.empty()) return;
    // Windows closer than twice the distance merge, so that an object outside the first window
    // not ending before it is outside every one.
    merge_windows(windows_, 2 * park_distance);
    for (const auto& w : windows_) unpark_within(w.first - unpark_distance, w.second + unpark_distance);
    if (steps_ % kParkEvery != 0) return;
    // NOTE: what hears stays, and everything its bounds overlap along z (its partners among them),
    // stays in the world (what hears them only from named objects, while one of them is a partner);
    // an object that starts hearing them (a behaviour added) waits for the next look. Keeping the distance
    // around each of them kept most of a long level in the world.
    const auto span = [](const btCollisionObject& o) {
        const btBroadphaseProxy* h = o.getBroadphaseHandle();
        return Span(h->m_aabbMin.z(), h->m_aabbMax.z());
    };
    const auto still = [&](const BodyRec& b) { return b.rb && !moving(b); };
    const auto far = [&](Span s) {
        auto it = first_ending_from(windows_, s.first - park_distance);
        return it == windows_.end() || it->first - park_distance > s.second;
    };
    const std::uint64_t update = tracker_.updates();
    stay_windows_.clear();
    park_scratch_.clear();
    for (BodyRec* bp : live_bodies_) {
        BodyRec& b = *bp;
        if (!still(b)) continue;
        const auto s = span(*b.rb);
        if (std::any_of(b.parts.begin(), b.parts.end(),
                        [&](ColliderRec* c) { return hears_stay(*c, update); }))
            stay_windows_.push_back(s);
        else if (far(s))
            park_scratch_.push_back({s.first, s.second, &b.tag});
    }
    for (ColliderRec* cp : live_watched_) {
        ColliderRec& c = *cp;
        if (c.body && moving(*c.body)) continue;
        const auto s = span(*c.object);
        if (hears_stay(c, update))
            stay_windows_.push_back(s);
        else if (far(s))
            park_scratch_.push_back({s.first, s.second, &c.tag});
    }
    if (!stay_windows_.empty()) {
        merge_windows(stay_windows_, 0);
        for (const auto& w : stay_windows_) unpark_within(w.first, w.second);
        // What overlaps one along z may be in a pair with it.
        std::erase_if(park_scratch_, [&](const ParkedEntry& e) {
            auto it = first_ending_from(stay_windows_, e.zmin);
            return it != stay_windows_.end() && it->first <= e.zmax;
        });
    }
    if (park_scratch_.empty()) return;
    for (const ParkedEntry& e : park_scratch_) park(*e.tag, e.zmin, e.zmax);
    // Out of the walks' lists at once rather than one search and shift each.
    std::erase_if(live_bodies_, [](const BodyRec* b) { return b->parked; });
    std::erase_if(live_watched_, [](const ColliderRec* c) { return c->parked; });
    const auto by_z = [](const ParkedEntry& a, const ParkedEntry& b) { return a.zmin < b.zmin; };
    std::sort(park_scratch_.begin(), park_scratch_.end(), by_z);
    // Through a scratch list: std::inplace_merge takes a buffer from the heap each time.
    parked_next_.clear();
    std::merge(parked_.begin(), parked_.end(), park_scratch_.begin(), park_scratch_.end(),
               std::back_inserter(parked_next_), by_z);
    std::swap(parked_, parked_next_);
}

void WorldState::merge_windows(std::vector<std::pair<float, float>>& windows, float gap) {
    std::sort(windows.begin(), windows.end());
    std::size_t n = 0;
    for (const auto& w : windows) {
        if (n && w.first <= windows[n - 1].second + gap)
            windows[n - 1].second = std::max(windows[n - 1].second, w.second);
        else
            windows[n++] = w;
    }
    windows.resize(n);
}

void WorldState::park(ObjectTag& t, float zmin, float zmax) {
    t.parked_z = zmin;
    tracker_.parking_changed();
    t.parked_uid = (t.collider ? static_cast<btCollisionObject*>(t.collider->object.get()) : t.body->rb.get())
                       ->getBroadphaseHandle()
                       ->m_uniqueId;
    parked_len_ = std::max(parked_len_, zmax - zmin);
    if (t.collider) {
        world_.removeCollisionObject(t.collider->object.get());
        t.collider->parked = true;
        return;
    }
    BodyRec& b = *t.body;
    world_.removeRigidBody(b.rb.get());
    b.parked = true;
    for (ColliderRec* c : b.parts) c->parked = true;
}

void WorldState::unpark(ObjectTag& t) {
    auto it = parked_from(t.parked_z);
    while (it->tag != &t) ++it;
    parked_.erase(it);
    tracker_.parking_changed();
    // NOTE: back under its old broadphase id, as Bullet orders pairs and the solver's contacts by it.
    const int next_uid = broadphase_.m_gid;
    broadphase_.m_gid = t.parked_uid - 1;
    struct Restore {
        btDbvtBroadphase& b;
        int gid;
        ~Restore() { b.m_gid = gid; }
    } restore{broadphase_, next_uid};
    if (t.collider) {
        ColliderRec& c = *t.collider;
        c.parked = false;
        insert_live(live_watched_, &c);
        world_.addCollisionObject(c.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        c.object->forceActivationState(ISLAND_SLEEPING);
        return;
    }
    BodyRec& b = *t.body;
    b.parked = false;
    insert_live(live_bodies_, &b);
    sleepers_known_ = false; // it may be one
    for (ColliderRec* c : b.parts) c->parked = false;
    const int state = b.rb->getActivationState();
    world_.addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    b.rb->forceActivationState(state);
}

std::vector<WorldState::ParkedEntry>::const_iterator WorldState::parked_from(float z) const {
    return std::lower_bound(parked_.begin(), parked_.end(), z,
                            [](const ParkedEntry& e, float at) { return e.zmin < at; });
}

void WorldState::parked_within(float lo, float hi, std::vector<const btCollisionObject*>& out) const {
    for (auto it = parked_from(lo - parked_len_); it != parked_.end() && it->zmin <= hi; ++it) {
        if (it->zmax < lo) continue;
        const ObjectTag& t = *it->tag;
        out.push_back(t.collider ? t.collider->object.get() : t.body->rb.get());
    }
}

void WorldState::unpark_within(float lo, float hi) {
    if (parked_.empty()) return;
    unpark_scratch_.clear();
    for (auto it = parked_from(lo - parked_len_); it != parked_.end() && it->zmin <= hi; ++it)
        if (it->zmax >= lo) unpark_scratch_.push_back(*it);
    for (const ParkedEntry& e : unpark_scratch_) unpark(*e.tag);
}

} // namespace jr::physics_detail
