#pragma once
// A seeded random player: presses, drags, releases and now and then a second finger or a
// cancelled touch, anywhere on the screen. The same seed gives the same touches.
//
//   soak_test::Monkey monkey(1234);
//   game.frame(&monkey);
#include <cstdint>
#include <random>

#include "platform/app/app.h"
#include "platform/scene/math.h"

namespace soak_test {

class Monkey final : public jr::InputDriver {
  public:
    explicit Monkey(std::uint32_t seed) : rng_(seed) {}
    /// This frame's touches: each finger may go down, move, lift or be cancelled.
    void drive(jr::Scene& scene, jr::Input& input, std::uint64_t frame) override;

    /// Presses so far (both fingers).
    std::uint64_t presses() const { return presses_; }

  private:
    struct Finger {
        int id;
        bool down = false;
        jr::Vec2 at{0, 0};
    };
    void step(Finger& f, jr::Input& input, float press, float release);
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    std::mt19937 rng_;
    Finger main_{0};
    Finger second_{1};
    std::uint64_t presses_ = 0;
};

} // namespace soak_test
