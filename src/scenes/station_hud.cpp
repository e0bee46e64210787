// The station's interface along the edges of the screen.
#include "scenes/station_parts.h"

#include <string>
#include <vector>

#include "camera_ui/popup_window.h"
#include "core/economy_manager.h"
#include "core/idle_counter.h"
#include "core/idle_gauge.h"
#include "core/shop_item_type.h"
#include "core/no_tickets_notice.h"
#include "core/price_look.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "camera_ui/mini_map_click.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "scenes/content.h"
#include "scenes/interface_parts.h"
#include "services/rewarded_ads_button.h"
#include "services/rewarded_offer.h"
#include "station/train_upgrade.h"
#include "ui_kit/popup.h"
#include "ui_kit/screen_point_follower.h"

namespace ws::scenes::station_parts {

using namespace kit;
using interface_parts::GrowingPopup;

// The counters along the top: coins, gems, tickets with their countdown and bar, the bank.
Counters BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank) {
  // A strip across the whole top, which keeps taps off the station beneath it.
  Image* bar = Picture(canvas, {.name = "TopBar", .anchor = kTop, .size = {1280, kTopBarHeight},
                                .sprite = Sprites::Get("top_bar"), .stretch = true, .raycastTarget = true});
  RectTransform* top = bar->rectTransform();
  // Anchored to both top corners, the strip follows the canvas's width: a size delta of 0 across
  // then means exactly as wide as the parent, so the 1280 given above no longer counts.
  top->SetAnchors({0, 1}, {1, 1});
  top->SetSizeDelta({0, kTopBarHeight});
  Counters parts;
  // A counter: a back with an icon, and the amount beside it.
  auto counter = [top](const char* name, const char* sprite, Vector2 anchor, float x, float width, Image*& icon,
                       const char* amountName = "Amount", float amountWidth = 0) {
    // The icon takes 6 to 58 and the amount starts at 62; its default width, the back's less 68,
    // ends it 6 short of the right edge. For the coins, 190 wide, that is 122, from 62 to 184.
    Transform* back = Picture(top, {.name = name, .anchor = anchor, .position = {x, 0}, .size = {width, 60},
                                    .sprite = Sprites::Get("panel")})
                          ->transform();
    icon = Picture(back, {.name = "Icon", .anchor = kLeft, .position = {6, 0}, .size = {52, 52}, .sprite = Sprites::Get(sprite)});
    return Label(back, {.name = amountName, .anchor = kLeft, .position = {62, 0},
                        .size = {amountWidth > 0 ? amountWidth : width - 68, 52}, .text = Literal("0"), .fontSize = 32,
                        .bold = true, .alignment = TextAnchor::MiddleLeft});
  };
  // The amount labels go straight to the managers, while the icons come back through the reference
  // parameter into `parts`, which the caller hands on to the reward effects.
  economy.CoinsText = counter("Coins", "coin", kLeft, 16, 190, parts.coins);
  economy.GemsText = counter("Gems", "gem", kLeft, 220, 160, parts.gems);
  // The countdown and its bar belong to the ticket counter, beside the amount.
  tickets.TicketText = counter("Tickets", "ticket", kLeft, 394, 330, parts.tickets, "Amount", 80);
  // The lambda gives back only the icon and the amount, so the counter's back is reached as the
  // icon's parent.
  Transform* ticketBack = parts.tickets->transform()->parent();
  // The amount is 80 wide here and ends at 142, which leaves 148 to 318 of the 330-wide back for
  // these two: the countdown 12 above the middle, the bar 14 below it.
  tickets.TimerText = Label(ticketBack, {.name = "TicketTimer", .anchor = kLeft, .position = {148, 12}, .size = {170, 26},
                                         .text = Literal("30 : 00"), .fontSize = 22, .color = kInk});
  tickets.progressBar = Bar(ticketBack, {.name = "TicketBar", .anchor = kLeft, .position = {148, -14}, .size = {170, 16}});
  bank.GuadagnoText = counter("PiggyBank", "piggy_bank", kRight, -16, 230, parts.bank, "Guadagno");
  return parts;
}

