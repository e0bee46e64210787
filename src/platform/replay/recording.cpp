/*
 * Turns a run into bytes while it goes on, and reads such bytes back, refusing what does not add
 * up. The header comes first under its own checksum, then timeline items, each led by a tag byte.
 * Many items lean on earlier ones (the last step length, the last checkpoint, the string table),
 * so encoder and decoder must go through them in the same order and change together. Begin comes
 * first, then steps and items, then Finish, and Packed after that.
 */
#include "platform/replay/recording.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/replay/byte_io.h"
#include "platform/replay/input_coding.h"
#include "platform/replay/lz_pack.h"

namespace ws {
namespace {

using rec::ByteReader;
using rec::ByteWriter;
using namespace rec;  // the tags

constexpr char kMagic[] = "WSREC\x1a";
constexpr size_t kMagicSize = 6;
constexpr char kEndMark[] = "WSEND";
constexpr size_t kEndMarkSize = 5;


// How the timeline follows the header: as it is (a crash writes it so) or packed.
constexpr uint8_t kPlain = 0, kPacked = 1;
// Hundreds of hours of play; and no timeline unpacks to more than this many times its packed
// size, so that a forged size cannot make a reader fill its memory.
constexpr uint64_t kMaxTimeline = 64ull << 20;
constexpr uint64_t kMaxPackRatio = 256;

constexpr size_t kMaxName = 4096;
constexpr uint64_t kMaxSaveBytes = 256ull << 20;
constexpr size_t kMaxValues = 64;
constexpr int64_t kMaxTicks = 10'000'000;

float TicksToDt(int64_t ticks) { return static_cast<float>(static_cast<double>(ticks) / 10000.0); }

// The whole number of 0.1 ms in `dt` when it is exactly that many (a window's steps), else 0.
int64_t DtToTicks(float dt) {
  // Written as !(dt > 0) so that NaN is turned away too, before llround sees it.
  if (!(dt > 0) || dt > 1000.0f) return 0;
  const int64_t t = std::llround(static_cast<double>(dt) * 10000.0);
  // Ticks are used just when they give back the same float: 0.0167f makes 167 and returns
  // unchanged, while 1/60 s also rounds to 167, comes back as 0.0167 and so yields 0.
  return t > 0 && t <= kMaxTicks && TicksToDt(t) == dt ? t : 0;
}

// Appends to out both directly and through w, which writes to the same string, so the calls must
// keep this order; DecodeRecording reads the fields in the same one.
void WriteHeader(ByteWriter& w, std::string& out, const RecordingHeader& h) {
  out.append(kMagic, kMagicSize);
  w.U8(Recording::kFormatVersion & 0xff);
  w.U8(Recording::kFormatVersion >> 8);
  w.Bytes(h.gameVersion);
  w.Fixed64(h.contentHash);
  w.Fixed32(h.seed);
  w.SignedVar(h.clockStartMicros);
  w.U8(static_cast<uint8_t>((h.clockFollowsSteps ? 1 : 0) | (h.headless ? 2 : 0) | (h.mousePresent ? 4 : 0)));
  w.Var(static_cast<uint64_t>(h.width));
  w.Var(static_cast<uint64_t>(h.height));
  w.Float(h.dpi);
  w.Bytes(h.language);
  w.Var(h.saves.size());
  for (const RecordedFile& f : h.saves) {
    w.Bytes(f.path);
    w.Bytes(f.bytes);
  }
  rec::Fnv64 check;
  // The check covers everything in out so far, magic and version included, so out must hold
  // nothing but this header. The low 32 bits of the sum are kept.
  check.Add(out);
  w.Fixed32(static_cast<uint32_t>(check.value()));
}

}  // namespace

namespace {
bool DecodeTimeline(std::string_view bytes, Recording& out, std::string& error);
}  // namespace

bool IsSafeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > kMaxName || path.front() == '/') return false;
  size_t start = 0;
  // The loop runs once more when start equals the size, so a trailing slash shows up as an empty
  // part: "a/" is refused just as "a//b" is.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    const std::string_view part = path.substr(start, slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\0' || c == '\\') return false;
    start = slash + 1;
  }
  return true;
}

