// The widgets that read the game manager: the sound switches and the settings file, the zoom
// scalers, and the settings panel's language choice and page notice.
#include <gtest/gtest.h>

#include <memory>

#include "core/core_fixture.h"
#include "platform/base/localization.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/save/key_file.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/services/web_browser.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "widgets/collider_space_scaler.h"
#include "widgets/settings_panel.h"
#include "widgets/switch_ui.h"
#include "widgets/world_space_ui_scaler.h"

namespace ws {
namespace {

using WidgetsTest = testing::CoreTest;

// The pointers don't own anything: MakeSwitch takes them from objects the engine creates, so they
// are of use only while that engine's objects live. The tests don't touch them again after Restart
// or Quit.
struct Switch {
  SwitchUI* ui = nullptr;
  AudioSource* source = nullptr;
};

// Builds one switch with its own image, knob and sound source. The key serves both as the setting
// name and as the object name prefix, so "BGM" gives "BGMSwitch" and "BGMSource". Call it from the
// LoadStation callback, as the tests do, so that the switch exists before the checks that follow
// the load.
Switch MakeSwitch(Engine& e, const char* key, bool sfx) {
  GameObject* g = e.CreateObject(std::string(key) + "Switch");
  Switch s;
  s.ui = g->AddComponent<SwitchUI>();
  s.ui->ThisSettingName = key;
  s.ui->IsSFX = sfx;
  s.ui->OnSprite = Sprites::Get("sound_on");
  s.ui->OffSprite = Sprites::Get("sound_off");
  s.ui->UIImage = g->AddComponent<Image>();  // showing neither picture yet
  s.ui->KnobAnimator = g->AddComponent<Animator>();
  s.source = e.CreateObject(std::string(key) + "Source")->AddComponent<AudioSource>();
  // The field is filled for the effects switch too, whatever IsSFX says.
  s.ui->BGM = s.source;
  return s;
}

TEST_F(WidgetsTest, ASwitchShowingNeitherPictureTurnsOnAtTheFirstTapAndEveryTapIsWrittenAtOnce) {
  // Saved before the station loads, so the game starts with music off and the later change to true
  // can only come from the tap.
  KeyFile(GameManager::kSettingsFile).Save("BGM", false);
  Switch music, effects;
  testing::Station s = LoadStation([&](Engine& e, testing::Station&) {
    music = MakeSwitch(e, "BGM", false);
    effects = MakeSwitch(e, "SFX", true);
  });
  ASSERT_FALSE(s.game->BGMOn);
  EXPECT_FALSE(music.ui->KnobAnimator->GetBool("MusicOn")) << "the knob shows the restored flag";

  // Clears the picture again after loading, so the tap meets an image that equals neither OnSprite
  // nor OffSprite. That case must count as "off" and turn the music on.
  music.ui->UIImage->sprite = nullptr;
  music.ui->Swap();
  EXPECT_TRUE(s.game->BGMOn);
  // Mute is the inverse of the flag: music on means the source is not muted.
  EXPECT_FALSE(music.source->mute);
  EXPECT_EQ(music.ui->UIImage->sprite, music.ui->OnSprite);
  EXPECT_TRUE(music.ui->KnobAnimator->GetBool("MusicOn"));
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("BGM"), true);

  music.ui->Swap();
  EXPECT_FALSE(s.game->BGMOn);
  EXPECT_TRUE(music.source->mute);
  EXPECT_EQ(music.ui->UIImage->sprite, music.ui->OffSprite);
  // On disk before anything else happens: a crash now keeps the choice.
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("BGM"), false);

  effects.ui->Swap();  // showed "on": turns off
  EXPECT_FALSE(s.game->SFXOn);
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("SFX"), false);

  // The next start reads both choices back.
  Restart(DateTime::FromParts(2026, 3, 2, 9, 0));
  // Loaded without any switches, so both flags have to come from the settings file and not from a
  // widget.
  testing::Station again = LoadStation();
  EXPECT_FALSE(again.game->SFXOn);
  EXPECT_FALSE(again.game->BGMOn);
}

TEST_F(WidgetsTest, ASwitchSavesItsFlagAgainWhenTheGameQuits) {
  Switch effects;
  testing::Station s = LoadStation([&](Engine& e, testing::Station&) { effects = MakeSwitch(e, "SFX", true); });
  // Swap is never called here, so the false found in the file after Quit has to come from the
  // saving done on quitting.
  s.game->SFXOn = false;  // set by another path than the switch
  engine->Quit();
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("SFX"), false);
}