// Builds the end-of-train panel and hands its root and amount label to the bank. It has to run
// before BuildStation orders the popups, since that step reads the root back from the bank.
void BuildSummary(Ui& ui, Salvadanaio& bank) {
  // Without a close button: the coins would be left behind; the panel collects instead.
  PopupParts summary = GrowingPopup(ui.popups, {.name = "GuadagnoFinalUI", .title = Key("summary.title"), .panelSize = {600, 380},
                                         .closeButton = false});
  RectTransform* panel = summary.panel;
  Picture(panel, {.name = "Pig", .position = {-120, 30}, .size = {120, 120}, .sprite = Sprites::Get("piggy_bank")});
  bank.FinalGuadagnoText = Label(panel, {.name = "FinalGuadagno", .position = {70, 30}, .size = {260, 90},
                                         .text = Literal("0"), .fontSize = 64, .bold = true});
  bank.GuadagnoFinalUI = summary.root;
  // The two buttons mirror each other about the panel's middle: 250 wide and 140 to either side,
  // they leave a gap of 30, so wider buttons need larger offsets.
  Button* collect = MakeButton(panel, {.name = "Collect", .anchor = kBottom, .position = {-140, 28}, .size = {250, 76},
                                       .label = Key("button.collect"), .icon = Sprites::Get("coin"), .style = ButtonStyle::Gold})
                        .button;
  // Twice the coins after a rewarded advertisement: the button says it plays one.
  Button* twice = MakeButton(panel, {.name = "Double", .anchor = kBottom, .position = {140, 28}, .size = {250, 76},
                                     .label = Key("summary.double"), .icon = Sprites::Get("ad"), .style = ButtonStyle::Purple})
                      .button;
  // A new summary for every train: its double works again, whatever the last train's did.
  summary.root->AddComponent<RewardedOffer>()->Control = twice;
  // The instance is looked up at the tap rather than captured, so the panel can be built before
  // there is one; while there is none, this handler does nothing.
  twice->onClick.Subscribe([twice] {
    if (RewardedAdsButton* rewarded = RewardedAdsButton::Instance) rewarded->ShowDoubleGuadagnoAd(twice);
  });
  collect->onClick.Subscribe([] {
    if (Salvadanaio* b = Salvadanaio::Instance) b->CollectGuadagno();
  });
}

// Builds the purse button, its popup and the coin burst, and wires them to the idle counter. The
// button opens the popup through IdleCounter::OpenPopup instead of activating it directly, so the
// counter takes part in every opening from here.
void BuildIdlePurse(Ui& ui, IdleCounter& idle, const Magnets& magnets) {
  ButtonParts open = MakeButton(ui.canvas, {.name = "IdlePurse", .anchor = kBottomLeft, .position = {20, 20}, .size = {96, 96},
                                            .icon = Sprites::Get("purse")});
  // BuildTutorial wires the tutorial to this list, so the purse has to be built before it, or it
  // would be missing from the locks.
  ui.tutorialLocks.push_back(open.button);
  // How full the purse is, on its button.
  Transform* button = open.back->transform();
  // The gauge sits on the button's own object and reads the purse through a plain pointer, so the
  // idle counter has to outlive the button.
  auto* gauge = button->gameObject()->AddComponent<IdleGauge>();
  gauge->Purse = &idle;
  gauge->Bar = Bar(button, {.name = "Fill", .anchor = kBottom, .position = {0, 8}, .size = {76, 14}});
  Image* badge = Picture(button, {.name = "Badge", .anchor = kTopRight, .position = {8, 8}, .size = {40, 40},
                                  .sprite = Sprites::Get("badge"), .stretch = true});
  gauge->Amount = Label(badge->transform(), {.name = "Amount", .size = {40, 40}, .text = Literal("0"), .fontSize = 22,
                                             .color = Color::white(), .bold = true});
  // The same slider serves the gauge and the counter; replacing it means changing both references.
  idle.progressBar = gauge->Bar;
  // The OK button closes without collecting; it stands aside for Collect.
  PopupParts popup = GrowingPopup(ui.popups, {.name = "IdlePursePopup", .title = Key("idle.title"), .message = Key("idle.message"),
                                       .panelSize = {560, 360}, .closePosition = {-110, 24}});
  Text* amount = Label(popup.panel, {.name = "Amount", .position = {0, -40}, .size = {300, 60}, .text = Literal("0"),
                                     .fontSize = 48, .bold = true});
  Button* collect = MakeButton(popup.panel, {.name = "CollectIdle", .anchor = kBottomRight, .position = {-24, 24},
                                             .size = {200, 64}, .label = Key("button.collect"), .icon = Sprites::Get("coin"),
                                             .style = ButtonStyle::Gold})
                        .button;
  idle.SalvadanaioPopup = popup.root;
  idle.SalvadanaioText = amount;
  // The collected coins fly from the purse to the coin counter.
  GameObject* fxObject = ui.canvas->gameObject()->engine().CreateObject("IdleCoins");
  fxObject->tag = "GoldTutorialFX";
  // The burst's object is created outside the canvas, so it doesn't move with the interface by
  // itself; the follower ties it to the purse button.
  auto* follow = fxObject->AddComponent<ScreenPointFollower>();
  follow->Target = open.back->rectTransform();
  auto* fx = fxObject->AddComponent<ParticleSystem>();
  BuildFlyingBurst(*fx, "coin");
  // Set after BuildFlyingBurst, so that it holds whatever that function chose: the counter keeps
  // this one particle system, which therefore has to stay in place when a burst ends.
  fx->main.stopAction = ParticleSystemStopAction::None;
  // The magnets are indexed by reward kind, so this entry is the field at the counter the coins
  // should reach. BuildRewardEffects must have filled it first.
  fx->externalForces.AddInfluence(magnets.fields[static_cast<size_t>(ShopItemType::GoldTutorial)]);
  idle.CoinParticle = fx;
  IdleCounter* counter = &idle;
  GameObject* root = popup.root;
  open.button->onClick.Subscribe([counter] { counter->OpenPopup(); });
  // The coins are collected before the popup is hidden, and the popup is hidden here because
  // CollectIdle is a plain button, not the popup's own close button.
  collect->onClick.Subscribe([counter, root] {
    counter->CollectCoins();
    root->SetActive(false);
  });
}

