#pragma once
// A float-to-float curve: keys of (time, value, in tangent, out tangent) joined by cubic Hermite
// segments, and a wrap mode for times before the first key and after the last.
//
//   Curve c({{0, 0, 0, 2}, {1, 1, 0, 0}}, CurveWrap::Clamp, CurveWrap::PingPong);
//   float w = c.evaluate(1.25f); // ping-pong folds 1.25 back to 0.75
//
// As a field of a behaviour it reads either inline JSON
//   {"keys": [[0, 0], [0.5, 1, 0, 0], [1, 0]], "pre": "clamp", "post": "loop"}
// ([t, v] means flat tangents; "pre" and "post" default to "clamp"), or the name of a shared curve
// in assets/curves/<name>.json, whose keys are then copied into the field.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/field_traits.h"

namespace jr {

/// What a curve does outside its keys.
enum class CurveWrap {
    Clamp,    ///< hold the end key's value
    Loop,     ///< repeat the keyed span
    PingPong, ///< repeat the keyed span, every other time backwards
};

/// One key. Tangents are slopes (value per unit of time).
struct CurveKey {
    float time = 0;
    float value = 0;
    float in_tangent = 0;
    float out_tangent = 0;
};

class Curve {
  public:
    /// No keys: evaluates to 0.
    Curve() = default;
    /// Keys in any order (they are sorted by time).
    explicit Curve(std::vector<CurveKey> keys, CurveWrap pre = CurveWrap::Clamp,
                   CurveWrap post = CurveWrap::Clamp);

    /// The value at `t`; 0 without keys, the key's value with one key. Allocates nothing.
    float evaluate(float t) const;

    const std::vector<CurveKey>& keys() const { return keys_; }
    CurveWrap pre() const { return pre_; }
    CurveWrap post() const { return post_; }

  private:
    std::vector<CurveKey> keys_;
    CurveWrap pre_ = CurveWrap::Clamp;
    CurveWrap post_ = CurveWrap::Clamp;
};

/// Reads the inline JSON form; an Error names the member or key at fault.
Result<Curve> curve_from_json(const nlohmann::json& j);
/// The inline JSON form of `c`.
nlohmann::json curve_to_json(const Curve& c);

/// Curve fields: inline JSON, or the name of a shared curve (a CurveAsset).
template <> struct FieldTraits<Curve> {
    static void copy(Curve& d, const Curve& s, const CloneMap&) { d = s; }
    static Result<void> load(Curve& d, const nlohmann::json& j, const RefResolver& r);
    static nlohmann::json dump(const Curve& c) { return curve_to_json(c); }
};

} // namespace jr
