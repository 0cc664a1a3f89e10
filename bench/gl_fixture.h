#pragma once
// A hidden window with the renderer, for the benchmarks that draw. One window at a time: asking for
// other multisampling closes the last one first.
//
//   bench::Gl& g = bench::gl(4);
//   if (!g.ok) st.SkipWithError(g.error.c_str());
#include <memory>
#include <string>

#include "platform/app/window.h"
#include "platform/render/renderer.h"

namespace bench {

struct Gl {
    explicit Gl(int samples) {
        jr::WindowConfig config;
        config.hidden = true;
        config.samples = samples;
        window = jr::Window::open(config, error);
        if (window) ok = renderer.init(JETRUN_BUILD_DIR "/assets", error);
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

} // namespace bench
