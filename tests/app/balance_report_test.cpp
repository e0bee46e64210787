// The balance report of a bot's run: a short run writes balance.json and its pictures, its
// numbers agree with the autoplay report of the same run, and an output folder it cannot use
// is refused before any play.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/app_main.h"
#include "app/chart.h"
#include "platform/base/log.h"
#include "support/engine_fixture.h"
#include "support/run_main.h"

namespace ws::app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

using Outcome = ws::testing::MainOutcome;

Outcome Start(std::vector<std::string> args) { return ws::testing::RunMain(std::move(args)); }

json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// One two-train run for the whole suite: the bot's slowest part here.
class BalanceReportTest : public ::testing::Test {
 protected:
  // Runs once, before the first test. The folder must exist before the run, because the arguments
  // are built from Dir(). The tests share both pointers and only read through them.
  static void SetUpTestSuite() {
    Log::SetEcho(false);
    dir_ = new ws::testing::TempDir();
    // Both reports come from this one run, which is what lets a test compare them number by
    // number. The fixed seed keeps the run from changing between test runs.
    run_ = new Outcome(Start({"--headless", "--autoplay", "--trains", "2", "--seed", "3", "--save-dir", (Dir() / "save").string(),
                              "--report", (Dir() / "autoplay.json").string(), "--balance-report", (Dir() / "balance").string()}));
    Log::SetEcho(true);
  }
  static void TearDownTestSuite() {
    delete run_;
    delete dir_;
  }
  static fs::path Dir() { return dir_->path(); }
  static ws::testing::TempDir* dir_;
  static Outcome* run_;
};
ws::testing::TempDir* BalanceReportTest::dir_ = nullptr;
Outcome* BalanceReportTest::run_ = nullptr;

TEST_F(BalanceReportTest, ATwoTrainRunWritesTheReportAndEveryPicture) {
  // Checked first, since a failed run may have left no file to parse; the run's own output then
  // explains the failure.
  ASSERT_EQ(run_->status, 0) << run_->out << run_->err;
  const json balance = ReadJson(Dir() / "balance" / "balance.json");
  // The two trains asked for, after the captain's two.
  int ordinary = 0;
  for (const json& t : balance["per_train"]) ordinary += !t["tutorial"].get<bool>();
  EXPECT_EQ(ordinary, 2);
  // The train count includes the tutorial trains, so it is compared with the whole list and not
  // with the two counted above.
  EXPECT_EQ(balance["trains"], balance["per_train"].size());
  EXPECT_EQ(balance["figures"].size(), 5u);
  EXPECT_NE(run_->out.find("first_hire: "), std::string::npos) << run_->out;
  for (const char* name : {"purse.png", "purchases.png", "coins_per_train.png", "minigames.png", "nothing_affordable.png"}) {
    SDL_Surface* picture = IMG_Load((Dir() / "balance" / name).string().c_str());
    ASSERT_NE(picture, nullptr) << name << ": " << IMG_GetError();
    // Converted to 32 bits a pixel, so that the loop below can read the pixels as uint32_t
    // whatever format the picture was stored in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(argb->w, 1400);
    EXPECT_EQ(argb->h, 800);
    // Axes, texts and data: far more than a blank page.
    int inked = 0;
    const auto* px = static_cast<const uint32_t*>(argb->pixels);
    // The mask drops the alpha byte, so a pixel counts as inked when its colour is anything but
    // pure white.
    for (int i = 0; i < argb->w * argb->h; ++i) inked += (px[i] & 0xFFFFFF) != 0xFFFFFF;
    // One pixel in a hundred: 1400 x 800 / 100 = 11200 must be inked.
    EXPECT_GT(inked, argb->w * argb->h / 100) << name;
    SDL_FreeSurface(argb);
    SDL_FreeSurface(picture);
  }
}

