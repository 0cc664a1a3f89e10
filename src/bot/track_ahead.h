#pragma once
// What lies ahead of the runner on the track, as the bot sees it: pick-ups, hazards and boards near
// it, found by their object names under the level root.
#include <cstdint>
#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace jr {
class SceneObject;
}

namespace bot {

/// One thing on the track near the runner.
struct Thing {
    enum Kind { Coin, Gem, Fuel, Hazard, Board } kind;
    jr::Vec3 pos;
};

class TrackAhead {
  public:
    /// Gathers the active things under `level` from a unit behind `runner` to twelve ahead of it.
    void gather(const jr::Ref<jr::SceneObject>& level, jr::Vec3 runner);
    /// What the last gather found, in the order of a walk through the level.
    const std::vector<Thing>& things() const { return things_; }

  private:
    /// Everything under `o` that the bot looks at, in the order of a walk through the tree.
    void collect(jr::SceneObject& o);

    std::vector<Thing> things_;
    // What the last walk over the level found, and when it was made.
    struct Known {
        jr::Ref<jr::SceneObject> object;
        Thing::Kind kind;
    };
    std::vector<Known> known_;
    jr::Ref<jr::SceneObject> known_root_;
    std::uint64_t known_issued_ = 0;
    std::uint32_t known_live_ = 0;
};

} // namespace bot
