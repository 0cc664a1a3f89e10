#pragma once
// One hidden window with a GL context and a renderer, shared by the tests that draw. CTest sets
// SDL_VIDEODRIVER=offscreen, which gives a context with no display. Tests start with REQUIRE_GL(),
// so that a machine without GL fails them with the reason instead of crashing.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/app/window.h"
#include "platform/render/image_file.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"

namespace jr::test {

struct GlContext {
    GlContext() {
        WindowConfig config;
        config.hidden = true;
        // NOTE: no multisampling asked for: on a software driver the window would make a context with
        // it, close it and make another, and Mesa leaks about 1 MB for every context closed.
        config.samples = 0;
        Result<void> ready = Error{""};
        if (Result<std::unique_ptr<Window>> opened = Window::open(config); opened) {
            window = std::move(opened.value());
            ready = renderer.init(JETRUN_BUILD_DIR "/assets");
        } else {
            ready = Error{opened.error()};
        }
        ok = ready.ok();
        if (!ok) error = "cannot draw: " + ready.error();
    }
    std::unique_ptr<Window> window;
    Renderer renderer;
    std::string error;
    bool ok = false;
};

inline GlContext& gl() {
    // NOTE: made once and never torn down: Mesa's software driver leaks about 1 MB when a context is
    // destroyed, which the leak sanitizer would pin on every test process; left alive, it stays reachable.
    static GlContext* g = new GlContext;
    return *g;
}

#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        if (!::jr::test::gl().ok) FAIL() << ::jr::test::gl().error;                                          \
    } while (0)

/// Renders `scene` once and reads the frame back through a PNG file.
inline ImageRgba draw(Scene& scene) {
    GlContext& g = gl();
    const int w = g.window->width(), h = g.window->height();
    g.renderer.render(scene, w, h);
    TempDir dir;
    const std::string path = (dir / "frame.png").string();
    ImageRgba image;
    const Result<void> written = g.renderer.write_png(path, w, h);
    EXPECT_TRUE(written) << written.error();
    const Result<void> read = read_image(path, image);
    EXPECT_TRUE(read) << read.error();
    return image;
}

/// The colour at pixel (x, y), y up from the bottom row as screen points are. A pixel outside the
/// image (a frame that could not be read back is empty) fails the test and reads as (-1, -1, -1).
inline Vec3 pixel(const ImageRgba& image, int x, int y) {
    const bool inside = x >= 0 && y >= 0 && x < image.width && y < image.height &&
                        image.pixels.size() == static_cast<std::size_t>(image.width) *
                                                   static_cast<std::size_t>(image.height) * 4;
    if (!inside) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is not in the " << image.width << " x "
                      << image.height << " frame";
        return Vec3(-1);
    }
    const std::size_t i =
        (static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
         static_cast<std::size_t>(x)) *
        4;
    return Vec3(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]) / 255.0f;
}

} // namespace jr::test
