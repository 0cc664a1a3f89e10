#pragma once
// Sequences: C++20 coroutines that run across frames on their owner behaviour.
//
//   jr::Seq ie_Blink() {
//       while (true) { flip(); co_await jr::seconds(0.5f); }
//   }
//   start(ie_Blink());   // runs at once up to the first wait
//
// Waits: next_frame() (after the next frame's per-frame calls), next_physics_step() (after the next
// physics step), end_of_frame() (after this frame is rendered), seconds(t) (scaled time; checked
// with the per-frame waits), frames_while(keep, ctx) (see below), or `co_await other_seq()` (runs a
// sub-sequence on the same owner and continues when it returns). A sequence ends when it returns, when its
// owner stops all of its sequences, when the owner is destroyed or when the owner's object becomes inactive.
#include <coroutine>
#include <cstddef>
#include <cstdint>

namespace jr {

class Behaviour;

enum class Wait : std::uint8_t { None, Frame, PhysicsStep, EndOfFrame, Seconds, Child, FramesWhile };

class Seq {
  public:
    struct promise_type {
        Behaviour* owner = nullptr;
        Wait wait = Wait::None;
        double until = 0;               // scaled clock for Wait::Seconds
        std::uint64_t suspended_at = 0; // frame, step or pass counter when it suspended
        bool (*keep)(void*) = nullptr;  // Wait::FramesWhile
        void* keep_ctx = nullptr;
        bool stopped = false;
        bool executing = false;
        std::coroutine_handle<promise_type> continuation; // the sequence awaiting this one

        Seq get_return_object() { return Seq(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        /// Coroutine frames come from free lists by size: a sequence started again reuses a frame.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Seq(Seq&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Seq& operator=(Seq&&) = delete;
    Seq(const Seq&) = delete;
    ~Seq() {
        if (h_) h_.destroy(); // never started
    }
    /// Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    /// Awaiting a sequence runs it at once on the awaiting sequence's owner.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

  private:
    explicit Seq(Handle h) : h_(h) {}
    Handle h_;
};

namespace detail {
/// Records the wait in the promise; the scheduler decides when to resume.
struct WaitAwaiter {
    Wait kind;
    float secs = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct FramesWhileAwaiter {
    bool (*keep)(void*);
    void* ctx;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Seq::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
} // namespace detail

inline detail::WaitAwaiter next_frame() {
    return {Wait::Frame};
}
inline detail::WaitAwaiter next_physics_step() {
    return {Wait::PhysicsStep};
}
inline detail::WaitAwaiter end_of_frame() {
    return {Wait::EndOfFrame};
}
inline detail::WaitAwaiter seconds(float t) {
    return {Wait::Seconds, t};
}
/// From the next frame on, calls keep(ctx) in the sequence's turn of each frame's per-frame pass
/// instead of resuming it, and resumes it in the turn of the first frame keep returns false. For a
/// sequence that would wake every frame only to count and sleep again: a call is far cheaper than a
/// resumption, and the work happens at the same point of the frame as if it had woken. keep must not
/// start, stop or destroy anything.
inline detail::FramesWhileAwaiter frames_while(bool (*keep)(void*), void* ctx) {
    return {keep, ctx};
}

} // namespace jr