// Builds the popup and returns its root, because two parties need it: the notice added here and
// CallTrain, which BuildStation wires up afterwards.
GameObject* BuildNoTickets(Ui& ui, GameObject& stationCanvas) {
  PopupParts popup = GrowingPopup(ui.popups, {.name = "NoEnoughTicketsPopup", .title = Key("tickets.none.title"),
                                       .panelSize = {600, 420}});
  RectTransform* panel = popup.panel;
  Label(panel, {.name = "Message", .position = {0, 95}, .size = {540, 76}, .text = Key("tickets.none.message")});
  Picture(panel, {.name = "Icon", .position = {-215, 10}, .size = {64, 64}, .sprite = Sprites::Get("hourglass")});
  // No text is given here; the label is handed to the notice below. It spans -180 to 250, just
  // right of the hourglass, which ends at -183, so a long countdown shrinks instead of wrapping or
  // running over the icon.
  Text* next = Label(panel, {.name = "NextTicket", .position = {35, 10}, .size = {430, 56}, .fontSize = 32, .bold = true,
                             .wrap = false, .shrinkToFit = true});
  // Another way to a ticket, between the countdown and the OK button.
  RectTransform* actions = kit::Rect(panel, {.name = "Actions", .position = {0, -70}, .size = {540, 70}});
  Button* watch = MakeButton(actions, {.name = "WatchForTicket", .size = {440, 66}, .label = Key("tickets.watch_ad"),
                                       .icon = Sprites::Get("ad"), .style = ButtonStyle::Purple})
                      .button;
  // The offer is tied to this popup's button and to its PopupWindow, which GrowingPopup must have
  // put on the root for the lookup to find it.
  auto* offer = popup.root->AddComponent<RewardedOffer>();
  offer->Control = watch;
  offer->CloseWhenPaid = popup.root->GetComponent<PopupWindow>();
  watch->onClick.Subscribe([watch] {
    if (RewardedAdsButton* rewarded = RewardedAdsButton::Instance) rewarded->ShowTicketAd(watch);
  });
  // The notice lives on the station's interface and not on the popup, so it doesn't depend on the
  // popup being open.
  auto* notice = stationCanvas.AddComponent<NoTicketsNotice>();
  notice->Popup = popup.root;
  notice->NextTicketText = next;
  return popup.root;
}

