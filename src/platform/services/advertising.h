// Advertising: initialise with a game id, load and show placements by id, with listeners.
// Every callback arrives on the main thread. LocalAdvertising stands in for a real network on
// this machine: a full-screen overlay that the game draws, with a close control (an
// interstitial's appears once it has run; a rewarded one can be skipped at once and ends by
// itself); FakeAdvertising lets a test drive each callback itself.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/services.h"

namespace ws {

enum class ShowCompletionState { Skipped, Completed, Unknown };
enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
enum class AdsShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing,
                          InternalError, Unknown };

class AdsInitializationListener {
 public:
  virtual ~AdsInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdsInitializationError error, std::string_view message) = 0;
};

class AdsLoadListener {
 public:
  virtual ~AdsLoadListener() = default;
  virtual void OnAdLoaded(std::string_view placementId) = 0;
  virtual void OnAdFailedToLoad(std::string_view placementId, AdsLoadError error, std::string_view message) = 0;
};

class AdsShowListener {
 public:
  virtual ~AdsShowListener() = default;
  virtual void OnShowFailure(std::string_view placementId, AdsShowError error, std::string_view message) = 0;
  virtual void OnShowStart(std::string_view placementId) = 0;
  virtual void OnShowClick(std::string_view placementId) = 0;
  virtual void OnShowComplete(std::string_view placementId, ShowCompletionState state) = 0;
};

/// Listeners that are components are not called once destroyed.
class Advertising : public PlatformService {
 public:
  static Advertising& Current();
  virtual void Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) = 0;
  virtual bool isInitialized() const = 0;
  virtual bool isSupported() const = 0;
  virtual void Load(std::string placementId, AdsLoadListener* listener) = 0;
  virtual void Show(std::string placementId, AdsShowListener* listener) = 0;
};

struct LocalAdSettings {
  float adSeconds = 5;  ///< how long an advertisement runs, unscaled game seconds
  /// An interstitial's close control appears after this; it then waits to be closed.
  float interstitialCloseAfter = 5;
  std::set<std::string> interstitials{"Interstitial_Android", "Interstitial_iOS"};
  std::set<std::string> rewarded{"Rewarded_Android", "Rewarded_iOS"};  ///< may be skipped at once
};

class LocalAdvertising final : public Advertising {
 public:
  explicit LocalAdvertising(LocalAdSettings settings = {}) : settings_(std::move(settings)) {}

  void Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) override;
  bool isInitialized() const override { return initialized_; }
  bool isSupported() const override { return true; }
  void Load(std::string placementId, AdsLoadListener* listener) override;
  void Show(std::string placementId, AdsShowListener* listener) override;
  void Update(float unscaledSeconds) override;

  /// What the front end draws while an advertisement runs.
  struct Overlay {
    bool showing = false;
    std::string placementId;
    bool rewarded = false;
    bool testMode = false;
    float secondsLeft = 0;
    bool closable = false;  ///< the close (or skip) control is shown
  };
  const Overlay& overlay() const { return overlay_; }
  /// The close control: ends the advertisement, skipped when time was left. False when the
  /// control is not shown yet. A rewarded advertisement ends by itself when its time is up.
  bool Close();
  /// A tap on the advertisement itself.
  void Click();

 private:
  void Finish(ShowCompletionState state);
  LocalAdSettings settings_;
  bool initialized_ = false;
  bool testMode_ = false;
  std::set<std::string> loaded_;
  Overlay overlay_;
  float shownFor_ = 0;
  ListenerRef<AdsShowListener> showing_;
  CallbackQueue queue_;
};

/// Records every call and leaves each callback to the test.
class FakeAdvertising final : public Advertising {
 public:
  bool supported = true;
  bool initialized = false;
  std::vector<std::string> calls;  ///< "Initialize <id> test|live", "Load <placement>", "Show <placement>"

  void Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) override;
  bool isInitialized() const override { return initialized; }
  bool isSupported() const override { return supported; }
  void Load(std::string placementId, AdsLoadListener* listener) override;
  void Show(std::string placementId, AdsShowListener* listener) override;

  /// Each runs the callback on the listener of the matching call at once.
  void CompleteInitialization();
  void FailInitialization(AdsInitializationError error, std::string_view message = "fake");
  void Loaded(const std::string& placementId);
  void FailLoad(const std::string& placementId, AdsLoadError error, std::string_view message = "fake");
  void StartShow(const std::string& placementId);
  void ClickShow(const std::string& placementId);
  void CompleteShow(const std::string& placementId, ShowCompletionState state);
  void FailShow(const std::string& placementId, AdsShowError error, std::string_view message = "fake");

 private:
  ListenerRef<AdsInitializationListener> init_;
  std::map<std::string, ListenerRef<AdsLoadListener>> loads_;
  std::map<std::string, ListenerRef<AdsShowListener>> shows_;
};

}  // namespace ws
