#include "platform/anim/clip.h"

#include <algorithm>
#include <cmath>

namespace jr {

float Clip::local_time(float play_time) const {
    if (!loop) return std::clamp(play_time, 0.0f, length);
    float t = std::fmod(play_time, length);
    if (t < 0) t += length;
    return t;
}

Vec3 Track::sample(float t, float length, bool loop) const {
    const int n = static_cast<int>(keys.size());
    if (n == 1) return keys[0].value;
    // Key j of the endless sequence a looping track makes by repeating every `length` seconds.
    auto key = [&](int j) -> Key {
        if (!loop) return keys[static_cast<std::size_t>(j)];
        const int cycle = j >= 0 ? j / n : -((-j + n - 1) / n);
        Key k = keys[static_cast<std::size_t>(j - cycle * n)];
        k.time += static_cast<float>(cycle) * length;
        return k;
    };
    if (!loop) {
        if (t <= keys.front().time) return keys.front().value;
        if (t >= keys.back().time) return keys.back().value;
    }
    // i: the last key at or before t (-1: before the first key, which a looping track reaches
    // from the previous cycle's last key).
    const auto it =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
    const int i = static_cast<int>(it - keys.begin()) - 1;
    const Key k0 = key(i), k1 = key(i + 1);
    const float h = k1.time - k0.time;
    // The tangent at key j over the segment's length h. A track that does not loop eases in and
    // out of its end keys.
    auto tangent = [&](int j) {
        if (!loop && (j <= 0 || j >= n - 1)) return Vec3(0);
        const Key a = key(j - 1), b = key(j + 1);
        const float span = b.time - a.time;
        // NOTE: h / span first (at most 1, as the segment lies within the span): keys a few
        // denormals apart would make the slope itself infinite.
        return span > 0 ? (b.value - a.value) * (h / span) : Vec3(0);
    };
    const Vec3 m0 = tangent(i), m1 = tangent(i + 1);
    const float s = h > 0 ? (t - k0.time) / h : 0;
    const float s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * k0.value + (s3 - 2 * s2 + s) * m0 + (-2 * s3 + 3 * s2) * k1.value +
           (s3 - s2) * m1;
}

} // namespace jr
