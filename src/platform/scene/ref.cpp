#include "platform/scene/ref.h"

#include <vector>

namespace jr {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Table {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
    std::uint32_t live = 0;
    std::uint64_t issued = 0;
};
// NOTE: initialised as a constant, so that objects created during static initialisation find it
// ready, and never destroyed, so that objects destroyed late in the exit still have it. Unlike a
// function-local static it needs no guard on each read, and every Ref::get reads it.
union TableStorage {
    Table t;
    constexpr TableStorage() : t() {}
    ~TableStorage() {}
};
constinit TableStorage g_table;
Table& table() {
    return g_table.t;
}

} // namespace

Object::Object() {
    Table& t = table();
    if (t.free.empty()) {
        t.slots.emplace_back();
        slot_ = static_cast<std::uint32_t>(t.slots.size() - 1);
    } else {
        slot_ = t.free.back();
        t.free.pop_back();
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
    if (++s.generation == 0) s.generation = 1; // 0 stays reserved for null handles
    t.free.push_back(slot_);
    --t.live;
}

namespace detail {
Object* resolve_handle(std::uint32_t slot, std::uint32_t generation) {
    const Table& t = table();
    if (slot >= t.slots.size()) return nullptr;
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
