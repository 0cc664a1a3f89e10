#include "platform/scene/sequence.h"

#include <cstdio>
#include <exception>
#include <new>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace jr {
namespace {

// Free coroutine frames by size class. Frames never go back to the heap, so the pool holds as many
// frames of a class as were ever alive at once (a few dozen in a level).
class FramePool {
  public:
    static constexpr std::size_t kGrain = 64;
    static constexpr std::size_t kClasses = 64; // frames up to 4 KiB; bigger ones go to the heap

    void* take(std::size_t size) {
        const std::size_t c = size_class(size);
        if (c >= kClasses) return ::operator new(size);
        if (Free* f = free_[c]) {
            free_[c] = f->next;
            return f;
        }
        return ::operator new((c + 1) * kGrain);
    }
    void give(void* p, std::size_t size) noexcept {
        const std::size_t c = size_class(size);
        if (c >= kClasses) return ::operator delete(p);
        free_[c] = new (p) Free{free_[c]};
    }

  private:
    struct Free {
        Free* next;
    };
    static std::size_t size_class(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }
    Free* free_[kClasses] = {};
};

// NOTE: one pool per thread, so sequences on two threads never share a list; trivially destroyed,
// so frames freed late in the process's exit still have a list to go to.
thread_local FramePool t_frames;

} // namespace

void* Seq::promise_type::operator new(std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    return ::operator new(size); // AddressSanitizer sees every frame's own lifetime
#else
    return t_frames.take(size);
#endif
}

void Seq::promise_type::operator delete(void* frame, std::size_t size) noexcept {
#if defined(__SANITIZE_ADDRESS__)
    (void)size;
    ::operator delete(frame);
#else
    t_frames.give(frame, size);
#endif
}

void Seq::promise_type::unhandled_exception() {
    // The game reports no errors; an exception escaping a sequence is a programming fault.
    std::fputs("fatal: exception escaped a sequence\n", stderr);
    std::terminate();
}

bool Seq::await_suspend(Handle parent) {
    Handle child = release();
    if (!child) return false;
    Behaviour* owner = parent.promise().owner;
    return owner->scene().start_child_sequence(*owner, child, parent);
}

namespace detail {
void WaitAwaiter::await_suspend(Seq::Handle h) const noexcept {
    Seq::promise_type& p = h.promise();
    p.wait = kind;
    Scene& s = p.owner->scene();
    if (kind == Wait::Seconds) p.until = s.time().time() + secs;
    s.note_suspend(p);
}

void FramesWhileAwaiter::await_suspend(Seq::Handle h) const noexcept {
    Seq::promise_type& p = h.promise();
    p.wait = Wait::FramesWhile;
    p.keep = keep;
    p.keep_ctx = ctx;
    p.owner->scene().note_suspend(p);
}
} // namespace detail

} // namespace jr