TEST_F(WidgetsTest, TheScalersFollowTheMainCameraSizeBetweenTheirLimits) {
  VirtualCamera* rig = nullptr;
  WorldSpaceUIScaler* label = nullptr;
  ColliderSpaceScaler* tapArea = nullptr;
  WorldSpaceUIScaler* fixed = nullptr;
  LoadStation([&](Engine& e, testing::Station& s) {
    rig = e.CreateObject("Rig")->AddComponent<VirtualCamera>();
    s.game->MainVirtualCamera = rig;
    GameObject* l = e.CreateObject("Label");
    // Set before the scaler is added, because the scaler takes the object's own scale as its
    // initialScale and multiplies it later.
    l->transform()->SetLocalScale({2, 2, 1});
    label = l->AddComponent<WorldSpaceUIScaler>();
    tapArea = e.CreateObject("TapArea")->AddComponent<ColliderSpaceScaler>();
    fixed = e.CreateObject("Fixed")->AddComponent<WorldSpaceUIScaler>();
    // Equal limits leave no range to interpolate over; a plain division by max minus min would
    // divide by zero.
    fixed->minOrthographicSize = fixed->maxOrthographicSize = 15;
  });
  EXPECT_EQ(label->initialScale, (Vector3{2, 2, 1}));
  // The camera size, then the factor expected from each scaler at that size, before the object's
  // own scale is applied.
  struct Case {
    float size, label, tapArea;
  };
  // The factor runs linearly from size 11 to size 20. At 15.5 the fraction is 4.5 / 9 = 0.5, so
  // the label gets 0.5 + 0.5 * (4 - 0.5) = 2.25 and the tap area 0.5 + 0.5 * (2 - 0.5) = 1.25.
  const Case cases[] = {
      {8, 0.5f, 0.5f},       // closer than the closest zoom: held at minScale
      {11, 0.5f, 0.5f},
      {15.5f, 2.25f, 1.25f},  // half way
      {20, 4, 2},
      {24, 4, 2},            // beyond: held at maxScale
  };
  for (const Case& c : cases) {
    rig->orthographicSize = c.size;
    // The scales are checked after a frame has run with the new camera size.
    StepFrames(1);
    // The label began at 2 in x and 1 in z, so at size 20 x becomes 8 while z becomes 4. Checking
    // both shows that the factor multiplies the initial scale instead of replacing it.
    EXPECT_FLOAT_EQ(label->transform()->localScale().x, 2 * c.label) << c.size;
    EXPECT_FLOAT_EQ(label->transform()->localScale().z, c.label) << c.size;
    EXPECT_FLOAT_EQ(tapArea->transform()->localScale().y, c.tapArea) << c.size;
    EXPECT_FLOAT_EQ(fixed->transform()->localScale().x, fixed->minScale) << "equal sizes: always minScale";
  }
}

TEST_F(WidgetsTest, ALanguageChosenInTheSettingsShowsAtOnceAndIsTheLanguageOfTheNextStart) {
  // Fixes the starting language, so the first title and mark checks have a known answer.
  engine->Get<Localization>().SetLanguage("en");
  SettingsPanel* panel = nullptr;
  Text* title = nullptr;
  GameObject *english = nullptr, *italian = nullptr;
  LoadStation([&](Engine& e, testing::Station&) {
    panel = e.CreateObject("SettingsPanel")->AddComponent<SettingsPanel>();
    english = e.CreateObject("EnglishMark", panel->transform());
    italian = e.CreateObject("ItalianMark", panel->transform());
    panel->LanguageMarks = {{"en", english}, {"it", italian}};
    title = e.CreateObject("Title")->AddComponent<Text>();
    // The title holds a key, not a fixed text, which lets it change language without being set
    // again.
    title->SetKey("settings.title");
  });
  EXPECT_EQ(title->text, "Settings");
  EXPECT_TRUE(english->activeSelf());
  EXPECT_FALSE(italian->activeSelf());

  // One call has to update the title, swap the marks and write the choice to the settings file.
  panel->ChooseLanguage("it");
  EXPECT_EQ(title->text, "Impostazioni");
  EXPECT_TRUE(italian->activeSelf());
  EXPECT_FALSE(english->activeSelf());
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<std::string>(SettingsPanel::kLanguageKey), "it");

  Restart(DateTime::FromParts(2026, 3, 2, 9, 0));
  // Puts the language back to English after the restart, so the Italian found below can only have
  // been set by ApplySavedLanguage.
  engine->Get<Localization>().SetLanguage("en");
  EXPECT_TRUE(SettingsPanel::ApplySavedLanguage());
  EXPECT_EQ(engine->Get<Localization>().language(), "it");
}

TEST_F(WidgetsTest, APageThatCannotBeOpenedIsSaidOnThePanelUntilItOpensAgain) {
  // Services takes ownership of the fake; the reference stays here to switch its result and to
  // read which pages were asked for.
  auto& browser = engine->Get<Services>().Use(std::make_unique<FakeWebBrowser>());
  SettingsPanel* panel = nullptr;
  GameObject* notice = nullptr;
  testing::Station s = LoadStation([&](Engine& e, testing::Station&) {
    panel = e.CreateObject("SettingsPanel")->AddComponent<SettingsPanel>();
    notice = e.CreateObject("PageNotice", panel->transform());
    panel->PageNotice = notice;
  });
  EXPECT_FALSE(notice->activeSelf());
  s.game->OpenPrivacyUrl();
  EXPECT_FALSE(notice->activeSelf());

  browser.result = false;  // no browser on this machine
  s.game->OpenFeedbackUrl();
  EXPECT_TRUE(notice->activeSelf());
  // The failed request is recorded as well, in call order, and OpenFeedbackUrl asks for the
  // AboutUsUrl page.
  EXPECT_EQ(browser.opened, (std::vector<std::string>{BuildSettings::PrivacyUrl(), BuildSettings::AboutUsUrl()}));

  // Closing and reopening the panel clears the notice. The browser is still set to fail and no
  // page has opened since, so the reopening alone hides it.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  EXPECT_FALSE(notice->activeSelf());
}

}  // namespace
}  // namespace ws
