#pragma once
// Weak handles. Every engine object (scene object, component, asset) owns a slot in one handle
// table; a Ref<T> stores the slot and its generation, and reads as null once the object is gone.
// Following one with -> or * asserts that the target is there (in builds with asserts on).
#include <cstdint>
#include <type_traits>

#include "platform/scene/assert.h"

namespace jr {

/// Base of everything a Ref can point to.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t handle_slot() const { return slot_; }
    std::uint32_t handle_generation() const { return generation_; }

  private:
    std::uint32_t slot_;
    std::uint32_t generation_;
};

namespace detail {
/// The live object in a slot, or nullptr when the generation no longer matches.
Object* resolve_handle(std::uint32_t slot, std::uint32_t generation);
/// Number of live handles (for tests and soak checks).
std::uint32_t live_handle_count();
/// Number of handles ever given out: it moves whenever an object or component is made.
std::uint64_t issued_handle_count();
/// Number of handles ever retired: while it stays the same, every Ref resolves as it did.
std::uint64_t retired_handle_count();
} // namespace detail

/// A weak reference: null after its target is destroyed, never dangling.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {
        if (p) {
            slot_ = p->handle_slot();
            generation_ = p->handle_generation();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    /// The target, or nullptr once it was destroyed.
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(detail::resolve_handle(slot_, generation_));
    }
    /// The target, which must be alive: following a dead or unset handle is a mistake.
    T* operator->() const {
        T* p = get();
        JR_ASSERT(p, "a Ref followed to a target that is gone or was never set");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    /// True when both name the same object (or both are null handles).
    bool same(const Ref& o) const { return slot_ == o.slot_ && generation_ == o.generation_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0; // 0 means "never set"
};

} // namespace jr
