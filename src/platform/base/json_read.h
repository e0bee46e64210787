// Strict reads of JSON values from files we did not necessarily write: a value of another
// type, out of range or not finite is no value, never a crash or a wrapped number. Parse and
// Dump bound the nesting (the library walks nested values recursively when it copies, compares
// or writes them), and Preview quotes a value in a bounded number of characters.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace ws::json_read {

/// The deepest nesting of arrays and objects read or written.
inline constexpr int kMaxDepth = 64;

/// Parses `text`; nullopt when it is not valid JSON, nests deeper than kMaxDepth or the library
/// refuses it for any other reason (a number beyond a double). `error`, when given, gets one
/// line of at most a few hundred characters saying why.
std::optional<nlohmann::json> Parse(std::string_view text, std::string* error = nullptr);

/// The nesting of a value: 0 for a scalar, 1 for a flat array or object. Walks without recursion.
int Depth(const nlohmann::json& v);

/// The value as JSON text, or nullopt when it nests deeper than kMaxDepth. Invalid UTF-8 in
/// strings is replaced, never thrown.
std::optional<std::string> Dump(const nlohmann::json& v, int indent = -1);

/// At most `max` characters of the value as JSON text, ending in "..." when cut short.
std::string Preview(const nlohmann::json& v, size_t max = 40);

inline std::optional<int32_t> Int32(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
    return std::nullopt;
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max()) return static_cast<int32_t>(i);
  }
  return std::nullopt;
}

inline std::optional<float> Float(const nlohmann::json& v) {
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

inline std::optional<bool> Bool(const nlohmann::json& v) {
  if (!v.is_boolean()) return std::nullopt;
  return v.get<bool>();
}

/// `n` floats from an array of exactly `n` numbers.
inline bool Floats(const nlohmann::json& v, float* out, size_t n) {
  if (!v.is_array() || v.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    auto f = Float(v[i]);
    if (!f) return false;
    out[i] = *f;
  }
  return true;
}

}  // namespace ws::json_read
