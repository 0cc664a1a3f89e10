#pragma once
// Whether a JSON number fits a C++ number type. The JSON library's get<T>() wraps an integer that T
// cannot hold (4294967297 read as an int is 1) and rounds a number beyond a float's range to
// infinity, which a file cannot hold again; readers of content and saves test with this first.
//
//   if (!jr::json_fits<int>(j)) return "expected a 32-bit integer";
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include <nlohmann/json.hpp>

namespace jr {

/// Integral T: `j` is an integer that T holds. Floating T: `j` is a number that stays finite as a T.
template <class T> bool json_fits(const nlohmann::json& j) {
    if constexpr (std::is_integral_v<T>) {
        if (!j.is_number_integer()) return false;
        constexpr auto max = std::uint64_t{std::numeric_limits<T>::max()};
        // NOTE: unsigned first: read as signed, 18446744073709551615 would pass as -1.
        if (j.is_number_unsigned()) return j.get<std::uint64_t>() <= max;
        const std::int64_t v = j.get<std::int64_t>();
        if constexpr (std::is_signed_v<T>)
            return v >= std::int64_t{std::numeric_limits<T>::min()} &&
                   v <= std::int64_t{std::numeric_limits<T>::max()};
        else
            return v >= 0 && static_cast<std::uint64_t>(v) <= max;
    } else {
        return j.is_number() && std::isfinite(static_cast<T>(j.get<double>()));
    }
}

} // namespace jr
