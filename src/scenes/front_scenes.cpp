#include "scenes/front_scenes.h"

#include "platform/media/sprite.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "scenes/pizza_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/station_scene.h"
#include "shops/loading.h"
#include "shops/loading_screen.h"

namespace ws::scenes {
namespace {
using namespace kit;

Transform* Backdrop(Engine& e, const char* name) {
  Canvas* canvas = CreateCanvas(e, name, 0);
  auto* back = Fill(canvas->transform(), "Backdrop")->gameObject()->AddComponent<Image>();
  back->sprite = Sprites::MakeShape(Sprite::Shape::Rect, Color::Rgb(49, 77, 121));
  back->raycastTarget = false;
  Picture(canvas->transform(), "Logo", kCenter, {0, 150}, {200, 200}, Sprites::Get("locomotive"));
  Text* title = Label(canvas->transform(), "Title", kCenter, {0, 20}, {800, 80}, "Whistlestop", 72, Color::white());
  title->fontStyle = FontStyle::Bold;
  return canvas->transform();
}
}  // namespace

void BuildConsent(Engine& e, Scene&) {
  Transform* canvas = Backdrop(e, "ConsentCanvas");
  auto* loading = e.CreateObject("Loading")->AddComponent<Loading>();
  Button* play = MakeButton(canvas, "Play", kCenter, {0, -120}, {300, 96}, "Play", Sprites::Get("play"), "button_green");
  play->onClick.Subscribe([loading] { loading->StartGame(); });

  RectTransform* panel = nullptr;
  GameObject* popup = Popup(canvas, "GDPR_Popup", "Your privacy",
                            "We show advertisements. May they be chosen for you?", {720, 420}, &panel);
  Destroy(panel->Find("Close")->gameObject());  // only an answer closes it
  Button* accept = MakeButton(panel, "Accept", kBottomRight, {-30, 30}, {240, 70}, "Accept", nullptr, "button_green");
  Button* decline = MakeButton(panel, "Decline", kBottomLeft, {30, 30}, {240, 70}, "Decline", nullptr, "button_red");
  Button* privacy = MakeButton(panel, "Privacy", kBottom, {0, 120}, {300, 56}, "Privacy policy", nullptr, "button");
  accept->onClick.Subscribe([loading] { loading->OnUserClickAccept(); });
  decline->onClick.Subscribe([loading] { loading->OnUserClickCancel(); });
  privacy->onClick.Subscribe([loading] { loading->OnUserClickPrivacyPolicy(); });
  loading->GDPR_Popup = popup;
  // The player may answer before anything else.
  canvas->Find("Play")->SetAsFirstSibling();
  canvas->Find("Backdrop")->SetAsFirstSibling();
}

void BuildLoading(Engine& e, Scene&) {
  Transform* canvas = Backdrop(e, "LoadingCanvas");
  auto* screen = e.CreateObject("LoadingScreen")->AddComponent<LoadingScreen>();
  screen->progressBar = Bar(canvas, "ProgressBar", kCenter, {0, -120}, {600, 40});
  screen->progressText = Label(canvas, "Percent", kCenter, {0, -180}, {300, 50}, "0%", 36, Color::white());
}

void RegisterGameScenes(Engine& engine) {
  engine.RegisterScene(kConsentScene, BuildConsent);
  engine.RegisterScene(kLoadingScene, BuildLoading);
  engine.RegisterScene(kStationScene, BuildStation);
  engine.RegisterScene(kPizzaScene, BuildPizzaAssembly);
}

}  // namespace ws::scenes