// ---------------------------------------------------------------- encoding

void RecordingEncoder::Begin(const RecordingHeader& header) {
  // Clears the bytes and nothing else: counts, string table and last values keep their state, so
  // each recording takes a fresh encoder.
  out_.clear();
  ByteWriter w(out_);
  WriteHeader(w, out_, header);
  timelineStart_ = out_.size();
  w.U8(kPlain);
}

std::string RecordingEncoder::Packed() const {
  std::string out = out_.substr(0, timelineStart_);
  ByteWriter w(out);
  // The + 1 skips the plain coding byte, which kPacked replaces. The raw size goes ahead of the
  // packed bytes because Unpack needs it before it starts.
  const std::string_view timeline = std::string_view(out_).substr(timelineStart_ + 1);
  const std::string packed = rec::Pack(timeline);
  w.U8(kPacked);
  w.Var(timeline.size());
  w.Bytes(packed);
  return out;
}

void RecordingEncoder::Step(float dt) { Steps(1, dt); }

void RecordingEncoder::Steps(uint32_t count, float dt) {
  if (count == 0) return;
  // Frames count at once, before their run is written, so Trailer has the right total while a run
  // is open.
  frames_ += count;
  // Bits are compared, not values, so 0.0 and -0.0 stay apart and a NaN matches itself. A run that
  // would overflow 32 bits is closed and a new one begun.
  if (runCount_ > 0 && std::bit_cast<uint32_t>(dt) == std::bit_cast<uint32_t>(runDt_) &&
      runCount_ <= UINT32_MAX - count) {
    runCount_ += count;
    return;
  }
  FlushSteps();
  runCount_ = count;
  runDt_ = dt;
}

// Closes the open run, if there is one, in the first form that fits: a repeat of the last dt, a
// tick count for a single frame, or the count and raw float. It must run before another item is
// written, or that item would land ahead of frames that came before it.
void RecordingEncoder::FlushSteps() {
  if (runCount_ == 0) return;
  ByteWriter w(out_);
  const int64_t ticks = runCount_ == 1 ? DtToTicks(runDt_) : 0;
  const bool sameDt = haveDt_ && std::bit_cast<uint32_t>(runDt_) == std::bit_cast<uint32_t>(lastDt_);
  if (sameDt && runCount_ <= kSameStepsMax) {
    // The count sits in the tag itself: a run of 3 becomes kSameSteps + 2, and the decoder adds
    // the 1 back.
    w.U8(static_cast<uint8_t>(kSameSteps + runCount_ - 1));
  } else if (sameDt) {
    w.U8(kSameStepsLong);
    w.Var(runCount_);
  } else if (ticks && ticks - lastTicks_ >= -32 && ticks - lastTicks_ < 32) {
    const int64_t d = ticks - lastTicks_;
    // Zigzag folds the sign into the low bit, so -32 to 31 fits in six bits: 7 becomes 14, -1
    // becomes 1, -32 becomes 63.
    w.U8(static_cast<uint8_t>(kTickDelta | (static_cast<uint8_t>((d << 1) ^ (d >> 63)) & 0x3f)));
  } else if (ticks) {
    w.U8(kTicks);
    w.Var(static_cast<uint64_t>(ticks));
  } else {
    w.U8(kSteps);
    w.Var(runCount_);
    w.Float(runDt_);
  }
  if (ticks) lastTicks_ = ticks;
  lastDt_ = runDt_;
  haveDt_ = true;
  ++items_;
  runCount_ = 0;
}

