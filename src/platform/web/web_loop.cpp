// The game in a browser: run_app() hands the frames to the browser's animation frames, since a page
// must return to the browser between frames. Headless runs (tests) play every frame at once and then
// report their exit status to the page.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>

#include "platform/app/app.h"
#include "platform/app/app_run.h"

namespace jr {
namespace {

// The page learns the run is over: the exit status goes to the console and to jetrunExit.
EM_JS(void, report_exit, (int status), {
    console.log("jetrun exit " + status);
    window.jetrunExit = status;
});

// A headless run's frames and how long they took together, for the figures.
EM_JS(void, report_headless_time, (double frames, double ms),
      { window.jetrunHeadless = {frames : frames, ms : ms}; });

// The first frame is drawn: the time since navigation goes to the console and to jetrunFirstFrame.
EM_JS(void, report_first_frame, (), {
    window.jetrunFirstFrame = performance.now();
    console.log("jetrun first frame " + Math.round(window.jetrunFirstFrame) + " ms");
});

// NOTE: the browser stops animation frames while the page is hidden, so the loop never sees the
// pause itself; the page's hidden state is seen here and the first frame back reads one nominal frame.
EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* run) {
    if (event->hidden) static_cast<AppRun*>(run)->pause_clock();
    return EM_FALSE;
}

void end_run(AppRun* run) {
    emscripten_cancel_main_loop();
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    report_exit(run->finish());
    delete run;
}

// What a frame costs the page, for the figures: the total of frames so far and their milliseconds.
EM_JS(void, report_frame_time, (double ms), {
    const t = window.jetrunFrameTimes || (window.jetrunFrameTimes = {frames : 0, ms : 0});
    t.frames += 1;
    t.ms += ms;
});

void animation_frame(void* arg) {
    static bool shown = false;
    auto* run = static_cast<AppRun*>(arg);
    const double start = emscripten_get_now();
    if (!run->frame(false)) return end_run(run);
    report_frame_time(emscripten_get_now() - start);
    if (!shown && run->frames_shown() > 0) {
        shown = true;
        report_first_frame();
    }
}

} // namespace

int run_app(const AppOptions& options, const GameHooks& hooks) {
    int status = 0;
    std::unique_ptr<AppRun> run = AppRun::open(options, hooks, status);
    if (!run) {
        report_exit(status);
        return status;
    }
    if (options.headless) {
        const double start = emscripten_get_now();
        std::int64_t frames = 0;
        while (run->frame()) ++frames;
        report_headless_time(static_cast<double>(frames + 1), emscripten_get_now() - start);
        status = run->finish();
        report_exit(status);
        return status;
    }
    AppRun* raw = run.release();
    emscripten_set_visibilitychange_callback(raw, EM_FALSE, on_visibility);
    // 0 frames per second: the browser's animation frames pace the loop.
    emscripten_set_main_loop_arg(animation_frame, raw, 0, EM_FALSE);
    return 0;
}

} // namespace jr
#endif