// Builds the better-train button and its panel, then fills in a TrainUpgrade on the station
// canvas, which makes the purchase. The sounds and the not-enough-coins popup are copied out of
// `ui` here, so both must be set before this is called.
void BuildTrainUpgrade(Ui& ui, GameObject& stationCanvas, const content::Station& st) {
  ButtonParts open = MakeButton(stationCanvas.transform(), {.name = "BetterTrain", .anchor = kBottomRight,
                                                            .position = {-136, 20}, .size = {270, 96},
                                                            .label = Key("train.better"), .icon = Sprites::Get("train")});
  PopupParts popup = GrowingPopup(ui.popups, {.name = "TrainPanel", .title = Key("train.better"), .panelSize = {640, 480},
                                       .closeLabel = Key("button.back"), .closeStyle = ButtonStyle::Grey,
                                       .closePosition = {-130, 24}});
  RectTransform* panel = popup.panel;
  // The box is 12 higher than the font size: 42 for the names at 30, 36 for the details at 24. The
  // texts are left out, since TrainUpgrade receives the labels.
  auto line = [panel](const char* name, float y, float size, bool bold) {
    return Label(panel, {.name = name, .position = {0, y}, .size = {580, size + 12}, .fontSize = size, .bold = bold});
  };
  auto* upgrade = stationCanvas.AddComponent<TrainUpgrade>();
  Label(panel, {.name = "Now", .position = {0, 140}, .size = {580, 30}, .text = Key("train.now"), .fontSize = 22,
                .color = Color::Rgb(110, 110, 110)});
  upgrade->CurrentText = line("Current", 108, 30, true);
  upgrade->CurrentDetail = line("CurrentDetail", 72, 24, false);
  Picture(panel, {.name = "Arrow", .position = {0, 30}, .size = {44, 44}, .sprite = Sprites::Get("arrow_down")});
  upgrade->NextText = line("Next", -12, 30, true);
  upgrade->NextDetail = line("NextDetail", -48, 24, false);
  ButtonParts buy = MakeButton(panel, {.name = "Buy", .anchor = kBottom, .position = {130, 24}, .size = {220, 64},
                                       .label = Literal("0"), .icon = Sprites::Get("coin"), .style = ButtonStyle::Green});
  // The look gets both the button's back and its label, and TrainUpgrade gets the look, so the
  // price's appearance is handled in one place.
  auto* look = buy.back->gameObject()->AddComponent<PriceLook>();
  look->Back = buy.back;
  look->Amount = buy.label;
  upgrade->FirstLevel = 2;  // after the captain's train and the tutorial customer's
  // The first two trains go in as well, although the upgrades start at FirstLevel: both lists then
  // keep the station's own numbering, and entry i of the names belongs to entry i of the prices.
  for (const content::TrainRecord& t : st.trains) {
    upgrade->TrainNames.push_back(t.label);
    upgrade->Prices.push_back(t.price);
  }
  upgrade->Control = open.back->gameObject();
  upgrade->Panel = popup.root;
  upgrade->BuyButton = buy.back->gameObject();
  upgrade->PriceText = buy.label;
  upgrade->Look = look;
  upgrade->NotEnoughUI = ui.notEnoughCoins;
  GameObject* root = popup.root;
  open.button->onClick.Subscribe([root] { root->SetActive(true); });
  // Copied to a local because the handler outlives this call, and `ui` is a local of BuildStation:
  // a reference to it would dangle by the time of a tap.
  AudioSource* till = ui.sounds.purchase;
  // Buy reports whether the purchase went through, and the till sounds only then.
  buy.button->onClick.Subscribe([upgrade, till] {
    if (upgrade->Buy()) PlaySfx(till);
  });
}

// A second camera draws the station into a texture, a RawImage shows that texture under the top
// bar, and MiniMapClick gets the same camera, so taps on the picture can be related to what it
// shows.
void BuildMiniMap(Ui& ui, const content::Station& st) {
  Engine& e = ui.canvas->gameObject()->engine();
  constexpr int kWidth = 224, kHeight = 130;  // pixels of its picture, and canvas units on the screen
  GameObject* camObject = e.CreateObject("MiniMapCamera");
  camObject->transform()->SetPosition({st.cameraBox.center().x, st.cameraBox.center().y, -10});
  auto* cam = camObject->AddComponent<Camera>();
  // The orthographic size is half the visible height, so the box fits exactly from top to bottom.
  // The width follows from the picture, 224 to 130: a box 52 high shows about 89.6 across, and a
  // wider one is cut at the sides.
  cam->orthographicSize = st.cameraBox.height / 2;
  cam->backgroundColor = Color::Rgb(142, 196, 110);
  // Camera and RawImage share the ownership of this texture; its proportions must match the
  // picture's, or the map is stretched.
  cam->targetTexture = std::make_shared<RenderTarget>(RenderTarget{"MiniMap", kWidth, kHeight});
  // The frame is 8 larger than the picture each way, which leaves a border of 4 all round, and it
  // hangs 8 below the top bar.
  Transform* frame = Picture(ui.canvas, {.name = "MiniMapFrame", .anchor = kTopRight, .position = {-12, -kTopBarHeight - 8},
                                         .size = {kWidth + 8, kHeight + 8}, .sprite = Sprites::Get("top_bar"), .stretch = true})
                         ->transform();
  RectTransform* picture = kit::Rect(frame, {.name = "MiniMap", .size = {kWidth, kHeight}});
  auto* raw = picture->gameObject()->AddComponent<RawImage>();
  raw->renderTarget = cam->targetTexture;
  // Without this the picture would not receive the taps that MiniMapClick on the same object is
  // there for.
  raw->raycastTarget = true;
  picture->gameObject()->AddComponent<MiniMapClick>()->miniMapCam = cam;
}

}  // namespace ws::scenes::station_parts
