// Save files on disk: damaged files, the backup, interrupted writes.
#include <random>

#include "platform/save/atomic_file.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

// The seed is fixed, so each run gets the same bytes and a failure can be repeated.
std::string RandomBytes(size_t n) {
  std::mt19937 gen(99);
  std::string s(n, '\0');
  for (char& c : s) c = static_cast<char>(gen() & 0xff);
  return s;
}

// A case is a name and a function from the good contents to the bad ones. The function is a plain
// pointer, so its lambda cannot capture anything.
struct DamageCase {
  const char* what;
  std::string (*damage)(const std::string& good);
  friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }
};

class DamagedSaveTest : public SaveTest, public ::testing::WithParamInterface<DamageCase> {
 protected:
  // Two saves, so the file holds level 2 and its backup level 1.
  void SaveTwice() {
    LoadStation();
    Get<Keeper>("Main 1/Manager")->TrainLevel = 1;
    ASSERT_TRUE(SaveStore::RequestAutoSave());
    Get<Keeper>("Main 1/Manager")->TrainLevel = 2;
    ASSERT_TRUE(SaveStore::RequestAutoSave());
    // The restart makes the caller's LoadStation take its values from disk, not from the Keeper
    // changed here.
    Restart();
  }
};

TEST_P(DamagedSaveTest, TheBackupIsUsedAndTheBadFileKeptAside) {
  SaveTwice();
  std::string bad = GetParam().damage(ReadFile(savePath()));
  WriteFile(savePath(), bad);
  LoadStation();
  // The level tells the source: 2 would be the damaged file, 0 a new game, and 1 is the backup.
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 1);
  auto aside = SetAside("autosave.json.damaged-20260302-090000");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bad);
  EXPECT_TRUE(log.Contains("moved aside"));
  EXPECT_TRUE(log.Contains("restored from its backup"));

  // The next save neither overwrites the bad copy nor loses the backup.
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  EXPECT_EQ(ReadFile(aside[0]), bad);
  Restart();
  LoadStation();
  // The save above wrote the restored level 1 again, so a second load must find it without the
  // backup's help being visible as a lower level.
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 1);
}

TEST_P(DamagedSaveTest, WithoutABackupTheGameStartsCleanAndKeepsTheBadFile) {
  // The undamaged text holds level 3, so a level of 0 below shows that nothing was taken from it.
  // It is written directly, not saved, and so has no backup.
  std::string bad = GetParam().damage(R"({"format":"whistlestop-autosave","records":{"Main 1/Manager":{"Keeper":[["TrainLevel","int32",3]]}}})");
  WriteFile(savePath(), bad);
  LoadStation();
  StepFrames(1);
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 0);
  auto aside = SetAside("autosave.json");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), bad);
  EXPECT_TRUE(log.Contains("starting a new game"));
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  // Still one file: saving the new game must not set anything more aside.
  EXPECT_EQ(SetAside("autosave.json").size(), 1u);
}

// Each case runs through both tests above. SomeoneElsesJson parses without error, so it is caught
// only by checking what the file contains. The names become part of the test names, so they must
// be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveTest,
    ::testing::Values(DamageCase{"Truncated", [](const std::string& s) { return s.substr(0, s.size() / 2); }},
                      DamageCase{"RandomBytes", [](const std::string&) { return RandomBytes(4096); }},
                      DamageCase{"Empty", [](const std::string&) { return std::string(); }},
                      DamageCase{"SomeoneElsesJson", [](const std::string&) { return std::string(R"({"coins": 10})"); }}),
    [](const auto& tc) { return std::string(tc.param.what); });

TEST_F(SaveTest, ABadBackupIsSetAsideTooAndTheGameStartsClean) {
  WriteFile(savePath(), "{");
  WriteFile(AtomicFile::BackupPath(savePath()), RandomBytes(100));
  LoadStation();
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 0);
  // The two prefixes do not overlap, because the backup's name has ".bak" before ".damaged". Each
  // count therefore belongs to one file.
  EXPECT_EQ(SetAside("autosave.json.damaged").size(), 1u);
  EXPECT_EQ(SetAside("autosave.json.bak.damaged").size(), 1u);
}

TEST_F(SaveTest, ACrashDuringAWriteLeavesTheOldSave) {
  LoadStation();
  Get<Keeper>("Main 1/Manager")->TrainLevel = 3;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  // The half-written temporary file a crash would leave behind.
  WriteFile(AtomicFile::TempPath(savePath()), ReadFile(savePath()).substr(0, 40));
  Restart();
  LoadStation();
  // Level 3 with no word of damage shows that loading ignores the temporary file and does not fall
  // back to the backup.
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 3);
  EXPECT_FALSE(log.Contains("damaged"));
  Get<Keeper>("Main 1/Manager")->TrainLevel = 4;
  ASSERT_TRUE(SaveStore::RequestAutoSave());  // the stale temporary file is no obstacle
  Restart();
  LoadStation();
  EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 4);
}

TEST_F(SaveTest, AFailedWriteReportsFailureAndKeepsTheOldSave) {
  LoadStation();
  Get<Keeper>("Main 1/Manager")->TrainLevel = 3;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  std::string before = ReadFile(savePath());
  // A directory cannot be opened for writing as a file, so the save fails before it touches the
  // real one.
  std::filesystem::create_directory(AtomicFile::TempPath(savePath()));  // the write cannot start
  Get<Keeper>("Main 1/Manager")->TrainLevel = 4;
  EXPECT_FALSE(SaveStore::RequestAutoSave());
  EXPECT_TRUE(log.Contains("the previous file is kept"));
  // The level in memory is already 4, but the file must still hold the bytes written for level 3.
  EXPECT_EQ(ReadFile(savePath()), before);
}

TEST_F(SaveTest, EachWriteKeepsThePreviousFileAsTheBackup) {
  // Nothing here creates the folder "sub", so Write has to do it.
  std::filesystem::path p = dataDir.path() / "sub" / "file.json";
  ASSERT_TRUE(AtomicFile::Write(p, "one"));
  // The first write replaces nothing, so there is nothing to keep as a backup.
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(p)));
  ASSERT_TRUE(AtomicFile::Write(p, "two"));
  ASSERT_TRUE(AtomicFile::Write(p, "three"));
  EXPECT_EQ(ReadFile(p), "three");
  // Only one earlier version is kept: after the third write the backup is "two", and "one" is
  // gone.
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(p)), "two");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPath(p)));
}

}  // namespace
}  // namespace ws::testing
