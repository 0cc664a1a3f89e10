#include "support/game_fixture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "bot/bot.h"
#include "game/ALL.h"
#include "game/SCORE.h"
#include "game/game_types.h"
#include "platform/anim/animator.h"
#include "platform/app/app.h"
#include "platform/app/session.h"
#include "platform/input/input.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/services/analytics.h"
#include "platform/services/haptics.h"
#include "platform/services/social.h"
#include "platform/store/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_walk.h"
#include "player/GG.h"
#include "support/class_state.h"

namespace {

namespace fs = std::filesystem;

// The prefs.json being watched and where its rewrites go; none while no fixture runs.
std::string g_watched;
// Points into the running fixture's Folder and owns nothing. While it is null the rename hook
// records nothing, so it has to be cleared before that Folder goes away.
std::vector<std::string>* g_writes = nullptr;

// Stops the test at once: nothing after a failed launch can run.
[[noreturn]] void fail(const std::string& why) {
    // ADD_FAILURE records the message without returning, which lets helpers with a result use it;
    // the throw then unwinds out of the test body.
    ADD_FAILURE() << why;
    throw std::runtime_error(why);
}

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string, not an
// error.
std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Finds where one UI object is drawn this frame.
class RectFinder final : public jr::UIVisitor {
  public:
    explicit RectFinder(const jr::SceneObject* target) : target_(target) {}
    void visit(const jr::UINode& node) override {
        // The walk goes on after a match, so rect holds the last place the target was visited, and
        // it means something only when found is true.
        if (node.object != target_) return;
        rect = node.rect;
        found = true;
    }
    jr::Rect rect;
    bool found = false;

  private:
    const jr::SceneObject* target_;
};

} // namespace

