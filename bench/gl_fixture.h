#pragma once
// A hidden window with the renderer, for the benchmarks that draw. One window at a time: asking for
// other multisampling closes the last one first.
//
//   bench::Gl& g = bench::gl(4);
//   if (!g.ok) st.SkipWithError(g.error.c_str());
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "platform/app/window.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"

namespace bench {

struct Gl {
    explicit Gl(int samples) {
        jr::WindowConfig config;
        config.hidden = true;
        config.samples = samples;
        jr::Result<std::unique_ptr<jr::Window>> opened = jr::Window::open(config);
        if (!opened) {
            error = opened.error();
            return;
        }
        window = std::move(opened.value());
        const jr::Result<void> ready = renderer.init(JETRUN_BUILD_DIR "/assets");
        ok = ready.ok();
        if (!ok) error = ready.error();
    }
    std::unique_ptr<jr::Window> window;
    jr::Renderer renderer;
    std::string error;
    bool ok = false;
};

/// The window with `samples` multisampling samples (4 is the game's default, 0 none).
/// NOTE: the last window is never closed: at exit the GL driver tears itself down from its own exit
/// handlers, and a context closed after that from a static destructor corrupts the driver's heap.
inline Gl& gl(int samples) {
    static Gl* g = nullptr;
    static int made_with = -1;
    if (made_with != samples) {
        delete g;
        g = new Gl(samples);
        made_with = samples;
    }
    return *g;
}

/// Times drawing `scene` in the window, a frame per iteration, after one untimed frame for the lazy
/// set-up; `wait` waits for each frame to be finished. Counters: what the last frame drew, the
/// window's real samples and the heap allocations inside render().
inline void time_frames(benchmark::State& st, Gl& g, jr::Scene& scene, bool wait = true) {
    const int w = g.window->width(), h = g.window->height();
    g.renderer.render(scene, w, h);
    g.renderer.finish();
    long allocations = 0;
    for (auto _ : st) {
        {
            AllocationCount count;
            g.renderer.render(scene, w, h);
            allocations += count.count();
        }
        if (wait) g.renderer.finish();
    }
    g.renderer.finish();
    const auto& s = g.renderer.stats();
    st.counters["meshes"] = s.meshes;
    st.counters["draw_calls"] = s.draw_calls;
    st.counters["triangles"] = s.triangles;
    st.counters["samples"] = g.window->samples();
    st.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

} // namespace bench
