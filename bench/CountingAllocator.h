#pragma once
// Counts every allocation of the benchmark program it is part of. Replacing the global
// allocation functions is a whole-program choice: include this from exactly one file of a
// benchmark executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

/// Allocations made so far by the whole program.
inline std::atomic<long long> allocations{0};

} // namespace bench

void* operator new(std::size_t n) {
    bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
