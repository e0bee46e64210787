#include "core/ticket_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "core/amounts.h"
#include "core/coin_magnet.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"
#include "tutorial/tutorial_manager.h"

namespace ws {
namespace {

constexpr int64_t kMicrosPerTicket = int64_t{TicketManager::kMinutesPerTicket} * 60 * 1'000'000;

// Two digits at least, the sign in front: -5 reads "-05".
std::string TwoDigits(int value) {
  return value < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(value)) : fmt::format("{:02}", value);
}

void Show(const Ref<Text>& text, bool shown) {
  if (Text* t = text.get()) t->gameObject()->SetActive(shown);
}

// The countdown's bar, hidden with it while no ticket comes back by itself.
void ShowBar(const Ref<Slider>& bar, bool shown) {
  if (Slider* b = bar.get(); b && b->gameObject()->activeSelf() != shown) b->gameObject()->SetActive(shown);
}

}  // namespace

void TicketManager::DeclareSaved(SaveSchema& schema) {
  // Read back, the maximum stays within the scene's (a save cannot raise it) and above 0.
  schema.Field("MaxTickets", MaxTickets, 1, MaxTickets);
  // Above the maximum is legal: rewards may pass it.
  schema.Field("CurrentTickets", CurrentTickets, 0, std::numeric_limits<int32_t>::max());
  schema.Field("nextEnergyTime", nextEnergyTime);
  schema.Field("lastPauseTime", lastPauseTime);
}

bool TicketManager::TutorialDone() const {
  const TutorialManager* tutorial = TutorialManager::Instance;
  return tutorial && tutorial->TutorialDone;
}

void TicketManager::Start() {
  if (!TutorialDone()) {
    Show(TimerText, false);
    ShowBar(progressBar, false);
    return;
  }
  Show(TimerText, true);
  CatchUp();
  BringBackFutureTimes();
  UpdateTicket();
  RefreshCountdown();
  RefreshProgressBar();
}

void TicketManager::CatchUp() {
  // Whole periods between the quit and now, truncated toward zero for a clock set back too.
  const int64_t periods = (DateTime::Now() - lastPauseTime).Microseconds() / kMicrosPerTicket;
  int32_t count = std::min(ClampToInt32(int64_t{CurrentTickets} + periods), MaxTickets);
  // A clock set far back costs the periods it spans, but never more tickets than there are.
  if (periods < 0) count = std::max(count, std::min<int32_t>(CurrentTickets, 0));
  CurrentTickets = count;
}

// The bar is interface: its point of the world is the one under it on the screen.
Vector2 TicketManager::BarWorldPoint() const {
  const Vector3 at = progressBar->transform()->position();
  const RectTransform* rt = GetRectTransform(progressBar->gameObject());
  const Canvas* canvas = rt ? rt->canvas() : nullptr;
  const Camera* camera = Camera::main();
  if (!canvas || !canvas->isScreenSpace() || !camera) return at.xy();
  return camera->ScreenToWorldPoint({at.x, at.y, 0}).xy();
}

void TicketManager::BringBackFutureTimes() {
  // Times saved while the clock ran ahead would hold regeneration back until that date comes
  // round again: the next ticket is due within one period, and a later catch-up counts from now.
  const DateTime now = DateTime::Now();
  const DateTime due = now.AddMinutes(kMinutesPerTicket);
  if (nextEnergyTime > due) nextEnergyTime = due;
  if (lastPauseTime > now) lastPauseTime = now;
}

void TicketManager::Update() {
  if (!TutorialDone()) return;
  ShowBar(progressBar, true);
  const DateTime now = DateTime::Now();
  if (CurrentTickets >= MaxTickets) {
    nextEnergyTime = now.AddMinutes(kMinutesPerTicket);
    Show(TimerText, false);
    RefreshProgressBar();
    return;
  }
  if (nextEnergyTime > now.AddMinutes(kMinutesPerTicket)) nextEnergyTime = now.AddMinutes(kMinutesPerTicket);  // clock set back
  if ((nextEnergyTime - now).Microseconds() <= 0) {
    CurrentTickets = SaturatingAdd(CurrentTickets, 1);
    nextEnergyTime = now.AddMinutes(kMinutesPerTicket);
    UpdateTicket();
    SaveStore::RequestAutoSave();
    if (CoinMagnet* magnet = CoinMagnet::Instance; magnet && progressBar) magnet->PlayPooledFX(BarWorldPoint(), ShopItemType::Ticket);
  }
  RefreshCountdown();
  RefreshProgressBar();
}

std::string TicketManager::CountdownText() const {
  const TimeSpan left = nextEnergyTime - DateTime::Now();
  return TwoDigits(left.Minutes()) + " : " + TwoDigits(left.Seconds());
}

float TicketManager::ProgressValue() const {
  if (CurrentTickets >= MaxTickets) return 1.0f;
  const double left = (nextEnergyTime - DateTime::Now()).TotalSeconds();
  return static_cast<float>(1.0 - left / (kMinutesPerTicket * 60.0));
}

void TicketManager::RefreshCountdown() {
  if (CurrentTickets >= MaxTickets) {
    Show(TimerText, false);
    return;
  }
  Show(TimerText, true);
  if (Text* t = TimerText.get()) t->text = CountdownText();
}

void TicketManager::RefreshProgressBar() {
  if (Slider* bar = progressBar.get()) bar->SetValue(ProgressValue());
}

void TicketManager::UpdateTicket() {
  Text* text = TicketText.get();
  if (!text) return;
  if (!text->gameObject()->activeSelf()) text->gameObject()->SetActive(true);
  text->text = std::to_string(CurrentTickets);
}

void TicketManager::UseTicket() {
  if (CurrentTickets > 0) {
    if (OnPurchaseTicketSuccess.HasSubscribers()) OnPurchaseTicketSuccess.Raise();
    CurrentTickets = SaturatingSubtract(CurrentTickets, 1);
    UpdateTicket();
    SaveStore::RequestAutoSave();
    return;
  }
  if (OnPurchaseTicketFailure.HasSubscribers()) OnPurchaseTicketFailure.Raise();
}

void TicketManager::AddTickets(int amount) {
  CurrentTickets = SaturatingAdd(CurrentTickets, amount);
  UpdateTicket();
}

void TicketManager::RemoveAllTickets() {
  CurrentTickets = 0;
  UpdateTicket();
  SaveStore::RequestAutoSave();
}

void TicketManager::OnApplicationQuit() {
  lastPauseTime = nextEnergyTime;
  SaveStore::RequestAutoSave();
}

}  // namespace ws
