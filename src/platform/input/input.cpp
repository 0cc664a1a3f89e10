#include "platform/input/input.h"

#include "platform/input/input_tape.h"

namespace jr {
namespace {
bool finished(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled;
}
} // namespace

bool Input::mouse_down() const {
    return went_down_ && !claimed_;
}
bool Input::mouse_held() const {
    return held_ && !claimed_;
}
bool Input::mouse_up() const {
    return went_up_ && !claimed_;
}

int Input::hidden_touch() const {
    if (!claimed_ || claimed_id_ < 0) return -1;
    for (int i = 0; i < count_; ++i)
        if (touches_[static_cast<std::size_t>(i)].id == claimed_id_) return i;
    return -1;
}

bool Input::hidden(int i) const {
    if (i == hidden_touch()) return true;
    const int id = touches_[static_cast<std::size_t>(i)].id;
    for (int k = 0; k < kept_count_; ++k)
        if (kept_[static_cast<std::size_t>(k)] == id) return true;
    return false;
}

int Input::touch_count() const {
    int n = 0;
    for (int i = 0; i < count_; ++i) n += !hidden(i);
    return n;
}

const Touch& Input::touch(int i) const {
    for (int j = 0; j < count_; ++j)
        if (!hidden(j) && i-- == 0) return touches_[static_cast<std::size_t>(j)];
    return touches_[0];
}

void Input::keep_touch(int id) {
    if (find(id) < 0 || kept_count_ == kMaxTouches) return;
    for (int k = 0; k < kept_count_; ++k)
        if (kept_[static_cast<std::size_t>(k)] == id) return;
    kept_[static_cast<std::size_t>(kept_count_++)] = id;
}

void Input::claim_press() {
    // NOTE: also a press that went down and up within this frame: its up edge is the UI's too.
    if (!held_ && !went_down_) return;
    claimed_ = true;
    claimed_id_ = press_id_;
}

void Input::begin_frame() {
    int kept = 0;
    for (int i = 0; i < count_; ++i) {
        Touch t = touches_[static_cast<std::size_t>(i)];
        if (finished(t)) continue;
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0, 0);
        touches_[static_cast<std::size_t>(kept++)] = t;
    }
    count_ = kept;
    went_down_ = went_up_ = false;
    // NOTE: by the claimed finger's id, not by "button 0 is up": another finger may have become
    // button 0 in the frame the claimed one lifted, and that press is the game's.
    if (claimed_ && (claimed_id_ >= 0 ? find(claimed_id_) < 0 : !held_)) {
        claimed_ = false;
        claimed_id_ = -1;
    }
    int still = 0;
    for (int k = 0; k < kept_count_; ++k) {
        const int id = kept_[static_cast<std::size_t>(k)];
        if (find(id) >= 0) kept_[static_cast<std::size_t>(still++)] = id;
    }
    kept_count_ = still;
}

int Input::find(int id) const {
    // NOTE: a finger lifted and pressed again within one frame leaves its ended entry in the list
    // until the next frame; only the live one answers to the id.
    for (int i = 0; i < count_; ++i) {
        const Touch& t = touches_[static_cast<std::size_t>(i)];
        if (t.id == id && !finished(t)) return i;
    }
    return -1;
}

void Input::touch_down(int id, Vec2 px) {
    if (tape_) tape_->record({InputTape::Op::Down, id, px});
    if (find(id) >= 0) return touch_move(id, px); // a repeated press of a finger already down
    if (count_ == kMaxTouches) return;
    touches_[static_cast<std::size_t>(count_++)] = Touch{id, TouchPhase::Began, px, Vec2(0, 0)};
    if (primary_id_ < 0) {
        primary_id_ = id;
        press_id_ = id;
        if (!held_) went_down_ = true;
        held_ = true;
        mouse_pos_ = px;
    }
}

void Input::touch_move(int id, Vec2 px) {
    if (tape_) tape_->record({InputTape::Op::Move, id, px});
    const int i = find(id);
    if (i < 0) return;
    Touch& t = touches_[static_cast<std::size_t>(i)];
    if (px == t.position) return;
    t.delta += px - t.position;
    t.position = px;
    if (t.phase == TouchPhase::Stationary) t.phase = TouchPhase::Moved;
    if (id == primary_id_) mouse_pos_ = px;
}

void Input::touch_up(int id, Vec2 px) {
    if (tape_) tape_->record({InputTape::Op::Up, id, px});
    const int i = find(id);
    if (i < 0) return;
    Touch& t = touches_[static_cast<std::size_t>(i)];
    t.delta += px - t.position;
    t.position = px;
    t.phase = TouchPhase::Ended;
    if (id == primary_id_) {
        primary_id_ = -1;
        held_ = false;
        went_up_ = true;
        mouse_pos_ = px;
    }
}

void Input::touch_cancel(int id) {
    if (tape_) tape_->record({InputTape::Op::Cancel, id, {0, 0}});
    const int i = find(id);
    if (i < 0) return;
    touches_[static_cast<std::size_t>(i)].phase = TouchPhase::Cancelled;
    if (id == primary_id_) {
        // NOTE: a cancelled press is not a release: the button lets go without an up edge, so
        // nothing that waits for a release fires.
        primary_id_ = -1;
        held_ = false;
    }
}

void Input::mouse_button(bool down, Vec2 px) {
    if (tape_) tape_->record({down ? InputTape::Op::MouseDown : InputTape::Op::MouseUp, 0, px});
    if (count_ > 0) return;
    mouse_pos_ = px;
    if (down && !held_) {
        went_down_ = true;
        press_id_ = -1;
    }
    if (!down && held_) went_up_ = true;
    held_ = down;
}

void Input::mouse_move(Vec2 px) {
    if (tape_) tape_->record({InputTape::Op::MouseMove, 0, px});
    if (count_ > 0) return;
    mouse_pos_ = px;
}

void Input::set_screen_size(int w, int h) {
    if (tape_ && (w != width_ || h != height_))
        tape_->record({InputTape::Op::Screen, 0, {static_cast<float>(w), static_cast<float>(h)}});
    width_ = w;
    height_ = h;
}

} // namespace jr
