// The captain's tutorial on the station: his template with the rewards he drops, the overlay
// his talks are typed in, the tutorial's own call panel, and the hints and panels of the hire
// and decoration stages. Each stage control sits over the station's own control it teaches (a
// twin of it: the real one stays locked until the tutorial is done), acts once and is then
// put out of reach, since every stage of the script waits for one exact level.
#include "scenes/station_parts.h"

#include <string>
#include <vector>

#include "camera_ui/camera_system.h"
#include "camera_ui/popup_window.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "scenes/interface_parts.h"
#include "shops/decoration.h"
#include "shops/item_purchase_info.h"
#include "shops/purchase_decoration.h"
#include "shops/shop_state.h"
#include "tutorial/call_tutorial_train.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/hand_tut.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_templates.h"
#include "ui_kit/popup.h"
#include "ui_kit/world.h"

namespace ws::scenes::station_parts {

using namespace kit;
using interface_parts::GrowingPopup;

namespace {

/// Above the interface along the edges, under the popups.
constexpr int kTalkOrder = 40;
/// Canvas units of the hand picture; its tip is this far below its middle.
constexpr float kHandSize = 110;
constexpr float kHandTip = kHandSize * 0.45f;

// A bobbing hand whose tip comes onto `point` (canvas units from `anchor` of `parent`), down
// from above or, where the words above a control must stay readable, up from below. The bob
// ends at HandTut::kBobToY, so the hand's frame stands that far from the point.
HandTut* PointingHand(Transform* parent, Vector2 anchor, Vector2 point, bool fromBelow = false) {
  const float tip = fromBelow ? -kHandTip : kHandTip;
  RectTransform* frame = kit::Rect(parent, {.name = "Hand", .anchor = anchor,
                                            .position = point + Vector2{0, tip - HandTut::kBobToY}, .size = {1, 1}});
  Image* hand = Picture(frame, {.name = "Picture", .position = {0, HandTut::kBobToY + (fromBelow ? -60.0f : 60.0f)},
                                .size = {kHandSize, kHandSize}, .sprite = Sprites::Get(fromBelow ? "hand" : "hand_down")});
  auto* bob = frame->gameObject()->AddComponent<HandTut>();
  bob->HandImage = hand->rectTransform();
  return bob;
}

// The panel the talks are typed in, under the counters, where it leaves the square, the shops
// and the controls along the bottom in view; it slides up into place from below the screen. A
// tap anywhere on it advances.
DialogueManager* BuildTalks(Engine& e, TutorialManager& tutorial) {
  Canvas* canvas = CreateCanvas(e, "TutorialCanvas", kTalkOrder);
  RectTransform* panel = kit::Rect(interface_parts::SafeArea(canvas), {.name = "DialogueCanvas", .anchor = kTop, .position = {0, -1000},
                                                         .size = {1160, 260}});
  Picture(panel, {.name = "Border", .anchor = kTop, .position = {0, -kTopBarHeight - 6}, .size = {1132, 252},
                  .sprite = Sprites::Get("panel_dark"), .stretch = true});
  Image* back = Picture(panel, {.name = "Back", .anchor = kTop, .position = {0, -kTopBarHeight - 12}, .size = {1120, 240},
                                .sprite = Sprites::Get("panel"), .stretch = true, .raycastTarget = true});
  Button* advance = back->gameObject()->AddComponent<Button>();
  Picture(back->transform(), {.name = "Captain", .anchor = kLeft, .position = {20, 14}, .size = {170, 170},
                              .sprite = content::Current().station.tutorial.captain});
  Label(back->transform(), {.name = "Name", .anchor = kBottomLeft, .position = {20, 12}, .size = {170, 40},
                            .text = Key("tutorial.captain"), .fontSize = 28, .color = Color::Rgb(40, 90, 160), .bold = true});
  Text* text = Label(back->transform(), {.name = "Sentence", .anchor = kTopLeft, .position = {210, -22}, .size = {880, 160},
                                         .fontSize = 36, .alignment = TextAnchor::UpperLeft});
  RectTransform* hint = kit::Rect(back->transform(), {.name = "Continue", .anchor = kBottomRight, .position = {-24, 14},
                                                 .size = {420, 44}});
  Label(hint, {.name = "Label", .anchor = kRight, .position = {-52, 0}, .size = {360, 44}, .text = Key("tutorial.continue"),
               .fontSize = 28, .color = Color::Rgb(200, 90, 40), .bold = true, .alignment = TextAnchor::MiddleRight});
  Picture(hint, {.name = "Arrow", .anchor = kRight, .position = {0, 0}, .size = {44, 44}, .sprite = Sprites::Get("play")});
  hint->gameObject()->SetActive(false);
  canvas->gameObject()->SetActive(false);

  auto* talk = e.CreateObject("DialogueManager")->AddComponent<DialogueManager>();
  talk->Tutorial = &tutorial;
  talk->DialogueText = text;
  talk->ContinueHint = hint->gameObject();
  advance->onClick.Subscribe([talk] { talk->DisplayNextSentence(); });
  tutorial.TutorialCanvas = canvas->gameObject();
  tutorial.DialogueCanvas = panel;
  return talk;
}

// The call panel of the tutorial, in the place of the station's call button, with a hand over
// it for the free first call.
void BuildTutorialCall(GameObject& panel) {
  auto* call = panel.AddComponent<CallTutorialTrain>();
  Button* button = MakeButton(panel.transform(), {.name = "CallTrain", .anchor = kBottom, .position = {0, 20}, .size = {340, 100},
                                                  .label = Key("station.call_train"), .icon = Sprites::Get("ticket"),
                                                  .style = ButtonStyle::Green})
                       .button;
  HandTut* hand = PointingHand(panel.transform(), kBottom, {0, 104});
  call->StationCanvas = &panel;
  call->HandImage = hand->gameObject();
  hand->gameObject()->SetActive(false);
  button->onClick.Subscribe([call, hand] {
    call->SpawnTutorialTrain();
    hand->OnTutFinished();
  });
}

// The hire stage: over the station's Hire button its twin, with the hand, opens the tutorial's
// hire of the first shop, whose Hire pays the 80 gems and raises the stage once.
void BuildHireStage(Ui& ui, TutorialManager& tutorial, const content::Shop& shop) {
  PopupParts popup = GrowingPopup(ui.popups, {.name = "TutorialHirePanel", .title = Key("tutorial.hire.title"), .panelSize = {600, 560},
                                       .closeLabel = Key("button.back"), .closeStyle = ButtonStyle::Grey,
                                       .closePosition = {-150, 24}});
  Label(popup.panel, {.name = "Message", .anchor = kTop, .position = {0, -78}, .size = {540, 40}, .text = Key("tutorial.hire.message"),
                      .fontSize = 24});
  CardParts card = Card(popup.panel, {.name = "ShopCard", .position = {0, 0}, .size = {260, 290}, .picture = shop.sprite,
                                      .pictureTop = 16, .title = Key(shop.label), .titleTop = 134, .titleSize = 28,
                                      .buttonName = "Hire", .price = Literal(std::to_string(TutorialManager::kFirstShopGems)),
                                      .priceIcon = Sprites::Get("gem"), .buttonSize = {200, 58}, .buttonBottom = 16});
  PointingHand(card.back->transform(), kBottom, {0, 24}, true);
  GameObject* panel = popup.root;
  Button* hire = card.button;
  AudioSource* till = ui.sounds.purchase;
  PopupWindow* window = panel->GetComponent<PopupWindow>();
  hire->onClick.Subscribe([&tutorial, window, hire, till] {
    hire->interactable = false;  // one hire: a second tap would pay again and skip a stage
    tutorial.PurchaseFirstTutorialShop();
    tutorial.IncrementCurrentTutorialLevel();
    PlaySfx(till);
    window->CloseUI();
  });

  RectTransform* hint = Fill(ui.canvas, "HandOnEmployeeButtonCanvas");
  Button* twin = MakeButton(hint, {.name = "Hire", .anchor = kBottomLeft, .position = {136, 20}, .size = {230, 96},
                                   .label = Key("station.hire"), .icon = Sprites::Get("shop_keeper")})
                     .button;
  twin->onClick.Subscribe([panel] { panel->SetActive(true); });
  PointingHand(hint, kBottomLeft, {251, 100});
  hint->gameObject()->SetActive(false);
  tutorial.HandOnEmployeeButtonCanvas = hint->gameObject();
}

// The decoration stage: a twin of the first shop's Decorate button, with a hand, opens the
// tutorial's menu of its first decoration, bought without the coin test; its Buy raises the
// stage once.
void BuildDecorationStage(Engine& e, Ui& ui, TutorialManager& tutorial, const content::Shop& shop, const FirstShop& first) {
  const content::DecorationCard& d = shop.decorations.front();
  PopupParts popup = GrowingPopup(ui.popups, {.name = "TutorialShopMenu", .title = Key("menu.title", {TextArg::Key(shop.label)}),
                                       .panelSize = {560, 470}, .closeLabel = Key("button.back"),
                                       .closeStyle = ButtonStyle::Grey, .closePosition = {-150, 24}});
  CardParts card = Card(popup.panel, {.name = "Card 1", .position = {0, 10}, .picture = d.sprite, .title = Key(d.label),
                                      .subtitle = Key("menu.revenue", {std::to_string(d.revenue)}),
                                      .subtitleColor = Color::Rgb(170, 230, 160), .price = Literal(std::to_string(d.price)),
                                      .priceIcon = Sprites::Get("coin")});
  PointingHand(card.back->transform(), kBottom, {0, 22}, true);
  GameObject* menu = popup.root;
  auto* purchase = menu->AddComponent<PurchaseDecoration>();
  purchase->Decoration = first.firstDecoration;
  purchase->ItemButton = card.button;
  purchase->ItemCost = d.price;
  purchase->ItemIncrementEarning = d.revenue;
  purchase->ShopDecorationBelongsTo = first.state;
  purchase->ConfirmButton = card.button;
  purchase->ItemPurchased = first.firstCard;
  purchase->NotEnoughUI = ui.notEnoughCoins;
  purchase->ConfirmCanvas = menu;
  purchase->ShopCanvasThisItemBelongstTo = menu;
  AudioSource* till = ui.sounds.purchase;
  card.button->onClick.Subscribe([&tutorial, purchase, till] {
    purchase->OnSubtractTutorialCoinsSuccess();  // the buy goes out of reach here
    tutorial.IncrementCurrentTutorialLevel();
    tutorial.ResetCameraShop();
    PlaySfx(till);
  });
  popup.close->onClick.Subscribe([&tutorial] {
    tutorial.ResetCameraShop();
    if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = true;
  });
  tutorial.ShopMenuUI = menu;

  // Over the shop's own Decorate button, which stays locked until the tutorial is done.
  Canvas* hint = CreateCanvas(e, "OpenDecorationMenu", 7, RenderMode::WorldSpace);
  RectTransform* own = first.decorateCanvas->GetComponent<RectTransform>();
  hint->rectTransform()->SetSizeDelta(own->sizeDelta());
  hint->rectTransform()->SetPosition(own->position());
  Button* twin = MakeButton(hint->transform(), {.name = "Decorate", .size = own->sizeDelta(), .label = Key("station.decorate"),
                                                .icon = Sprites::Get("sparkles")})
                     .button;
  twin->onClick.Subscribe([&tutorial] { tutorial.OpenShopProductsMenu(); });
  // The world has no screen units: the hand bobs down onto the button in world units.
  // As large as the hand over the Hire button looks at the station's usual zoom.
  Image* hand = Picture(hint->transform(), {.name = "Hand", .position = {0, 4.2f}, .size = {4.4f, 4.4f},
                                            .sprite = Sprites::Get("hand_down")});
  DOAnchorPosY(hand->rectTransform(), 3.2f, HandTut::kBobSeconds).SetLoops(-1);
  hint->gameObject()->SetActive(false);
  tutorial.OpenDecorationMenu = hint->gameObject();
}

}  // namespace

Template* CaptainTemplate(Engine& e, const content::Station& st, const Ui& ui) {
  if (Template* t = e.FindTemplate("Captain")) return t;
  CaptainLook look{.body = st.tutorial.captain, .walkSpeed = st.tutorial.captainSpeed};
  for (size_t i = 0; i < st.tutorial.rewards.size(); ++i) {
    const content::TutorialReward& r = st.tutorial.rewards[i];
    const TutorialRewardLook reward{.type = r.type, .amount = r.amount, .sprite = r.sprite, .size = 1.7f, .sound = ui.sounds.coin};
    look.rewards.push_back(
        e.CreateTemplate("Tutorial Reward " + std::to_string(i + 1), [reward](GameObject& root) { BuildTutorialReward(root, reward); }));
  }
  return e.CreateTemplate("Captain", [look](GameObject& root) {
    BuildCaptain(root, look);
    root.transform()->SetLocalScale({2.6f, 2.6f, 1});  // a head taller than the customers
  });
}

void BuildTutorial(Engine& e, const content::Station& st, Ui& ui, TutorialManager& tutorial, const FirstShop& first,
                   GameObject& tutorialCanvas, VirtualCamera* mainRig) {
  const content::Tutorial& script = st.tutorial;
  Dialogue* talks[] = {&tutorial.FirstTutorialDialogue, &tutorial.SecondTutorialDialogue, &tutorial.ThirdTutorialDialogue,
                       &tutorial.FourthTutorialDialogue};
  for (size_t i = 0; i < script.dialogues.size(); ++i)
    for (const std::string& key : script.dialogues[i]) talks[i]->Sentencess.push_back({key});
  BuildTalks(e, tutorial);
  BuildTutorialCall(tutorialCanvas);
  const content::Shop& shop = st.shops.front();
  BuildHireStage(ui, tutorial, shop);
  BuildDecorationStage(e, ui, tutorial, shop, first);
  tutorial.DeveloperPopup =
      GrowingPopup(ui.popups, {.name = "DeveloperPopup", .title = Key("developer.title"), .message = Key("developer.message")}).root;

  // The first shop, its keeper and its opening balloons appear together, a moment after the hire.
  GameObject* opening = WorldPicture(e, first.state->transform(), {.name = script.opening.name, .sprite = script.opening.sprite,
                                                                   .position = script.opening.position,
                                                                   .size = script.opening.size, .sortingOrder = 4})
                            ->gameObject();
  tutorial.FirstShopAndEmployee = {first.building, first.keeper, AddDecoration(*opening)};
  tutorial.FirstPizzaDecoration = first.firstDecoration->gameObject();
  tutorial.PizzaShop = first.state;
  tutorial.CameraMain = mainRig;
  tutorial.CameraShop = first.closeUp;
  tutorial.Buttons.assign(ui.tutorialLocks.begin(), ui.tutorialLocks.end());
}

}  // namespace ws::scenes::station_parts
