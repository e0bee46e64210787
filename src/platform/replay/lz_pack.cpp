/*
 * Turns bytes into literals and back-references in one greedy pass, and turns them back while
 * holding the output to a size given beforehand. Both directions share one layout: a literal
 * count, the literals, a match code, then an offset unless the code is 0, which ends the stream.
 * The packer remembers one earlier position per hash, so it takes the match it finds there, not
 * the longest there is.
 */
#include "platform/replay/lz_pack.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/replay/byte_io.h"

namespace ws::rec {
namespace {

constexpr size_t kMinMatch = 4;
constexpr int kHashBits = 16;

uint32_t Read32(const char* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
uint32_t HashOf(uint32_t v) { return (v * 2654435761u) >> (32 - kHashBits); }

}  // namespace

std::string Pack(std::string_view raw) {
  std::string out;
  ByteWriter w(out);
  std::vector<int64_t> last(size_t{1} << kHashBits, -1);  // where each 4-byte hash was seen last
  const char* base = raw.data();
  const size_t n = raw.size();
  size_t literalsFrom = 0, i = 0;
  while (i + kMinMatch <= n) {
    const uint32_t h = HashOf(Read32(base + i));
    const int64_t candidate = last[h];
    last[h] = static_cast<int64_t>(i);
    // Different bytes can share a hash, so the four bytes themselves are compared before this
    // counts as a match.
    if (candidate < 0 || Read32(base + candidate) != Read32(base + i)) {
      ++i;
      continue;
    }
    size_t length = kMinMatch;
    while (i + length < n && base[candidate + static_cast<int64_t>(length)] == base[i + length]) ++length;
    w.Var(i - literalsFrom);
    out.append(base + literalsFrom, i - literalsFrom);
    // The code is length - 3, which keeps 0 free for the end: "abcdabcdabcd" becomes 4, "abcd", 5,
    // 4, then 0, 0, its match of 8 running on into itself.
    w.Var(length - kMinMatch + 1);
    w.Var(i - static_cast<size_t>(candidate));
    // The matched bytes join the table sparsely: enough for the next repeats, cheap to do.
    for (size_t k = i + 1; k + kMinMatch <= n && k < i + length; k += 3) last[HashOf(Read32(base + k))] = static_cast<int64_t>(k);
    i += length;
    literalsFrom = i;
  }
  w.Var(n - literalsFrom);
  out.append(base + literalsFrom, n - literalsFrom);
  w.Var(0);  // no match: the end
  return out;
}

std::optional<std::string> Unpack(std::string_view packed, size_t rawSize) {
  std::string out;
  out.reserve(rawSize);
  ByteReader r(packed);
  while (true) {
    const uint64_t literals = r.Var();
    // out.size() stays at or below rawSize, so the subtraction cannot wrap.
    if (r.failed || literals > rawSize - out.size()) return std::nullopt;
    const std::string_view bytes = r.Raw(literals);
    if (r.failed) return std::nullopt;
    out.append(bytes);
    const uint64_t match = r.Var();
    if (r.failed) return std::nullopt;
    if (match == 0) break;
    const uint64_t length = match - 1 + kMinMatch, offset = r.Var();
    if (r.failed || offset == 0 || offset > out.size() || length > rawSize - out.size()) return std::nullopt;
    const size_t from = out.size() - offset;
    for (uint64_t k = 0; k < length; ++k) out.push_back(out[from + k]);  // may overlap what it writes
  }
  if (!r.atEnd() || out.size() != rawSize) return std::nullopt;
  return out;
}

}  // namespace ws::rec
