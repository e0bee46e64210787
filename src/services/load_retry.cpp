/*
 * Decides between restarting the service and loading again; a restart replaces the load, so
 * callers do nothing further.
 */
#include "services/load_retry.h"

#include <algorithm>

#include "platform/objects/component.h"
#include "platform/services/advertising.h"
#include "platform/services/services.h"
#include "services/ads_initializer.h"

namespace ws {
namespace {

bool RestartIfDown() {
  if (Advertising::Current().isInitialized()) return false;
  if (AdsInitializer* init = AdsInitializer::Instance) init->InitializeAds();
  return true;
}

}  // namespace

void LoadRetry::AfterLoadFailure(Component& owner, std::function<void()> load) {
  // A retry already pending is kept, and the pause does not grow.
  if (RestartIfDown() || owner.IsInvoking("LoadAd")) return;
  owner.Invoke("LoadAd", nextSeconds, std::move(load));
  // Successive pauses are 1, 2, 4, 8, 16, 32, then 60 instead of 64.
  nextSeconds = std::min(nextSeconds * 2, kLongestSeconds);
}

void LoadRetry::AfterShowFailure(const std::function<void()>& load) {
  if (!RestartIfDown()) load();
}

}  // namespace ws
