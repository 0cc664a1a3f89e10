#pragma once
// A clip set: the bones a family of models animates (found by name on and under the animator's object)
// and the named clips for them. Parsed from JSON:
//
//   {
//     "about": ["free text for the reader"],
//     "bones": ["Hips", "Spine", ...],
//     "clips": {
//       "Happy Idle": {
//         "loop": true, "length": 2, "root_speed": 0,
//         "rotation": {"Spine": [[0, 0, 0, -4], [1, 0, 0, 4]]},   // [time, x, y, z] Euler degrees
//         "position": {"Hips": [[0, 0, 0, 0], [0.5, 0, 0.03, 0]]}, // [time, x, y, z] offset from rest
//         "events": [[1.0, "GEN_FIGUR.fn_Gen"]]                   // [time, operation(, argument)]
//       }
//     }
//   }
//
// "loop" (default false), "root_speed" (default 0), "rotation", "position" and "events" are optional.
// An event calls a scene operation, as a control would, each time the playing state passes its time
// (above 0, at most the length, in rising order); the operation must exist when the set is read.
// Key times rise strictly within [0, length], and below length in a looping clip (its time wraps);
// key values lie within ±1e6, and a length is at most 1e6 seconds.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/clip.h"
#include "platform/scene/ref.h"
#include "platform/scene/result.h"

namespace jr {

/// Bones and clips loaded from one clip file; shared by every animator that names it.
class ClipSet : public Object {
  public:
    /// Parses a clip file; on failure an Error naming the clip and key at fault.
    static Result<std::unique_ptr<ClipSet>> parse(std::string_view json_text, std::string name);

    /// The asset name ("humanoid").
    const std::string& name() const { return name_; }
    /// Bone names, in the order of every clip's bone tracks.
    const std::vector<std::string>& bones() const { return bones_; }
    /// Clips in file order.
    const std::vector<Clip>& clips() const { return clips_; }
    /// Index of the clip called `clip`, or -1.
    int find(std::string_view clip) const;

  private:
    std::string name_;
    std::vector<std::string> bones_;
    std::vector<Clip> clips_;
};

} // namespace jr
