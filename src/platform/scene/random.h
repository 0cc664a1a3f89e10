#pragma once
// The game's one deterministic random source (xoshiro128**). Seeding with the same value gives
// the same sequence on every platform.
#include <cstdint>

namespace jr {

class Random {
  public:
    explicit Random(std::uint32_t seed = 0) { set_seed(seed); }
    void set_seed(std::int64_t seed);
    /// Integer in [a, b); returns a when b <= a.
    int range(int a, int b);
    /// Float in [a, b], both ends included.
    float range(float a, float b);
    /// Float in [0, 1], both ends included.
    float value();

  private:
    std::uint32_t next();
    std::uint32_t s_[4];
};

} // namespace jr
