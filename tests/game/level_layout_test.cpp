// Where the shipped levels put their pieces: as authored (before anything moves) and as built (after
// the generator has laid its boards and pick-ups). A player must never meet a pick-up buried in
// something solid or stacked on a gem, a post or a hazard, a lethal box inside a colour zone, a
// figure pushed away by a body that was placed on it, or a lethal piece that something solid hides
// from the camera on the way to it, or a solid-looking thing hanging over the track that hides the
// runner from the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "game/ALL.h"
#include "obstacles/box_Kill.h"
#include "platform/physics/body.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"
#include "support/game_fixture.h"
#include "track/DEST_CUBE.h"
#include "track/Fig_.h"
#include "track/Fun.h"
#include "track/Palitra.h"

namespace {

using game_test::GameFixture;

constexpr int kShippedLevels = 12;
// Above this a piece has been lifted out of the course by a clean-up volume.
constexpr float kLiftedAbove = 50;

enum class Kind { PickUp, Lethal, Solid, Zone, Figure, Loose };

struct Aabb {
    jr::Vec3 lo, hi;
    Aabb shrunk(float by) const { return {lo + jr::Vec3(by), hi - jr::Vec3(by)}; }
};

struct Piece {
    Kind kind;
    std::string path;
    Aabb box;
};

Aabb bounds(const jr::Collider& c) {
    const jr::Transform& t = c.object().transform();
    if (const auto* s = dynamic_cast<const jr::SphereCollider*>(&c)) {
        const jr::Vec3 scale = glm::abs(t.lossy_scale());
        const float r = s->radius() * std::max({scale.x, scale.y, scale.z});
        const jr::Vec3 at = t.transform_point(c.center());
        return {at - jr::Vec3(r), at + jr::Vec3(r)};
    }
    jr::Vec3 half{0.5f};
    if (const auto* b = dynamic_cast<const jr::BoxCollider*>(&c)) half = b->size() * 0.5f;
    if (const auto* k = dynamic_cast<const jr::CapsuleCollider*>(&c)) {
        half = jr::Vec3(k->radius());
        half[k->direction()] = std::max(k->radius(), k->height() * 0.5f);
    }
    Aabb out{jr::Vec3(1e9f), jr::Vec3(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const jr::Vec3 local =
            c.center() + jr::Vec3(corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                                  corner & 4 ? half.z : -half.z);
        const jr::Vec3 p = t.transform_point(local);
        out.lo = glm::min(out.lo, p);
        out.hi = glm::max(out.hi, p);
    }
    return out;
}

bool has_above(const jr::SceneObject& o, auto&& test) {
    for (const jr::SceneObject* p = &o; p; p = p->parent())
        if (test(*p)) return true;
    return false;
}

// What a collider is to a player, by its object's name and the behaviours on it or above it; the
// track, its rails and walls, picking surfaces and clean-up volumes are none of these.
std::optional<Kind> kind_of(const jr::Collider& c) {
    const jr::SceneObject& o = c.object();
    const std::string& n = o.name;
    if (n == "Mani" || n == "Fuel" || n == "Rubin") return Kind::PickUp;
    if (n == "Kill" || has_above(o, [](const jr::SceneObject& p) { return p.get<box_Kill>() != nullptr; }))
        return Kind::Lethal;
    if (o.get<Palitra>()) return Kind::Zone;
    if (has_above(o, [](const jr::SceneObject& p) { return p.get<Fig_>() != nullptr; })) return Kind::Figure;
    if (has_above(o, [](const jr::SceneObject& p) { return p.get<Fun>() != nullptr; })) return Kind::Loose;
    if (c.is_trigger() ||
        has_above(o, [](const jr::SceneObject& p) { return p.get<DEST_CUBE>() != nullptr; }))
        return std::nullopt;
    if (n == "Doska" || c.attached_body()) return Kind::Solid;
    return std::nullopt;
}

std::vector<Piece> pieces_of(const jr::SceneObject& level) {
    std::vector<jr::Collider*> colliders;
    for (std::size_t i = 0; i < level.child_count(); ++i) {
        const jr::SceneObject& child = *level.child(i);
        // The player's own shapes and the finish area are no part of the course's layout.
        if (child.name == "Shared" || child.name == "Finish" || child.name == "Background") continue;
        child.get_all_in_children(colliders, true);
    }
    std::vector<Piece> out;
    for (const jr::Collider* c : colliders)
        if (std::optional<Kind> k = kind_of(*c)) {
            Piece p{*k, c->object().path(), bounds(*c)};
            if (p.box.lo.y < kLiftedAbove) out.push_back(std::move(p));
        }
    return out;
}

bool overlap(const Aabb& a, const Aabb& b) {
    for (int i = 0; i < 3; ++i)
        if (a.hi[i] <= b.lo[i] || b.hi[i] <= a.lo[i]) return false;
    return true;
}

// `upper` rests on `lower`, or lies in it: their footprints overlap and less than `gap` separates them.
bool on_top(const Aabb& upper, const Aabb& lower, float gap) {
    const bool footprints = upper.lo.x < lower.hi.x && lower.lo.x < upper.hi.x && upper.lo.z < lower.hi.z &&
                            lower.lo.z < upper.hi.z;
    return footprints && upper.lo.y < lower.hi.y + gap && lower.lo.y < upper.hi.y;
}

// Slack for pieces that merely touch: a coin rests 0.1 above the board or post it was put on.
constexpr float kTouch = 0.05f;
constexpr float kStackGap = 0.3f;
constexpr float kRestGap = 0.1f;

std::vector<std::string> faults_as_built(const std::vector<Piece>& ps) {
    std::vector<std::string> out;
    for (const Piece& a : ps)
        for (const Piece& b : ps) {
            if (&a == &b) continue;
            const Aabb sa = a.box.shrunk(kTouch), sb = b.box.shrunk(kTouch);
            if (a.kind == Kind::Lethal && b.kind == Kind::Zone && overlap(a.box, b.box))
                out.push_back("lethal " + a.path + " inside the colour zone " + b.path);
            if (a.kind == Kind::PickUp && b.kind == Kind::Solid && overlap(sa, sb))
                out.push_back(a.path + " inside the solid " + b.path);
            // A pick-up or hazard on a gem, a post or a hazard; `&a < &b` names each overlapping pair once.
            const bool stackable = a.kind == Kind::PickUp || a.kind == Kind::Lethal;
            const bool under = b.kind == Kind::PickUp || b.kind == Kind::Lethal;
            if (stackable && under && (sa.lo.y > sb.lo.y || (sa.lo.y == sb.lo.y && &a < &b)) &&
                on_top(sa, sb, kStackGap))
                out.push_back(a.path + " stacked on " + b.path);
        }
    return out;
}

// How far ahead of the runner a hazard on the ground must show at some moment, to leave a player time
// to steer round it (one to two seconds of running).
constexpr float kSeeAheadNear = 6, kSeeAheadFar = 14;

bool segment_hits(jr::Vec3 from, jr::Vec3 to, const Aabb& box) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        if (std::abs(d) < 1e-6f) {
            if (from[i] < box.lo[i] || from[i] > box.hi[i]) return false;
            continue;
        }
        float a = (box.lo[i] - from[i]) / d, b = (box.hi[i] - from[i]) / d;
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    return true;
}

// Hazards on the ground that boards hide from the camera all the while the runner comes from
// `kSeeAheadFar` to `kSeeAheadNear` before them: `eye` is the camera's place relative to a runner
// running on the ground.
std::vector<std::string> hidden_hazards(const std::vector<Piece>& ps, jr::Vec3 eye) {
    std::vector<std::string> out;
    for (const Piece& h : ps) {
        if (h.kind != Kind::Lethal || h.box.lo.y > 0.3f) continue;
        const jr::Vec3 top{(h.box.lo.x + h.box.hi.x) / 2, h.box.hi.y, h.box.lo.z};
        const Piece* hides = nullptr;
        bool seen = false;
        for (float lead = kSeeAheadNear; lead <= kSeeAheadFar && !seen; lead += 1) {
            const jr::Vec3 from = jr::Vec3(0, 0, top.z - lead) + eye;
            hides = nullptr;
            for (const Piece& b : ps)
                if (b.kind == Kind::Solid && b.box.lo.y > 0.3f && segment_hits(from, top, b.box)) hides = &b;
            seen = hides == nullptr;
        }
        if (!seen)
            out.push_back(h.path + " at (" + std::to_string(top.x) + ", " +
                          std::to_string((h.box.lo.z + h.box.hi.z) / 2) + ") hidden behind " + hides->path);
    }
    return out;
}

std::vector<std::string> faults_as_authored(const std::vector<Piece>& ps) {
    std::vector<std::string> out;
    for (const Piece& a : ps)
        for (const Piece& b : ps) {
            if (a.kind == Kind::Lethal && b.kind == Kind::Zone && overlap(a.box, b.box))
                out.push_back("lethal " + a.path + " inside the colour zone " + b.path);
            const bool body = a.kind == Kind::Loose || a.kind == Kind::Solid || a.kind == Kind::Lethal;
            if (body && b.kind == Kind::Figure &&
                on_top(a.box.shrunk(kTouch), b.box.shrunk(kTouch), kRestGap))
                out.push_back(a.path + " rests on the figure " + b.path);
        }
    return out;
}

// The stretch of the run in which a lethal piece must show: from this far before its near face (at
// about six units a second, a second and a half ahead) to this near, where the runner's own body
// begins to cover it.
constexpr float kSeeFrom = 9;
constexpr float kSeeTo = 3;
constexpr float kSeeStep = 0.25f;
// The follow camera's rig trails a runner running at ground level by about this much (its smoothing of
// 5 × frame time, at 60 frames a second and about six units a second).
constexpr float kRigLag = 1.1f;

std::string where(const Aabb& b) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", (b.lo.x + b.hi.x) / 2, (b.lo.y + b.hi.y) / 2,
                  (b.lo.z + b.hi.z) / 2);
    return text;
}

