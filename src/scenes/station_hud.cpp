// The station's interface along the edges of the screen.
#include "scenes/station_parts.h"

#include <string>
#include <vector>

#include "core/economy_manager.h"
#include "core/idle_counter.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "services/ad_overlay_view.h"
#include "services/rewarded_double.h"
#include "ui_kit/popup.h"

namespace ws::scenes::station_parts {

using namespace kit;

// The counters along the top: coins, gems, tickets with their countdown and bar, the bank.
void BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank) {
  Image* bar = Picture(canvas, {.name = "TopBar", .anchor = kTop, .size = {1280, 92}, .sprite = Sprites::Get("panel_dark")});
  RectTransform* top = bar->rectTransform();
  // A counter: a back with an icon, and the amount beside it.
  auto counter = [top](const char* name, const char* sprite, Vector2 anchor, float x, float width,
                       const char* amountName = "Amount") {
    Transform* back = Picture(top, {.name = name, .anchor = anchor, .position = {x, 0}, .size = {width, 64},
                                    .sprite = Sprites::Get("panel")})
                          ->transform();
    Picture(back, {.name = "Icon", .anchor = kLeft, .position = {6, 0}, .size = {56, 56}, .sprite = Sprites::Get(sprite)});
    return Label(back, {.name = amountName, .anchor = kLeft, .position = {66, 0}, .size = {width - 72, 56},
                        .text = Literal("0"), .fontSize = 32, .bold = true, .alignment = TextAnchor::MiddleLeft});
  };
  economy.CoinsText = counter("Coins", "coin", kLeft, 16, 190);
  economy.GemsText = counter("Gems", "gem", kLeft, 220, 190);
  tickets.TicketText = counter("Tickets", "ticket", kLeft, 424, 190);
  tickets.TimerText = Label(top, {.name = "TicketTimer", .anchor = kLeft, .position = {626, 14}, .size = {170, 30},
                                  .text = Literal("30 : 00"), .fontSize = 24, .color = Color::white()});
  tickets.progressBar = Bar(top, {.name = "TicketBar", .anchor = kLeft, .position = {626, -16}, .size = {170, 22}});
  bank.GuadagnoText = counter("PiggyBank", "piggy_bank", kRight, -16, 230, "Guadagno");
}

void BuildSummary(Ui& ui, Salvadanaio& bank) {
  // Without a close button: the coins would be left behind; the panel collects instead.
  PopupParts summary = Popup(ui.canvas, {.name = "GuadagnoFinalUI", .title = Key("summary.title"), .panelSize = {600, 380},
                                         .closeButton = false});
  RectTransform* panel = summary.panel;
  Picture(panel, {.name = "Pig", .position = {-120, 30}, .size = {120, 120}, .sprite = Sprites::Get("piggy_bank")});
  bank.FinalGuadagnoText = Label(panel, {.name = "FinalGuadagno", .position = {70, 30}, .size = {260, 90},
                                         .text = Literal("0"), .fontSize = 64, .bold = true});
  bank.GuadagnoFinalUI = summary.root;
  Button* collect = MakeButton(panel, {.name = "Collect", .anchor = kBottom, .position = {-140, 28}, .size = {250, 76},
                                       .label = Key("button.collect"), .icon = Sprites::Get("coin"), .style = ButtonStyle::Green})
                        .button;
  // Twice the coins after a rewarded advertisement.
  Button* twice = MakeButton(panel, {.name = "Double", .anchor = kBottom, .position = {140, 28}, .size = {250, 76},
                                     .label = Key("summary.double"), .icon = Sprites::Get("gem")})
                      .button;
  GameObject* root = summary.root;
  auto* rewarded = root->AddComponent<RewardedDouble>();
  rewarded->DoubleButton = twice;
  twice->onClick.Subscribe([rewarded] { rewarded->Watch(); });
  collect->onClick.Subscribe([] {
    if (Salvadanaio* b = Salvadanaio::Instance) b->CollectGuadagno();
  });
}

// The local advertising service's advertisement, over everything while it runs.
void BuildAdOverlay(Engine& e) {
  Canvas* canvas = CreateCanvas(e, "AdCanvas", 100);
  auto* view = canvas->gameObject()->AddComponent<AdOverlayView>();
  RectTransform* panel = Fill(canvas->transform(), "Advertisement");
  Picture(panel, {.name = "Back", .size = {1280, 720}, .sprite = Sprites::Get("overlay")})->rectTransform()->Stretch();
  Picture(panel, {.name = "Picture", .position = {0, 60}, .size = {220, 220}, .sprite = Sprites::Get("train")});
  view->Countdown = Label(panel, {.name = "Countdown", .position = {0, -100}, .size = {700, 60}, .text = Key("ads.label"),
                                  .fontSize = 40, .color = kCream});
  Button* close = MakeButton(panel, {.name = "Close", .anchor = kTopRight, .position = {-30, -30}, .size = {200, 70},
                                     .label = Key("ads.skip"), .style = ButtonStyle::Red})
                      .button;
  close->onClick.Subscribe([view] { view->Close(); });
  view->Panel = panel->gameObject();
  view->CloseButton = close->gameObject();
  panel->gameObject()->SetActive(false);
}

void BuildIdlePurse(Transform* canvas, IdleCounter& idle) {
  Button* open = MakeButton(canvas, {.name = "IdlePurse", .anchor = kBottomLeft, .position = {20, 20}, .size = {96, 96},
                                     .icon = Sprites::Get("purse")})
                     .button;
  // The OK button closes without collecting; it stands aside for Collect.
  PopupParts popup = Popup(canvas, {.name = "IdlePursePopup", .title = Key("idle.title"), .message = Key("idle.message"),
                                    .panelSize = {560, 360}, .closePosition = {-110, 24}});
  Text* amount = Label(popup.panel, {.name = "Amount", .position = {0, -40}, .size = {300, 60}, .text = Literal("0"),
                                     .fontSize = 48, .bold = true});
  Button* collect = MakeButton(popup.panel, {.name = "CollectIdle", .anchor = kBottomRight, .position = {-24, 24},
                                             .size = {200, 64}, .label = Key("button.collect"), .style = ButtonStyle::Green})
                        .button;
  idle.SalvadanaioPopup = popup.root;
  idle.SalvadanaioText = amount;
  IdleCounter* counter = &idle;
  GameObject* root = popup.root;
  open->onClick.Subscribe([counter] { counter->OpenPopup(); });
  collect->onClick.Subscribe([counter, root] {
    counter->CollectCoins();
    root->SetActive(false);
  });
}

void BuildSettings(Transform* canvas) {
  Button* open = MakeButton(canvas, {.name = "Settings", .anchor = kBottomRight, .position = {-20, 20}, .size = {96, 96},
                                     .icon = Sprites::Get("settings")})
                     .button;
  GameObject* panel =
      Popup(canvas, {.name = "SettingsPanel", .title = Key("settings.title"), .message = Key("settings.message")}).root;
  open->onClick.Subscribe([panel] { panel->SetActive(true); });
}

}  // namespace ws::scenes::station_parts
