/*
 * Replaces the global operators new and delete so that each successful or failed request adds one
 * to a counter of the calling thread, and prints the figure lines. Memory comes from malloc or
 * aligned_alloc, which is why free can serve every delete.
 */
#include "support/bench_support.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

namespace {
thread_local uint64_t g_allocations = 0;
}

void* operator new(std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
  ++g_allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t n, std::align_val_t a) {
  ++g_allocations;
  // aligned_alloc wants a size that is a multiple of the alignment, so n is rounded up: 20 bytes
  // at alignment 16 become (20 + 15) & ~15 = 32.
  if (void* p = std::aligned_alloc(static_cast<size_t>(a), (n + static_cast<size_t>(a) - 1) & ~(static_cast<size_t>(a) - 1))) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace ws::bench {
uint64_t AllocationCount() { return g_allocations; }
void Figure(std::string_view name, double value, std::string_view unit, std::string_view op, double target) {
  // A string_view need not end in a null, so each is printed with its length.
  std::printf("%.*s: %.4g %.*s (target: %.*s %.4g %.*s)\n", static_cast<int>(name.size()), name.data(), value,
              static_cast<int>(unit.size()), unit.data(), static_cast<int>(op.size()), op.data(), target,
              static_cast<int>(unit.size()), unit.data());
  std::fflush(stdout);
}
}  // namespace ws::bench
