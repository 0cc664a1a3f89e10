#pragma once
// Pointer input of one frame: touches with phases and pixel positions (origin bottom-left, y up),
// mouse button 0 (went down / held / went up) and the mouse position, and the screen size.
// The platform side (window events, an input script, the bot) feeds it; the game reads it.
// The first finger also reports as mouse button 0, as phones do; with no touch a real mouse
// drives button 0 and produces no touches (desktop).
//
// Phases: a touch that went down this frame is Began, one that moved is Moved, one held still is
// Stationary; a lifted one is Ended and a cancelled one Cancelled for exactly that frame, and both
// are gone after the next begin_frame(). A press and a release within one frame leave the touch
// Ended, with mouse_down() and mouse_up() both true and mouse_held() false, so neither edge is lost.
// A cancelled first finger lets button 0 go without an up edge.
//
// A press that the UI keeps for itself (claim_press(): it began on a panel or a control) is left
// out of every read below until the frame after its release: button 0 reads up, and its finger is
// not among the touches. claimed_press_ended() tells the UI when it went up. Another finger that
// goes down on the UI is kept likewise (keep_touch()): it is not among the touches until it lifts.
#include <array>

#include "platform/scene/math.h"

namespace jr {

/// Where a touch is in its life, as seen in this frame.
enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// One finger on the screen this frame.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0, 0};
    Vec2 delta{0, 0}; // movement in pixels during this frame
};

/// The pointer state of one frame; a scene service.
class InputTape;

class Input {
  public:
    static constexpr int kMaxTouches = 10;

    // --- read by the game ----------------------------------------------------------------------
    /// Touches of this frame, in the order their fingers went down (those the UI keeps left out).
    int touch_count() const;
    /// Touch i, 0 <= i < touch_count().
    const Touch& touch(int i) const;
    /// Mouse button 0 went down this frame.
    bool mouse_down() const;
    /// Mouse button 0 is down.
    bool mouse_held() const;
    /// Mouse button 0 went up this frame.
    bool mouse_up() const;
    /// Pointer position in pixels (the first finger's while one is down).
    Vec2 mouse_position() const { return mouse_pos_; }
    /// Screen size in pixels.
    int screen_width() const { return width_; }
    int screen_height() const { return height_; }

    // --- for the UI ----------------------------------------------------------------------------
    /// Keeps the press of button 0 that is down, or went down this frame, from the game until its
    /// release (no press: nothing).
    void claim_press();
    /// A claimed press is down, or went up this frame.
    bool press_claimed() const { return claimed_; }
    /// The claimed press went up this frame.
    bool claimed_press_ended() const { return claimed_ && went_up_; }
    /// Keeps finger `id`, down now, from the game until it lifts (a finger that is not button 0).
    void keep_touch(int id);

    // --- fed by the platform -------------------------------------------------------------------
    /// Starts a new frame: ended and cancelled touches leave, the others become stationary until
    /// they move; the mouse edges are cleared.
    void begin_frame();
    /// Finger `id` went down at `px` (a press beyond kMaxTouches fingers is dropped).
    void touch_down(int id, Vec2 px);
    /// Finger `id` moved to `px`; unknown fingers are ignored.
    void touch_move(int id, Vec2 px);
    /// Finger `id` lifted at `px`.
    void touch_up(int id, Vec2 px);
    /// The platform took finger `id` away (the app lost focus): no release is reported.
    void touch_cancel(int id);
    /// A real mouse (desktop). Ignored for the frames in which a finger drives button 0.
    void mouse_button(bool down, Vec2 px);
    /// A real mouse moved (ignored while touches are present).
    void mouse_move(Vec2 px);
    /// Screen size in pixels.
    void set_screen_size(int w, int h);
    /// Records every call above into `tape` (nullptr stops recording).
    void set_tape(InputTape* tape) { tape_ = tape; }

  private:
    int find(int id) const;
    int hidden_touch() const;
    /// Touch entry i is kept from the game.
    bool hidden(int i) const;
    std::array<Touch, kMaxTouches> touches_{};
    int count_ = 0;
    int primary_id_ = -1; // the finger that drives mouse button 0; -1 while none does
    bool held_ = false, went_down_ = false, went_up_ = false;
    bool claimed_ = false;
    int claimed_id_ = -1;                 // the claimed finger; -1 when the claim is the mouse's
    int press_id_ = -1;                   // the finger of the latest press of button 0; -1 for the mouse
    std::array<int, kMaxTouches> kept_{}; // fingers the UI keeps besides the claimed one
    int kept_count_ = 0;
    Vec2 mouse_pos_{0, 0};
    int width_ = 540, height_ = 960;
    InputTape* tape_ = nullptr;
};

} // namespace jr