// Where a player looks for a lethal piece: the middle of its top, and, on one wider than a lane,
// the top over the middle of each lane it spans.
std::vector<jr::Vec3> marks_on(const Aabb& b) {
    const float y = b.hi.y - 0.05f, z = (b.lo.z + b.hi.z) / 2;
    std::vector<jr::Vec3> out{{(b.lo.x + b.hi.x) / 2, y, z}};
    if (b.hi.x - b.lo.x > 1)
        for (float x = -1.5f; x <= 1.5f; x += 1)
            if (b.lo.x < x && x < b.hi.x) out.push_back({x, y, z});
    return out;
}

// Lethal pieces that something solid hides from the camera at some point of the runner's approach
// (`eye`: where the camera is, relative to its rig, when the rig is at the origin).
std::vector<std::string> faults_hidden(const std::vector<Piece>& ps, jr::Vec3 eye) {
    std::vector<std::string> out;
    for (const Piece& a : ps) {
        if (a.kind != Kind::Lethal) continue;
        for (float d = kSeeTo; d <= kSeeFrom; d += kSeeStep) {
            const jr::Vec3 at = eye + jr::Vec3(0, 0, a.box.lo.z - d - kRigLag);
            const Piece* hides = nullptr;
            for (const jr::Vec3& mark : marks_on(a.box)) {
                hides = nullptr;
                for (const Piece& b : ps)
                    if (b.kind == Kind::Solid && segment_hits(at, mark, b.box.shrunk(kTouch))) {
                        hides = &b;
                        break;
                    }
                if (!hides) break;
            }
            if (hides) {
                out.push_back(a.path + " at " + where(a.box) + " hidden behind " + hides->path + " at " +
                              where(hides->box) + " with the runner " + std::to_string(d) + " before it");
                break;
            }
        }
    }
    return out;
}

