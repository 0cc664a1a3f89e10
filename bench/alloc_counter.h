#pragma once
// Counts heap allocations made through the global operator new (every thread) while one of these
// lives. The benchmarks that promise allocation-free frames report the count.
//
//   long n;
//   { bench::AllocationCount count; frame(); n = count.count(); }
#include <cstddef>

namespace bench {

class AllocationCount {
  public:
    /// Starts counting from zero; only one may live at a time.
    AllocationCount();
    /// Stops counting.
    ~AllocationCount();
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;

    /// Allocations since construction.
    long count() const;
    /// Bytes asked for since construction.
    std::size_t bytes() const;
};

} // namespace bench
