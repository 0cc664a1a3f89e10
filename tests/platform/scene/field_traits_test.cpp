#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/scene/field_traits.h"

namespace {

// Number fields resolve no references.
class NoRefs final : public jr::RefResolver {
  public:
    jr::Result<jr::SceneObject*> object(std::string_view) const override { return jr::Error{"no objects"}; }
    jr::Result<jr::Object*> asset(std::string_view, const std::type_info&) const override {
        return jr::Error{"no assets"};
    }
};

template <class T> std::string load(T& into, const char* text) {
    return jr::FieldTraits<T>::load(into, nlohmann::json::parse(text), NoRefs()).error();
}

// A number the field's type cannot hold is refused, never wrapped or rounded to infinity.
TEST(FieldTraits, NumbersOutsideTheFieldsTypeAreRefused) {
    struct Case {
        // Only a label for failure messages; the lambda holds the text that is actually loaded.
        const char* text;
        std::function<std::string()> load_it;
        bool ok;
    };
    // One target per type, shared by the cases through reference captures, so values left by one
    // case remain for the next.
    int i = 0;
    std::int64_t wide = 0;
    std::uint8_t byte = 0;
    unsigned u = 0;
    float f = 0;
    // Cases sit on both sides of a limit where possible. 4294967297 is 2^32 + 1, which would wrap
    // to 1 in a 32-bit int.
    const Case cases[] = {
        {"4294967297", [&] { return load(i, "4294967297"); }, false},
        {"2147483647", [&] { return load(i, "2147483647"); }, true},
        {"2147483648", [&] { return load(i, "2147483648"); }, false},
        {"-2147483648", [&] { return load(i, "-2147483648"); }, true},
        {"-2147483649", [&] { return load(i, "-2147483649"); }, false},
        {"int64 max as int64", [&] { return load(wide, "9223372036854775807"); }, true},
        {"2^63 as int64", [&] { return load(wide, "9223372036854775808"); }, false},
        {"256 as a byte", [&] { return load(byte, "256"); }, false},
        {"-1 as unsigned", [&] { return load(u, "-1"); }, false},
        {"4294967295 as unsigned", [&] { return load(u, "4294967295"); }, true},
        {"float max", [&] { return load(f, "3.4028234e38"); }, true},
        {"beyond a float", [&] { return load(f, "3.5e38"); }, false},
        {"beyond a float, negative", [&] { return load(f, "-1e39"); }, false},
        {"tiny is zero, not an error", [&] { return load(f, "1e-50"); }, true},
    };
    for (const Case& c : cases) {
        const std::string error = c.load_it();
        EXPECT_EQ(error.empty(), c.ok) << c.text << ": " << error;
    }
    EXPECT_EQ(load(i, "4294967297"), "expected an integer from -2147483648 to 2147483647, got 4294967297");
    // A known value is needed here, as the cases above have already written to the variable.
    i = 5;
    load(i, "4294967297");
    EXPECT_EQ(i, 5) << "a refused value must leave the field alone";
}

TEST(FieldTraits, VectorElementsBeyondAFloatNameTheElement) {
    jr::Vec3 v{1, 2, 3};
    // Elements count from 0. The leading 0 is valid by itself, so the unchanged vector below also
    // proves that nothing is written before all elements pass.
    EXPECT_EQ(load(v, "[0, 1e39, 0]"), "element 1: expected a number within the range of a float, got 1e+39");
    EXPECT_EQ(v, jr::Vec3(1, 2, 3)) << "a refused vector must leave the field alone";
}

} // namespace
