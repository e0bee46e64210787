// Coins, gems, tickets and the piggy bank are 32-bit amounts. Gains stop at the 32-bit limits
// instead of wrapping round into a negative purse (or a huge debt into riches).
#pragma once

#include <cstdint>
#include <limits>

namespace ws {

constexpr int32_t ClampToInt32(int64_t value) {
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} + b); }
constexpr int32_t SaturatingSubtract(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} - b); }

}  // namespace ws
