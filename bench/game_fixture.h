#pragma once
// The real game through Session, with the bot playing, for the benchmarks of whole frames.
//
//   GameFixture g;          // GameFixture g(4): the longest level laid four times end to end
//   g.restart_on_longest();
//   for (int i = 0; i < 120; ++i) g.step();
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "bot/bot.h"
#include "game/ALL.h"
#include "game/game_types.h"
#include "platform/app/session.h"
#include "platform/scene/log.h"
#include "support/temp_dir.h"

namespace bench {

struct GameFixture {
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kLongest = 11; // the twelfth template is the longest level

    jr::test::TempDir data; // a folder of its own: two benchmark runs must not share a save
    jr::test::TempDir content;
    std::unique_ptr<jr::Session> session;
    std::unique_ptr<jr::InputDriver> bot = make_bot();
    std::uint64_t frame = 0;

    /// `tiles` > 1: the game's content with the longest level laid that many times end to end
    /// (2 or 4: the test content in tests/data/tiled, written by tools/make_content.py).
    explicit GameFixture(int tiles = 1) {
        jr::set_log_sink([](std::string_view, bool) {}); // the game's lines would drown the figures
        jr::Result<std::unique_ptr<jr::Session>> opened = jr::Session::open(
            tiles > 1 ? tiled_assets(tiles) : JETRUN_BUILD_DIR "/assets", data.path(), register_game_types);
        if (!opened) throw std::runtime_error(opened.error());
        session = std::move(opened.value());
    }
    ~GameFixture() {
        session.reset();
        jr::set_log_sink(nullptr);
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    /// The bot's input for the next frame.
    void drive() {
        session->input().begin_frame();
        bot->drive(session->scene(), session->input(), ++frame);
    }
    /// One frame of the game itself, after drive().
    void play() { session->frame(kFrame); }
    void step() {
        drive();
        play();
    }
    /// A copy of the built content whose longest level is the tiled one.
    std::filesystem::path tiled_assets(int tiles) {
        namespace fs = std::filesystem;
        const fs::path out = content / "assets";
        fs::copy(JETRUN_BUILD_DIR "/assets", out, fs::copy_options::recursive);
        const auto read = [](const fs::path& p) {
            std::ifstream in(p);
            if (!in) throw std::runtime_error("cannot read " + p.string());
            return nlohmann::ordered_json::parse(in);
        };
        nlohmann::ordered_json scene = read(out / "scenes" / "game.json");
        const nlohmann::ordered_json level = read(fs::path(JETRUN_SOURCE_DIR) / "tests" / "data" / "tiled" /
                                                  ("Level12x" + std::to_string(tiles) + ".json"));
        for (auto& o : scene["objects"])
            if (o["name"] == "Levels") o["children"][kLongest] = level["object"];
        std::ofstream(out / "scenes" / "game.json") << scene.dump();
        return out;
    }
    /// Starts the level loop over on the longest level.
    void restart_on_longest() {
        ALL::_->fn_Reset();
        session->prefs().set_int("_lvl_N", kLongest);
        session->prefs().set_int("_lvl_Real", kLongest);
    }
};

} // namespace bench
