#include "platform/app/app.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/app/app_run.h"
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

// Prints the message and hands back exit status 2, so a caller can write `return fail(...)`.
int fail(const std::string& message) {
    std::fprintf(stderr, "jetrun: %s\n", message.c_str());
    return 2;
}

// The /proc link finds the assets beside the binary whatever the working directory is. Where it
// cannot be read, SDL's base path serves, and last a path relative to the working directory.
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
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's storage there before the game starts.
    return "/data";
#else
    // NOTE: SDL treats a set but empty XDG_DATA_HOME as a path and would write under /jetrun.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && !*x) ::unsetenv("XDG_DATA_HOME");
    if (char* pref = SDL_GetPrefPath("jetrun", "jetrun")) {
        fs::path p = pref;
        SDL_free(pref);
        return p;
    }
    return "jetrun-data";
#endif
}

// NOTE: far beyond any real script or recording (a tape of a ten-hour session is some 50 MB);
// what is larger is a mistake, and reading it whole would take the memory first.
constexpr std::uint64_t kMaxScriptBytes = 16ull << 20;
constexpr std::uint64_t kMaxTapeBytes = 256ull << 20;

// An output file is written only when the run ends: a folder that is not there, or a name that is
// a folder, would cost the whole run. An Error says why `file` cannot be written.
Result<void> writable(const std::string& option, const std::string& file) {
    std::error_code ec;
    const fs::path p(file);
    if (fs::is_directory(p, ec)) return Error{option + " " + file + ": that is a folder"};
    const fs::path dir = p.parent_path().empty() ? fs::path(".") : p.parent_path();
    if (!fs::is_directory(dir, ec))
        return Error{option + " " + file + ": there is no folder " + dir.string()};
    if (::access(dir.c_str(), W_OK) != 0)
        return Error{option + " " + file + ": the folder " + dir.string() + " cannot be written"};
    return {};
}

} // namespace

AppRun::AppRun(const AppOptions& options, const GameHooks& hooks) : opt_(options), hooks_(hooks) {}

AppRun::~AppRun() = default;

std::unique_ptr<AppRun> AppRun::open(const AppOptions& options, const GameHooks& hooks, int& status) {
    std::unique_ptr<AppRun> run(new AppRun(options, hooks));
    const AppOptions& opt = run->opt_;
    status = 2;
    auto refuse = [](const std::string& message) {
        fail(message);
        return nullptr;
    };
    const fs::path assets = opt.assets_dir.empty() ? default_assets_dir() : fs::path(opt.assets_dir);
    std::error_code ec;
    if (!fs::is_directory(assets, ec)) return refuse("no content folder at " + assets.string());
    const fs::path data = opt.data_dir.empty() ? default_data_dir() : fs::path(opt.data_dir);

    for (const auto& [option, file] : {std::pair{"--record", &opt.record}, std::pair{"--report", &opt.report},
                                       std::pair{"--screenshot", &opt.screenshot}})
        if (!file->empty())
            if (Result<void> r = writable(option, *file); !r) return refuse(r.error());

    if (!opt.replay.empty()) {
        Result<std::string> text = read_regular_file(opt.replay, kMaxTapeBytes);
        if (!text) return refuse("the recorded run " + opt.replay + " " + text.error());
        Result<InputTape> parsed = InputTape::parse(text.value());
        if (!parsed) return refuse(opt.replay + ": " + parsed.error());
        run->replay_ = std::make_unique<InputTape>(std::move(parsed.value()));
    }
    if (!opt.input_file.empty()) {
        Result<std::string> text = read_regular_file(opt.input_file, kMaxScriptBytes);
        if (!text) return refuse("the input script " + opt.input_file + " " + text.error());
        Result<InputScript> parsed = InputScript::parse(text.value());
        if (!parsed) return refuse(opt.input_file + ": " + parsed.error());
        run->script_ = std::make_unique<InputScript>(std::move(parsed.value()));
    }

    if (opt.headless && !opt.screenshot.empty()) ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Result<std::unique_ptr<Session>> opened = Session::open(assets, data, run->hooks_.register_types);
    if (!opened) return refuse(opened.error());
    run->session_ = std::move(opened.value());
    Scene& scene = run->session_->scene();
    if (run->hooks_.install_services) run->hooks_.install_services(scene);
    Input& input = run->session_->input();
    run->session_->haptics().set_log(opt.log_haptics);
    run->session_->audio().set_log(opt.log_sounds);

    if (!opt.headless || !opt.screenshot.empty()) {
        WindowConfig cfg;
        cfg.hidden = opt.headless;
        Result<std::unique_ptr<Window>> opened = Window::open(cfg);
        if (!opened) return refuse("cannot open a window: " + opened.error());
        run->window_ = std::move(opened.value());
        run->renderer_ = std::make_unique<Renderer>();
        if (Result<void> r = run->renderer_->init(assets.string()); !r)
            return refuse("cannot start the renderer: " + r.error());
        // NOTE: a machine without a speaker still plays, silently.
        if (!opt.headless)
            if (Result<void> r = run->session_->audio().open_device(); !r) warn("no sound: " + r.error());
    }

    if (opt.log_frames)
        set_log_frame_source([&scene] { return static_cast<long long>(scene.frame_count()); });

    if (opt.bot && run->hooks_.make_bot) run->bot_ = run->hooks_.make_bot();
    if (!opt.record.empty()) {
        run->recording_ = std::make_unique<InputTape>();
        input.set_tape(run->recording_.get());
    }
    run->shot_at_ = opt.screenshot_at >= 0 ? opt.screenshot_at : (opt.frames > 0 ? opt.frames : 1);
    status = 0;
    return run;
}

