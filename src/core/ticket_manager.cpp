#include "core/ticket_manager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "core/amounts.h"
#include "core/coin_magnet.h"
#include "platform/save_store.h"
#include "tutorial/tutorial_manager.h"

namespace ws {
namespace {

constexpr int64_t kMicrosPerTicket = int64_t{TicketManager::kMinutesPerTicket} * 60 * 1'000'000;

// Two digits at least, the sign in front: -5 reads "-05".
std::string TwoDigits(int value) {
  return value < 0 ? fmt::format("-{:02}", -static_cast<int64_t>(value)) : fmt::format("{:02}", value);
}

}  // namespace

void TicketManager::DeclareSaved(SaveSchema& schema) {
  schema.Field("MaxTickets", MaxTickets);
  schema.Field("CurrentTickets", CurrentTickets);
  schema.Field("nextEnergyTime", nextEnergyTime);
  schema.Field("lastPauseTime", lastPauseTime);
}

bool TicketManager::TutorialDone() const {
  const TutorialManager* tutorial = TutorialManager::Instance;
  return tutorial && tutorial->TutorialDone;
}

void TicketManager::Start() {
  if (!TutorialDone()) {
    // WIRE5: TimerText hidden
    return;
  }
  // WIRE5: TimerText shown
  CatchUp();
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

void TicketManager::Update() {
  if (!TutorialDone()) return;
  const DateTime now = DateTime::Now();
  if (CurrentTickets >= MaxTickets) {
    nextEnergyTime = now.AddMinutes(kMinutesPerTicket);
    // WIRE5: TimerText hidden, progress bar 1
    return;
  }
  if ((nextEnergyTime - now).Microseconds() <= 0) {
    CurrentTickets = SaturatingAdd(CurrentTickets, 1);
    nextEnergyTime = now.AddMinutes(kMinutesPerTicket);
    UpdateTicket();
    SaveStore::RequestAutoSave();
    if (CoinMagnet* magnet = CoinMagnet::Instance) {
      (void)magnet;  // WIRE5: PlayPooledFX at the progress bar, Ticket
    }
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
  // WIRE5: below max TimerText shown with CountdownText(); else hidden
}

void TicketManager::RefreshProgressBar() {
  // WIRE5: progressBar value = ProgressValue()
}

void TicketManager::UpdateTicket() {
  // WIRE5: show TicketText object if hidden, write CurrentTickets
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