void RecordingEncoder::Add(const RecordedItem& item) {
  // The open run goes first, to keep frames and items in the order they happened. This also keeps
  // two equal RecordedSteps in a row apart, so they decode as two items again.
  FlushSteps();
  ++items_;
  ByteWriter w(out_);
  if (const auto* e = std::get_if<InputEvent>(&item)) {
    input_.Write(w, strings_, *e);
  } else if (const auto* h = std::get_if<RecordedHost>(&item)) {
    w.U8(kHost);
    w.U8(static_cast<uint8_t>(h->kind));
    switch (h->kind) {
      case RecordedHost::Kind::Screen:
        w.Var(static_cast<uint64_t>(h->width));
        w.Var(static_cast<uint64_t>(h->height));
        w.Float(h->dpi);
        w.Float(h->safeArea.x);
        w.Float(h->safeArea.y);
        w.Float(h->safeArea.width);
        w.Float(h->safeArea.height);
        break;
      case RecordedHost::Kind::Clock:
        w.SignedVar(h->micros);
        break;
      case RecordedHost::Kind::LoadScene:
        strings_.Write(w, h->scene);
        [[fallthrough]];
      case RecordedHost::Kind::Pause:
      case RecordedHost::Kind::MousePresent:
        w.U8(h->flag ? 1 : 0);
        break;
      default:
        break;
    }
  } else if (const auto* s = std::get_if<RecordedService>(&item)) {
    w.U8(kService);
    w.U8(s->service);
    w.U8(s->kind);
    w.U8(static_cast<uint8_t>(s->when));
    w.Var(s->call);
    w.Var(s->ints.size());
    for (int64_t v : s->ints) w.SignedVar(v);
    w.Var(s->texts.size());
    for (const std::string& t : s->texts) strings_.Write(w, t);
  } else if (const auto* c = std::get_if<RecordedCheckpoint>(&item)) {
    // Just the parts that differ from the last checkpoint are written, one mask bit each; the
    // first is compared with zeros, which the decoder starts from too. If part 2 alone changed,
    // the mask is 0x04 and the item takes three bytes.
    uint8_t mask = 0;
    for (int i = 0; i < kStateParts; ++i)
      if (c->parts[static_cast<size_t>(i)] != lastParts_[static_cast<size_t>(i)]) mask |= static_cast<uint8_t>(1 << i);
    w.U8(kCheckpoint | mask);
    for (int i = 0; i < kStateParts; ++i)
      if (mask & (1 << i)) {
        w.U8(static_cast<uint8_t>(c->parts[static_cast<size_t>(i)]));
        w.U8(static_cast<uint8_t>(c->parts[static_cast<size_t>(i)] >> 8));
      }
    lastParts_ = c->parts;
  } else if (const auto* st = std::get_if<RecordedSteps>(&item)) {
    // The flush above left no open run, so this opens one. It is counted when FlushSteps or
    // Trailer writes it, so the count added above is taken back.
    Steps(st->count, st->dt);
    --items_;
  }
}

