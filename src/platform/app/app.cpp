#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/app/frame_clock.h"
#include "platform/app/session.h"
#include "platform/app/window.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_tape.h"
#include "platform/render/renderer.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/regular_file.h"

namespace jr {
namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessFrameTime = FrameClock::kNominal;
// How long the loop sleeps at a time while the window is hidden, waking early for any event.
constexpr int kAsleepWaitMs = 250;
// While the screen rests, one refresh in this many is drawn (15 a second at 60 Hz).
constexpr std::uint64_t kRestingDrawEvery = 4;

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

int fail(const std::string& message) {
    std::fprintf(stderr, "jetrun: %s\n", message.c_str());
    return 2;
}

fs::path default_assets_dir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path() / "assets";
    if (char* base = SDL_GetBasePath()) {
        fs::path p = fs::path(base) / "assets";
        SDL_free(base);
        return p;
    }
    return "assets";
}

fs::path default_data_dir() {
    // NOTE: SDL treats a set but empty XDG_DATA_HOME as a path and would write under /jetrun.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && !*x) ::unsetenv("XDG_DATA_HOME");
    if (char* pref = SDL_GetPrefPath("jetrun", "jetrun")) {
        fs::path p = pref;
        SDL_free(pref);
        return p;
    }
    return "jetrun-data";
}

// NOTE: far beyond any real script or recording (a tape of a ten-hour session is some 50 MB);
// what is larger is a mistake, and reading it whole would take the memory first.
constexpr std::uint64_t kMaxScriptBytes = 16ull << 20;
constexpr std::uint64_t kMaxTapeBytes = 256ull << 20;

// An output file is written only when the run ends: a folder that is not there, or a name that is
// a folder, would cost the whole run. Empty when `file` can be written.
std::string unwritable(const std::string& option, const std::string& file) {
    std::error_code ec;
    const fs::path p(file);
    if (fs::is_directory(p, ec)) return option + " " + file + ": that is a folder";
    const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (!fs::is_directory(dir, ec)) return option + " " + file + ": there is no folder " + dir.string();
    if (::access(dir.c_str(), W_OK) != 0)
        return option + " " + file + ": the folder " + dir.string() + " cannot be written";
    return {};
}

} // namespace

