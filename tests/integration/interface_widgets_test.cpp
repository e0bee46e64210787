// The interface widgets in the shipped station, played through taps and keys: the settings
// panel (its switches and the settings file, the language), panels that grow in and close by a
// tap beside them or the back key, a safe area that follows the screen, the pressed buttons, the
// zoom scalers and the frame rate.
#include <memory>

#include "camera_ui/canvas_helper.h"
#include "camera_ui/popup_window.h"
#include "core/game_manager.h"
#include "platform/base/localization.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/save/key_file.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_text.h"
#include "support/shipped_station.h"
#include "widgets/collider_space_scaler.h"
#include "widgets/world_space_ui_scaler.h"

namespace ws {
namespace {

using InterfaceWidgetsTest = testing::ShippedStationTest;

TEST_F(InterfaceWidgetsTest, TheSettingsSwitchesMuteAndWriteTheSettingsFileAndTheLanguageShowsAtOnce) {
  // Fixes the starting language, so the Italian texts checked below can only come from the tap on
  // Language_it.
  engine->Get<Localization>().SetLanguage("en");
  GameObject* panel = At("PopupCanvas/SettingsPanel");
  Tap(At("MainCanvas/Settings"));
  ASSERT_TRUE(panel->activeSelf());
  EXPECT_EQ(At("PopupCanvas/SettingsPanel/Panel")->transform()->localScale().x, 1.0f) << "grown in";

  GameManager* game = GameManager::Instance;
  Tap(At("PopupCanvas/SettingsPanel/Panel/BGMSwitch"));
  EXPECT_FALSE(game->BGMOn);
  EXPECT_TRUE(game->BGMAudio->mute) << "the music stops";
  // A new KeyFile is built on the settings file for each check, so the comparison is with the
  // stored value and not with the fields of GameManager.
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("BGM"), false);
  Tap(At("PopupCanvas/SettingsPanel/Panel/SFXSwitch"));
  EXPECT_FALSE(game->SFXOn);
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<bool>("SFX"), false);
  // Gives the knob time to slide, as its position is read only once, right after this.
  StepSeconds(0.3f);
  EXPECT_LT(At("PopupCanvas/SettingsPanel/Panel/SFXSwitch/Knob")->transform()->localPosition().x,
            At("PopupCanvas/SettingsPanel/Panel/SFXSwitch")->transform()->localPosition().x)
      << "the knob rests at the off end";

  Tap(At("PopupCanvas/SettingsPanel/Panel/Language_it"));
  // Nothing is closed, reopened or restarted between the tap and these reads. One text lies in the
  // open panel and the other on the main canvas, so both must be refreshed by the switch itself.
  EXPECT_EQ(At("PopupCanvas/SettingsPanel/Panel/Title")->GetComponent<Text>()->text, "Impostazioni");
  EXPECT_EQ(At("MainCanvas/TrainStationCanvas/CallTrain/Label")->GetComponent<Text>()->text, "Chiama treno");
  EXPECT_EQ(KeyFile(GameManager::kSettingsFile).Load<std::string>("Language"), "it");

  // The next start keeps both switches off.
  Restart();
  // The instance is looked up again, because `game` was taken before the restart. The mute check
  // below shows that the loaded switch also reaches the audio source.
  EXPECT_FALSE(GameManager::Instance->SFXOn);
  EXPECT_FALSE(GameManager::Instance->BGMOn);
  EXPECT_TRUE(GameManager::Instance->BGMAudio->mute);
}

