// A recorded run played again through the command line: a session of the bot's taps and drags
// (started from the saves an earlier run left) replays to every hash without touching a save
// folder; one input byte edited is found at its frame; another version, other content or a
// damaged file is refused, saying why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/run_main.h"
#include "app/run_recording.h"
#include "app/scenes.h"
#include "app/session.h"
#include "platform/base/log.h"
#include "platform/replay/recording.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// The player's own folder stays where a test can see whether anything was written there.
class ReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    const char* old = std::getenv("XDG_DATA_HOME");
    oldXdg_ = old ? old : "";
    hadXdg_ = old != nullptr;
    setenv("XDG_DATA_HOME", (dir.path() / "home").c_str(), 1);
  }
  void TearDown() override {
    if (hadXdg_) setenv("XDG_DATA_HOME", oldXdg_.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    Log::SetEcho(true);
  }
  std::string Path(const char* name) const { return (dir.path() / name).string(); }

  // The bot's first 900 frames on a new save folder, then its next 3,600 (taps on the station,
  // a minigame's drags), recorded: a recording that starts from the first run's saves.
  Recording RecordBotSession() {
    auto bot = [&](const char* frames) {
      return std::vector<std::string>{"--headless", "--autoplay", "--trains", "1", "--frames", frames,
                                      "--seed",     "4",          "--save-dir", Path("save")};
    };
    // (Each stops before its train is done, which fails the run; the saves are kept.)
    Start(bot("900"));
    std::vector<std::string> recorded = bot("3600");
    recorded.insert(recorded.end(), {"--record", Path("session.wsrec")});
    Outcome r = Start(recorded);
    EXPECT_NE(r.out.find("recorded 3600 frames to"), std::string::npos) << r.out << r.err;
    std::string error;
    std::optional<Recording> recording = DecodeRecording(ReadFile(Path("session.wsrec")), error);
    EXPECT_TRUE(recording) << error;
    return recording.value_or(Recording{});
  }

  ws::testing::TempDir dir;

 private:
  std::string oldXdg_;
  bool hadXdg_ = false;
};

TEST_F(ReplayTest, ABotSessionOfTapsAndDragsFromEarlierSavesReplaysToEveryHash) {
  const Recording recording = RecordBotSession();
  int taps = 0, moves = 0;
  for (const RecordedItem& item : recording.items)
    if (const auto* e = std::get_if<InputEvent>(&item)) {
      taps += e->kind == InputEvent::Kind::TouchBegin;
      moves += e->kind == InputEvent::Kind::TouchMove;
    }
  EXPECT_GT(taps, 10);
  EXPECT_GT(moves, 3);
  EXPECT_FALSE(recording.header.saves.empty());  // the first run's saves

  // Every file of the recorded folder, name and bytes.
  auto folder = [&] {
    std::string all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir.path() / "save"))
      if (f.is_regular_file()) all += f.path().string() + "\n" + ReadFile(f.path()) + "\n";
    return all;
  };
  const std::string saveBefore = folder();
  EXPECT_NE(saveBefore.find("autosave.json"), std::string::npos);
  Outcome r = Start({"--replay", Path("session.wsrec")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::regex_search(r.out, std::regex("all 6[01] state hashes matched over 3600 frames"))) << r.out << r.err;
  // Neither the recorded folder nor the player's own was written.
  EXPECT_EQ(folder(), saveBefore);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "home"));
}

TEST_F(ReplayTest, OneInputByteEditedIsReportedAtTheFirstCheckpointAfterIt) {
  const Recording recording = RecordBotSession();
  // The file as it is written plain, and where in it the first tap after frame 120 that is
  // spelled out in full (kind, finger, x and y as floats) stands.
  RecordingEncoder encoder;
  encoder.Begin(recording.header);
  uint64_t frame = 0, tapFrame = 0;
  size_t at = 0;
  for (const RecordedItem& item : recording.items) {
    const size_t before = encoder.size();
    encoder.Add(item);
    if (const auto* s = std::get_if<RecordedSteps>(&item)) frame += s->count;
    const auto* e = std::get_if<InputEvent>(&item);
    if (!at && frame > 120 && e && e->kind == InputEvent::Kind::TouchBegin &&
        encoder.size() - before >= 11 && encoder.bytes()[encoder.size() - 11] == 0x03 &&
        encoder.bytes()[encoder.size() - 10] == 0) {
      at = encoder.size() - 11;
      tapFrame = frame + 1;  // fed between frames, it goes in with the next one
    }
  }
  ASSERT_NE(at, 0u);
  encoder.Finish(recording.end);
  std::string edited = encoder.bytes();
  edited[at + 6] = static_cast<char>(edited[at + 6] ^ 0x40);  // the top of x's exponent: off the screen
  WriteFile(Path("edited.wsrec"), edited);

  Outcome r = Start({"--replay", Path("edited.wsrec")});
  EXPECT_EQ(r.status, 1) << r.out << r.err;
  const uint64_t checkpoint = (tapFrame + 59) / 60 * 60;
  EXPECT_NE(r.err.find("differs at frame " + std::to_string(checkpoint) + " in"), std::string::npos)
      << "the tap went in at frame " << tapFrame << ": " << r.err;
  // The last input before that checkpoint is the edited tap or one after it.
  std::smatch last;
  ASSERT_TRUE(std::regex_search(r.err, last, std::regex("the last input before it went in at frame (\\d+)"))) << r.err;
  EXPECT_GE(std::stoull(last[1]), tapFrame);
  EXPECT_LE(std::stoull(last[1]), checkpoint);
}

