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

/// Manifold points closer than this count as touching. NOTE: with 0 a resting or bouncing body
/// flickers between touching and not from one step to the next.
inline constexpr float kTouchDistance = 0.01f;

class ContactTracker {
  public:
    /// Reads this step's touching pairs from Bullet's manifolds, diffs them against the last
    /// step's and delivers begin / enter reports, then stay reports, then exits.
    void update(btCollisionDispatcher& dispatcher);
    /// `c` (world id `id`) has just left the world: its pairs end, and (with `report`) the
    /// partners of its trigger pairs get their exit at once, while `c` still exists.
    void forget(Collider& c, std::uint32_t id, bool report);
    /// Drops every pair without reporting (the world is going away).
    void clear();

  private:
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
        bool fresh = false; // began this step
        bool dead = false;  // a side left the world since the pair was read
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

    /// The Behaviour call (ReportCall bit) that delivers a report of this kind.
    static std::uint8_t call_of(Kind kind);
    /// A collider still in the world under the same entry (every entry gets a new id).
    static bool live(const Collider* c, std::uint32_t id);
    void read(const btPersistentManifold& m, std::uint32_t order);
    void deliver(const Report& r);
    void send(Kind kind, Collider& self, std::uint32_t self_id, Collider& other, std::uint32_t other_id,
              const Contact* contact);

    std::vector<Pair> live_;  // touching after the last step, by key
    std::vector<Pair> fresh_; // being read
    std::vector<SortEntry> sort_;
    std::vector<Pair> sorted_; // fresh_ in key order, one per key
    std::vector<Pair> ended_;  // trigger pairs that stopped touching in this step
    std::vector<Report> reports_;
};

} // namespace jr::physics_detail
