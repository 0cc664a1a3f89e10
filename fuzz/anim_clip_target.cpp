#include "anim_clip_target.h"

#include <cmath>
#include <memory>

#include "platform/anim/clip_set.h"
#include "platform/scene/log.h"

namespace jr::fuzz {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Samples `track` at play times around each key and well outside the clip; names the first
// time whose value is not finite.
std::string check_track(const Clip& clip, const Track& track) {
    if (track.empty()) return {};
    const float len = clip.length;
    // For a clip of length 2 these are -2, 0, 0.74, 2, 5 and -6.6, so both ends and both outer
    // sides are tried.
    const float extra[] = {-len, 0, 0.37f * len, len, 2.5f * len, -3.3f * len};
    auto at = [&](float play) -> std::string {
        const float t = clip.local_time(play);
        // The mapped time must lie in 0 to len before it is used to sample.
        if (!std::isfinite(t) || t < 0 || t > len) return "play time " + num(play) + " maps outside the clip";
        if (!finite(track.sample(t, len, clip.loop))) return "a value at time " + num(t) + " is not finite";
        return {};
    };
    for (float play : extra)
        if (std::string e = at(play); !e.empty()) return e;
    for (std::size_t i = 0; i < track.keys.size(); ++i) {
        const float t = track.keys[i].time;
        const float next = i + 1 < track.keys.size() ? track.keys[i + 1].time : len;
        // Tries the key, the middle of its segment and the next float after the key. Keys at 0.5
        // and 1 give 0.5, 0.75 and a hair over 0.5; the last key uses the clip's end as its
        // neighbour.
        for (float play : {t, 0.5f * (t + next), std::nextafter(t, next)})
            if (std::string e = at(play); !e.empty()) return e;
    }
    return {};
}

} // namespace

std::string AnimClipTarget::run(std::string_view text) {
    const Result<std::unique_ptr<ClipSet>> parsed = ClipSet::parse(text, "fuzz");
    if (!parsed) return parsed.error().empty() ? "a rejected file has no message" : std::string();
    const std::unique_ptr<ClipSet>& set = parsed.value();
    for (const Clip& clip : set->clips()) {
        if (!(clip.length > 0) || !std::isfinite(clip.length) || !std::isfinite(clip.root_speed))
            return "clip \"" + clip.name + "\": length or root speed not a finite number";
        if (clip.bones.size() != set->bones().size())
            return "clip \"" + clip.name + "\": tracks for other bones";
        for (std::size_t b = 0; b < clip.bones.size(); ++b)
            for (const Track* track : {&clip.bones[b].rotation, &clip.bones[b].position})
                if (std::string e = check_track(clip, *track); !e.empty())
                    return "clip \"" + clip.name + "\", bone \"" + set->bones()[b] + "\": " + e;
    }
    return {};
}

} // namespace jr::fuzz
