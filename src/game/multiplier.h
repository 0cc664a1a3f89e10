#pragma once
// The tally's arithmetic: the multiplier from the count of pushed bodies, its label text, and
// rounding to the nearest integer with halves to the even neighbour.
#include <string>

/// 1.0 up to 2 bodies, then 1.5, 1.6 ... 2.0 in steps of two, and 2.5 from 15 on.
float multiplier(int n);
/// "x1.5", "x2.5"; whole values keep one decimal: "x1.0", "x2.0".
std::string multiplier_text(float m);
/// Nearest integer, halves to the even neighbour (4.5 → 4, 5.5 → 6).
float round_half_even(float v);
