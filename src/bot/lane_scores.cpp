#include "bot/lane_scores.h"

#include <algorithm>
#include <cmath>

namespace bot {
namespace {

constexpr float kFallReach = 6.0f; // how far below the character a hazard still matters
constexpr float kOverhead = 2.1f;  // a hazard this far above the origin clears the head
// NOTE: crossing three lanes and settling takes about a second, some four units of track.
constexpr float kDangerAhead = 8.0f; // a hazard closer than this closes its lane

// Whether a hazard this far above the character's origin (below when negative) is in its way.
bool lethal_at(float dy) {
    return dy > -kFallReach && dy < kOverhead;
}

} // namespace

int lane_of(float x) {
    return std::clamp(static_cast<int>(std::floor(x + 2.0f)), 0, kLaneCount - 1);
}

float lane_x(int lane) {
    return static_cast<float>(lane) - 1.5f;
}

LaneScores score_lanes(const std::vector<Thing>& things, jr::Vec3 p, bool save_fuel, bool no_fuel) {
    LaneScores lanes;
    // NOTE: without fuel the held finger that steers lifts nothing: a character in the air comes down
    // while it crosses, onto whatever lies below its way (a crossing high over a hazard slid into it).
    const float below_beside = no_fuel ? -kFallReach : -1.2f;
    std::array<float, kLaneCount> lethal_ahead{kDangerAhead, kDangerAhead, kDangerAhead, kDangerAhead};
    for (const Thing& t : things) {
        const int lane = lane_of(t.pos.x);
        const float ahead = t.pos.z - p.z;
        // NOTE: crossing a lane takes a quarter of a second, in which the front trigger (0.8 ahead)
        // covers about another unit: a hazard that close ahead is as much in the way as one beside.
        // The character's colliders reach from its origin to 1.7 above it; a hazard's box lies up to
        // 0.4 above its origin and a post's a whole unit. Steering needs a held finger, which flies the
        // character up by about another unit while it crosses a lane.
        if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 2.5f && t.pos.y - p.y > below_beside &&
            t.pos.y - p.y < 3.0f)
            lanes.beside[lane] = true;
        // Right overhead: any press would fly the character up into it.
        if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 1.5f && t.pos.y - p.y >= kOverhead &&
            t.pos.y - p.y < 3.5f)
            lanes.under[lane] = true;
        // One just passed overhead is still within reach of the back trigger (0.8 behind) in a climb.
        if (t.kind == Thing::Hazard && ahead > -1.3f && ahead < 0.5f && t.pos.y - p.y >= kOverhead &&
            t.pos.y - p.y < 4.2f)
            lanes.overhead[lane] = true;
        if (ahead < -0.5f) continue;
        const float near = 1.0f / (1.0f + std::max(0.0f, ahead) * 0.25f);
        switch (t.kind) {
        case Thing::Coin:
            lanes.score[lane] += 1.0f * near;
            break;
        case Thing::Gem:
            lanes.score[lane] += 6.0f * near;
            break;
        case Thing::Fuel:
            lanes.score[lane] += (save_fuel ? 5.0f : 2.5f) * near;
            break;
        case Thing::Hazard:
            // Lethal when it is level with the character, or anywhere below, both now and after the
            // fall that letting go gives before it is reached (about a unit down per unit ahead).
            // NOTE: a character flying over a post comes down long before it is past it, so a
            // hazard under it is as lethal as one level with it (the lane choice flipped otherwise).
            // One higher than the character's head is safe to run under, as long as nothing climbs.
            if (ahead < kDangerAhead && lethal_at(t.pos.y - p.y) &&
                lethal_at(t.pos.y - std::max(0.0f, p.y - std::max(0.0f, ahead - 1.3f))))
                lethal_ahead[lane] = std::min(lethal_ahead[lane], std::max(0.0f, ahead));
            else if (ahead < kDangerAhead && t.pos.y - p.y < 4.2f) {
                lanes.score[lane] -= 20.0f;
                lanes.overhead[lane] = true;
            } else if (ahead < kDangerAhead + 3.0f)
                lanes.score[lane] -= 4.0f * near;
            // The last row before the finish may stand off the lanes.
            if (t.pos.x > 2.0f && ahead < 5.0f && std::fabs(t.pos.y - p.y) < 1.6f) lanes.score[3] -= 100.0f;
            break;
        case Thing::Board:
            // Its front edge (half a unit before its centre) still ahead, and not far.
            if (ahead > 0.3f && ahead < 3.5f && lanes.board_top[lane] < t.pos.y + 0.15f)
                lanes.board_top[lane] = t.pos.y + 0.15f;
            break;
        }
    }
    // A lane closes once, by its nearest lethal hazard (a hazard's root and its "Kill" are two
    // things), and the nearer that is, the worse: a gap in a barrier beats the posts beside it even
    // with a hazard a few units past it, which there is time to dodge.
    for (int l = 0; l < kLaneCount; ++l)
        if (lethal_ahead[l] < kDangerAhead)
            lanes.score[l] -= 100.0f + 10.0f * (kDangerAhead - lethal_ahead[l]);
    return lanes;
}

} // namespace bot
