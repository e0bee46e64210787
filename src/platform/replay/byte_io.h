// Little-endian bytes, varints and strings for the recording format. The reader never reads
// past its end: a read that would sets `failed` and returns zeros, so a cut or garbled file is
// found by one check after a record instead of one per field.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ws::rec {

class ByteWriter {
 public:
  explicit ByteWriter(std::string& out) : out_(out) {}
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Fixed32(uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Fixed64(uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<uint8_t>(v >> (8 * i)));
  }
  void Var(uint64_t v) {
    while (v >= 0x80) {
      U8(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    U8(static_cast<uint8_t>(v));
  }
  void SignedVar(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
  void Float(float v) { Fixed32(std::bit_cast<uint32_t>(v)); }
  void Bytes(std::string_view s) {
    Var(s.size());
    out_.append(s);
  }

 private:
  std::string& out_;
};

class ByteReader {
 public:
  explicit ByteReader(std::string_view in) : in_(in) {}
  bool failed = false;

  size_t offset() const { return pos_; }
  size_t left() const { return in_.size() - pos_; }
  bool atEnd() const { return pos_ >= in_.size(); }

  uint8_t U8() {
    if (pos_ >= in_.size()) return Fail();
    return static_cast<uint8_t>(in_[pos_++]);
  }
  uint32_t Fixed32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(U8()) << (8 * i);
    return v;
  }
  uint64_t Fixed64() {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(U8()) << (8 * i);
    return v;
  }
  uint64_t Var() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      const uint8_t b = U8();
      v |= static_cast<uint64_t>(b & 0x7f) << shift;
      if (!(b & 0x80)) return v;
    }
    return Fail();
  }
  int64_t SignedVar() {
    const uint64_t v = Var();
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
  }
  float Float() { return std::bit_cast<float>(Fixed32()); }
  /// A string of at most `limit` bytes; longer ones fail.
  std::string Bytes(size_t limit) {
    const uint64_t n = Var();
    if (failed || n > limit || n > left()) return Fail(), std::string();
    std::string s(in_.substr(pos_, n));
    pos_ += n;
    return s;
  }
  std::string_view Raw(size_t n) {
    if (n > left()) return Fail(), std::string_view();
    std::string_view s = in_.substr(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  uint8_t Fail() {
    failed = true;
    pos_ = in_.size();
    return 0;
  }
  std::string_view in_;
  size_t pos_ = 0;
};

/// FNV-1a, 64 bits: the content hash and the state hashes.
class Fnv64 {
 public:
  void Add(std::string_view bytes) {
    for (char c : bytes) h_ = (h_ ^ static_cast<uint8_t>(c)) * 0x100000001b3ULL;
  }
  template <class T>
  void AddValue(const T& v) {
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    Add(std::string_view(b, sizeof(T)));
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ULL;
};

}  // namespace ws::rec
