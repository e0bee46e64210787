// The recording format: every kind of item comes back to the bit, packed or as a crash leaves
// it; a damaged, cut, forged or foreign file is refused with a message that says which,
// without a crash; the recorder keeps the window's file under its cap and the crash writer
// completes the file when the process dies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <bit>
#include <csignal>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/input/input.h"
#include "platform/replay/crash_writer.h"
#include "platform/replay/lz_pack.h"
#include "platform/replay/recording.h"
#include "platform/replay/session_recorder.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Builds one sample session by hand, encodes it as a finished file and as a crashed one, and
// compares what the decoder returns with the original. The same two files are then cut at each
// length and altered byte by byte, and the decoder must give either a recording or a reason for
// refusing. Further tests pack and unpack raw strings, or attach a recorder to a running engine,
// write its file into the test's data folder and read it back. The last one lets a child process
// die by a signal and reads what it left.
InputEvent Touch(InputEvent::Kind kind, int id, Vector2 at) {
  InputEvent e;
  e.kind = kind;
  e.id = id;
  e.value = at;
  return e;
}

// A session with one of each: window steps and headless runs, taps on the same spots, an even
// drag, the pointer and keys, an axis, host actions, services' answers and checkpoints.
Recording Sample() {
  using K = InputEvent::Kind;
  Recording r;
  r.header.gameVersion = "1.2.3";
  r.header.contentHash = 0x1234'5678'9abc'def0ull;
  r.header.seed = 77;
  // Negative, so that a lost sign would show.
  r.header.clockStartMicros = -5;
  r.header.clockFollowsSteps = true;
  r.header.language = "it";
  // The length 9 is given because the text holds a zero byte: 7 characters of JSON, then 0 and
  // 0xff. Without it the string would end at the zero.
  r.header.saves = {{"save.json", std::string("{\"a\":1}\0\xff", 9)}, {"backups/save.1.json", "x"}};
  auto steps = [&](uint32_t n, float dt) { r.items.emplace_back(RecordedSteps{n, dt}); };
  steps(1, 1.0f / 60);
  steps(40, 1.0f / 60);                   // a long run of the same
  steps(1, 0.0167f);                      // window steps: whole 0.1 ms
  steps(1, 0.0169f);
  steps(3, 0.123456789f);                 // anything else
  for (int i = 0; i < 3; ++i) {           // taps on the same two spots
    // -0.0f equals 0 in a float comparison and differs only in its sign bit, so it tests the
    // promise of coming back to the bit.
    for (Vector2 at : {Vector2{100.25f, 40}, Vector2{7.7f, -0.0f}}) {
      r.items.emplace_back(Touch(K::TouchBegin, 0, at));
      r.items.emplace_back(InputEvent{});
      r.items.emplace_back(Touch(K::TouchEnd, 0, at));
      r.items.emplace_back(InputEvent{});
    }
    steps(2, 1.0f / 60);
  }
  Vector2 at{10, 10}, step{3.3f, -1.1f};
  r.items.emplace_back(Touch(K::TouchBegin, 1, at));
  for (int i = 0; i < 5; ++i) {
    // Float sums are rounded, so the differences between neighbours need not be equal to the last
    // bit, yet each position must come back exactly.
    at = at + step;
    r.items.emplace_back(Touch(K::TouchMove, 1, at));
  }
  r.items.emplace_back(Touch(K::TouchCancel, 1, {}));
  r.items.emplace_back(Touch(K::MousePosition, 0, {640, 360}));
  InputEvent button = Touch(K::MouseButton, 1, {});
  button.down = true;
  r.items.emplace_back(button);
  r.items.emplace_back(Touch(K::Wheel, 0, {0, -1.5f}));
  r.items.emplace_back(Touch(K::Key, static_cast<int>(KeyCode::Escape), {}));
  InputEvent axis = Touch(K::Axis, 0, {0.5f, 0});
  axis.axis = "Horizontal";
  r.items.emplace_back(axis);
  r.items.emplace_back(axis);
  r.items.emplace_back(Touch(K::ReleaseAll, 0, {}));
  RecordedHost screen;
  screen.kind = RecordedHost::Kind::Screen;
  screen.width = 800;
  screen.height = 600;
  screen.dpi = 144;
  screen.safeArea = {10, 0, 780, 600};
  r.items.emplace_back(screen);
  RecordedHost load;
  load.kind = RecordedHost::Kind::LoadScene;
  load.scene = "Main 1";
  load.flag = true;
  r.items.emplace_back(load);
  r.items.emplace_back(RecordedHost{RecordedHost::Kind::Pause, 0, 0, 0, {}, true, {}, 0});
  // An hour and 123 microseconds, which is already past what a signed 32-bit number holds.
  r.items.emplace_back(RecordedHost{RecordedHost::Kind::Clock, 0, 0, 0, {}, false, {}, 3'600'000'123});
  r.items.emplace_back(RecordedService{0, 7, RecordedService::When::InUpdate, 0, {24, 1}, {"Rewarded_Android"}});
  r.items.emplace_back(RecordedService{2, 1, RecordedService::When::InCall, 9, {-3}, {}});
  steps(20, 1.0f / 60);
  r.items.emplace_back(RecordedCheckpoint{{1, 2, 3, 4, 5, 6}});
  // Differs from the checkpoint before in the third and the last part only, the last one at the
  // top of its 16 bits.
  r.items.emplace_back(RecordedCheckpoint{{1, 2, 9, 4, 5, 0xffff}});
  r.items.emplace_back(RecordedHost{RecordedHost::Kind::Quit, 0, 0, 0, {}, false, {}, 0});
  r.end = RecordingEnd::InvariantBroken;
  // Adds up the runs, here 72 frames, since the decoded count is compared with this field and
  // nothing else fills it.
  for (const RecordedItem& item : r.items)
    if (const auto* s = std::get_if<RecordedSteps>(&item)) r.frames += s->count;
  return r;
}

// Compares floats by pattern: == would take 0 and -0 for equal and no NaN for equal to itself.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

// Item by item, floats to the bit.
void ExpectSameItems(const Recording& want, const Recording& got) {
  // Equal steps in a row may come back as one run: compare the frames' dts one by one.
  auto flatten = [](const Recording& r) {
    std::vector<std::string> out;
    for (const RecordedItem& item : r.items) {
      std::ostringstream s;
      if (const auto* st = std::get_if<RecordedSteps>(&item)) {
        // One entry a frame makes a run of 1 followed by a run of 40 look the same as a single run
        // of 41.
        for (uint32_t i = 0; i < st->count; ++i) out.push_back("step " + std::to_string(Bits(st->dt)));
        continue;
      } else if (const auto* e = std::get_if<InputEvent>(&item)) {
        s << "input " << int(e->kind) << ' ' << e->id << ' ' << Bits(e->value.x) << ' ' << Bits(e->value.y) << ' '
          << e->down << ' ' << e->axis;
      } else if (const auto* h = std::get_if<RecordedHost>(&item)) {
        s << "host " << int(h->kind) << ' ' << h->flag << ' ' << h->scene << ' ' << h->micros;
        // The sample fills these fields for the Screen kind alone, so they are compared only
        // there.
        if (h->kind == RecordedHost::Kind::Screen)
          s << ' ' << h->width << ' ' << h->height << ' ' << Bits(h->dpi) << ' ' << Bits(h->safeArea.x) << ' '
            << Bits(h->safeArea.width);
      } else if (const auto* a = std::get_if<RecordedService>(&item)) {
        s << "service " << int(a->service) << ' ' << int(a->kind) << ' ' << int(a->when) << ' ' << a->call;
        for (int64_t v : a->ints) s << ' ' << v;
        for (const std::string& t : a->texts) s << ' ' << t;
      } else if (const auto* c = std::get_if<RecordedCheckpoint>(&item)) {
        s << "check";
        for (uint16_t p : c->parts) s << ' ' << p;
      }
      out.push_back(s.str());
    }
    return out;
  };
  EXPECT_EQ(flatten(want), flatten(got));
  EXPECT_EQ(want.frames, got.frames);
  EXPECT_EQ(want.end, got.end);
  EXPECT_EQ(want.header.gameVersion, got.header.gameVersion);
  EXPECT_EQ(want.header.contentHash, got.header.contentHash);
  EXPECT_EQ(want.header.seed, got.header.seed);
  EXPECT_EQ(want.header.clockStartMicros, got.header.clockStartMicros);
  EXPECT_EQ(want.header.clockFollowsSteps, got.header.clockFollowsSteps);
  EXPECT_EQ(want.header.language, got.header.language);
  // Asserted, because the loop below indexes both lists by the length of the first.
  ASSERT_EQ(want.header.saves.size(), got.header.saves.size());
  for (size_t i = 0; i < want.header.saves.size(); ++i) {
    EXPECT_EQ(want.header.saves[i].path, got.header.saves[i].path);
    EXPECT_EQ(want.header.saves[i].bytes, got.header.saves[i].bytes);
  }
}

// The file as a crash leaves it: the timeline as it is, completed by the trailer.
// `before` goes in just before the trailer.
std::string AsCrashLeavesIt(const Recording& r, const std::string& before = "") {
  RecordingEncoder e;
  e.Begin(r.header);
  for (const RecordedItem& item : r.items) e.Add(item);
  char trailer[64];
  // The end written is Crashed whatever r.end says. The returned length, not a closing zero, marks
  // how much of the buffer belongs to the file.
  const size_t n = e.Trailer(RecordingEnd::Crashed, trailer, sizeof trailer);
  return e.bytes() + before + std::string(trailer, n);
}

TEST(RecordingTest, EveryItemComesBackToTheBitPackedAndAsACrashLeavesIt) {
  const Recording want = Sample();
  std::string error;
  const std::optional<Recording> packed = DecodeRecording(EncodeRecording(want), error);
  ASSERT_TRUE(packed) << error;
  ExpectSameItems(want, *packed);

  const std::optional<Recording> crashed = DecodeRecording(AsCrashLeavesIt(want), error);
  ASSERT_TRUE(crashed) << error;
  // The crashed file differs from the sample in its end alone, so the expected copy changes just
  // that.
  Recording asCrashed = want;
  asCrashed.end = RecordingEnd::Crashed;
  ExpectSameItems(asCrashed, *crashed);
}

TEST(RecordingTest, DamagedCutForgedOrForeignFilesAreRefusedSayingWhich) {
  const Recording sample = Sample();
  const std::string good = EncodeRecording(sample);
  const std::string plain = AsCrashLeavesIt(sample);
  Recording climbing = sample;
  // Encoded in the regular way, so the path that climbs out is the only thing wrong with the file.
  climbing.header.saves.push_back({"../outside.json", "{}"});
  std::string otherVersion = good;
  // This byte carries the format version, as the message expected below shows.
  otherVersion[6] = 2;
  std::string damagedHeader = good;
  damagedHeader[10] ^= 0x01;  // inside the game's version
  std::string extra = plain + "x";
  struct Case {
    const char* name;
    std::string bytes;
    // A piece of the message, looked for anywhere in it, so the wording around it may change.
    const char* says;
  };
  // The inserted bytes stand before a regular trailer, so the decoder meets them as items. The
  // touch case starts from an empty recording, because in the sample there would already be
  // touched positions.
  const std::vector<Case> cases = {
      {"empty", "", "not a Whistlestop recording"},
      {"another file", "{\"TrainLevel\": 3}", "not a Whistlestop recording"},
      {"another format version", otherVersion, "format version 2"},
      {"a damaged header", damagedHeader, "header is damaged"},
      {"a save outside the folder", EncodeRecording(climbing), "outside the folder"},
      {"bytes after the end", extra, "bytes after its end"},
      {"an unknown item", AsCrashLeavesIt(sample, "\x0a"), "unknown kind 0x0a"},
      {"an end that counts otherwise", AsCrashLeavesIt(sample, "\x06"), "its end counts"},
      {"a touch where none was", AsCrashLeavesIt(Recording{}, "\x3f"), "a position not yet touched"},
      {"a packed timeline cut", good.substr(0, good.size() - 3), "cut short"},
      {"a plain timeline cut", plain.substr(0, plain.size() - 7), "cut short"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DecodeRecording(c.bytes, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

TEST(RecordingTest, EveryCutAndEveryFlippedByteIsReadOrRefusedWithoutACrash) {
  for (const std::string& file : {EncodeRecording(Sample()), AsCrashLeavesIt(Sample())}) {
    // Stops one short of the full size, the only length that must be accepted.
    for (size_t n = 0; n < file.size(); ++n) {
      std::string error;
      EXPECT_FALSE(DecodeRecording(file.substr(0, n), error)) << "cut at " << n;
      EXPECT_FALSE(error.empty()) << "cut at " << n;
    }
    for (size_t i = 0; i < file.size(); ++i) {
      // The lowest bit, the highest bit and all eight at once.
      for (uint8_t flip : {0x01, 0x80, 0xff}) {
        std::string bad = file;
        bad[i] = static_cast<char>(bad[i] ^ flip);
        std::string error;
        // A changed byte may still give a readable recording, so success is allowed; only a
        // refusal owes a message.
        if (!DecodeRecording(bad, error)) {
          EXPECT_FALSE(error.empty()) << "byte " << i;
        }
      }
    }
  }
}

TEST(RecordingTest, ThePackerGivesBackWhatItPackedAndRefusesAWrongSize) {
  std::string noise;
  uint32_t x = 1;
  // A fixed generator that relies on unsigned wrap-around, so the noise is the same in each run.
  // The top byte is taken because the low bits of such a generator repeat after short periods.
  for (int i = 0; i < 5000; ++i) noise.push_back(static_cast<char>((x = x * 1664525u + 1013904223u) >> 24));
  // Three kinds of repetition: a long run of one byte, a pattern of four, and a block of noise
  // that recurs 100 bytes later.
  const std::string repeats = std::string(3000, '\x06') + "abcdabcdabcd" + noise.substr(0, 100) + noise.substr(0, 100);
  for (const std::string& raw : {std::string(), std::string("abc"), noise, repeats}) {
    const std::string packed = rec::Pack(raw);
    EXPECT_EQ(rec::Unpack(packed, raw.size()), raw);
    EXPECT_FALSE(rec::Unpack(packed, raw.size() + 1));
    // For an empty string, size() - 1 would wrap round to the largest size_t.
    if (!raw.empty()) {
      EXPECT_FALSE(rec::Unpack(packed, raw.size() - 1));
    }
  }
  // The repeats are 3212 bytes long, so the packed form must stay below 642 although 100 bytes of
  // it are noise.
  EXPECT_LT(rec::Pack(repeats).size(), repeats.size() / 5);
}

class RecorderTest : public testing::EngineTest {
 protected:
  RecordingHeader Header() const {
    RecordingHeader h;
    h.gameVersion = "test";
    return h;
  }
  std::optional<Recording> Read(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // A missing or empty file leaves the string empty, which the decoder refuses with a message,
    // so no separate check is needed here.
    bytes << in.rdbuf();
    return DecodeRecording(bytes.str(), error);
  }
  int hashes = 0;
  RecorderOptions Options(size_t cap = 0) {
    RecorderOptions o;
    // Counting up gives each checkpoint a different hash. The lambda uses the fixture's counter,
    // so the recorder must not outlive the fixture.
    o.stateHash = [this] { return StateParts{static_cast<uint16_t>(++hashes), 0, 0, 0, 0, 0}; };
    o.sizeCap = cap;
    return o;
  }
};

TEST_F(RecorderTest, StepsInputAndCheckpointsGoInAsTheyCameAndAWindowsFileStopsAtItsCap) {
  SessionRecorder recorder(*engine, Header(), Options());
  Input& input = engine->Get<Input>();
  StepFrames(59);
  input.Tap({5, 5});
  StepFrames(62);
  std::string why;
  ASSERT_TRUE(recorder.Write(dataDir.path() / "r.wsrec", why)) << why;
  std::string error;
  std::optional<Recording> r = Read(dataDir.path() / "r.wsrec", error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->frames, 121u);
  EXPECT_EQ(r->end, RecordingEnd::Finished);
  // The tap went in before frame 60; checkpoints after frames 60 and 120 and at the end.
  std::vector<uint64_t> checkpoints, inputs;
  uint64_t frame = 0;
  for (const RecordedItem& item : r->items) {
    // The steps are added before the other kinds are looked at, so an item is listed with the
    // number of frames finished before it.
    if (const auto* s = std::get_if<RecordedSteps>(&item)) frame += s->count;
    if (std::holds_alternative<RecordedCheckpoint>(item)) checkpoints.push_back(frame);
    if (const auto* e = std::get_if<InputEvent>(&item); e && e->kind == InputEvent::Kind::TouchBegin) inputs.push_back(frame);
  }
  // Every 60th frame gives one, and the last comes from closing the recording at frame 121.
  EXPECT_EQ(checkpoints, (std::vector<uint64_t>{60, 120, 121}));
  EXPECT_EQ(inputs, (std::vector<uint64_t>{59}));

  SessionRecorder capped(*engine, Header(), Options(/*cap=*/300));
  for (int i = 0; i < 200 && !capped.finished(); ++i) {
    // Each tap lands on a new spot, so the recording keeps growing; the limit of 200 frames ends
    // the loop if the cap is never noticed.
    input.Tap({static_cast<float>(i) + 0.5f, 3.25f});
    StepFrames(1);
  }
  EXPECT_TRUE(capped.finished());
  EXPECT_EQ(capped.end(), RecordingEnd::SizeCap);
  ASSERT_TRUE(capped.Write(dataDir.path() / "capped.wsrec", why)) << why;
  r = Read(dataDir.path() / "capped.wsrec", error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->end, RecordingEnd::SizeCap);
  // The cap is 300; the bound leaves up to 100 bytes for what closes the file.
  EXPECT_LT(std::filesystem::file_size(dataDir.path() / "capped.wsrec"), 400u);
}

TEST_F(RecorderTest, AFatalSignalWritesTheRecordingAndSaysWhere) {
  const std::filesystem::path path = dataDir.path() / "crash.wsrec";
  // The block runs in a child process, so its recorder and its steps are lost to this one, and
  // only the file on disk remains to be read. Write is not called there: the signal alone has to
  // bring the file about. The pattern is matched against what the child prints to stderr.
  EXPECT_EXIT(
      {
        SessionRecorder recorder(*engine, Header(), Options());
        CrashWriter::Arm(recorder, path);
        StepFrames(70);
        engine->Get<Input>().Tap({1, 2});
        StepFrames(3);
        std::raise(SIGSEGV);
      },
      ::testing::KilledBySignal(SIGSEGV), "the recording of this run is in .*crash.wsrec");
  std::string error;
  std::optional<Recording> r = Read(path, error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->end, RecordingEnd::Crashed);
  // The 70 frames before the tap and the 3 after it, up to the signal.
  EXPECT_EQ(r->frames, 73u);
}

}  // namespace
}  // namespace ws