// Whether `o` or what it hangs from (up to `root`) is a body the runner can land on or meet.
bool part_of_a_body(const jr::SceneObject& o, const jr::SceneObject& root) {
    for (const jr::SceneObject* p = &o; p && p != &root; p = p->parent())
        if (p->get<jr::Collider>()) return true;
    return false;
}

// What the renderer draws as a solid that stays, hung above the runner's head and no body the runner
// meets (a high board is the runner's way, not in front of it): drawn boxes that do not shrink away
// near the camera (as pick-ups and hazards do) and are not see-through. The finish, where the camera
// frames the climb itself, is left out.
std::vector<Piece> hanging_solids(const jr::SceneObject& root) {
    constexpr float kOverHead = 2.2f;
    std::vector<jr::MeshRenderer*> renderers;
    root.get_all_in_children(renderers);
    std::vector<Piece> out;
    for (const jr::MeshRenderer* r : renderers) {
        const jr::Material* m = r->material.get();
        if (m && (m->near_fade > 0 || m->transparent || m->color.a < 0.5f)) continue;
        if (part_of_a_body(r->object(), root) || r->object().path().find("/Finish/") != std::string::npos)
            continue;
        const jr::Transform& t = r->object().transform();
        Aabb b{jr::Vec3(1e9f), jr::Vec3(-1e9f)};
        for (int c = 0; c < 8; ++c) {
            const jr::Vec3 p =
                t.transform_point({c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f});
            b.lo = glm::min(b.lo, p);
            b.hi = glm::max(b.hi, p);
        }
        if (b.lo.y > kOverHead && b.lo.y < kLiftedAbove) out.push_back({Kind::Solid, r->object().path(), b});
    }
    return out;
}