int run_app(const AppOptions& opt, const GameHooks& hooks) {
    const fs::path assets = opt.assets_dir.empty() ? default_assets_dir() : fs::path(opt.assets_dir);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return fail("no content folder at " + assets.string());
    const fs::path data = opt.data_dir.empty() ? default_data_dir() : fs::path(opt.data_dir);

    for (const auto& [option, file] : {std::pair{"--record", &opt.record}, std::pair{"--report", &opt.report},
                                       std::pair{"--screenshot", &opt.screenshot}})
        if (!file->empty())
            if (std::string why = unwritable(option, *file); !why.empty()) return fail(why);

    std::optional<InputTape> replay;
    if (!opt.replay.empty()) {
        std::string text, error;
        if (!read_regular_file(opt.replay, kMaxTapeBytes, text, error))
            return fail("the recorded run " + opt.replay + " " + error);
        Result<InputTape> parsed = InputTape::parse(text);
        if (!parsed) return fail(opt.replay + ": " + parsed.error());
        replay = std::move(parsed.value());
    }
    std::optional<InputScript> script;
    if (!opt.input_file.empty()) {
        std::string text, error;
        if (!read_regular_file(opt.input_file, kMaxScriptBytes, text, error))
            return fail("the input script " + opt.input_file + " " + error);
        Result<InputScript> parsed = InputScript::parse(text);
        if (!parsed) return fail(opt.input_file + ": " + parsed.error());
        script = std::move(parsed.value());
    }

    if (opt.headless && !opt.screenshot.empty()) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Result<std::unique_ptr<Session>> opened = Session::open(assets, data, hooks.register_types);
    if (!opened) return fail(opened.error());
    std::unique_ptr<Session> session = std::move(opened.value());
    Scene& scene = session->scene();
    if (hooks.install_services) hooks.install_services(scene);
    Input& input = session->input();
    session->haptics().set_log(opt.log_haptics);
    session->audio().set_log(opt.log_sounds);
    const bool want_window = !opt.headless || !opt.screenshot.empty();

    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    if (want_window) {
        std::string error;
        WindowConfig cfg;
        cfg.hidden = opt.headless;
        Result<std::unique_ptr<Window>> opened = Window::open(cfg);
        if (!opened) return fail("cannot open a window: " + opened.error());
        window = std::move(opened.value());
        renderer = std::make_unique<Renderer>();
        if (Result<void> r = renderer->init(assets.string()); !r)
            return fail("cannot start the renderer: " + r.error());
        // NOTE: a machine without a speaker still plays, silently.
        if (!opt.headless && !session->audio().open_device(error)) warn("no sound: " + error);
    }

    if (opt.log_frames)
        set_log_frame_source([&scene] { return static_cast<long long>(scene.frame_count()); });

    std::unique_ptr<InputDriver> bot = opt.bot && hooks.make_bot ? hooks.make_bot() : nullptr;
    // NOTE: only when asked for: a tape keeps every frame, and a session can run for hours.
    std::optional<InputTape> recording;
    if (!opt.record.empty()) input.set_tape(&recording.emplace());
    const std::int64_t shot_at =
        opt.screenshot_at >= 0 ? opt.screenshot_at : (opt.frames > 0 ? opt.frames : 1);
    int status = 0;
    bool shot = false;
    FrameClock clock;
    for (std::uint64_t frame = 1;; ++frame) {
        if (replay && frame > replay->frame_count()) break;
        input.begin_frame();
        if (recording) recording->begin_frame();
        bool quit = false;
        // A hidden window neither steps nor draws: the loop blocks on the event queue until it is back.
        for (bool slept = false; window; slept = true) {
            WindowEvents ev;
            window->poll(input, ev);
            if (ev.visibility >= 0) session->social().notify_visibility(ev.visibility == 1);
            quit = ev.quit;
            session->audio().set_paused(window->asleep());
            if (quit || opt.headless || !window->asleep()) {
                if (slept) clock.pause();
                break;
            }
            window->wait_for_event(kAsleepWaitMs);
        }
        if (quit) break;
        if (script) script->feed(frame, input);
        if (bot) bot->drive(scene, input, frame);
        if (replay) replay->feed(frame - 1, input);

        float dt = kHeadlessFrameTime;
        if (replay) {
            dt = replay->frame_time(frame - 1);
        } else if (!opt.headless) {
            dt = clock.tick(seconds_now());
        }
        if (recording) recording->end_frame(dt);
        scene.update(dt);
        if (!session->load_error().empty()) {
            status = fail(session->load_error());
            break;
        }

        const bool shoot = !opt.screenshot.empty() && static_cast<std::int64_t>(frame) == shot_at;
        // NOTE: a still panel over the game is drawn a few times a second, and at once as soon as a
        // finger is down: drawn at every refresh it kept a core busy with the same picture.
        const bool pointer_busy =
            input.press_claimed() || input.mouse_held() || input.mouse_up() || input.touch_count() > 0;
        const bool draw = !scene.resting() || pointer_busy || frame % kRestingDrawEvery == 0;
        bool presented = false;
        if (renderer && (shoot || (!opt.headless && draw))) {
            renderer->render(scene, window->width(), window->height());
            if (shoot) {
                if (Result<void> r = renderer->write_png(opt.screenshot, window->width(), window->height());
                    !r) {
                    status = fail("cannot write the screenshot: " + r.error());
                    break;
                }
                shot = true;
            }
            if (!opt.headless) {
                window->present();
                presented = true;
            }
        }
        if (window && !opt.headless) window->pace(presented);
        scene.end_frame();

        if (scene.quit_requested()) break;
        if (bot)
            if (const std::string why = bot->gave_up(); !why.empty()) {
                std::fprintf(stderr, "jetrun: %s\n", why.c_str());
                status = kBotGaveUp;
                break;
            }
        if (opt.frames >= 0 && static_cast<std::int64_t>(frame) >= opt.frames) break;
        if (opt.levels >= 0 && hooks.levels_ended && hooks.levels_ended() >= opt.levels) break;
        if (opt.headless && !opt.screenshot.empty() && opt.frames < 0 &&
            static_cast<std::int64_t>(frame) >= shot_at)
            break;
    }
    session.reset(); // application-quit calls, then everything is destroyed
    if (!opt.screenshot.empty() && !shot && status == 0)
        status = fail("the run ended before frame " + std::to_string(shot_at) +
                      ": no screenshot written to " + opt.screenshot);
    if (recording)
        if (Result<void> r = recording->save(opt.record); !r) status = fail(r.error());
    set_log_frame_source(nullptr);
    return status;
}

} // namespace jr
