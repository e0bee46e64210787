#include "platform/services/advertising.h"

#include <algorithm>

#include <fmt/format.h>

namespace ws {

Advertising& Advertising::Current() { return Services::Current().advertising(); }

// ---------------------------------------------------------------- local

void LocalAdvertising::Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) {
  ListenerRef<AdsInitializationListener> l(listener);
  if (gameId.empty()) {
    queue_.Post([l] {
      if (auto* p = l.get()) p->OnInitializationFailed(AdsInitializationError::InvalidArgument, "The game id is empty");
    });
    return;
  }
  // The mode is stored now, but initialized_ changes only on delivery, so a Load straight after
  // the first Initialize still fails. An empty game id changes neither.
  testMode_ = testMode;
  queue_.Post([this, l] {
    initialized_ = true;
    if (auto* p = l.get()) p->OnInitializationComplete();
  });
}

void LocalAdvertising::Load(std::string placementId, AdsLoadListener* listener) {
  ListenerRef<AdsLoadListener> l(listener);
  auto fail = [&](AdsLoadError e, std::string message) {
    queue_.Post([l, id = placementId, e, m = std::move(message)] {
      if (auto* p = l.get()) p->OnAdFailedToLoad(id, e, m);
    });
  };
  if (!initialized_) return fail(AdsLoadError::InitializeFailed, "Advertising is not initialised");
  if (!settings_.interstitials.count(placementId) && !settings_.rewarded.count(placementId))
    return fail(AdsLoadError::InvalidArgument, fmt::format("No placement '{}'", placementId));
  queue_.Post([this, l, id = std::move(placementId)] {
    // The placement counts as loaded just before its listener is told, so OnAdLoaded may call Show
    // directly. Loading an id twice still leaves one entry, good for one show.
    loaded_.insert(id);
    if (auto* p = l.get()) p->OnAdLoaded(id);
  });
}

void LocalAdvertising::Show(std::string placementId, AdsShowListener* listener) {
  ListenerRef<AdsShowListener> l(listener);
  auto fail = [&](AdsShowError e, std::string message) {
    queue_.Post([l, id = placementId, e, m = std::move(message)] {
      if (auto* p = l.get()) p->OnShowFailure(id, e, m);
    });
  };
  bool rewarded = settings_.rewarded.count(placementId) > 0;
  if (!initialized_) return fail(AdsShowError::NotInitialized, "Advertising is not initialised");
  if (!rewarded && !settings_.interstitials.count(placementId))
    return fail(AdsShowError::InvalidArgument, fmt::format("No placement '{}'", placementId));
  if (overlay_.showing) return fail(AdsShowError::AlreadyShowing, "An advertisement is already showing");
  // Tested last because erase uses up the load: a Show refused by an earlier test leaves the
  // advertisement loaded for another try.
  if (!loaded_.erase(placementId)) return fail(AdsShowError::NotReady, fmt::format("'{}' is not loaded", placementId));
  // Values follow the order of Overlay's fields; the last, closable, starts true only for a
  // rewarded placement. The id is copied here before the callback below moves it away.
  overlay_ = {true, placementId, rewarded, testMode_, settings_.adSeconds, rewarded};
  shownFor_ = 0;
  showing_ = l;
  queue_.Post([l, id = std::move(placementId)] {
    if (auto* p = l.get()) p->OnShowStart(id);
  });
}

void LocalAdvertising::Update(float unscaledSeconds) {
  queue_.Deliver();
  if (!overlay_.showing) return;
  shownFor_ += unscaledSeconds;
  // With adSeconds 5 and interstitialCloseAfter 2, an interstitial at 3 seconds has 2 left and is
  // closable; at 6 seconds the time left is held at 0 and it keeps showing until Close.
  overlay_.secondsLeft = std::max(0.0f, settings_.adSeconds - shownFor_);
  overlay_.closable = overlay_.rewarded || shownFor_ >= settings_.interstitialCloseAfter;
  if (overlay_.rewarded && overlay_.secondsLeft <= 0) Finish(ShowCompletionState::Completed);
}

bool LocalAdvertising::Close() {
  if (!overlay_.showing || !overlay_.closable) return false;
  // A rewarded advertisement closed 2 seconds into 5 has 3 left and reports Skipped; an
  // interstitial closed after the full 5 reports Completed.
  Finish(overlay_.secondsLeft > 0 ? ShowCompletionState::Skipped : ShowCompletionState::Completed);
  return true;
}

void LocalAdvertising::Click() {
  if (!overlay_.showing) return;
  queue_.Post([l = showing_, id = overlay_.placementId] {
    if (auto* p = l.get()) p->OnShowClick(id);
  });
}

// The flag is cleared before the listener hears of the end, so a Show made from OnShowComplete is
// not refused as AlreadyShowing. The queued callback holds its own copy of the listener, so
// showing_ can be emptied here.
void LocalAdvertising::Finish(ShowCompletionState state) {
  overlay_.showing = false;
  overlay_.closable = false;
  queue_.Post([l = showing_, id = overlay_.placementId, state] {
    if (auto* p = l.get()) p->OnShowComplete(id, state);
  });
  showing_ = {};
}

// ---------------------------------------------------------------- fake

void FakeAdvertising::Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) {
  calls.push_back(fmt::format("Initialize {} {}", gameId, testMode ? "test" : "live"));
  init_ = listener;
}

void FakeAdvertising::Load(std::string placementId, AdsLoadListener* listener) {
  calls.push_back("Load " + placementId);
  loads_[placementId] = listener;
}

void FakeAdvertising::Show(std::string placementId, AdsShowListener* listener) {
  calls.push_back("Show " + placementId);
  shows_[placementId] = listener;
}

void FakeAdvertising::CompleteInitialization() {
  // Set before the callback, so a listener that asks isInitialized() gets true; FailInitialization
  // leaves the flag as it was.
  initialized = true;
  if (auto* l = init_.get()) l->OnInitializationComplete();
}

void FakeAdvertising::FailInitialization(AdsInitializationError error, std::string_view message) {
  if (auto* l = init_.get()) l->OnInitializationFailed(error, message);
}

void FakeAdvertising::Loaded(const std::string& id) {
  if (auto* l = loads_[id].get()) l->OnAdLoaded(id);
}

void FakeAdvertising::FailLoad(const std::string& id, AdsLoadError error, std::string_view message) {
  if (auto* l = loads_[id].get()) l->OnAdFailedToLoad(id, error, message);
}

void FakeAdvertising::StartShow(const std::string& id) {
  if (auto* l = shows_[id].get()) l->OnShowStart(id);
}

void FakeAdvertising::ClickShow(const std::string& id) {
  if (auto* l = shows_[id].get()) l->OnShowClick(id);
}

void FakeAdvertising::CompleteShow(const std::string& id, ShowCompletionState state) {
  if (auto* l = shows_[id].get()) l->OnShowComplete(id, state);
}

void FakeAdvertising::FailShow(const std::string& id, AdsShowError error, std::string_view message) {
  if (auto* l = shows_[id].get()) l->OnShowFailure(id, error, message);
}

}  // namespace ws