// Hanging solids that cut the camera's sight to both the runner's chest and its head, for a runner
// on the ground in any lane as it runs under and past them (`eye` as for `faults_hidden`).
std::vector<std::string> faults_over_runner(const std::vector<Piece>& hanging, jr::Vec3 eye) {
    constexpr float kPast = 14; // the camera trails the runner by less than this
    std::vector<std::string> out;
    for (const Piece& h : hanging) {
        bool hid = false;
        for (float lane = -1.5f; lane <= 1.5f && !hid; lane += 1)
            for (float z = h.box.lo.z; z <= h.box.hi.z + kPast && !hid; z += kSeeStep) {
                const jr::Vec3 at = eye + jr::Vec3(lane, 0, z - kRigLag);
                hid = segment_hits(at, {lane, 1.0f, z}, h.box) && segment_hits(at, {lane, 1.8f, z}, h.box);
                if (hid)
                    out.push_back(h.path + " at " + where(h.box) + " hides the runner in lane " +
                                  std::to_string(lane) + " at z " + std::to_string(z));
            }
    }
    return out;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& l : lines) s += "\n  " + l;
    return s;
}

std::string prefs_at(int number) {
    const std::string n = std::to_string(number);
    return R"({"int": {"_lvl_N": )" + n + R"(, "_lvl_Real": )" + n + R"(}, "float": {}})";
}

class LevelLayout : public ::testing::TestWithParam<int> {};

TEST_P(LevelLayout, AsAuthoredNoLethalBoxInAZoneAndNoBodyOnAFigure) {
    GameFixture game(prefs_at(0));
    const std::string path = "Levels/Level " + std::to_string(GetParam());
    const std::vector<std::string> faults = faults_as_authored(pieces_of(game.find(path)));
    EXPECT_TRUE(faults.empty()) << path << ":" << joined(faults);
}

TEST_P(LevelLayout, AsBuiltNothingInsideASolidStackedOrLethalInAZone) {
    GameFixture game(prefs_at(GetParam() - 1));
    game.frame(5); // the generator's two phases and the clean-up volumes' first reports
    const std::vector<std::string> faults = faults_as_built(pieces_of(*game.all()._cur_LEVEL));
    EXPECT_TRUE(faults.empty()) << "level " << GetParam() << ", " << faults.size()
                                << " faults:" << joined(faults);
}

TEST_P(LevelLayout, AsBuiltEveryLethalPieceShowsOnTheWayToIt) {
    GameFixture game(prefs_at(GetParam() - 1));
    game.frame(5); // the generator's two phases and the clean-up volumes' first reports
    const jr::Transform& camera = game.find("CameraRig/Main Camera").transform();
    const jr::Vec3 eye = camera.position() - camera.object().parent()->transform().position();
    const std::vector<std::string> faults = faults_hidden(pieces_of(*game.all()._cur_LEVEL), eye);
    EXPECT_TRUE(faults.empty()) << "level " << GetParam() << ", " << faults.size()
                                << " hidden:" << joined(faults);
}

