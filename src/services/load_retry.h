// LoadRetry: what an advertisement component does after a failed load or show. With the
// service up, a failed show loads again at once, and a failed load retries after a pause of
// 1 s, doubling with each failure in a row up to 60 s, back to 1 s once a load succeeds (a
// service that refuses at once would otherwise be asked again inside its own answer, for
// ever). With the service down, both ask AdsInitializer to start it again.
#pragma once

#include <functional>

namespace ws {

class Component;

struct LoadRetry {
  static constexpr float kFirstSeconds = 1;
  static constexpr float kLongestSeconds = 60;

  float nextSeconds = kFirstSeconds;

  /// `load` runs later, as a named call of `owner` ("LoadAd"), once however often it fails
  /// meanwhile.
  void AfterLoadFailure(Component& owner, std::function<void()> load);
  static void AfterShowFailure(const std::function<void()>& load);
  void Succeeded() { nextSeconds = kFirstSeconds; }
};

}  // namespace ws