TEST_F(BalanceReportTest, ItsPurchasesAndCoinsAgreeWithTheAutoplayReport) {
  ASSERT_EQ(run_->status, 0) << run_->out << run_->err;
  const json balance = ReadJson(Dir() / "balance" / "balance.json");
  const json autoplay = ReadJson(Dir() / "autoplay.json");
  EXPECT_EQ(balance["coins"], autoplay["coins"]);
  EXPECT_EQ(balance["gems"], autoplay["gems"]);
  // A sample is an array with the coins at index 1, so the last one must hold the coins the run
  // ended with.
  EXPECT_EQ(balance["purse"]["samples"].back()[1], autoplay["coins"]);
  EXPECT_EQ(balance["decorations_bought"], autoplay["decorations_bought"]);
  // Without a purchase the comparisons below would pass on zeros and prove nothing.
  ASSERT_GT(balance["decorations_bought"].get<int>(), 0) << "a run that bought nothing shows nothing";

  // Each shop's level rose once per decoration the log saw bought there.
  std::map<std::string, int> bought;
  for (const json& p : balance["purchases"])
    if (p["kind"] == "decoration") ++bought[p["shop"].get<std::string>()];
  // Shops start at level 1, so level 4 stands for three purchases. A shop with none gets a zero
  // from the map's [], which agrees with level 1.
  for (const auto& [shop, level] : autoplay["shop_levels"].items()) EXPECT_EQ(bought[shop], level.get<int>() - 1) << shop;

  // The coins the purse lost are the prices the cards asked.
  int dropped = 0;
  // Sums the falls and passes over the rises: coins of 100, 70, 90, 60 give 30 + 30 = 60. The
  // total equals the spending only while no income is netted against a purchase within one step.
  // Starting at 1 gives the first sample no step.
  for (size_t i = 1; i < balance["purse"]["samples"].size(); ++i) {
    const int step = balance["purse"]["samples"][i][1].get<int>() - balance["purse"]["samples"][i - 1][1].get<int>();
    if (step < 0) dropped -= step;
  }
  EXPECT_EQ(dropped, balance["coins_spent"]);

  for (const json& m : balance["minigames"]) {
    // The scene name joins the two reports. autoplay is const, so this lookup cannot add a missing
    // key: the scene must be there.
    const json& counted = autoplay["minigames"][m["scene"].get<std::string>()];
    EXPECT_EQ(m["played"], counted["played"]) << m["scene"];
    EXPECT_EQ(m["won"], counted["won"]) << m["scene"];
  }
}

TEST(BalanceReportFolderTest, AFolderThatCannotBeUsedIsRefusedBeforeAnyPlay) {
  ws::testing::TempDir dir;
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // first case uses it.
  std::ofstream(dir.path() / "a file") << "not a folder";
  struct Case {
    std::string folder;
    int status;
    const char* says;
  };
  // Two of the values are refused as bad arguments, with status 2. The path beneath a plain file
  // fails when the folder is to be made, which gives status 1.
  const Case cases[] = {
      {(dir.path() / "a file").string(), 2, "exists and is not a folder"},
      {(dir.path() / "a file" / "balance").string(), 1, "cannot make the balance report's folder"},
      {"", 2, "must not be empty"},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    const Outcome r = Start({"--headless", "--autoplay", "--trains", "1", "--save-dir", (dir.path() / "save").string(),
                             "--balance-report", c.folder});
    EXPECT_EQ(r.status, c.status) << c.folder;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.folder << ": " << r.err;
    // Finding nothing is the pass here: the bot's "autoplay: " line must not have been printed.
    EXPECT_EQ(r.out.find("autoplay: "), std::string::npos) << "no train was played: " << r.out;
  }
  // A rate of 1.5 lies above the upper bound of 1, and is refused with the status of a bad
  // argument.
  const Outcome skill = Start({"--headless", "--autoplay", "--mistake-rate", "1.5", "--save-dir", (dir.path() / "save").string()});
  EXPECT_EQ(skill.status, 2);
  EXPECT_NE(skill.err.find("from 0 to 1"), std::string::npos) << skill.err;
  Log::SetEcho(true);
}

TEST(ChartTest, TicksFallOnOneTwoOrFiveTimesAPowerOfTen) {
  struct Case {
    float span;
    int ticks;
    float step, ceiling;
  };
  // The step is the span divided by the ticks, raised to the next 1, 2 or 5 times a power of ten;
  // the ceiling is the span raised to a whole number of steps. For 2600 and 5 ticks, 520 becomes
  // 1000 and the ceiling 3000. A span of zero still gets a step and a ceiling of 1, so an axis
  // never has no height.
  const Case cases[] = {{100, 5, 20, 100}, {7.3f, 8, 1, 8}, {2600, 5, 1000, 3000}, {0.9f, 4, 0.5f, 1}, {0, 5, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(NiceStep(c.span, c.ticks), c.step) << c.span;
    EXPECT_FLOAT_EQ(NiceCeiling(c.span, c.ticks), c.ceiling) << c.span;
  }
}

}  // namespace
}  // namespace ws::app
