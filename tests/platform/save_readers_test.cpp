// Files under the save's names that are not what they should be: too deeply nested, not a
// regular file, or not readable by the player. None of them may crash, block or cost progress.
#include <sys/stat.h>
#include <unistd.h>

#include "platform/save/atomic_file.h"
#include "platform/save/key_file.h"
#include "platform/save/preferences.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

// Nested(2) gives "[[]]". The text is well formed at any depth, so only the depth can make a
// reader refuse it.
std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Root reads every file whatever its mode; a test of an unreadable file runs as "nobody" then.
class AsNobody {
 public:
  AsNobody() {
    if (::geteuid() != 0) return;
    // The group is changed first, because a process that has given up root may no longer change
    // it.
    switched_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
  }
  ~AsNobody() {
    if (!switched_) return;
    // The order is reversed here: the user must be root again before the group can be set back. If
    // that fails the process aborts, since later tests would otherwise run with the wrong rights.
    if (::seteuid(0) != 0 || ::setegid(0) != 0) std::abort();
  }
  // This asks for the user in effect, so it also holds for an ordinary user, for whom nothing was
  // switched.
  bool ok() const { return ::geteuid() != 0; }

 private:
  bool switched_ = false;
};

TEST_F(SaveTest, ADeeplyNestedPreferenceIsSetAsideAndTheAnswerIsStillKept) {
  // A reader that calls itself for each level could run out of stack at 200000 levels.
  WriteFile(dataDir.path() / "preferences.json", R"({"other": )" + Nested(200000) + "}");
  ASSERT_TRUE(Preferences::SetInt("npa", 1));
  EXPECT_EQ(Preferences::GetInt("npa", -1), 1);
  EXPECT_EQ(SetAside("preferences.json").size(), 1u);
  EXPECT_TRUE(log.Contains("moved aside"));
}

TEST_F(SaveTest, AFifoUnderASavesNameNeitherBlocksNorIsReplaced) {
  // Opening a FIFO for reading normally waits for a writer. None ever comes here, so a plain open
  // would hang the test.
  for (const char* name : {"autosave.json", "SettingsSaveFile.json"})
    ASSERT_EQ(::mkfifo((dataDir.path() / name).c_str(), 0644), 0);
  LoadStation();
  EXPECT_EQ(KeyFile("SettingsSaveFile").Load<bool>("SFX"), std::nullopt);
  EXPECT_FALSE(KeyFile("SettingsSaveFile").Save<bool>("SFX", false));
  EXPECT_FALSE(SaveStore::RequestAutoSave());
  EXPECT_TRUE(log.Contains("is not a regular file"));
  EXPECT_FALSE(log.Contains("new game"));
  // A save that renamed its new file over the name would have turned the FIFO into a regular file.
  for (const char* name : {"autosave.json", "SettingsSaveFile.json"})
    EXPECT_TRUE(std::filesystem::is_fifo(dataDir.path() / name)) << name;
}

TEST_F(SaveTest, ASaveThatCannotBeReadIsLeftAloneAndNeverReplacedByANewGame) {
  LoadStation();
  Get<Keeper>("Main 1/Manager")->TrainLevel = 3;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  const std::string saved = ReadFile(savePath());
  // The folder is opened to everyone so that only the mode of the save itself stands in the way of
  // "nobody".
  std::filesystem::permissions(dataDir.path(), std::filesystem::perms::all);
  std::filesystem::permissions(savePath(), std::filesystem::perms::none);
  Restart();
  {
    AsNobody nobody;
    if (!nobody.ok()) GTEST_SKIP() << "cannot drop root here";
    LoadStation();
    EXPECT_EQ(Get<Keeper>("Main 1/Manager")->TrainLevel, 0);
    // The game now holds level 0, and saving it would destroy the level 3 that could not be read.
    EXPECT_FALSE(SaveStore::RequestAutoSave());
  }
  EXPECT_TRUE(log.Contains("Permission denied"));
  EXPECT_FALSE(log.Contains("new game"));
  EXPECT_TRUE(SetAside("autosave.json").empty());
  EXPECT_EQ(ReadFile(savePath()), saved);
}

TEST_F(SaveTest, FailedSavesAreReportedOncePerCauseAndTheRecoveryOnce) {
  LoadStation();
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  std::filesystem::create_directory(dataDir.path() / "autosave.json.tmp");  // in the way of every write
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(SaveStore::RequestAutoSave());
  EXPECT_EQ(log.Count("Could not save"), 1u);
  EXPECT_TRUE(log.Contains("is in the way"));
  std::filesystem::remove(dataDir.path() / "autosave.json.tmp");
  EXPECT_TRUE(SaveStore::RequestAutoSave());
  // The second success must not log the recovery again, as the count below checks.
  EXPECT_TRUE(SaveStore::RequestAutoSave());
  EXPECT_EQ(log.Count("saved again"), 1u);
}

TEST_F(SaveTest, AtQuitTheBackgroundFlushIsDoneAndTheBackupInPlace) {
  LoadStation();
  Get<Keeper>("Main 1/Manager")->TrainLevel = 2;
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  const std::string before = ReadFile(savePath());
  engine->Quit();  // saves once more
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::BackupPath(savePath()).string() + ".tmp"));
  // Nothing waits between Quit and these checks, so Quit must finish the backup before it returns.
  // The save it makes turns the previous file into the backup.
  EXPECT_EQ(ReadFile(AtomicFile::BackupPath(savePath())), before);
}

}  // namespace
}  // namespace ws::testing
