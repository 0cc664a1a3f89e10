#include "platform/content/curve.h"

#include <algorithm>
#include <cmath>

#include "platform/content/curve_asset.h"

namespace jr {
namespace {

// Maps a time outside [first, last] back into it.
float wrap(float t, float first, float last, CurveWrap mode) {
    const float span = last - first;
    switch (mode) {
    case CurveWrap::Clamp:
        break;
    case CurveWrap::Loop: {
        // NOTE: past a span of 1, the remainder is the fraction: exact either way (both are exact),
        // but fmod costs about a hundred instructions, and every looping tween wraps every frame.
        const float x = t - first;
        float u = span == 1 && x > 0 ? x - std::trunc(x) : std::fmod(x, span);
        if (u < 0) u += span;
        return first + u;
    }
    case CurveWrap::PingPong: {
        float u = std::fmod(t - first, 2 * span);
        if (u < 0) u += 2 * span;
        if (u > span) u = 2 * span - u;
        return first + u;
    }
    }
    return t < first ? first : last;
}

const char* wrap_name(CurveWrap w) {
    switch (w) {
    case CurveWrap::Loop:
        return "loop";
    case CurveWrap::PingPong:
        return "ping-pong";
    case CurveWrap::Clamp:
        break;
    }
    return "clamp";
}

Result<void> wrap_from_json(const nlohmann::json& j, CurveWrap& out) {
    static constexpr CurveWrap kAll[] = {CurveWrap::Clamp, CurveWrap::Loop, CurveWrap::PingPong};
    if (j.is_string())
        for (CurveWrap w : kAll)
            if (j.get<std::string>() == wrap_name(w)) {
                out = w;
                return {};
            }
    return Error{"expected \"clamp\", \"loop\" or \"ping-pong\""};
}

} // namespace

Curve::Curve(std::vector<CurveKey> keys, CurveWrap pre, CurveWrap post)
    : keys_(std::move(keys)), pre_(pre), post_(post) {
    // Stable, so keys with equal times keep the order they were given in.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

float Curve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_[0].value;
    const float first = keys_.front().time;
    const float last = keys_.back().time;
    if (t < first)
        t = wrap(t, first, last, pre_);
    else if (t > last)
        t = wrap(t, first, last, post_);
    // NOTE: also catches NaN and the rounding of first + u in wrap().
    if (!(t >= first)) t = first;
    if (t > last) t = last;

    // Finds the first key strictly later than t. As t is at least the first key's time, a key
    // always precedes it, and the two times differ, so dt is above zero even when some keys share
    // a time.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                                       [](float x, const CurveKey& k) { return x < k.time; });
    // No key is later when t sits on the last one.
    if (next == keys_.end()) return keys_.back().value;
    const CurveKey& k0 = *(next - 1);
    const CurveKey& k1 = *next;
    const float dt = k1.time - k0.time;
    const float s = (t - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights for s from 0 to 1. Tangents are slopes per unit of time, so they are scaled
    // by dt to fit s. For keys (0, 0) with out tangent 2 and (1, 1) with in tangent 0, s = 0.5
    // gives weights 0.5, 0.125, 0.5 and -0.125, and the value 0.125 * 2 + 0.5 = 0.75.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.out_tangent + h01 * k1.value + h11 * dt * k1.in_tangent;
}

Result<Curve> curve_from_json(const nlohmann::json& j) {
    if (!j.is_object()) return Error{"expected a curve ({\"keys\": [[t, v, in, out], ...]}) or a curve name"};
    CurveWrap pre = CurveWrap::Clamp;
    CurveWrap post = CurveWrap::Clamp;
    std::vector<CurveKey> keys;
    bool has_keys = false;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& member = it.key();
        if (member == "pre" || member == "post") {
            Result<void> wrap = wrap_from_json(it.value(), member == "pre" ? pre : post);
            if (!wrap) return Error{"\"" + member + "\": " + wrap.error()};
        } else if (member == "keys") {
            has_keys = true;
            if (!it->is_array()) return Error{"\"keys\": expected an array of keys"};
            for (std::size_t i = 0; i < it->size(); ++i) {
                const nlohmann::json& k = (*it)[i];
                const std::string where = "key " + std::to_string(i) + ": ";
                const bool numbers =
                    k.is_array() && std::all_of(k.begin(), k.end(), [](auto& e) { return e.is_number(); });
                if (!numbers || (k.size() != 2 && k.size() != 4))
                    return Error{where + "expected [time, value] or [time, value, in tangent, out tangent]"};
                CurveKey key{k[0].get<float>(), k[1].get<float>(), 0, 0};
                if (k.size() == 4) {
                    key.in_tangent = k[2].get<float>();
                    key.out_tangent = k[3].get<float>();
                }
                if (!keys.empty() && !(key.time > keys.back().time))
                    return Error{where + "time " + k[0].dump() + " is not after the previous key's time"};
                keys.push_back(key);
            }
        } else {
            return Error{"unknown curve member \"" + member + "\" (expected \"keys\", \"pre\", \"post\")"};
        }
    }
    if (!has_keys) return Error{"a curve needs \"keys\""};
    return Curve(std::move(keys), pre, post);
}

// Writes the four-number form of each key and both wrap modes, even where they equal the defaults,
// so curve_from_json() can read the result back.
nlohmann::json curve_to_json(const Curve& c) {
    nlohmann::json keys = nlohmann::json::array();
    for (const CurveKey& k : c.keys()) keys.push_back({k.time, k.value, k.in_tangent, k.out_tangent});
    return {{"keys", keys}, {"pre", wrap_name(c.pre())}, {"post", wrap_name(c.post())}};
}

Result<void> FieldTraits<Curve>::load(Curve& d, const nlohmann::json& j, const RefResolver& r) {
    if (!j.is_string()) {
        Result<Curve> inline_curve = curve_from_json(j);
        if (!inline_curve) return Error{inline_curve.error()};
        d = std::move(inline_curve.value());
        return {};
    }
    Result<Object*> shared = r.asset(j.get<std::string>(), typeid(CurveAsset));
    if (!shared) return Error{shared.error()};
    d = static_cast<CurveAsset*>(shared.value())->curve();
    return {};
}

} // namespace jr
