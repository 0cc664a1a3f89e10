#include <algorithm>
#include <cmath>

#include "platform/physics/detail/world_state.h"
#include "platform/physics/raycast_hit.h"

namespace jr::physics_detail {
namespace {

// Collects what the broadphase finds along a ray; the shapes are tested exactly afterwards.
class RayCandidates final : public btBroadphaseRayCallback {
  public:
    RayCandidates(Vec3 dir, float length, std::vector<const btCollisionObject*>& out) : out_(out) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = length;
    }
    bool process(const btBroadphaseProxy* p) override {
        out_.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }

  private:
    std::vector<const btCollisionObject*>& out_;
};

// For a ray along an axis: collects the leaves of one of the broadphase's trees that Bullet's own
// ray walk would take, by its own test, so that the candidates are the same. The walk itself only
// keeps to the nodes touching a box around the ray: a few compares a node where the ray walk's slab
// test is a few dozen instructions.
void axis_ray_candidates(const btDbvt& tree, const btVector3& lo, const btVector3& hi,
                         const RayCandidates& ray, const btVector3& from,
                         std::vector<const btDbvtNode*>& stack, std::vector<const btCollisionObject*>& out) {
    if (!tree.m_root) return;
    std::size_t depth = 0;
    stack[depth++] = tree.m_root;
    do {
        const btDbvtNode* n = stack[--depth];
        const btVector3& mi = n->volume.Mins();
        const btVector3& mx = n->volume.Maxs();
        if (mi.z() > hi.z() || mx.z() < lo.z() || mi.x() > hi.x() || mx.x() < lo.x() || mi.y() > hi.y() ||
            mx.y() < lo.y())
            continue;
        if (n->isinternal()) {
            if (depth + 2 > stack.size()) stack.resize(2 * stack.size());
            stack[depth++] = n->childs[0];
            stack[depth++] = n->childs[1];
            continue;
        }
        const btVector3 bounds[2] = {mi, mx};
        btScalar t = 1;
        if (!btRayAabb2(from, ray.m_rayDirectionInverse, ray.m_signs, bounds, t, 0, ray.m_lambda_max))
            continue;
        const auto* proxy = static_cast<const btBroadphaseProxy*>(n->data);
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    } while (depth);
}

class BoxCandidates final : public btBroadphaseAabbCallback {
  public:
    explicit BoxCandidates(std::vector<const btCollisionObject*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* p) override {
        out_.push_back(static_cast<const btCollisionObject*>(p->m_clientObject));
        return true;
    }

  private:
    std::vector<const btCollisionObject*>& out_;
};

constexpr float kLongestRay = 1e6f;

bool along_an_axis(Vec3 d) {
    return (d.x == 0) + (d.y == 0) + (d.z == 0) == 2;
}
// NOTE: a static object's broadphase box is its exact bounds and Bullet's ray walk excludes the
// far end, so a ray ending exactly on a top would find no candidate: walk a little further and
// let the exact test keep the true length.
constexpr float kBroadphaseSlop = 0.05f;

} // namespace

template <class Visit>
void WorldState::each_candidate_collider(const std::vector<const btCollisionObject*>& objects,
                                         Visit&& visit) {
    for (const btCollisionObject* o : objects) {
        const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
        if (tag->collider) {
            visit(*tag->collider);
        } else {
            for (ColliderRec* part : tag->body->parts) visit(*part);
        }
    }
}

bool WorldState::raycast(Vec3 origin, Vec3 dir, float max_distance, RaycastHit& hit,
                         std::uint32_t layer_mask) {
    const float len = glm::length(dir);
    if (!(len > 0) || !(max_distance >= 0) || !std::isfinite(len)) return false;
    sync();
    const Vec3 d = dir / len;
    const float reach = std::min(max_distance, kLongestRay);
    candidates_.clear();
    const float walk = reach + kBroadphaseSlop;
    const Vec3 end = origin + d * walk;
    RayCandidates cb(d, walk, candidates_);
    const btVector3 from = to_bt(origin);
    if (along_an_axis(d)) {
        // NOTE: the lane scan's straight-down rays spent most of their time in Bullet's ray walk.
        // That walk leaves out a box the ray only grazes (the ray on its far side), so the box
        // walked is a little wider than the ray and each leaf is put to the walk's own test.
        const Vec3 grow(kBroadphaseSlop);
        const btVector3 lo = to_bt(glm::min(origin, end) - grow);
        const btVector3 hi = to_bt(glm::max(origin, end) + grow);
        for (const btDbvt& tree : broadphase_.m_sets)
            axis_ray_candidates(tree, lo, hi, cb, from, node_stack_, candidates_);
    } else {
        broadphase_.rayTest(from, to_bt(end), cb);
    }
    parked_within(std::min(origin.z, end.z) - kBroadphaseSlop, std::max(origin.z, end.z) + kBroadphaseSlop,
                  candidates_);

    const ColliderRec* best = nullptr;
    float best_t = 0;
    Vec3 best_n(0);
    each_candidate_collider(candidates_, [&](const ColliderRec& c) {
        if (!(layer_mask & (1u << c.collider->object().layer()))) return;
        if (c.trigger && !queries_hit_triggers) return;
        float t = 0;
        Vec3 n(0);
        if (!ray_shape(c.dims, pose_of(c), origin, d, reach, t, n)) return;
        // Ties go to the older collider, so the answer never depends on broadphase order.
        if (!best || t < best_t || (t == best_t && c.id < best->id)) {
            best = &c;
            best_t = t;
            best_n = n;
        }
    });
    if (!best) return false;
    hit.point = origin + d * best_t;
    hit.normal = best_n;
    hit.distance = best_t;
    hit.collider = best->collider;
    return true;
}

void WorldState::overlap_sphere(Vec3 center, float radius, std::vector<Collider*>& out) {
    out.clear();
    if (!(radius >= 0)) return;
    sync();
    candidates_.clear();
    BoxCandidates cb(candidates_);
    const Vec3 reach(radius + kBroadphaseSlop);
    broadphase_.aabbTest(to_bt(center - reach), to_bt(center + reach), cb);
    parked_within(center.z - reach.z, center.z + reach.z, candidates_);
    found_.clear();
    each_candidate_collider(candidates_, [&](const ColliderRec& c) {
        if (c.trigger && !queries_hit_triggers) return;
        if (ball_touches_shape(c.dims, pose_of(c), center, radius)) found_.emplace_back(c.id, c.collider);
    });
    std::sort(found_.begin(), found_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& f : found_) out.push_back(f.second);
}

} // namespace jr::physics_detail
