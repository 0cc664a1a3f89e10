#pragma once
// Private to the physics layer: the touching pairs of consecutive steps, diffed into contact and
// trigger reports. Reports are collected first and delivered afterwards; every delivery checks
// that both colliders are still in the world, as handlers destroy and deactivate things.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/contact.h"
#include "platform/scene/ref.h"

class btCollisionDispatcher;
class btPersistentManifold;

namespace jr {
class Collider;
}

namespace jr::physics_detail {

struct ColliderRec;

/// The manifolds whose points may differ from the tracker's last reading.
struct ManifoldChanges {
    const std::vector<const btPersistentManifold*>& made;     // sorted; each still in the dispatcher
    const std::vector<const btPersistentManifold*>& released; // sorted; not to be read
};

/// Whether a behaviour of the objects `c`'s reports go to makes one of the calls (ReportCall bits).
bool hears(ColliderRec& c, std::uint8_t calls);

/// Manifold points closer than this count as touching. NOTE: with 0 a resting or bouncing body
/// flickers between touching and not from one step to the next.
inline constexpr float kTouchDistance = 0.01f;

class ContactTracker {
  public:
    /// Reads this step's touching pairs from Bullet's manifolds, diffs them against the last
    /// step's and delivers begin / enter reports, then stay reports, then exits. Only the changed
    /// manifolds are read; the pairs of the others are carried over as they were read.
    void update(btCollisionDispatcher& dispatcher, const ManifoldChanges& changes);
    /// `c` (world id `id`) has just left the world: its pairs end, and (with `report`) the
    /// partners of its trigger pairs get their exit at once, while `c` still exists.
    void forget(Collider& c, std::uint32_t id, bool report);
    /// A collider left Bullet's world or came back (ColliderRec::parked): its pairs are kept
    /// aside, unvisited and without stays, from the next update until it is back.
    void parking_changed() { parking_changed_ = true; }
    /// Counts the updates, from 1 (ColliderRec::named_partner_at).
    std::uint64_t updates() const { return updates_; }
    /// Drops every pair without reporting (the world is going away).
    void clear();

  private:
    static constexpr std::size_t kMaxManifolds = 4;
    enum class Kind : std::uint8_t { ContactBegin, ContactStay, TriggerEnter, TriggerStay, TriggerExit };

    struct Pair {
        std::uint64_t key = 0;   // lower id << 32 | higher id
        std::uint32_t order = 0; // manifold index, for a stable sort
        std::array<std::uint32_t, 2> id{};
        std::array<ColliderRec*, 2> rec{}; // valid while the pair is not dead
        std::array<Ref<Collider>, 2> collider{};
        std::array<Vec3, 2> velocity{};
        std::array<Vec3, Contact::kMaxPoints> points{};
        Vec3 normal{0, 0, 0}; // from side 1 toward side 0
        std::uint8_t point_count = 0;
        bool trigger = false;
        bool fresh = false;   // began this step
        bool dead = false;    // a side left the world since the pair was read
        bool carried = false; // its manifolds are unchanged since it was read (this step's update)
        bool stale = false;   // a side was parked since it was read: its manifolds are gone
        // The manifolds its points came from; more than kMaxManifolds: never carried over.
        std::uint8_t manifold_count = 0;
        std::array<const btPersistentManifold*, kMaxManifolds> manifolds{};
        std::uint64_t manifold_bits = 0; // their address bits (see changed_bits_)
    };

    struct SortEntry {
        std::uint64_t key;
        std::uint32_t order;
        std::uint32_t index; // into fresh_
    };

    struct Report {
        Kind kind;
        bool ended; // index into ended_ rather than live_
        std::uint8_t side;
        std::uint32_t index;
    };

    static bool parked(const Pair& p);
    /// Moves the pairs with a parked side from live_ to parked_, and those back whose sides are both back.
    void sort_parked();
    /// The Behaviour call (ReportCall bit) that delivers a report of this kind.
    static std::uint8_t call_of(Kind kind);
    /// A collider still in the world under the same entry (every entry gets a new id).
    static bool live(const Collider* c, std::uint32_t id);
    void read(const btPersistentManifold& m, std::uint32_t order);
    /// Marks the pairs of live_ whose manifolds are all unchanged as carried, and reads the
    /// unchanged manifolds of the others into fresh_ (a changed one is read from the dispatcher).
    /// False when a pair came from more manifolds than it lists: the caller then reads every manifold.
    bool carry_over(const ManifoldChanges& changes);
    /// Whether `m` is in `changes` (set up by update()).
    bool is_changed(const ManifoldChanges& changes, const btPersistentManifold* m) const;
    /// The step's diff when the pairs read are those of the last step that were not carried, and
    /// none of them ended: each takes its new reading in place. False, changing nothing, otherwise.
    bool update_in_place();
    /// The step's diff in general: live_ and fresh_ merged into next_, the pairs that ended into ended_.
    void diff();
    /// Sorts fresh_ into sorted_, one pair per key, the points of a key's manifolds in manifold
    /// order; then back into fresh_.
    void sort_fresh();
    /// Whether fresh_ holds the key of a carried pair (a new manifold of the same two colliders).
    bool carried_key_read() const;
    void deliver(const Report& r);
    void send(Kind kind, Collider& self, std::uint32_t self_id, Collider& other, std::uint32_t other_id,
              const Contact* contact);

    std::uint64_t changed_bits_ = 0; // a bit per changed manifold (a hash of its address)
    std::vector<Pair> live_;         // touching after the last step, by key
    std::vector<Pair> fresh_;        // being read
    std::vector<SortEntry> sort_;
    std::vector<Pair> sorted_; // fresh_ in key order, one per key
    std::vector<Pair> next_;   // the carried pairs of live_ and fresh_, by key
    std::vector<Pair> ended_;  // trigger pairs that stopped touching in this step
    std::vector<Pair> parked_; // pairs with a parked side, by key
    std::vector<Pair> moving_; // sort_parked()'s pairs changing lists
    bool parking_changed_ = false;
    std::uint64_t updates_ = 0;
};

} // namespace jr::physics_detail
