#include "platform/scene/sequence.h"

#include <cstdio>
#include <exception>

#include "platform/scene/behaviour.h"
#include "platform/scene/scene.h"

namespace jr {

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
} // namespace detail

} // namespace jr
