// The settings file and the preferences store.
#include <cstdlib>
#include <optional>

#include "platform/save/atomic_file.h"
#include "platform/save/key_file.h"
#include "platform/save/preferences.h"
#include "save_test_support.h"

namespace ws::testing {
namespace {

using SettingsTest = SaveTest;

TEST_F(SettingsTest, ASettingsFileWithOnlyBgmHasNoSfxKey) {
  WriteFile(dataDir.path() / "SettingsSaveFile.json", R"({"BGM": false})");
  KeyFile settings("SettingsSaveFile");
  EXPECT_FALSE(settings.KeyExists("SFX"));
  EXPECT_TRUE(settings.KeyExists("BGM"));
  // Load without a default returns an optional, which keeps a stored false apart from a missing
  // key.
  EXPECT_EQ(settings.Load<bool>("BGM"), false);
  EXPECT_EQ(settings.Load<bool>("SFX"), std::nullopt);
  // With a default, Load returns a plain value, here the true passed in because the key is
  // missing.
  EXPECT_TRUE(settings.Load<bool>("SFX", true));
}

TEST_F(SettingsTest, TwoWritersOfDifferentKeysKeepEachOthersValues) {
  KeyFile sfxSwitch("SettingsSaveFile"), bgmSwitch("SettingsSaveFile");
  ASSERT_TRUE(sfxSwitch.Save("SFX", false));
  ASSERT_TRUE(bgmSwitch.Save("BGM", true));
  // This object first saved before BGM was written. If it wrote back its own old view of the file,
  // BGM would be lost, so each Save must start from what is on disk.
  ASSERT_TRUE(sfxSwitch.Save("SFX", true));
  Restart();
  KeyFile settings("SettingsSaveFile");
  EXPECT_EQ(settings.Load<bool>("SFX"), true);
  EXPECT_EQ(settings.Load<bool>("BGM"), true);
  EXPECT_TRUE(settings.DeleteKey("BGM"));
  EXPECT_FALSE(settings.KeyExists("BGM"));
}

TEST_F(SettingsTest, TypedLoadsGiveNothingForAnotherType) {
  KeyFile f("Mixed");
  ASSERT_TRUE(f.Save("flag", true));
  ASSERT_TRUE(f.Save<int32_t>("count", 7));
  ASSERT_TRUE(f.Save("speed", 0.5f));
  ASSERT_TRUE(f.Save<std::string>("name", "Nino"));
  // Nothing is converted between bool and number: true is not read as 1, nor 7 as true.
  EXPECT_EQ(f.Load<int32_t>("flag"), std::nullopt);
  EXPECT_EQ(f.Load<bool>("count"), std::nullopt);
  EXPECT_EQ(f.Load<float>("count"), 7.0f);  // a whole number is a fine float
  EXPECT_EQ(f.Load<int32_t>("speed"), std::nullopt);
  EXPECT_EQ(f.Load<std::string>("name"), "Nino");
  // JSON has no way to write NaN, so the save is refused and the earlier 0.5 stays.
  EXPECT_FALSE(f.Save("speed", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(f.Load<float>("speed"), 0.5f);
}

TEST_F(SettingsTest, NamesThatAreNotPlainFileNamesAreRefused) {
  // An object with a refused name can still be called, but its saves and lookups just return
  // false.
  for (const char* bad : {"", "../escape", "a/b", ".hidden", "tab\tname"}) {
    KeyFile f(bad);
    EXPECT_FALSE(f.valid()) << bad;
    EXPECT_FALSE(f.Save("k", true)) << bad;
    EXPECT_FALSE(f.KeyExists("k")) << bad;
  }
  // This is where "../escape" would have landed, next to the data folder.
  EXPECT_FALSE(std::filesystem::exists(dataDir.path().parent_path() / "escape.json"));
}

TEST_F(SettingsTest, ADamagedSettingsFileIsSetAsideAndTheBackupRead) {
  KeyFile settings("SettingsSaveFile");
  ASSERT_TRUE(settings.Save("SFX", false));
  ASSERT_TRUE(settings.Save("BGM", false));  // the backup holds SFX only
  WriteFile(settings.path(), "{\"SFX\": tru");
  // This first read finds the damage, sets the file aside and turns to the backup. BGM came with
  // the last save only, so it is missing afterwards.
  EXPECT_EQ(settings.Load<bool>("SFX"), false);
  EXPECT_FALSE(settings.KeyExists("BGM"));
  EXPECT_EQ(SetAside("SettingsSaveFile.json.damaged").size(), 1u);
  EXPECT_TRUE(log.Contains("SettingsSaveFile"));
}

TEST_F(SettingsTest, TheConsentAnswerOutlivesARestart) {
  EXPECT_FALSE(Preferences::HasKey("npa"));
  // The default of -1 stands for no answer, so it differs from a stored 1.
  EXPECT_EQ(Preferences::GetInt("npa", -1), -1);
  ASSERT_TRUE(Preferences::SetInt("npa", 1));
  Restart();
  EXPECT_EQ(Preferences::GetInt("npa", -1), 1);
  // The file is changed behind the store's back, and the next GetInt must see it.
  WriteFile(dataDir.path() / "preferences.json", R"({"npa": 0.5})");
  EXPECT_EQ(Preferences::GetInt("npa", -1), -1);  // not an integer
  // A key can be deleted even when its value is not of the type asked for.
  ASSERT_TRUE(Preferences::DeleteKey("npa"));
  EXPECT_FALSE(Preferences::HasKey("npa"));
}

TEST_F(SettingsTest, TheDefaultDataFolderFollowsXdg) {
  // The environment belongs to the whole process, so the old values are put back at the end. They
  // are copied into strings because setenv may invalidate what getenv returned.
  std::optional<std::string> xdg, home;
  if (const char* v = std::getenv("XDG_DATA_HOME")) xdg = v;
  if (const char* v = std::getenv("HOME")) home = v;
  ::setenv("HOME", "/home/nino", 1);
  ::setenv("XDG_DATA_HOME", "/data/nino", 1);
  EXPECT_EQ(DataFolder::Default(), "/data/nino/whistlestop");
  ::setenv("XDG_DATA_HOME", "relative/path", 1);  // not absolute: ignored
  EXPECT_EQ(DataFolder::Default(), "/home/nino/.local/share/whistlestop");
  ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::Default(), "/home/nino/.local/share/whistlestop");
  EXPECT_EQ(DataFolder::Current(), dataDir.path());  // what --save-dir (or the test) set
  // A variable that was not set before is removed again, not left empty. The checks above are
  // EXPECT, which carry on after a failure, so these lines are still reached.
  xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace ws::testing
