// Shared by the benchmark programs: an allocation counter (a replaced global operator new)
// and the headline-figure line that scripts/bench reads.
#pragma once

#include <cstdint>
#include <string_view>

namespace ws::bench {

/// Heap allocations made by this thread since the program began.
uint64_t AllocationCount();

/// Prints "NAME: VALUE UNIT (target: OP TARGET UNIT)"; op is "<=" or ">=".
void Figure(std::string_view name, double value, std::string_view unit, std::string_view op, double target);

/// Counts allocations made while it lives.
class AllocationScope {
 public:
  AllocationScope() : start_(AllocationCount()) {}
  uint64_t count() const { return AllocationCount() - start_; }

 private:
  uint64_t start_;
};

}  // namespace ws::bench