TEST_P(LevelLayout, AsBuiltNothingSolidHangsBetweenTheCameraAndTheRunner) {
    GameFixture game(prefs_at(GetParam() - 1));
    const jr::Vec3 eye = game.find("CameraRig/Main Camera").transform().local_position();
    // At the start and again a second and a half in, when what opens as a level begins stands open.
    for (const int frames : {5, 90}) {
        game.frame(frames);
        const std::vector<std::string> faults =
            faults_over_runner(hanging_solids(*game.all()._cur_LEVEL), eye);
        EXPECT_TRUE(faults.empty()) << "level " << GetParam() << ", frame " << frames << ":"
                                    << joined(faults);
    }
}

TEST_P(LevelLayout, AsBuiltEverySpikeOnTheRoadShowsBeforeTheRunnerReachesIt) {
    // A spike the generator puts on the road just past a row of high boards stays behind them in the
    // camera's view until the runner is upon it.
    GameFixture game(prefs_at(GetParam() - 1));
    game.frame(5);
    const jr::Vec3 eye = game.find("CameraRig/Main Camera").transform().local_position();
    jr::SceneObject& level = *game.all()._cur_LEVEL;
    std::vector<Piece> pieces = pieces_of(level);
    // The generator's spikes stand under the level root ("LEVEL 0/Kill/Kill").
    const std::string spike = level.path() + "/Kill/Kill";
    std::erase_if(pieces, [&](const Piece& p) { return p.kind == Kind::Lethal && p.path != spike; });
    const std::vector<std::string> faults = hidden_hazards(pieces, eye);
    EXPECT_TRUE(faults.empty()) << "level " << GetParam() << ":" << joined(faults);
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelLayout, ::testing::Range(1, kShippedLevels + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Level" + std::to_string(info.param);
                         });

// The checks themselves, on small made-up layouts: each kind of fault is found, and neighbours that
// only touch are not faults.
TEST(LevelLayoutCheck, FindsEachKindOfFaultAndLetsTouchingPiecesBe) {
    auto at = [](float x, float y, float z, float half) {
        return Aabb{{x - half, y - half, z - half}, {x + half, y + half, z + half}};
    };
    struct Case {
        const char* what;
        Piece a, b;
        bool authored;
        bool fault;
    };
    const Case cases[] = {
        {"a spike block in a zone",
         {Kind::Lethal, "spike", at(0, 0.45f, 0, 0.45f)},
         {Kind::Zone, "zone", at(0.5f, 0.4f, 0.5f, 1)},
         true,
         true},
        {"a spike block beside a zone",
         {Kind::Lethal, "spike", at(2, 0.45f, 0, 0.45f)},
         {Kind::Zone, "zone", at(0.5f, 0.4f, 0, 1)},
         true,
         false},
        {"a ball on a figure",
         {Kind::Loose, "ball", at(0, 0.35f, 0, 0.35f)},
         {Kind::Figure, "figure", at(0, 0.25f, 0, 0.22f)},
         true,
         true},
        {"a ball beside a figure",
         {Kind::Loose, "ball", at(1, 0.35f, 0, 0.35f)},
         {Kind::Figure, "figure", at(0, 0.25f, 0, 0.22f)},
         true,
         false},
        {"a coin on a gem",
         {Kind::PickUp, "coin", at(0, 2.15f, 0, 0.4f)},
         {Kind::PickUp, "gem", at(0, 1.2f, 0, 0.45f)},
         false,
         true},
        {"a coin on a post",
         {Kind::PickUp, "coin", at(0, 1.5f, 0, 0.4f)},
         {Kind::Lethal, "post", {{-0.4f, 0, -0.25f}, {0.4f, 1, 0.25f}}},
         false,
         true},
        {"a hazard on a gem",
         {Kind::Lethal, "hazard", at(0, 2.2f, 0, 0.35f)},
         {Kind::PickUp, "gem", at(0, 1.5f, 0, 0.45f)},
         false,
         true},
        {"fuel inside a crate",
         {Kind::PickUp, "fuel", at(0, 0.5f, 0, 0.45f)},
         {Kind::Solid, "crate", at(0, 0.45f, 0, 0.45f)},
         false,
         true},
        {"a coin resting on a board",
         {Kind::PickUp, "coin", at(0, 2.15f, 0, 0.4f)},
         {Kind::Solid, "board", {{-0.5f, 1.35f, -0.5f}, {0.5f, 1.65f, 0.5f}}},
         false,
         false},
        {"gems one behind the other",
         {Kind::PickUp, "gem", at(0, 1.2f, 1.5f, 0.45f)},
         {Kind::PickUp, "gem", at(0, 1.2f, 0, 0.45f)},
         false,
         false},
        {"fuel on the ground under a high gem",
         {Kind::PickUp, "gem", at(0, 2.5f, 0, 0.45f)},
         {Kind::PickUp, "fuel", at(0, 0.5f, 0, 0.45f)},
         false,
         false},
    };
    for (const Case& c : cases) {
        const std::vector<Piece> ps{c.a, c.b};
        const std::vector<std::string> faults = c.authored ? faults_as_authored(ps) : faults_as_built(ps);
        EXPECT_EQ(!faults.empty(), c.fault) << c.what << ":" << joined(faults);
    }
}