// NOTE: the store rewrites prefs.json by renaming a finished temporary file over it; catching the
// renames is the only way to see each write and their order. Every rename passes straight on to the system.
extern "C" int rename(const char* from, const char* to) noexcept {
    // The text is read before the rename, because afterwards nothing is left at `from`. Paths are
    // compared as plain strings, so another spelling of the same path would not be recorded.
    if (g_writes && to && g_watched == to) g_writes->push_back(read_text(from));
    // Calling ::rename here would enter this same function again. With AT_FDCWD on both sides,
    // renameat resolves relative paths just as rename does.
    return ::renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace game_test {

// The data folder of one fixture, removed with it.
struct GameFixture::Folder {
    Folder() {
        // The process id keeps parallel test processes apart and the counter keeps fixtures of one
        // process apart: the first folder ends in "-0", the next in "-1".
        static std::atomic<int> count{0};
        // NOTE: every store write syncs the file and the folder; a memory-backed folder keeps
        // the many writes of these tests from waiting on the disk.
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        path = base / ("jetrun-game-" + std::to_string(::getpid()) + "-" + std::to_string(count++));
        // Clears what an earlier process with the same id may have left behind. An error is
        // ignored here, while create_directories below throws when the folder cannot be made.
        fs::remove_all(path, ec);
        fs::create_directories(path);
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
    // Kept in memory because the file itself is soon rewritten; prefs_changes() compares the first
    // write with it.
    std::string seed; // prefs.json before the first launch
    std::vector<std::string> writes;
};

// One launch of the game, as the app opens it.
struct GameFixture::Run {
    std::unique_ptr<jr::Session> session;
    std::uint64_t frame = 0;
};

GameFixture::GameFixture(std::string_view prefs_json, FrameWatch watch)
    : folder_(std::make_unique<Folder>()), watch_(std::move(watch)) {
    folder_->seed = prefs_json;
    if (!prefs_json.empty()) std::ofstream(folder_->path / "prefs.json", std::ios::binary) << prefs_json;
    try {
        launch();
    } catch (...) {
        // No destructor runs for a half-made fixture: let go of the game here.
        quit();
        throw;
    }
}

GameFixture::~GameFixture() {
    quit();
}

// The session goes first, while the hook is still armed, so writes made during teardown are
// recorded too. Calling it with no run is harmless, which the failed constructor relies on. The
// folder and its writes stay for a relaunch.
void GameFixture::quit() {
    run_.reset();
    g_writes = nullptr;
    g_watched.clear();
}

void GameFixture::relaunch() {
    quit();
    launch();
}

void GameFixture::launch() {
    jr::test::forget_class_state();
    down_ = false;

    run_ = std::make_unique<Run>();
    // Watched before the store opens: the boot scene already writes progress.
    g_watched = (folder_->path / "prefs.json").string();
    g_writes = &folder_->writes;
    jr::Result<std::unique_ptr<jr::Session>> opened =
        jr::Session::open(JETRUN_BUILD_DIR "/assets", folder_->path, register_game_types);
    if (!opened) fail("cannot open the game: " + opened.error());
    run_->session = std::move(opened.value());
    if (run_->session->prefs().file().string() != g_watched)
        fail("the store is not where the fixture watches");
    if (!next_level()) fail("the first level was not built");
}

void GameFixture::frame(int n) {
    for (int i = 0; i < n; ++i) {
        jr::Session& s = *run_->session;
        s.input().begin_frame();
        // The bot gets the number of the frame about to run, counted from 1, since the counter
        // goes up only in advance().
        if (bot_) bot_->drive(s.scene(), s.input(), run_->frame + 1);
        advance();
    }
}

void GameFixture::advance() {
    jr::Session& s = *run_->session;
    s.scene().frame(kFrameTime);
    ++run_->frame;
    if (!s.load_error().empty()) fail(s.load_error());
    if (watch_) watch_(*this);
}

void GameFixture::tap(float x, float y) {
    hold(x, y);
    release();
}

void GameFixture::hold(float x, float y) {
    jr::Input& input = run_->session->input();
    input.begin_frame();
    // Remembered so that release() can lift the finger at the point where it went down.
    finger_ = {x, y};
    input.touch_down(0, finger_);
    down_ = true;
    advance();
}

void GameFixture::move(float x, float y) {
    jr::Input& input = run_->session->input();
    input.begin_frame();
    finger_ = {x, y};
    if (down_) input.touch_move(0, finger_);
    advance();
}

void GameFixture::release() {
    jr::Input& input = run_->session->input();
    input.begin_frame();
    // With no finger down this is just an empty frame; no stray touch-up reaches the game.
    if (down_) input.touch_up(0, finger_);
    down_ = false;
    advance();
}

jr::Vec2 GameFixture::point_on(std::string_view path) const {
    return rect_on(path).centre();
}

jr::Rect GameFixture::rect_on(std::string_view path) const {
    jr::SceneObject& target = find(path);
    jr::Session& s = *run_->session;
    const jr::Vec2 screen(static_cast<float>(s.input().screen_width()),
                          static_cast<float>(s.input().screen_height()));
    for (std::size_t i = 0; i < s.scene().root_count(); ++i) {
        jr::SceneObject* root = s.scene().root(i);
        auto* canvas = root->get<jr::Canvas>();
        if (!canvas || !target.is_descendant_of(*root)) continue;
        RectFinder finder(&target);
        jr::walk_ui(*canvas, screen, finder);
        if (!finder.found) break;
        return finder.rect;
    }
    fail(std::string(path) + " is not drawn on a canvas now");
}

void GameFixture::tap_on(std::string_view path) {
    // A card's buttons take no press for the beat before it shows: wait for it, as a player would.
    if (const jr::Button* button = find(path).get<jr::Button>())
        run_until([button] { return button->interactable; }, 120);
    const jr::Vec2 at = point_on(path);
    tap(at.x, at.y);
}

void GameFixture::close_help() {
    tap_on("Canvas/Help");
}

// The last check sees the result of the last frame: with max_frames 5, done() is tested up to six
// times around five frames.
bool GameFixture::run_until(const std::function<bool()>& done, int max_frames) {
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        frame();
    }
    return done();
}

bool GameFixture::next_level(int max_frames) {
    auto ready_lines = [this] {
        std::size_t n = 0;
        // rfind with position 0 can only match at the start of the line, so this is a prefix test
        // that adds 0 or 1.
        for (const std::string& l : log_.lines) n += l.rfind("time ", 0) == 0;
        return n;
    };
    // The log spans all launches, so the count is taken first and only a line written from here on
    // ends the wait.
    const std::size_t before = ready_lines();
    return run_until([&] { return ready_lines() > before; }, max_frames);
}

void GameFixture::use_bot() {
    // Only frame() asks the bot; hold() and release() call advance() directly, so it does not
    // compete with a test's own finger.
    bot_ = make_bot();
}

bool GameFixture::launch_from_finish(float fuel) {
    GG* player = gg();
    if (!player) return false;
    player->_f_fuel = fuel;
    const jr::Vec3 p = player->transform().position();
    player->transform().set_position({p.x, 0, all()._f_Finish + 0.05f});
    // The finger lifts again and again until the finale takes a release as the launch.
    for (int i = 0; i < 60; ++i) {
        tap(270, 300);
        // Each tap is two frames, so the loop lasts at most 120. The player is looked up again
        // each time because it may be gone after a frame.
        if (gg() && gg()->_Anim->current_state() == "Jump") return true;
    }
    return false;
}

bool GameFixture::reach_landing_wait() {
    return launch_from_finish(0) && run_until(
                                        [&] {
                                            GG* g = gg();
                                            return g && !g->_Rig->is_kinematic() &&
                                                   g->_Rig->velocity().y <= 0;
                                        },
                                        300);
}

bool GameFixture::hit_hazard() {
    GG* player = gg();
    const jr::SceneObject* hazard = scene().find_template("Hazard");
    if (!player || !hazard) return false;
    scene()
        .instantiate(*hazard, player->transform().position(), jr::kIdentity, all()._cur_LEVEL.get())
        .set_active(true);
    jr::SceneObject& again = find("Canvas/Again");
    return run_until([&] { return again.active_self(); }, 5);
}

void GameFixture::land(float height) {
    GG& player = *gg();
    // A live player is required. The body is made kinematic before the move so that physics does
    // not carry it away from `height` during the frame that handles the signal.
    player._Rig->set_kinematic(true);
    const jr::Vec3 p = player.transform().position();
    player.transform().set_position({p.x, height, p.z});
    all().fn_Input("Lest");
    frame();
}

std::vector<std::string> GameFixture::lines_from(std::size_t from) const {
    const std::vector<std::string>& captured = log_.lines;
    // Also covers an index past the end, where the iterator range below would be invalid. A test
    // can pass the line count it noted before an action.
    if (from >= captured.size()) return {};
    return {captured.begin() + static_cast<std::ptrdiff_t>(from), captured.end()};
}

const std::vector<std::string>& GameFixture::prefs_writes() const {
    return folder_->writes;
}

// Compares each write with the one before it, and the first with the seed. If the seed holds
// _lvl_N 3 and the first write holds 4, the entry is "_lvl_N=4". With `from` 2, writes[2] is still
// compared with writes[1].
std::vector<std::string> GameFixture::prefs_changes(std::size_t from) const {
    auto parse = [](const std::string& text) {
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        // Empty or malformed text counts as an object with no keys, so every number in the next
        // write is reported as changed.
        return j.is_object() ? j : nlohmann::json::object();
    };
    const std::vector<std::string>& writes = folder_->writes;
    std::vector<std::string> out;
    for (std::size_t i = from; i < writes.size(); ++i) {
        const nlohmann::json before = parse(i == 0 ? folder_->seed : writes[i - 1]);
        const nlohmann::json after = parse(writes[i]);
        std::string change;
        // Only these two sections are compared, integers first. A key that was removed, or a
        // change in another section, therefore still reads "(same)".
        for (const char* section : {"int", "float"}) {
            if (!after.contains(section)) continue;
            for (const auto& [key, value] : after[section].items()) {
                if (before.contains(section) && before[section].contains(key) &&
                    before[section][key] == value)
                    continue;
                if (!change.empty()) change += ",";
                change += key + "=" + (value.is_number_float() ? jr::num(value.get<float>()) : value.dump());
            }
        }
        out.push_back(change.empty() ? "(same)" : change);
    }
    return out;
}

std::string GameFixture::data_file(const std::string& name) const {
    return read_text(folder_->path / name);
}

const fs::path& GameFixture::data_dir() const {
    return folder_->path;
}

ALL& GameFixture::all() const {
    return *ALL::_;
}
SCORE& GameFixture::score() const {
    return *SCORE::_;
}
GG* GameFixture::gg() const {
    return GG::_.get();
}
jr::Scene& GameFixture::scene() const {
    return run_->session->scene();
}
jr::PrefsStore& GameFixture::prefs() const {
    return run_->session->prefs();
}
jr::Haptics& GameFixture::haptics() const {
    return run_->session->haptics();
}
jr::Social& GameFixture::social() const {
    return run_->session->social();
}
std::uint64_t GameFixture::frames() const {
    return run_->frame;
}

jr::SceneObject& GameFixture::find(std::string_view path) const {
    jr::SceneObject* o = run_->session->scene().find(path);
    // fail() throws, so the dereference below is reached only with an object.
    if (!o) fail("no object at " + std::string(path));
    return *o;
}

} // namespace game_test
