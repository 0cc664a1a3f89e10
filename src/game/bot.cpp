#include "game/bot.h"

namespace {
class Bot final : public jr::InputDriver {
public:
    void drive(jr::Scene&, jr::Input&, std::uint64_t) override {}
};
} // namespace

std::unique_ptr<jr::InputDriver> make_bot() { return std::make_unique<Bot>(); }