TEST_F(InterfaceWidgetsTest, APanelClosesByItsButtonATapBesideItOrTheBackKeyAndGrowsInAgain) {
  GameObject* panel = At("PopupCanvas/SettingsPanel");
  Transform* inner = At("PopupCanvas/SettingsPanel/Panel")->transform();
  // Shared by the three rounds. Its scale check proves that a panel that shrank on closing grows
  // back to full size the next time. A failed ASSERT leaves only this lambda, not the test.
  auto open = [&] {
    Tap(At("MainCanvas/Settings"));
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_EQ(inner->localScale().x, 1.0f);
  };
  open();
  Input::current().PressKey(KeyCode::Escape);
  // Four frames are meant to land in the middle of the shrinking: the panel is still active but
  // its scale is already below 1. SettlePanels then lets it finish.
  StepFrames(4);
  EXPECT_TRUE(panel->activeSelf()) << "it shrinks away first";
  EXPECT_LT(inner->localScale().x, 1.0f);
  SettlePanels();
  EXPECT_FALSE(panel->activeSelf());

  open();
  // This goes straight to the input, so the frames that deliver the tap and the closing are
  // stepped by hand. After the Tap helper below, the panel is expected to be gone without further
  // steps.
  Input::current().Tap({40, 360});  // beside the panel, on its dimmed layer
  StepFrames(3);
  SettlePanels();
  EXPECT_FALSE(panel->activeSelf());

  open();
  Tap(At("PopupCanvas/SettingsPanel/Panel/Close"));
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(InterfaceWidgetsTest, EveryScreenCanvasFitsItsSafeAreaToANotchAndAResizedWindow) {
  int canvases = 0;
  // The argument `true` takes in inactive canvases too. World-space and nested canvases are
  // skipped, since only a root canvas on the screen has to fit the safe area.
  for (Canvas* canvas : engine->FindObjectsOfType<Canvas>(true))
    if (canvas->isScreenSpace() && canvas->isRootCanvas()) {
      ++canvases;
      EXPECT_NE(canvas->GetComponent<CanvasHelper>(), nullptr) << canvas->gameObject()->name;
      EXPECT_NE(canvas->transform()->Find("SafeArea"), nullptr) << canvas->gameObject()->name;
    }
  // Without a minimum the loop would also pass if it found no canvas at all.
  EXPECT_GE(canvases, 3) << "the edges, the popups, the advertisement";

  Screen& screen = engine->Get<Screen>();
  screen.SetSafeAreaInsets({.left = 80, .top = 0, .right = 0, .bottom = 30});
  StepFrames(1);
  // These rects are in screen pixels with y counted from the bottom, so the left inset of 80
  // bounds the purse's x and the bottom inset of 30 bounds the button's y.
  const Rect call = GetRectTransform(At("MainCanvas/TrainStationCanvas/CallTrain"))->worldRect();
  const Rect settings = GetRectTransform(At("MainCanvas/Settings"))->worldRect();
  const Rect purse = GetRectTransform(At("MainCanvas/IdlePurse"))->worldRect();
  EXPECT_GE(purse.x, 80) << "clear of the notch";
  EXPECT_GE(call.y, 30);
  EXPECT_LE(settings.xMax(), 1280);

  screen.SetSize(1600, 900);  // the window grows: the safe area follows
  StepFrames(2);
  const Rect wider = GetRectTransform(At("MainCanvas/Settings"))->worldRect();
  // The button's right edge keeps a margin of 20 canvas units, which the scale factor turns into
  // pixels: at a factor of 1.25 the edge would be expected at 1600 - 25 = 1575.
  EXPECT_NEAR(wider.xMax(), 1600 - 20 * At("MainCanvas")->GetComponent<Canvas>()->scaleFactor(), 1.0f);
  EXPECT_GE(GetRectTransform(At("MainCanvas/IdlePurse"))->worldRect().x, 80);
}

TEST_F(InterfaceWidgetsTest, AStationButtonSquashesWhenTappedAndTheWindowAsksForSixtyFramesASecond) {
  EXPECT_EQ(engine->targetFrameRate, 60);
  GameObject* settings = At("MainCanvas/Settings");
  ASSERT_NE(settings->GetComponent<Animator>(), nullptr);
  // Tapped through the input directly, so that the test can stop after six frames and catch the
  // button while it is still squashed.
  Input::current().Tap(GetRectTransform(settings)->worldRect().center());
  StepFrames(6);
  EXPECT_NE(settings->transform()->localScale().x, 1.0f) << "squashed";
  StepSeconds(0.5f);
  EXPECT_EQ(settings->transform()->localScale(), (Vector3{1, 1, 1})) << "and back";
}

TEST_F(InterfaceWidgetsTest, LabelsAndTapAreasFollowTheZoom) {
  VirtualCamera* rig = GameManager::Instance->MainVirtualCamera.get();
  Transform* label = nullptr;
  for (WorldSpaceUIScaler* s : engine->FindObjectsOfType<WorldSpaceUIScaler>()) label = s->transform();  // a shown one
  ASSERT_NE(label, nullptr);
  engine->Instantiate(*engine->FindTemplate("Customer Marco"), {0, 0, 0});
  StepFrames(1);
  ColliderSpaceScaler* tapArea = engine->FindObjectOfType<ColliderSpaceScaler>();
  ASSERT_NE(tapArea, nullptr);
  // The orthographic size is half the height of the view in world units, so going from 11 to 20
  // zooms out and draws things at 11/20 = 0.55 of their size. The frame stepped after each change
  // lets the scalers react before they are read.
  rig->orthographicSize = 11;
  StepFrames(1);
  const float close = label->localScale().x, closeTap = tapArea->transform()->localScale().x;
  rig->orthographicSize = 20;
  StepFrames(1);
  EXPECT_GT(label->localScale().x, close);
  EXPECT_GT(tapArea->transform()->localScale().x, closeTap) << "a tap area grows as the figures get smaller";
}

}  // namespace
}  // namespace ws