// As the window does it: the stepped clock, its recording by default in the save folder.
TEST_F(ReplayTest, TheWindowKeepsItsLastTwoSessionsInTheSaveFolderAndTheyReplay) {
  std::ostringstream loading;
  ASSERT_TRUE(LoadContent(loading)) << loading.str();
  for (int run = 1; run <= 3; ++run) {
    Options o;
    o.saveDir = Path("save");
    o.scene = "Main 1";
    Session session(o, /*simulatedClock=*/false);
    std::ostringstream out, err;
    ASSERT_TRUE(session.PrepareDataFolder(err)) << err.str();
    session.UseSteppedClock();
    std::unique_ptr<RunRecording> recording = RunRecording::Begin(session, /*window=*/true, err);
    ASSERT_TRUE(recording);
    ASSERT_TRUE(session.LoadStartScene(err)) << err.str();
    for (int frame = 0; frame < 100 * run; ++frame) {
      if (frame == 150) session.engine().AdvanceClock(3'600'000'000);  // an hour asleep
      session.engine().Step(frame % 3 ? 0.0167f : 0.0171f);
    }
    session.Finish();
    ASSERT_TRUE(recording->End(out, err)) << err.str();
    EXPECT_EQ(out.str(), "");  // the window says nothing of its own recording
  }
  const std::filesystem::path folder = dir.path() / "save" / "recordings";
  std::string error;
  for (auto [name, frames] : {std::pair{"last-session.wsrec", 300u}, std::pair{"last-session.1.wsrec", 200u}}) {
    std::optional<Recording> r = DecodeRecording(ReadFile(folder / name), error);
    ASSERT_TRUE(r) << name << ": " << error;
    EXPECT_EQ(r->frames, frames) << name;
    EXPECT_TRUE(r->header.clockFollowsSteps);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "last-session.2.wsrec"));
  Outcome r = Start({"--replay", (folder / "last-session.wsrec").string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("over 300 frames"), std::string::npos) << r.out;

  // The hour the machine slept went in as a move of the clock between frames 149 and 150.
  const Recording last = *DecodeRecording(ReadFile(folder / "last-session.wsrec"), error);
  uint64_t frame = 0, movedAt = 0;
  int64_t moved = 0;
  for (const RecordedItem& item : last.items) {
    if (const auto* s = std::get_if<RecordedSteps>(&item)) frame += s->count;
    if (const auto* h = std::get_if<RecordedHost>(&item); h && h->kind == RecordedHost::Kind::Clock) {
      moved += h->micros;
      movedAt = frame;
    }
  }
  EXPECT_EQ(moved, 3'600'000'000);
  EXPECT_EQ(movedAt, 150u);
}

TEST_F(ReplayTest, AnotherVersionOtherContentOrADamagedFileIsRefusedSayingWhy) {
  Outcome made = Start({"--headless", "--frames", "90", "--speed", "0", "--scene", "Main 1", "--save-dir", Path("save"),
                        "--record", Path("good.wsrec")});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string good = ReadFile(Path("good.wsrec"));
  std::string error;
  std::optional<Recording> recording = DecodeRecording(good, error);
  ASSERT_TRUE(recording) << error;
  Recording otherVersion = *recording, otherContent = *recording;
  otherVersion.header.gameVersion = "0.0.1-old";
  otherContent.header.contentHash ^= 1;
  struct Case {
    const char* name;
    std::string bytes;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"another version", EncodeRecording(otherVersion), "recorded by version 0.0.1-old of the game; this is version"},
      {"other content", EncodeRecording(otherContent), "recorded with other game content"},
      {"cut short", good.substr(0, good.size() / 2), "cut short"},
      {"garbage", std::string(300, '\x5a'), "not a Whistlestop recording"},
  };
  for (const Case& c : cases) {
    WriteFile(Path("case.wsrec"), c.bytes);
    Outcome r = Start({"--replay", Path("case.wsrec")});
    EXPECT_EQ(r.status, 2) << c.name;
    EXPECT_NE(r.err.find("cannot replay '" + Path("case.wsrec") + "': it"), std::string::npos) << c.name << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.name << ": " << r.err;
  }
  EXPECT_EQ(Start({"--replay", Path("good.wsrec")}).status, 0);
  EXPECT_EQ(Start({"--replay", Path("missing.wsrec")}).status, 2);
}

}  // namespace
}  // namespace ws::app
