#pragma once
// Pointer input of one frame: touches with phases and pixel positions (origin bottom-left, y up),
// mouse button 0 (went down / held / went up) and the mouse position, and the screen size.
// The platform side (window events, an input script, the bot) feeds it; the game reads it.
// The first finger also reports as mouse button 0, as phones do.
#include <array>

#include "platform/scene/math.h"

namespace jr {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0};
};

class Input {
public:
    static constexpr int kMaxTouches = 10;

    // --- read by the game ----------------------------------------------------------------------
    int touch_count() const { return count_; }
    const Touch& touch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    /// Mouse button 0 went down this frame.
    bool mouse_down() const;
    /// Mouse button 0 is down.
    bool mouse_held() const;
    /// Mouse button 0 went up this frame.
    bool mouse_up() const;
    Vec2 mouse_position() const { return mouse_pos_; }
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

    // --- fed by the platform -------------------------------------------------------------------
    /// Starts a new frame: ended and cancelled touches leave, the others become stationary until
    /// they move; the mouse edges are cleared.
    void begin_frame();
    void touch_down(int id, Vec2 px);
    void touch_move(int id, Vec2 px);
    void touch_up(int id, Vec2 px);
    void touch_cancel(int id);
    /// A real mouse (desktop). Ignored for the frames in which a finger drives button 0.
    void mouse_button(bool down, Vec2 px);
    void mouse_move(Vec2 px);
    void set_screen_size(int w, int h);

private:
    int find(int id) const;
    std::array<Touch, kMaxTouches> touches_{};
    int count_ = 0;
    int primary_id_ = -1; // the finger that drives mouse button 0
    bool held_ = false, went_down_ = false, went_up_ = false;
    Vec2 mouse_pos_{0, 0};
    int width_ = 540, height_ = 960;
};

} // namespace jr
