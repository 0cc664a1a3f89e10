#pragma once
// The app's window with its OpenGL ES 3.0 context (SDL2). Portrait 540 × 960 points by default,
// shrunk to fit the display's usable area, resizable and high-DPI aware: width() and height() are
// the drawable size in pixels, which may be larger. It appears with its first frame. pace() keeps
// the loop to the display's refresh rate, sleeping where vsync does not (no vsync, or a frame not
// drawn). A click that focuses it is a press too. With SDL_VIDEODRIVER=offscreen it runs with no
// display (an EGL pbuffer).
//
//   jr::Result<std::unique_ptr<jr::Window>> opened = jr::Window::open({});
//   if (!opened) { print opened.error(); exit }
//   each frame: input.begin_frame(); window->poll(input, events); ... render ...; window->present();
//   while window->asleep(): window->wait_for_event(250); window->poll(input, events);
#include <memory>
#include <optional>
#include <string>

#include "platform/app/frame_pacer.h"
#include "platform/scene/result.h"

struct SDL_Window;

namespace jr {

class Input;

struct WindowConfig {
    int width = 540, height = 960;
    bool hidden = false;
    std::string title = "jetrun";
    /// Multisampling (anti-aliasing) samples; falls back to none when unsupported, and on a
    /// software rasterizer, where it would double the cost of every frame.
    int samples = 4;
};

/// What happened to the window during one poll().
struct WindowEvents {
    /// The user or the system asked the app to quit.
    bool quit = false;
    /// The last visibility change: 0 hidden / minimised / in the background / focus lost, 1 shown /
    /// restored / back; −1 when none happened.
    int visibility = -1;
};

class Window {
  public:
    /// Opens the window and makes its GL context current.
    static Result<std::unique_ptr<Window>> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Handles the pending events: pointer input goes to `input` (with the drawable size as its
    /// screen size), typed keys to the focused input field, the rest into `events` (reset first).
    /// False once quitting was asked for.
    bool poll(Input& input, WindowEvents& events);
    /// Shows the frame drawn since the last call (the first one shows the window).
    void present();
    /// Waits for the next display refresh unless the frame was `presented` with vsync, which
    /// waited already; a hidden window does not wait.
    void pace(bool presented);
    /// Hidden, minimised or in the background (Android): nothing to draw, the game should rest.
    bool asleep() const { return asleep_; }
    /// Blocks until an event is pending or `timeout_ms` passed; the next poll() takes it.
    void wait_for_event(int timeout_ms);

    /// Drawable size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Multisampling samples the window really has.
    int samples() const { return samples_; }

  private:
    Window() = default;
    void update_size();
    /// Lets go of the context and the window, if there are.
    void close();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int width_ = 0, height_ = 0;
    int samples_ = 0;
    bool offscreen_ = false;
    float px_per_point_ = 1;
    bool text_input_ = false;
    bool asleep_ = false;
    bool show_on_first_frame_ = false;
    bool vsync_ = false;
    std::optional<FramePacer> pacer_;
};

} // namespace jr
