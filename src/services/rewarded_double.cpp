/*
 * Keeps one advertisement loaded for the double control, with ready_ as the gate. A successful
 * load opens it, Watch closes it, and Update copies it to the button every frame. After a show,
 * whether completed, skipped or failed, the next load is requested.
 */
#include "services/rewarded_double.h"

#include "core/salvadanaio.h"
#include "platform/base/log.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"

namespace ws {

void RewardedDouble::Start() {
  Advertising& ads = Advertising::Current();
  // A service that is already up is asked to load directly; otherwise OnInitializationComplete
  // makes that request.
  if (ads.isInitialized())
    ads.Load(PlacementId, this);
  else
    ads.Initialize(BuildSettings::AdsGameIdAndroid(), BuildSettings::AdsTestMode(), this);
}

void RewardedDouble::Update() {
  if (DoubleButton) DoubleButton->interactable = ready_;
}

void RewardedDouble::Watch() {
  if (!ready_) return;
  // Cleared before Show, so a second press is ignored until another load succeeds, and a callback
  // arriving inside Show is not overwritten.
  ready_ = false;
  Advertising::Current().Show(PlacementId, this);
}

void RewardedDouble::OnInitializationComplete() { Advertising::Current().Load(PlacementId, this); }
void RewardedDouble::OnInitializationFailed(AdsInitializationError, std::string_view message) {
  Log::Warning("Advertising could not start: {}", message);
}
// A report for a different placement leaves the control unavailable.
void RewardedDouble::OnAdLoaded(std::string_view id) { ready_ = id == PlacementId; }
void RewardedDouble::OnAdFailedToLoad(std::string_view id, AdsLoadError, std::string_view message) {
  Log::Warning("The advertisement '{}' did not load: {}", id, message);
  ready_ = false;
}
void RewardedDouble::OnShowFailure(std::string_view id, AdsShowError, std::string_view message) {
  Log::Warning("The advertisement '{}' could not show: {}", id, message);
  Advertising::Current().Load(PlacementId, this);
}
void RewardedDouble::OnShowComplete(std::string_view, ShowCompletionState state) {
  // Only a finished advertisement earns the reward; a skipped one leaves the summary open.
  if (state == ShowCompletionState::Completed && Salvadanaio::Instance)
    Salvadanaio::Instance->GiveDoubleGuadagnoAdReward();
  Advertising::Current().Load(PlacementId, this);
}

}  // namespace ws
