#include "bot/verdict.h"

#include <cstdio>

namespace bot {
namespace {

std::string level_text(int number, int real, int color) {
    return "level " + std::to_string(number) + " (template " + std::to_string(real) + ", theme " +
           std::to_string(color) + ")";
}

} // namespace

void Verdict::level_built(int number, int real, int color, std::uint64_t frame) {
    // NOTE: a loss builds the same level again; a win builds the next one.
    if (number != number_) losses_ = 0;
    number_ = number;
    real_ = real;
    color_ = color;
    lost_ = false;
    best_z_ = -1e30f;
    best_at_ = frame;
}

void Verdict::running(float z, std::uint64_t frame) {
    if (!why_.empty() || number_ < 0) return;
    if (z > best_z_ + 0.5f) {
        best_z_ = z;
        best_at_ = frame;
    } else if (frame - best_at_ >= kStuckFrames) {
        char z[32];
        std::snprintf(z, sizeof z, "%.2f", static_cast<double>(best_z_));
        why_ = level_text(number_, real_, color_) +
               " cannot be won by the bot: the runner has got no further than z = " + z + " in " +
               std::to_string(kStuckFrames) + " frames";
    }
}

void Verdict::lost() {
    if (lost_ || !why_.empty()) return;
    lost_ = true;
    if (++losses_ >= kLosses)
        why_ = level_text(number_, real_, color_) + " cannot be won by the bot: lost " +
               std::to_string(losses_) + " times in a row";
}

} // namespace bot
