#include "platform/scene/ref.h"

#include <cstring>
#include <new>

namespace jr {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// A growable array that can be constant-initialised: std::vector's constructor is constexpr only in
// newer standard libraries (not in the one the browser build uses). Its items are trivially copyable.
template <class T> struct GrowArray {
    T* items = nullptr;
    std::uint32_t size = 0;
    std::uint32_t capacity = 0;

    void push_back(const T& v) {
        if (size == capacity) {
            const std::uint32_t grown = capacity ? capacity * 2 : 64;
            T* moved = static_cast<T*>(::operator new(sizeof(T) * grown));
            if (size) std::memcpy(static_cast<void*>(moved), items, sizeof(T) * size);
            ::operator delete(items);
            items = moved;
            capacity = grown;
        }
        items[size++] = v;
    }
    T& operator[](std::uint32_t i) { return items[i]; }
    const T& operator[](std::uint32_t i) const { return items[i]; }
};

struct Table {
    GrowArray<Slot> slots;
    GrowArray<std::uint32_t> free;
    std::uint32_t live = 0;
    // Never goes down, unlike live, so an unchanged value means no object was made in between.
    std::uint64_t issued = 0;
};
// NOTE: initialised as a constant, so that objects created during static initialisation find it
// ready, and never destroyed, so that objects destroyed late in the exit still have it. Unlike a
// function-local static it needs no guard on each read, and every Ref::get reads it.
constinit Table g_table;
Table& table() {
    return g_table;
}

} // namespace

Object::Object() {
    Table& t = table();
    if (t.free.size == 0) {
        t.slots.push_back(Slot{});
        slot_ = t.slots.size - 1;
    } else {
        slot_ = t.free[--t.free.size];
    }
    Slot& s = t.slots[slot_];
    s.object = this;
    generation_ = s.generation;
    ++t.live;
    ++t.issued;
}

Object::~Object() {
    Table& t = table();
    Slot& s = t.slots[slot_];
    s.object = nullptr;
    // Raised at release, before the slot can be reused: a handle with generation 1 stops matching
    // once the slot holds 2.
    if (++s.generation == 0) s.generation = 1; // 0 stays reserved for null handles
    t.free.push_back(slot_);
    --t.live;
}

namespace detail {
Object* resolve_handle(std::uint32_t slot, std::uint32_t generation) {
    const Table& t = table();
    if (slot >= t.slots.size) return nullptr;
    const Slot& s = t.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}
std::uint32_t live_handle_count() {
    return table().live;
}
std::uint64_t issued_handle_count() {
    return table().issued;
}
std::uint64_t retired_handle_count() {
    return table().issued - table().live;
}
} // namespace detail

} // namespace jr
