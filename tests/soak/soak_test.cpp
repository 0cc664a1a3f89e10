// The bot plays level after level in one process: nothing crashes, the level loop keeps turning,
// and nothing piles up from one level build to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "bot/bot.h"
#include "game/ALL.h"
#include "platform/app/app.h"
#include "platform/scene/ref.h"
#include "soak/soak_game.h"

namespace {

// Live handles in one subtree: the object and its components, and the same below it.
std::size_t handles_in(const jr::SceneObject& o) {
    std::size_t n = 1 + o.components().size();
    for (std::size_t i = 0; i < o.child_count(); ++i) n += handles_in(*o.child(i));
    return n;
}

// Behaviours in one subtree.
std::size_t behaviours_in(const jr::SceneObject& o) {
    std::size_t n = 0;
    for (const auto& c : o.components()) n += c->as_behaviour() ? 1 : 0;
    for (std::size_t i = 0; i < o.child_count(); ++i) n += behaviours_in(*o.child(i));
    return n;
}

// The game as a level was just built and made ready.
struct Sample {
    int level;              // the level number: with it the same design, theme and rows come back
    int design;             // which of the level designs it is
    std::size_t outside;    // live handles outside the level's root (UI, camera, templates...)
    std::size_t behaviours; // live behaviours outside the level's root
    std::size_t heap;
};

Sample sample(soak_test::SoakGame& game) {
    const jr::SceneObject* level = ALL::_ ? ALL::_->_cur_LEVEL.get() : nullptr;
    const std::size_t inside = level ? handles_in(*level) : 0;
    return {ALL::_ ? ALL::_->_lvl_N : -1, ALL::_ ? ALL::_->_lvl_Real : -1,
            jr::detail::live_handle_count() - inside,
            game.scene().behaviour_count() - (level ? behaviours_in(*level) : 0), soak_test::heap_in_use()};
}

// NOTE: a level takes the bot 1,000 to 3,000 frames; this is a level that never ends.
constexpr std::uint64_t kMaxFramesPerLevel = 20000;
// The first builds warm up: pools and buffers reach their working size, which the largest of the
// twelve designs sets. NOTE: a bot that wins goes through all twelve in its first twelve builds.
constexpr std::size_t kWarmUp = 12;
// What the heap may hold more at a later build of the same design: allocator slack, and per build
// in between the record each level end leaves for the level report.
constexpr std::size_t kHeapSlack = 32 * 1024;
constexpr std::size_t kHeapPerBuild = 256;
// NOTE: a long run once counted one behaviour more outside the level at one build than at the earlier
// builds of its design, and never more after it (the count also holds behaviours whose destruction is
// still pending at the sample). Something left behind by every build passes this within a few builds.
constexpr std::size_t kPassingBehaviours = 2;

TEST(Soak, TheBotPlaysLevelAfterLevelAndNothingPilesUp) {
    const int levels = soak_test::length(20, 300);
    soak_test::SoakGame game;
    ASSERT_TRUE(game.ok()) << game.error();
    std::unique_ptr<jr::InputDriver> bot = make_bot();
    std::vector<Sample> samples;
    std::uint64_t level_began = 0;
    int ended = 0;
    while (game.levels_ended() < levels) {
        const int ready = game.levels_ready();
        game.frame(bot.get());
        ASSERT_EQ(game.trouble(), "") << "frame " << game.frames();
        if (game.levels_ready() != ready) samples.push_back(sample(game));
        if (game.levels_ended() != ended) {
            ended = game.levels_ended();
            level_began = game.frames();
        }
        ASSERT_LT(game.frames() - level_began, kMaxFramesPerLevel)
            << "level " << ended + 1 << " never ended (the level loop stopped turning)";
    }

    // Each build after the warm-up against the earlier ones of the same design: anything that piles up
    // outside the level shows as a later build holding more. The heap only against earlier builds of
    // the same level (a defeat builds it again): NOTE: a design also comes back as a random level, the
    // same template with the generator seeded anew, whose other rows of boards and pick-ups make the
    // heap differ by more than any slack would tell from a pile-up.
    struct Reference {
        Sample most{};
        std::size_t at = 0;
    };
    std::map<int, Reference> of_design, of_level;
    std::size_t compared = 0, compared_heap = 0;
    auto keep = [](Reference& r, const Sample& s, std::size_t i) {
        r.most = {s.level, s.design, std::max(r.most.outside, s.outside),
                  std::max(r.most.behaviours, s.behaviours), std::max(r.most.heap, s.heap)};
        r.at = i;
    };
    for (std::size_t i = kWarmUp; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        if (auto it = of_design.find(s.design); it != of_design.end()) {
            const Reference& r = it->second;
            ++compared;
            EXPECT_LE(s.outside, r.most.outside)
                << "build " << i + 1 << ": objects left behind outside the level";
            EXPECT_LE(s.behaviours, r.most.behaviours + kPassingBehaviours)
                << "build " << i + 1 << ": behaviours left behind";
        }
        if (auto it = of_level.find(s.level); it != of_level.end()) {
            const Reference& r = it->second;
            ++compared_heap;
            EXPECT_LE(s.heap, r.most.heap + kHeapSlack + kHeapPerBuild * (i - r.at))
                << "build " << i + 1 << " of level " << s.level << ": the heap grew";
        }
        keep(of_design[s.design], s, i);
        keep(of_level[s.level], s, i);
    }
    EXPECT_GT(compared, 0u) << "no design was built twice after the warm-up";

    auto range = [&](auto field) {
        std::size_t lo = SIZE_MAX, hi = 0;
        for (std::size_t i = kWarmUp; i < samples.size(); ++i) {
            lo = std::min(lo, samples[i].*field);
            hi = std::max(hi, samples[i].*field);
        }
        return std::to_string(lo) + ".." + std::to_string(hi);
    };
    std::map<int, std::vector<const Sample*>> by_design;
    for (std::size_t i = kWarmUp; i < samples.size(); ++i)
        by_design[samples[i].design].push_back(&samples[i]);
    const auto& most = std::max_element(by_design.begin(), by_design.end(), [](auto& a, auto& b) {
                           return a.second.size() < b.second.size();
                       })->second;
    std::printf(
        "[ figures  ] %d levels ended in %llu frames, %zu builds (%zu compared with earlier ones of their "
        "design, %zu of their level); after warm-up: handles outside the level %s, behaviours %s, heap %s "
        "bytes; the most built "
        "design (%zu builds): heap %zu at its first build, %zu at its last\n",
        levels, static_cast<unsigned long long>(game.frames()), samples.size(), compared, compared_heap,
        range(&Sample::outside).c_str(), range(&Sample::behaviours).c_str(), range(&Sample::heap).c_str(),
        most.size(), most.front()->heap, most.back()->heap);
}

} // namespace
