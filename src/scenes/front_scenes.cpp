/*
 * Builds the consent and loading screens and registers the scenes of the whole game with the
 * engine. Both screens start from Backdrop, which returns the whole canvas and its safe area, so
 * that controls avoid a notch while overlays can still cover everything. On the consent screen the
 * buttons only pass clicks on: the answers go to Loading, and Play goes to ButtonAnimation, which
 * is given the overlay, bar and label for its progress. The components are wired through raw
 * pointers, so each is created before the lambdas that capture it.
 */
#include "scenes/front_scenes.h"

#include "camera_ui/target_frame_rate.h"
#include "minigames/kit/shipped_minigames.h"
#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/interface_parts.h"
#include "scenes/station_scene.h"
#include "shops/button_animation.h"
#include "shops/loading.h"
#include "shops/menu_after_consent.h"
#include "shops/loading_screen.h"
#include "ui_kit/popup.h"

namespace ws::scenes {
namespace {
using namespace kit;

// Both are needed: a child of area stops at the safe edges, while the loading overlay has to reach
// the edges of the screen.
struct Front {
  Transform* canvas = nullptr;  ///< the whole screen
  Transform* area = nullptr;    ///< its safe area, where the controls go
};

// A blue backdrop with trains drifting over it, the logo and the title.
Front Backdrop(Engine& e, const char* name) {
  Canvas* canvas = CreateCanvas(e, name, 0);
  Transform* root = canvas->transform();
  kit::Backdrop(root, {.name = "Backdrop", .sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(49, 77, 121)),
                       .raycastTarget = false});
  // Must follow the plain backdrop and precede the safe area, because later siblings are drawn
  // over earlier ones: blue, then trains, then logo and controls.
  interface_parts::ScrollingBackdrop(root);
  Transform* area = interface_parts::SafeArea(canvas);
  Picture(area, {.name = "Logo", .position = {0, 150}, .size = {200, 200}, .sprite = Sprites::Get("locomotive")});
  Label(area, {.name = "Title", .position = {0, 20}, .size = {800, 80}, .text = Key("game.title"), .fontSize = 72,
               .color = Color::white(), .bold = true});
  e.CreateObject("TargetFrameRate")->AddComponent<TargetFrameRate>();
  return {root, area};
}
}  // namespace

void BuildConsent(Engine& e, Scene&) {
  Front front = Backdrop(e, "ConsentCanvas");
  Transform* canvas = front.area;
  auto* loading = e.CreateObject("Loading")->AddComponent<Loading>();
  ButtonParts play = MakeButton(canvas, {.name = "Play", .position = {0, -120}, .size = {300, 96}, .label = Key("button.play"),
                                         .icon = Sprites::Get("play"), .style = ButtonStyle::Green});
  // Play pulses, then loads the loading scene with its progress on an overlay.
  auto* pulse = play.back->gameObject()->AddComponent<ButtonAnimation>();
  // Placed on the canvas after the safe area, so it covers the controls and the consent popup as
  // well.
  RectTransform* overlay = Fill(front.canvas, "LoadingOverlay");
  kit::Backdrop(overlay, {.name = "Dim", .sprite = Sprites::Get("overlay")});
  pulse->slider = Bar(overlay, {.name = "ProgressBar", .position = {0, -120}, .size = {600, 40}});
  pulse->progressText = Label(overlay, {.name = "Percent", .position = {0, -180}, .size = {300, 50}, .text = Literal("0%"),
                                        .fontSize = 36, .color = Color::white()});
  pulse->loadingScreen = overlay->gameObject();
  // Hidden only now, once its bar and label are built and handed to the pulse.
  overlay->gameObject()->SetActive(false);
  // The button pointer is copied into the lambda because play is a local that is gone when the
  // click comes.
  play.button->onClick.Subscribe([pulse, button = play.button] {
    button->interactable = false;  // one load
    pulse->PlayButtonAnimation(1);
  });

  // Only an answer closes it.
  PopupParts popup = interface_parts::GrowingPopup(canvas, {.name = "GDPR_Popup", .title = Key("consent.title"), .message = Key("consent.message"),
                                    .panelSize = {720, 420}, .closeButton = false});
  // Without a close button GrowingPopup returns before it adds its touch catcher, so a tap beside
  // the panel or the back key does nothing here.
  RectTransform* panel = popup.panel;
  Button* accept = MakeButton(panel, {.name = "Accept", .anchor = kBottomRight, .position = {-30, 30}, .size = {240, 70},
                                      .label = Key("consent.accept"), .style = ButtonStyle::Green})
                       .button;
  Button* decline = MakeButton(panel, {.name = "Decline", .anchor = kBottomLeft, .position = {30, 30}, .size = {240, 70},
                                       .label = Key("consent.decline"), .style = ButtonStyle::Red})
                        .button;
  Button* privacy = MakeButton(panel, {.name = "Privacy", .anchor = kBottom, .position = {0, 120}, .size = {300, 56},
                                       .label = Key("consent.privacy")})
                        .button;
  accept->onClick.Subscribe([loading] { loading->OnUserClickAccept(); });
  decline->onClick.Subscribe([loading] { loading->OnUserClickCancel(); });
  privacy->onClick.Subscribe([loading] { loading->OnUserClickPrivacyPolicy(); });
  loading->GDPR_Popup = popup.root;
  // On a first start the menu waits for the answer.
  auto* gate = loading->gameObject()->AddComponent<MenuAfterConsent>();
  // The gate and Loading are given the same popup object, so the gate watches the very popup the
  // answers go to. Replacing the popup means setting both.
  gate->Menu = play.back->gameObject();
  gate->Popup = popup.root;
  // The player may answer before anything else.
  play.back->transform()->SetAsFirstSibling();
}

void BuildLoading(Engine& e, Scene&) {
  // Only the safe area is kept, since nothing on this screen has to cover the whole canvas.
  Transform* canvas = Backdrop(e, "LoadingCanvas").area;
  auto* screen = e.CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
  // The bar and label have the same positions and sizes as those on the overlay in BuildConsent.
  // Change both together, or the progress display jumps when the loading scene takes over.
  screen->progressBar = Bar(canvas, {.name = "ProgressBar", .position = {0, -120}, .size = {600, 40}});
  screen->progressText = Label(canvas, {.name = "Percent", .position = {0, -180}, .size = {300, 50}, .text = Literal("0%"),
                                        .fontSize = 36, .color = Color::white()});
}

void RegisterGameScenes(Engine& engine) {
  // The order of these calls is the build order, so consent has to stay first and loading second.
  engine.RegisterScene(kConsentScene, BuildConsent);
  engine.RegisterScene(kLoadingScene, BuildLoading);
  engine.RegisterScene(kStationScene, BuildStation);
  // Each minigame brings its own scene name and builder, so a newly registered one needs no change
  // here.
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) engine.RegisterScene(minigame.scene, minigame.build);
}

}  // namespace ws::scenes
