#include <gtest/gtest.h>

#include <string>

#include "platform/scene/behaviour.h"
#include "platform/scene/type_registry.h"

namespace {

TEST(Operations, CallsWhatIsBoundAndRefusesUnknownNames) {
    auto& ops = jr::TypeRegistry::instance();
    int got = 0;
    ops.bind("test.twice", [&](const nlohmann::json& a) { got = a.get<int>() * 2; });
    EXPECT_TRUE(ops.has_operation("test.twice"));
    EXPECT_TRUE(ops.call("test.twice", 21));
    EXPECT_EQ(got, 42);
    ops.bind("test.twice", [&](const nlohmann::json&) { got = -1; }); // rebinding replaces
    EXPECT_TRUE(ops.call("test.twice"));
    EXPECT_EQ(got, -1);
    EXPECT_FALSE(ops.has_operation("test.nothing"));
    EXPECT_FALSE(ops.call("test.nothing", 1));
}

struct Lamp final : jr::Behaviour {
    inline static int lit = 0;
};

TEST(Operations, AnOperationRegisteredWithATypeIsCalledUnderTheTypesName) {
    auto& registry = jr::TypeRegistry::instance();
    Lamp::lit = 0;
    registry.add<Lamp>("test.Lamp").operation("fn_On", [](const nlohmann::json&) { ++Lamp::lit; });
    EXPECT_FALSE(registry.has_operation("fn_On"));
    EXPECT_TRUE(registry.call("test.Lamp.fn_On"));
    EXPECT_EQ(Lamp::lit, 1);
}

} // namespace
