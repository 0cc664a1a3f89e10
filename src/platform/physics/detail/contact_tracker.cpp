#include "platform/physics/detail/contact_tracker.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/physics/detail/world_state.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"

namespace jr::physics_detail {
namespace {

constexpr std::uint8_t kStayCalls = kContactStayCall | kTriggerStayCall;

// An object tagged with a collider is that collider. Otherwise it is a body's compound, whose
// child shapes were added in the same order as parts, so the child index picks the part. An index
// out of range gives null, and read then drops the manifold.
ColliderRec* part_of(const btCollisionObject* o, int child_index) {
    const auto* tag = static_cast<const ObjectTag*>(o->getUserPointer());
    if (tag->collider) return tag->collider;
    const auto& parts = tag->body->parts;
    if (child_index < 0 || static_cast<std::size_t>(child_index) >= parts.size()) return nullptr;
    return parts[static_cast<std::size_t>(child_index)];
}

Vec3 velocity_of(const ColliderRec& c) {
    return c.body ? c.body->step_velocity : Vec3(0);
}

// Whether any behaviour of the objects that `self`'s reports go to makes the call.
bool heard(const Collider& self, std::uint8_t call) {
    const SceneObject* targets[2] = {&self.object(), nullptr};
    if (const Body* body = self.attached_body(); body && &body->object() != &self.object())
        targets[1] = &body->object();
    for (const SceneObject* o : targets) {
        if (!o) continue;
        for (const auto& c : o->components())
            if (const Behaviour* b = c->as_behaviour(); b && (b->reports_heard() & call)) return true;
    }
    return false;
}

} // namespace

// The same, from the collider's record: which calls its targets make, read again only when their
// component counts change (components are only ever added, and a new owning body resets it).
bool hears(ColliderRec& c, std::uint8_t call) {
    if (c.needs_owner) return heard(*c.collider, call); // its body is about to change
    const SceneObject& o = c.collider->object();
    const SceneObject* body = c.body && &c.body->body->object() != &o ? &c.body->body->object() : nullptr;
    const std::size_t at = o.components().size() + (body ? body->components().size() : 0);
    if (at != c.calls_at) {
        c.calls_at = at;
        c.calls = 0;
        c.stays_from = {};
        bool one_name = true; // every stay hearer so far names the same objects
        for (const SceneObject* t : {&o, body})
            if (t)
                for (const auto& comp : t->components())
                    if (const Behaviour* b = comp->as_behaviour()) {
                        c.calls |= b->reports_heard();
                        if (!(b->reports_heard() & kStayCalls)) continue;
                        const std::string_view from = b->stays_heard_from();
                        if (from.empty() || (!c.stays_from.empty() && from != c.stays_from)) one_name = false;
                        c.stays_from = from;
                    }
        if (!one_name) c.stays_from = {};
    }
    return c.calls & call;
}

namespace {

// Whether a behaviour `c`'s reports go to hears a stay of this kind from `other`; after hears()
// (a collider about to change bodies names nobody).
bool hears_stay_from(ColliderRec& c, std::uint8_t call, const ColliderRec& other) {
    if (!hears(c, call)) return false;
    return c.needs_owner || c.stays_from.empty() || other.collider->object().name == c.stays_from;
}

bool stays_from(const Behaviour& b, const Collider& other) {
    return b.stays_heard_from().empty() || other.object().name == b.stays_heard_from();
}

// One of 64 bits for a manifold's address, to rule most manifolds out of the changed lists at once.
std::uint64_t address_bit(const btPersistentManifold* m) {
    const std::uint64_t h = (reinterpret_cast<std::uintptr_t>(m) >> 4) * 0x9E3779B97F4A7C15ull;
    return std::uint64_t(1) << (h >> 58);
}

bool key_less(const auto& a, const auto& b) {
    return a.key < b.key || (a.key == b.key && a.order < b.order);
}

} // namespace

std::uint8_t ContactTracker::call_of(Kind kind) {
    switch (kind) {
    case Kind::ContactBegin:
        return kContactBeginCall;
    case Kind::ContactStay:
        return kContactStayCall;
    case Kind::TriggerEnter:
        return kTriggerEnterCall;
    case Kind::TriggerStay:
        return kTriggerStayCall;
    case Kind::TriggerExit:
        return kTriggerExitCall;
    }
    return kEveryReportCall;
}

bool ContactTracker::parked(const Pair& p) {
    return !p.dead && (p.rec[0]->parked || p.rec[1]->parked);
}

bool ContactTracker::live(const Collider* c, std::uint32_t id) {
    return c && c->rec_ && c->rec_->id == id;
}

void ContactTracker::read(const btPersistentManifold& m, std::uint32_t order) {
    const int n = m.getNumContacts();
    int first = -1;
    for (int j = 0; j < n && first < 0; ++j)
        if (m.getContactPoint(j).getDistance() <= kTouchDistance) first = j;
    if (first < 0) return;
    // NOTE: a compound gets one manifold per touching child, whose index the points carry.
    const btManifoldPoint& p0 = m.getContactPoint(first);
    ColliderRec* r0 = part_of(m.getBody0(), p0.m_index0);
    ColliderRec* r1 = part_of(m.getBody1(), p0.m_index1);
    if (!r0 || !r1 || r0 == r1) return;
    const bool swap = r1->id < r0->id;
    Pair& p = fresh_.emplace_back();
    ColliderRec* side[2] = {swap ? r1 : r0, swap ? r0 : r1};
    p.key = (std::uint64_t(side[0]->id) << 32) | side[1]->id;
    p.order = order;
    p.manifold_count = 1;
    p.manifolds[0] = &m;
    p.manifold_bits = address_bit(&m);
    for (int s = 0; s < 2; ++s) {
        p.id[s] = side[s]->id;
        p.rec[s] = side[s];
        p.collider[s] = side[s]->collider;
        p.velocity[s] = velocity_of(*side[s]);
    }
    p.trigger = r0->trigger || r1->trigger;
    // Bullet's normal points from body 1 toward body 0.
    p.normal = to_vec(p0.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
    for (int j = first; j < n && p.point_count < Contact::kMaxPoints; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        if (pt.getDistance() <= kTouchDistance)
            p.points[p.point_count++] = to_vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
    }
}

void ContactTracker::update(btCollisionDispatcher& dispatcher, const ManifoldChanges& changes) {
    ++updates_;
    if (parking_changed_) sort_parked();
    changed_bits_ = 0;
    for (const auto* list : {&changes.made, &changes.released})
        for (const btPersistentManifold* m : *list) changed_bits_ |= address_bit(m);
    // NOTE: most manifolds are of still pairs the near callback did not compute again (triggers on
    // the track, sleeping bodies); reading, sorting and diffing them every step was most of the
    // tracker's work, and grew with the level. Their pairs come out as they were read. `full`
    // reads every manifold, the way that needs no carried pair: for a pair with more manifolds
    // than it lists, or a changed manifold with the key of a carried pair.
    fresh_.clear();
    // The order of reading does not matter: the pairs are sorted by key and manifold index.
    for (const btPersistentManifold* m : changes.made) read(*m, static_cast<std::uint32_t>(m->m_index1a));
    bool full = !carry_over(changes);
    if (!full) {
        sort_fresh();
        full = carried_key_read();
    }
    if (full) {
        fresh_.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i)
            read(*dispatcher.getManifoldByIndexInternal(i), static_cast<std::uint32_t>(i));
        for (Pair& p : live_) p.carried = false;
        sort_fresh();
    }
    if (!update_in_place()) diff();

    // Begins and enters, then stays, then exits, each in key order; straight from the lists, as a
    // handler only marks pairs dead (it never adds or moves one). A side nobody hears a stay from
    // (most of them), or nobody hears one from the other side's object, is passed over before a
    // report is made.
    const auto n = static_cast<std::uint32_t>(live_.size());
    for (std::uint32_t i = 0; i < n; ++i)
        if (live_[i].fresh) {
            const Kind k = live_[i].trigger ? Kind::TriggerEnter : Kind::ContactBegin;
            deliver({k, false, 0, i});
            deliver({k, false, 1, i});
        }
    // A side whose stay hearers all name one object notes a partner of that name, fresh or not.
    for (std::uint32_t i = 0; i < n; ++i) {
        const Pair& p = live_[i];
        const Kind k = p.trigger ? Kind::TriggerStay : Kind::ContactStay;
        for (std::uint8_t s = 0; s < 2 && !p.dead; ++s) {
            if (!hears_stay_from(*p.rec[s], call_of(k), *p.rec[1 - s])) continue;
            p.rec[s]->named_partner_at = updates_;
            if (!p.fresh) deliver({k, false, s, i});
        }
    }
    for (std::uint32_t i = 0; i < ended_.size(); ++i) {
        deliver({Kind::TriggerExit, true, 0, i});
        deliver({Kind::TriggerExit, true, 1, i});
    }
}

void ContactTracker::sort_parked() {
    parking_changed_ = false;
    const auto by_key = [](const Pair& a, const Pair& b) { return a.key < b.key; };
    // NOTE: a parked side's manifolds went with it; a pair coming back keeps its record (no
    // second begin or enter) only if the step reads it again, and ends (its exit) otherwise.
    moving_.clear();
    std::erase_if(parked_, [&](Pair& p) {
        if (p.dead) return true;
        if (parked(p)) return false;
        moving_.push_back(p);
        return true;
    });
    const std::size_t back = moving_.size();
    std::erase_if(live_, [&](Pair& p) {
        if (!parked(p)) return false;
        p.stale = true;
        p.carried = false;
        moving_.push_back(p);
        return true;
    });
    // Merged through the scratch lists: std::inplace_merge takes a buffer from the heap each time.
    next_.clear();
    std::merge(live_.begin(), live_.end(), moving_.begin(), moving_.begin() + back, std::back_inserter(next_),
               by_key);
    std::swap(live_, next_);
    sorted_.clear();
    std::merge(parked_.begin(), parked_.end(), moving_.begin() + back, moving_.end(),
               std::back_inserter(sorted_), by_key);
    std::swap(parked_, sorted_);
}

bool ContactTracker::update_in_place() {
    std::size_t b = 0;
    for (const Pair& p : live_) {
        if (p.carried) continue;
        if (p.dead || b == fresh_.size() || fresh_[b].key != p.key) return false;
        ++b;
    }
    if (b != fresh_.size()) return false;
    b = 0;
    for (Pair& p : live_) {
        if (p.carried) {
            for (std::size_t s = 0; s < 2; ++s) p.velocity[s] = velocity_of(*p.rec[s]);
        } else {
            p = fresh_[b++];
        }
        p.fresh = false;
    }
    ended_.clear();
    return true;
}

void ContactTracker::diff() {
    // Both lists are sorted by key. A carried pair's key is not in fresh_; it stays, its
    // velocities read again.
    ended_.clear();
    next_.clear();
    std::size_t a = 0, b = 0;
    while (a < live_.size() || b < fresh_.size()) {
        if (b == fresh_.size() || (a < live_.size() && live_[a].key < fresh_[b].key)) {
            const Pair& p = live_[a++];
            if (p.carried) {
                Pair& q = next_.emplace_back(p);
                q.fresh = false;
                for (std::size_t s = 0; s < 2; ++s) q.velocity[s] = velocity_of(*q.rec[s]);
            } else if (!p.dead && p.trigger) {
                ended_.push_back(p);
            }
        } else if (a == live_.size() || fresh_[b].key < live_[a].key) {
            fresh_[b].fresh = true;
            next_.push_back(fresh_[b++]);
        } else {
            fresh_[b].fresh = live_[a].dead; // a dead pair cannot come back under the same ids
            next_.push_back(fresh_[b]);
            ++a;
            ++b;
        }
    }
    std::swap(live_, next_);
}

bool ContactTracker::is_changed(const ManifoldChanges& changes, const btPersistentManifold* m) const {
    if (!(changed_bits_ & address_bit(m))) return false;
    return std::binary_search(changes.made.begin(), changes.made.end(), m) ||
           std::binary_search(changes.released.begin(), changes.released.end(), m);
}

bool ContactTracker::carry_over(const ManifoldChanges& changes) {
    for (Pair& p : live_) {
        p.carried = false;
        if (p.dead || p.stale) continue; // a stale pair keeps its record only if it is read again
        if (p.manifold_count > kMaxManifolds) return false;
        const auto listed = p.manifolds.begin() + p.manifold_count;
        const auto changed = [&](const btPersistentManifold* m) { return is_changed(changes, m); };
        if (!(p.manifold_bits & changed_bits_) || std::none_of(p.manifolds.begin(), listed, changed)) {
            p.carried = true;
            continue;
        }
        // An unchanged manifold is still in the dispatcher (a released one is listed).
        for (auto m = p.manifolds.begin(); m != listed; ++m)
            if (!changed(*m)) read(**m, static_cast<std::uint32_t>((*m)->m_index1a));
    }
    return true;
}

void ContactTracker::sort_fresh() {
    // NOTE: sorted as (key, order, index) entries and copied once into place: sorting the records
    // themselves moved each one many times. No two entries tie (a manifold has one index), so the
    // order is the one sorting the records gave.
    sort_.clear();
    for (std::uint32_t i = 0; i < fresh_.size(); ++i) sort_.push_back({fresh_[i].key, fresh_[i].order, i});
    std::sort(sort_.begin(), sort_.end(),
              [](const SortEntry& a, const SortEntry& b) { return key_less(a, b); });
    // One pair per key; extra manifolds of the same pair only add points.
    sorted_.clear();
    for (const SortEntry& e : sort_) {
        const Pair& p = fresh_[e.index];
        if (!sorted_.empty() && sorted_.back().key == p.key) {
            Pair& into = sorted_.back();
            for (int j = 0; j < p.point_count && into.point_count < Contact::kMaxPoints; ++j)
                into.points[into.point_count++] = p.points[static_cast<std::size_t>(j)];
            if (into.manifold_count < kMaxManifolds) into.manifolds[into.manifold_count] = p.manifolds[0];
            if (into.manifold_count <= kMaxManifolds) ++into.manifold_count;
            into.manifold_bits |= p.manifold_bits;
            continue;
        }
        sorted_.push_back(p);
    }
    std::swap(fresh_, sorted_);
}

bool ContactTracker::carried_key_read() const {
    std::size_t b = 0;
    for (const Pair& p : live_) {
        if (!p.carried) continue;
        while (b < fresh_.size() && fresh_[b].key < p.key) ++b;
        if (b < fresh_.size() && fresh_[b].key == p.key) return true;
    }
    return false;
}

void ContactTracker::deliver(const Report& r) {
    Pair& p = r.ended ? ended_[r.index] : live_[r.index];
    if (p.dead && !r.ended) return;
    const int s = r.side, o = 1 - s;
    // NOTE: most pairs are heard by nobody making the call (a stay report to a behaviour that only
    // cares about the begin), and building the report cost more than the rest of the step. A pair
    // read in this step that no collider has left since still has both records.
    if (!r.ended && !hears(*p.rec[static_cast<std::size_t>(s)], call_of(r.kind))) return;
    Collider* self = p.collider[static_cast<std::size_t>(s)].get();
    Collider* other = p.collider[static_cast<std::size_t>(o)].get();
    if (!live(self, p.id[static_cast<std::size_t>(s)]) || !other) return;
    if (r.ended && !heard(*self, call_of(r.kind))) return;
    if (r.kind == Kind::TriggerExit) {
        send(r.kind, *self, p.id[static_cast<std::size_t>(s)], *other, p.id[static_cast<std::size_t>(o)],
             nullptr);
        return;
    }
    if (!live(other, p.id[static_cast<std::size_t>(o)])) return;
    Contact c;
    c.self = self;
    c.other = other;
    c.point_count = p.point_count;
    c.points = p.points;
    c.normal = s == 0 ? p.normal : -p.normal;
    c.relative_velocity = p.velocity[static_cast<std::size_t>(o)] - p.velocity[static_cast<std::size_t>(s)];
    send(r.kind, *self, p.id[static_cast<std::size_t>(s)], *other, p.id[static_cast<std::size_t>(o)], &c);
}

void ContactTracker::send(Kind kind, Collider& self, std::uint32_t self_id, Collider& other,
                          std::uint32_t other_id, const Contact* contact) {
    const Ref<Collider> self_ref(&self), other_ref(&other);
    Ref<SceneObject> targets[2] = {&self.object(), nullptr};
    if (Body* body = self.attached_body(); body && &body->object() != &self.object())
        targets[1] = &body->object();
    for (const Ref<SceneObject>& target : targets) {
        // Resolved again only after a handler ran: nothing else can take the object away.
        SceneObject* obj = target.get();
        for (std::size_t i = 0;; ++i) {
            if (!obj || i >= obj->components().size()) break;
            Behaviour* b = obj->components()[i]->as_behaviour();
            if (!b || !(b->reports_heard() & call_of(kind)) || !b->is_active_and_enabled()) continue;
            if ((call_of(kind) & kStayCalls) && !stays_from(*b, other)) continue;
            switch (kind) {
            case Kind::ContactBegin:
                b->on_contact_begin(*contact);
                break;
            case Kind::ContactStay:
                b->on_contact_stay(*contact);
                break;
            case Kind::TriggerEnter:
                b->on_trigger_enter(other);
                break;
            case Kind::TriggerStay:
                b->on_trigger_stay(other);
                break;
            case Kind::TriggerExit:
                b->on_trigger_exit(other);
                break;
            }
            // A handler may have taken either collider out of the world: stop reporting then.
            if (!live(self_ref.get(), self_id) || !other_ref) return;
            if (kind != Kind::TriggerExit && !live(other_ref.get(), other_id)) return;
            obj = target.get();
        }
    }
}

void ContactTracker::forget(Collider& c, std::uint32_t id, bool report) {
    // Pairs read in the last step that involve `c`: they end now, in key order across both lists.
    std::size_t i = 0, j = 0;
    while (i < live_.size() || j < parked_.size()) {
        const bool from_live = j == parked_.size() || (i < live_.size() && live_[i].key < parked_[j].key);
        Pair& p = from_live ? live_[i++] : parked_[j++];
        if (p.dead || (p.id[0] != id && p.id[1] != id)) continue;
        p.dead = true;
        if (!p.trigger || !report) continue;
        const std::size_t other = p.id[0] == id ? 1 : 0;
        Collider* partner = p.collider[other].get();
        if (live(partner, p.id[other])) send(Kind::TriggerExit, *partner, p.id[other], c, id, nullptr);
    }
}

void ContactTracker::clear() {
    live_.clear();
    next_.clear();
    fresh_.clear();
    sorted_.clear();
    sort_.clear();
    ended_.clear();
    parked_.clear();
    moving_.clear();
}

} // namespace jr::physics_detail