bool AppRun::frame(bool may_block) {
    if (replay_ && frame_ > replay_->frame_count()) return false;
    Input& input = session_->input();
    if (!frame_open_) {
        input.begin_frame();
        if (recording_) recording_->begin_frame();
        frame_open_ = true;
    }
    // A hidden window neither steps nor draws: the loop blocks on the event queue until it is back.
    for (bool slept = false; window_; slept = true) {
        WindowEvents ev;
        window_->poll(input, ev);
        if (ev.visibility >= 0) session_->social().notify_visibility(ev.visibility == 1);
        session_->audio().set_paused(window_->asleep());
        if (ev.quit) return false;
        if (opt_.headless || !window_->asleep()) {
            if (slept) clock_.pause();
            break;
        }
        if (!may_block) {
            clock_.pause();
            return true;
        }
        window_->wait_for_event(kAsleepWaitMs);
    }
    frame_open_ = false;
    const bool go_on = step(may_block);
    ++frame_;
    return go_on;
}

bool AppRun::step(bool may_block) {
    Scene& scene = session_->scene();
    Input& input = session_->input();
    if (script_) script_->feed(frame_, input);
    if (bot_) bot_->drive(scene, input, frame_);
    if (replay_) replay_->feed(frame_ - 1, input);

    float dt = kHeadlessFrameTime;
    if (replay_) {
        dt = replay_->frame_time(frame_ - 1);
    } else if (!opt_.headless) {
        dt = clock_.tick(seconds_now());
    }
    if (recording_) recording_->end_frame(dt);
    scene.update(dt);
    if (!session_->load_error().empty()) {
        status_ = fail(session_->load_error());
        return false;
    }

    const bool shoot = !opt_.screenshot.empty() && static_cast<std::int64_t>(frame_) == shot_at_;
    // NOTE: a still panel over the game is drawn a few times a second, and at once as soon as a
    // finger is down: drawn at every refresh it kept a core busy with the same picture.
    const bool pointer_busy =
        input.press_claimed() || input.mouse_held() || input.mouse_up() || input.touch_count() > 0;
    const bool draw = !scene.resting() || pointer_busy || frame_ % kRestingDrawEvery == 0;
    bool presented = false;
    if (renderer_ && (shoot || (!opt_.headless && draw))) {
        renderer_->render(scene, window_->width(), window_->height());
        if (shoot) {
            if (Result<void> r = renderer_->write_png(opt_.screenshot, window_->width(), window_->height());
                !r) {
                status_ = fail("cannot write the screenshot: " + r.error());
                return false;
            }
            shot_ = true;
        }
        if (!opt_.headless) {
            window_->present();
            presented = true;
            ++frames_shown_;
        }
    }
    // NOTE: a loop that may not block (the browser's) is paced by the browser.
    if (window_ && !opt_.headless && may_block) window_->pace(presented);
    scene.end_frame();

    const auto frame = static_cast<std::int64_t>(frame_);
    if (scene.quit_requested()) return false;
    if (bot_)
        if (const std::string why = bot_->gave_up(); !why.empty()) {
            std::fprintf(stderr, "jetrun: %s\n", why.c_str());
            status_ = kBotGaveUp;
            return false;
        }
    if (opt_.frames >= 0 && frame >= opt_.frames) return false;
    if (opt_.levels >= 0 && hooks_.levels_ended && hooks_.levels_ended() >= opt_.levels) return false;
    if (opt_.headless && !opt_.screenshot.empty() && opt_.frames < 0 && frame >= shot_at_) return false;
    return true;
}

int AppRun::finish() {
    session_.reset(); // application-quit calls, then everything is destroyed
    if (!opt_.screenshot.empty() && !shot_ && status_ == 0)
        status_ = fail("the run ended before frame " + std::to_string(shot_at_) +
                       ": no screenshot written to " + opt_.screenshot);
    if (recording_)
        if (Result<void> r = recording_->save(opt_.record); !r) status_ = fail(r.error());
    set_log_frame_source(nullptr);
    return status_;
}

#ifndef __EMSCRIPTEN__
int run_app(const AppOptions& options, const GameHooks& hooks) {
    int status = 0;
    std::unique_ptr<AppRun> run = AppRun::open(options, hooks, status);
    if (!run) return status;
    while (run->frame()) {
    }
    return run->finish();
}
#endif

} // namespace jr
