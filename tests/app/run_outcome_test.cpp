// What a whole run says and returns when its outputs cannot be written: a report or a
// screenshot on a full device, a save folder that cannot be written, a save folder another
// copy of the game holds, an autoplay that did not play its trains. None of them may pass for
// success.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_main.h"
#include "app/session.h"
#include "platform/base/log.h"
#include "support/engine_fixture.h"
#include "support/run_main.h"

namespace ws::app {
namespace {

using Outcome = ws::testing::MainOutcome;

Outcome Start(std::vector<std::string> args) { return ws::testing::RunMain(std::move(args)); }

class RunOutcomeTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEcho(false); }
  void TearDown() override { Log::SetEcho(true); }
  // A file name the run accepts that leads to a device which is always full.
  std::string FullDevice(const char* name) {
    std::filesystem::path p = dir.path() / name;
    std::filesystem::create_symlink("/dev/full", p);
    return p.string();
  }
  std::string SaveDir() const { return (dir.path() / "save").string(); }
  ws::testing::TempDir dir;
};

TEST_F(RunOutcomeTest, AReportOrScreenshotOnAFullDeviceFailsTheRun) {
  Outcome report = Start({"--headless", "--autoplay", "--trains", "1", "--frames", "5", "--save-dir", SaveDir(), "--report",
                      FullDevice("report.json")});
  EXPECT_NE(report.status, 0);
  EXPECT_NE(report.err.find("cannot write the report"), std::string::npos) << report.err;

  Outcome shot = Start({"--screenshot", FullDevice("shot.png"), "--frames", "2", "--save-dir", SaveDir()});
  EXPECT_EQ(shot.status, 1);
  EXPECT_NE(shot.err.find("No space left on device"), std::string::npos) << shot.err;
  EXPECT_EQ(shot.out.find("wrote"), std::string::npos) << shot.out;
}

TEST_F(RunOutcomeTest, ASaveFolderThatCannotBeWrittenIsSaidAtOnceAndTheRunPlaysButFails) {
  Outcome r = Start({"--headless", "--frames", "30", "--speed", "0", "--scene", "Main 1", "--save-dir", "/proc"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("the save folder '/proc' cannot be written"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("ran 30 frames"), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("progress was not saved"), std::string::npos) << r.err;
}

TEST_F(RunOutcomeTest, ASecondCopyOnTheSameSaveFolderSaysSoAndExits) {
  Options o;
  o.headless = true;
  o.saveDir = SaveDir();
  Session first(o, /*simulatedClock=*/true);
  std::ostringstream err;
  ASSERT_TRUE(first.PrepareDataFolder(err)) << err.str();

  Outcome second = Start({"--headless", "--frames", "3", "--speed", "0", "--save-dir", SaveDir()});
  EXPECT_EQ(second.status, 1);
  EXPECT_NE(second.err.find("another copy of the game is running on the save folder"), std::string::npos) << second.err;
}

TEST_F(RunOutcomeTest, ARunWhoseSavesAreWrittenExitsZero) {
  Outcome r = Start({"--headless", "--frames", "3", "--speed", "0", "--scene", "Main 1", "--save-dir", SaveDir()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(SaveDir()) / "autosave.json"));
}

TEST_F(RunOutcomeTest, AnAutoplayCutShortFailsWithOneLineThatSaysWhy) {
  Outcome r = Start({"--headless", "--autoplay", "--trains", "2", "--frames", "30", "--save-dir", SaveDir()});
  EXPECT_EQ(r.status, 1);
  const size_t at = r.err.find("whistlestop: autoplay failed: ");
  ASSERT_NE(at, std::string::npos) << r.err;
  const std::string line = r.err.substr(at, r.err.find('\n', at) - at);
  EXPECT_NE(line.find("the run was stopped"), std::string::npos) << line;
  EXPECT_NE(line.find("after 0 of 2 trains"), std::string::npos) << line;
}

}  // namespace
}  // namespace ws::app
