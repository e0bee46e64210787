/*
 * Runs one rewarded placement for two rewards, told apart by flags. A control's handler raises its
 * flag, ShowAd remembers and disables the control, and OnShowComplete pays the raised flags before
 * loading the next advertisement.
 */
#include "services/rewarded_ads_button.h"

#include "core/amounts.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "platform/base/log.h"
#include "platform/objects/game_object.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"

namespace ws {
namespace {

// False when the bank or its panel is missing; a panel under an inactive parent also counts as not
// showing.
bool SummaryShowing() {
  const Salvadanaio* bank = Salvadanaio::Instance;
  const GameObject* panel = bank ? bank->GuadagnoFinalUI.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

}  // namespace

void RewardedAdsButton::OnAwake() { _adUnitId = _androidAdUnitId; }

void RewardedAdsButton::LoadAd() { Advertising::Current().Load(_adUnitId, this); }

void RewardedAdsButton::ShowDoubleGuadagnoAd(Button* button) {
  _doubleGuadagnoAd = true;
  ShowAd(button);
}

void RewardedAdsButton::ShowTicketAd(Button* button) {
  _ticketAd = true;
  ShowAd(button);
}

void RewardedAdsButton::ShowAd(Button* button) {
  Advertising& ads = Advertising::Current();
  if (!ads.isInitialized()) {
    // The flag raised by the caller stays set here, so a later completed advertisement can still
    // pay it.
    if (button) button->interactable = true;
    return;
  }
  _showAdButton = button;
  if (button) button->interactable = false;
  ads.Show(_adUnitId, this);
}

void RewardedAdsButton::OnAdLoaded(std::string_view) { retry_.Succeeded(); }

void RewardedAdsButton::OnAdFailedToLoad(std::string_view id, AdsLoadError, std::string_view message) {
  Log::Warning("The advertisement '{}' did not load: {}", id, message);
  retry_.AfterLoadFailure(*this, [this] { LoadAd(); });
}

void RewardedAdsButton::OnShowFailure(std::string_view id, AdsShowError, std::string_view message) {
  Log::Warning("The advertisement '{}' could not show: {}", id, message);
  LoadRetry::AfterShowFailure([this] { LoadAd(); });
}

void RewardedAdsButton::OnShowComplete(std::string_view id, ShowCompletionState state) {
  if (id != _adUnitId || state != ShowCompletionState::Completed) return;
  // The two flags are checked independently, so one completed advertisement can pay both.
  // SummaryShowing also guarantees that the bank instance used below is not null.
  if (_doubleGuadagnoAd && SummaryShowing()) {
    _doubleGuadagnoAd = false;
    Salvadanaio::Instance->GiveDoubleGuadagnoAdReward();
  }
  if (_ticketAd) {
    _ticketAd = false;
    if (TicketManager* tickets = TicketManager::Instance) {
      // A saturating sum keeps a full ticket count from wrapping round.
      tickets->CurrentTickets = SaturatingAdd(tickets->CurrentTickets, 1);
      tickets->UpdateTicket();
    }
  }
  LoadAd();
  if (Button* button = _showAdButton.get()) button->interactable = true;
  // Raised last, so listeners see the rewards already paid and the control usable again.
  OnRewardsGranted.Raise();
}

}  // namespace ws