// Changes no member, so a recorder can ask for an ending at any time and go on recording. It needs
// at most 37 bytes: 10 for the open run (tag, count of up to 5, float), 2 for the end tag and
// cause, two varints of up to 10 each, and 5 for the mark.
size_t RecordingEncoder::Trailer(RecordingEnd end, char* buf, size_t size) const {
  size_t n = 0;
  auto put = [&](uint8_t b) {
    if (n < size) buf[n++] = static_cast<char>(b);
  };
  auto var = [&](uint64_t v) {
    while (v >= 0x80) {
      put(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    put(static_cast<uint8_t>(v));
  };
  uint64_t items = items_;
  if (runCount_ > 0) {  // the open run, always in its plain form here
    put(kSteps);
    var(runCount_);
    const uint32_t bits = std::bit_cast<uint32_t>(runDt_);
    for (int i = 0; i < 4; ++i) put(static_cast<uint8_t>(bits >> (8 * i)));
    ++items;
  }
  put(kEnd);
  put(static_cast<uint8_t>(end));
  var(frames_);
  var(items);
  for (size_t i = 0; i < kEndMarkSize; ++i) put(static_cast<uint8_t>(kEndMark[i]));
  return n;
}

// Writes the open run by way of Trailer, so it must come once and last. Clearing runCount_ keeps
// that run from being written a second time.
void RecordingEncoder::Finish(RecordingEnd end) {
  char buf[64];
  const size_t n = Trailer(end, buf, sizeof buf);
  out_.append(buf, n);
  runCount_ = 0;
}

std::string EncodeRecording(const Recording& r) {
  RecordingEncoder e;
  e.Begin(r.header);
  for (const RecordedItem& item : r.items) e.Add(item);
  e.Finish(r.end);
  return e.Packed();
}

// ---------------------------------------------------------------- decoding

std::optional<Recording> DecodeRecording(std::string_view bytes, std::string& error) {
  if (bytes.size() < kMagicSize + 2 || bytes.substr(0, kMagicSize) != std::string_view(kMagic, kMagicSize)) {
    error = "it is not a Whistlestop recording";
    return std::nullopt;
  }
  ByteReader r(bytes);
  r.Raw(kMagicSize);
  const uint16_t version = static_cast<uint16_t>(r.U8() | (r.U8() << 8));
  if (version != Recording::kFormatVersion) {
    error = fmt::format("it is a recording of format version {}; this game reads version {}", version,
                        Recording::kFormatVersion);
    return std::nullopt;
  }
  Recording out;
  RecordingHeader& h = out.header;
  h.gameVersion = r.Bytes(256);
  h.contentHash = r.Fixed64();
  h.seed = r.Fixed32();
  h.clockStartMicros = r.SignedVar();
  const uint8_t flags = r.U8();
  h.clockFollowsSteps = flags & 1;
  h.headless = flags & 2;
  h.mousePresent = flags & 4;
  const uint64_t w = r.Var(), ht = r.Var();
  h.width = static_cast<int>(std::min<uint64_t>(w, 1 << 20));
  h.height = static_cast<int>(std::min<uint64_t>(ht, 1 << 20));
  h.dpi = r.Float();
  h.language = r.Bytes(64);
  const uint64_t files = r.Var();
  uint64_t saveBytes = 0;
  for (uint64_t i = 0; i < files && !r.failed; ++i) {
    RecordedFile f;
    f.path = r.Bytes(kMaxName);
    f.bytes = r.Bytes(kMaxSaveBytes);
    saveBytes += f.bytes.size();
    // A failed read is left for the test below, so that a cut file is reported as cut short and
    // not as holding a bad path. The size cap applies to the sum of the files as well as to each
    // one.
    if (!r.failed && (!IsSafeRelativePath(f.path) || saveBytes > kMaxSaveBytes)) {
      error = fmt::format("its save folder names a file outside the folder ('{}')", f.path.substr(0, 80));
      return std::nullopt;
    }
    h.saves.push_back(std::move(f));
  }
  const size_t checked = r.offset();
  const uint32_t check = r.Fixed32();
  // One look serves for the header's reads together, which counts on failed staying set once it is
  // raised.
  if (r.failed) {
    error = "it is cut short in its header";
    return std::nullopt;
  }
  rec::Fnv64 sum;
  sum.Add(bytes.substr(0, checked));
  if (check != static_cast<uint32_t>(sum.value())) {
    error = "its header is damaged (the header's check does not match)";
    return std::nullopt;
  }

  const uint8_t coding = r.U8();
  // timeline may be a view into this string, so it has to outlive the DecodeTimeline call.
  std::optional<std::string> unpacked;
  std::string_view timeline;
  if (coding == kPlain) {
    timeline = bytes.substr(r.offset());
  } else if (coding == kPacked) {
    const uint64_t rawSize = r.Var();
    const std::string packed = r.Bytes(kMaxTimeline);
    if (r.failed) {
      error = "it is cut short in its timeline";
      return std::nullopt;
    }
    // The sizes are judged before Unpack runs, because it reserves rawSize at once. The 16 gives
    // short streams some room: 100 packed bytes may claim up to 29,696.
    if (!r.atEnd() || rawSize > kMaxTimeline || rawSize > kMaxPackRatio * (packed.size() + 16) ||
        !(unpacked = rec::Unpack(packed, rawSize))) {
      error = "its timeline is damaged (it does not unpack)";
      return std::nullopt;
    }
    timeline = *unpacked;
  } else {
    error = r.failed ? "it is cut short after its header" : "its timeline is stored in a way this game does not know";
    return std::nullopt;
  }
  if (!DecodeTimeline(timeline, out, error)) return std::nullopt;
  return out;
}

namespace {

// Rebuilds the items tag by tag, keeping the state that later items refer to. A valid end item is
// the one way to return true; on failure the items read so far stay in out, which DecodeRecording
// then discards.
bool DecodeTimeline(std::string_view bytes, Recording& out, std::string& error) {
  ByteReader r(bytes);
  StringTable strings;
  InputCoder input;
  int64_t lastTicks = 0;
  StateParts parts{};
  uint64_t frames = 0;
  float lastDt = 0;
  auto damaged = [&](size_t at, std::string_view what) {
    error = fmt::format("it is damaged at byte {} of its timeline (frame {}): {}", at, frames, what);
    return false;
  };
  while (true) {
    const size_t at = r.offset();
    if (r.atEnd()) {
      error = fmt::format("it is cut short at byte {} of its timeline (frame {}): its end is missing", at, frames);
      return false;
    }
    const uint8_t tag = r.U8();
    // The order of these tests matters: checkpoint and tick-delta tags carry data in their low
    // bits, so they are taken off before the tags that are compared by value.
    if (tag & kCheckpoint) {
      if ((tag & 0x7f) >> kStateParts) return damaged(at, "a checkpoint of parts the state does not have");
      for (int i = 0; i < kStateParts; ++i)
        if (tag & (1 << i)) parts[static_cast<size_t>(i)] = static_cast<uint16_t>(r.U8() | (r.U8() << 8));
      out.items.emplace_back(RecordedCheckpoint{parts});
    } else if (tag & kTickDelta) {
      const uint8_t z = tag & 0x3f;
      // Undoes the zigzag: 14 gives 7, 1 gives -1, 63 gives -32.
      const int64_t d = static_cast<int64_t>(z >> 1) ^ -static_cast<int64_t>(z & 1);
      lastTicks += d;
      if (lastTicks <= 0 || lastTicks > kMaxTicks) return damaged(at, "a time step out of range");
      lastDt = TicksToDt(lastTicks);
      out.items.emplace_back(RecordedSteps{1, lastDt});
      ++frames;
    } else if (InputCoder::IsInputTag(tag)) {
      InputEvent e;
      const char* what = "";
      if (!input.Read(r, strings, tag, e, what)) return damaged(at, what);
      out.items.emplace_back(std::move(e));
    } else if (tag >= kSameSteps || tag == kSameStepsLong) {
      if (frames == 0) return damaged(at, "a run of steps like the last one before any");
      const uint64_t n = tag == kSameStepsLong ? r.Var() : tag - kSameSteps + 1u;
      // The failed flag is asked first so that a number cut off by the end of the data is reported
      // as cut short, not as out of range. The range checks below do the same.
      if (!r.failed && (n == 0 || n > UINT32_MAX)) return damaged(at, "a run of time steps out of range");
      out.items.emplace_back(RecordedSteps{static_cast<uint32_t>(n), lastDt});
      frames += n;
    } else if (tag == kTicks) {
      const uint64_t t = r.Var();
      if (!r.failed && (t == 0 || t > static_cast<uint64_t>(kMaxTicks))) return damaged(at, "a time step out of range");
      lastTicks = static_cast<int64_t>(t);
      lastDt = TicksToDt(lastTicks);
      out.items.emplace_back(RecordedSteps{1, lastDt});
      ++frames;
    } else if (tag == kSteps) {
      const uint64_t n = r.Var();
      const float dt = r.Float();
      if (!r.failed && (n == 0 || n > UINT32_MAX || !std::isfinite(dt) || dt < 0))
        return damaged(at, "a run of time steps out of range");
      out.items.emplace_back(RecordedSteps{static_cast<uint32_t>(n), dt});
      lastDt = dt;
      frames += n;
    } else if (tag == kHost) {
      RecordedHost hst;
      const uint8_t k = r.U8();
      if (k >= static_cast<uint8_t>(RecordedHost::Kind::Count)) return damaged(at, "a host action of an unknown kind");
      hst.kind = static_cast<RecordedHost::Kind>(k);
      switch (hst.kind) {
        case RecordedHost::Kind::Screen: {
          const uint64_t sw = r.Var(), sh = r.Var();
          if (!r.failed && (sw == 0 || sh == 0 || sw > 65536 || sh > 65536)) return damaged(at, "a screen size out of range");
          hst.width = static_cast<int>(sw);
          hst.height = static_cast<int>(sh);
          hst.dpi = r.Float();
          hst.safeArea.x = r.Float();
          hst.safeArea.y = r.Float();
          hst.safeArea.width = r.Float();
          hst.safeArea.height = r.Float();
          break;
        }
        case RecordedHost::Kind::Clock:
          hst.micros = r.SignedVar();
          if (!r.failed && hst.micros <= 0) return damaged(at, "a clock that moves back");
          break;
        case RecordedHost::Kind::LoadScene:
          hst.scene = strings.Read(r);
          [[fallthrough]];
        case RecordedHost::Kind::Pause:
        case RecordedHost::Kind::MousePresent:
          hst.flag = r.U8() != 0;
          break;
        default:
          break;
      }
      out.items.emplace_back(std::move(hst));
    } else if (tag == kService) {
      RecordedService s;
      s.service = r.U8();
      s.kind = r.U8();
      const uint8_t when = r.U8();
      if (when >= static_cast<uint8_t>(RecordedService::When::Count)) return damaged(at, "a service answer of an unknown kind");
      s.when = static_cast<RecordedService::When>(when);
      const uint64_t call = r.Var();
      // Larger values are capped, not truncated, so they cannot turn into a low call number.
      s.call = static_cast<uint32_t>(std::min<uint64_t>(call, UINT32_MAX));
      const uint64_t ni = r.Var();
      if (ni > kMaxValues) return damaged(at, "a service answer with too many values");
      for (uint64_t i = 0; i < ni && !r.failed; ++i) s.ints.push_back(r.SignedVar());
      const uint64_t nt = r.Var();
      if (nt > kMaxValues) return damaged(at, "a service answer with too many texts");
      for (uint64_t i = 0; i < nt && !r.failed; ++i) s.texts.push_back(strings.Read(r));
      out.items.emplace_back(std::move(s));
    } else if (tag == kEnd) {
      const uint8_t cause = r.U8();
      const uint64_t totalFrames = r.Var(), totalItems = r.Var();
      const std::string_view mark = r.Raw(kEndMarkSize);
      if (r.failed) break;
      if (cause >= static_cast<uint8_t>(RecordingEnd::Count) || mark != std::string_view(kEndMark, kEndMarkSize))
        return damaged(at, "its end is garbled");
      // Counting again can catch whole items lost or repeated, which would still parse. The end
      // item itself is not counted.
      if (totalFrames != frames || totalItems != out.items.size())
        return damaged(at, fmt::format("its end counts {} frames and {} items, the timeline holds {} and {}", totalFrames,
                                       totalItems, frames, out.items.size()));
      if (!r.atEnd()) return damaged(r.offset(), "there are bytes after its end");
      out.end = static_cast<RecordingEnd>(cause);
      out.frames = frames;
      return true;
    } else {
      return damaged(at, fmt::format("an item of unknown kind 0x{:02x}", tag));
    }
    if (r.failed) break;
  }
  error = fmt::format("it is cut short at byte {} of its timeline (frame {}): its end is missing", bytes.size(), frames);
  return false;
}

}  // namespace
}  // namespace ws
