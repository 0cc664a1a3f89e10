#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_count{0};
std::atomic<std::size_t> g_bytes{0};

void* allocate(std::size_t n, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) {
        g_count.fetch_add(1, std::memory_order_relaxed);
        g_bytes.fetch_add(n, std::memory_order_relaxed);
    }
    if (n == 0) n = 1;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n)
                                                 : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
} // namespace

// NOTE: replacing the global allocator is the one way to see the allocations made deep inside the
// engine, the game and the libraries; it costs one relaxed load per allocation when not counting.
// The array and nothrow forms of the standard library forward to these.
void* operator new(std::size_t n) {
    return allocate(n, 0);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return allocate(n, static_cast<std::size_t>(a));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace bench {

AllocationCount::AllocationCount() {
    g_count = 0;
    g_bytes = 0;
    g_counting = true;
}

AllocationCount::~AllocationCount() {
    g_counting = false;
}

long AllocationCount::count() const {
    return g_count.load();
}

std::size_t AllocationCount::bytes() const {
    return g_bytes.load();
}

} // namespace bench
