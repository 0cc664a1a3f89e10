#pragma once
// A curve shared by name: assets/curves/<name>.json. Curve fields that name it copy its keys.
#include <string>

#include "platform/content/curve.h"
#include "platform/scene/ref.h"

namespace jr {

class CurveAsset final : public Object {
  public:
    CurveAsset(std::string name, Curve curve) : name_(std::move(name)), curve_(std::move(curve)) {}

    const std::string& name() const { return name_; }
    const Curve& curve() const { return curve_; }

  private:
    std::string name_;
    Curve curve_;
};

} // namespace jr
