#include "platform/app/window.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "platform/app/window_fit.h"

#include "platform/input/input.h"
#include "platform/input/sdl_input.h"
#include "platform/scene/log.h"
#include "platform/ui/input_field.h"

namespace jr {
namespace {
constexpr int kTitleBarGuess = 40; // points
// NOTE: in a browser the page sizes the canvas and its animation frames pace the loop (a swap
// interval there would change how the browser calls the loop).
#ifdef __EMSCRIPTEN__
constexpr bool kSizesAndPaces = false;
#else
constexpr bool kSizesAndPaces = true;
#endif

SDL_Window* create(const WindowConfig& config, int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
    // NOTE: hidden until its first frame is drawn: a window shown at once flashed black, and so did
    // the one a refused multisampling closes again.
    const Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    return SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            config.width, config.height, flags);
}

// Fits the window and its frame into the usable area of its display.
void fit_to_display(SDL_Window* window, const WindowConfig& config) {
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0) return;
    FrameBorders borders;
    // NOTE: a frame is known only once the window is mapped; before, reserve a title bar's room.
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom, &borders.right) != 0)
        borders = FrameBorders{kTitleBarGuess, 0, 0, 0};
    const ScreenRect r = fit_window(config.width, config.height, {area.x, area.y, area.w, area.h}, borders);
    SDL_SetWindowSize(window, r.w, r.h);
    SDL_SetWindowPosition(window, r.x, r.y);
}

// The display's refresh period, seconds (60 Hz when it does not say).
double refresh_period(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return 1.0 / mode.refresh_rate;
    return FramePacer::kDefaultPeriod;
}

double seconds_now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Mesa's llvmpipe and softpipe, Google's SwiftShader: rasterizers that run on the CPU.
bool software_renderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "SwiftShader"})
        if (std::strstr(name, soft)) return true;
    return false;
}
} // namespace

Result<std::unique_ptr<Window>> Window::open(const WindowConfig& config) {
    // A phone has no focus click: the click that brings the window to the front is a press too.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Error{std::string("cannot start SDL video: ") + SDL_GetError()};
    }
    std::unique_ptr<Window> w(new Window());
    // Multisampling first; some drivers refuse it, so try again without.
    for (int samples : {config.samples, 0}) {
        w->window_ = create(config, samples);
        if (w->window_) w->context_ = SDL_GL_CreateContext(w->window_);
        w->samples_ = samples;
        if (samples == 0 || (w->context_ && !software_renderer())) break;
        w->close();
    }
    if (!w->window_ || !w->context_) {
        // The destructor releases what was made.
        return Error{std::string("cannot open a window with an OpenGL ES 3.0 context: ") + SDL_GetError()};
    }
    // Hidden windows render for screenshots and tests: no reason to wait for a display refresh. A
    // shown one waits for it, which is what keeps the loop from drawing as fast as it can; without
    // vsync the window paces the loop itself, sleeping out the rest of each refresh.
    if (kSizesAndPaces && !config.hidden) {
        w->vsync_ = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
        if (!w->vsync_) warn(std::string("no vsync (") + SDL_GetError() + "): frames are paced by sleeping");
        w->pacer_.emplace(refresh_period(w->window_));
        fit_to_display(w->window_, config);
    } else if (kSizesAndPaces) {
        SDL_GL_SetSwapInterval(0);
    }
    w->show_on_first_frame_ = !config.hidden;
    SDL_StopTextInput();
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    w->update_size();
    return w;
}

Window::~Window() {
    close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

void Window::update_size() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    width_ = pw;
    height_ = ph;
    px_per_point_ = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

bool Window::poll(Input& input, WindowEvents& events) {
    events = WindowEvents{};
    update_size();
    input.set_screen_size(width_, height_);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            events.visibility = 0;
            asleep_ = true;
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            events.visibility = 1;
            asleep_ = false;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
            case SDL_WINDOWEVENT_HIDDEN:
            case SDL_WINDOWEVENT_MINIMIZED:
                events.visibility = 0;
                asleep_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // NOTE: a desktop window without focus is still on screen: it keeps drawing.
                events.visibility = 0;
                break;
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
                events.visibility = 1;
                asleep_ = false;
                break;
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_EXPOSED: // on screen again, whatever said so first
                asleep_ = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                events.visibility = 1;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                update_size();
                input.set_screen_size(width_, height_);
                break;
            default:
                break;
            }
            break;
        case SDL_TEXTINPUT:
            if (InputField* f = InputField::focused()) f->type(e.text.text);
            break;
        case SDL_KEYDOWN:
            if (InputField* f = InputField::focused()) {
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    f->erase_last();
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                    InputField::end_edit();
            }
            break;
        default:
            break;
        }
        feed_sdl_event(e, input, width_, height_, px_per_point_);
    }
    // The on-screen keyboard (phones) follows the focus of input fields.
    const bool want_text = InputField::focused() != nullptr;
    if (want_text != text_input_) {
        text_input_ = want_text;
        if (want_text)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    return !events.quit;
}

void Window::present() {
    if (show_on_first_frame_) {
        show_on_first_frame_ = false;
        SDL_ShowWindow(window_);
    }
    SDL_GL_SwapWindow(window_);
    // NOTE: an offscreen window draws into a pbuffer, whose swap does nothing: without waiting here a
    // software driver queues frame after frame and grows by hundreds of megabytes a minute (a flush
    // is not enough).
    if (offscreen_) glFinish();
}

void Window::pace(bool presented) {
    if (!pacer_) return;
    const double wait = pacer_->wait_after(seconds_now());
    // NOTE: a frame shown with vsync has waited for the display already.
    if (presented && vsync_) return;
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void Window::wait_for_event(int timeout_ms) {
    SDL_WaitEventTimeout(nullptr, timeout_ms);
}

} // namespace jr
