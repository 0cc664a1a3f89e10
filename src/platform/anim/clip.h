#pragma once
// An animation clip: for each bone of its clip set, keyframes of the bone's local rotation (Euler
// degrees) and, optionally, of an offset from the bone's rest position. Values between keys follow
// a smooth curve through the keys (Catmull-Rom); a looping clip wraps from its last key back to
// its first, a clip that does not loop eases into its end keys and holds them beyond. The
// clip's root speed is the forward speed (units per second) it gives the character under root motion.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/math.h"

namespace jr {

/// A value at a time of the clip.
struct Key {
    float time = 0;
    Vec3 value{0, 0, 0};
};

/// Keys of one animated quantity, in increasing time.
struct Track {
    std::vector<Key> keys;

    /// No keys: the quantity rests.
    bool empty() const { return keys.empty(); }
    /// The value at clip time `t` (already wrapped or clamped into the clip, see Clip::local_time).
    Vec3 sample(float t, float length, bool loop) const;
};

/// What a clip does to one bone. An empty track leaves that part of the bone at rest.
struct BoneTrack {
    Track rotation; // local Euler degrees
    Track position; // offset from the rest local position
};

/// A scene operation a clip calls when its play passes `time` ("GEN_FIGUR.fn_Gen"), as a control would.
struct ClipEvent {
    float time = 0;
    std::string operation;
    nlohmann::json argument;
};

/// A named clip of a clip set.
struct Clip {
    std::string name;
    bool loop = false;
    float length = 1;              // seconds
    float root_speed = 0;          // units per second along the character's facing
    std::vector<BoneTrack> bones;  // one per bone of the clip set, in its order
    std::vector<ClipEvent> events; // in increasing time

    /// Time into the clip of a play time: wrapped for a looping clip, clamped otherwise.
    float local_time(float play_time) const;
};

} // namespace jr