// The sight check on a made-up lane: a high board run in lane 0 from z 10 to 14, as the level-1 fault
// had it, and the follow camera as the game hangs it.
TEST(LevelLayoutCheck, FindsALethalPieceThatABoardRunHidesFromTheCamera) {
    const jr::Vec3 eye{0, 7.2f, -8.2f};
    std::vector<Piece> run;
    for (int z = 10; z <= 14; ++z)
        run.push_back({Kind::Solid, "board", {{0, 2.85f, z - 0.5f}, {1, 3.15f, z + 0.5f}}});
    auto hazard = [](float x, float z) {
        return Piece{Kind::Lethal, "hazard", {{x - 0.35f, 0.2f, z - 0.35f}, {x + 0.35f, 0.9f, z + 0.35f}}};
    };
    struct Case {
        const char* what;
        Piece lethal;
        bool hidden;
    };
    const Case cases[] = {
        {"on the ground 3 past the run, in its lane", hazard(0.5f, 17), true},
        {"on the ground 5 past the run", hazard(0.5f, 19.5f), true},
        {"on the ground under the run, seen beneath its near end", hazard(0.5f, 12), false},
        {"on the ground 8 past the run", hazard(0.5f, 22.5f), false},
        {"on the ground before the run", hazard(0.5f, 8), false},
        {"beside the run, two lanes over", hazard(-1.5f, 17), false},
        {"on top of the run", Piece{Kind::Lethal, "hazard", {{0.15f, 3.15f, 12.65f}, {0.85f, 3.85f, 13.35f}}},
         false},
    };
    for (const Case& c : cases) {
        std::vector<Piece> ps = run;
        ps.push_back(c.lethal);
        const std::vector<std::string> faults = faults_hidden(ps, eye);
        EXPECT_EQ(!faults.empty(), c.hidden) << c.what << ":" << joined(faults);
    }
}

TEST(LevelLayoutCheck, FindsASpikeHiddenBehindBoardsAndNoOtherOne) {
    // Level 1's case: a spike on the road at z 17, in the lane of a row of high boards from z 10 to 14.
    const jr::Vec3 eye{0, 7.2f, -8.2f}; // the camera over a runner on the ground
    const Aabb spike{{0.15f, 0.15f, 16.65f}, {0.85f, 0.85f, 17.35f}};
    auto board_row = [](float x, float y, float z0, float z1) {
        return Aabb{{x - 0.5f, y - 0.15f, z0 - 0.5f}, {x + 0.5f, y + 0.15f, z1 + 0.5f}};
    };
    const struct {
        const char* what;
        Aabb board;
        bool hidden;
    } cases[] = {
        {"high boards in its lane before it", board_row(0.5f, 3, 10, 14), true},
        {"high boards in another lane", board_row(-1.5f, 3, 10, 14), false},
        {"high boards in its lane well before it", board_row(0.5f, 3, -2, 1), false},
        {"high boards in its lane beyond it", board_row(0.5f, 3, 20, 24), false},
    };
    for (const auto& c : cases) {
        const std::vector<Piece> ps{{Kind::Lethal, "spike", spike}, {Kind::Solid, "boards", c.board}};
        EXPECT_EQ(!hidden_hazards(ps, eye).empty(), c.hidden) << c.what;
    }
}

} // namespace
