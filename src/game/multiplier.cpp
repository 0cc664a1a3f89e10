#include "game/multiplier.h"

#include <cmath>
#include <cstdio>

float multiplier(int n) {
    if (n <= 2) return 1.0f;
    // NOTE: single precision, as the table was made; above 2.0 the value jumps to 2.5.
    const float m = std::floor((1.5f + static_cast<float>(n - 3) * 0.05f) * 10.0f) * 0.1f;
    return m > 2.0f ? 2.5f : m;
}

std::string multiplier_text(float m) {
    // Every multiplier is a whole number of tenths; one decimal shows x1.8, not x1.8000001.
    char buf[32];
    std::snprintf(buf, sizeof buf, "x%.1f", static_cast<double>(m));
    return buf;
}

float round_half_even(float v) {
    const float r = std::round(v); // halves away from zero
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2.0f * std::round(v / 2.0f);
    return r;
}
