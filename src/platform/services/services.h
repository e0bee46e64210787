// The platform services the game reaches through interfaces: advertising, the games service,
// connectivity and the web browser. Each engine holds one of each, the local implementation
// unless a test or another platform puts its own in place. Their callbacks are delivered on
// the main thread, at the start of a frame (the input phase), never from another thread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/objects/engine.h"
#include "platform/objects/object.h"

namespace ws {

class Advertising;
class GamesService;
class Connectivity;
class WebBrowser;

/// The base of every service: the engine lets it deliver what is due once per frame.
class PlatformService {
 public:
  virtual ~PlatformService() = default;
  /// Once per frame with the frame's real (unscaled) seconds.
  virtual void Update(float /*unscaledSeconds*/) {}
};

class Services : public Subsystem {
 public:
  explicit Services(Engine& engine);
  ~Services() override;
  static Services& Current();

  Advertising& advertising();
  GamesService& gamesService();
  Connectivity& connectivity();
  WebBrowser& webBrowser();

  /// Puts another implementation in place (a fake in tests); returns it for scripting.
  template <class T>
  T& Use(std::unique_ptr<T> service) {
    T& ref = *service;
    Put(std::move(service));
    return ref;
  }

  /// Takes the implementation in place out (the local one when there was none), so that a
  /// wrapper can take its place around it.
  std::unique_ptr<Advertising> TakeAdvertising();
  std::unique_ptr<GamesService> TakeGamesService();
  std::unique_ptr<Connectivity> TakeConnectivity();
  std::unique_ptr<WebBrowser> TakeWebBrowser();

  void Input() override;

 private:
  void Put(std::unique_ptr<Advertising> s);
  void Put(std::unique_ptr<GamesService> s);
  void Put(std::unique_ptr<Connectivity> s);
  void Put(std::unique_ptr<WebBrowser> s);

  Engine& engine_;
  std::unique_ptr<Advertising> advertising_;
  std::unique_ptr<GamesService> games_;
  std::unique_ptr<Connectivity> connectivity_;
  std::unique_ptr<WebBrowser> browser_;
};

/// A listener or callback owner that may be a component: reads as null once that component
/// has been destroyed, so a late callback never reaches freed memory.
template <class L>
class ListenerRef {
 public:
  ListenerRef() = default;
  ListenerRef(L* listener) : ptr_(listener) {  // NOLINT: made wherever a listener is passed
    if (auto* o = dynamic_cast<const Object*>(listener)) life_ = o->Life();
  }
  L* get() const { return life_ && !life_->alive ? nullptr : ptr_; }

 private:
  L* ptr_ = nullptr;
  std::shared_ptr<ObjectLife> life_;
};

/// Whether a callback's owner (when one was given) is still alive.
class OwnerGuard {
 public:
  OwnerGuard() = default;
  explicit OwnerGuard(const Object* owner) {
    if (owner) life_ = owner->Life();
  }
  bool alive() const { return !life_ || life_->alive; }

 private:
  std::shared_ptr<ObjectLife> life_;
};

/// Callbacks posted now and delivered at the service's next Update, in order; callbacks that
/// post more wait for the Update after.
class CallbackQueue {
 public:
  void Post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }
  void Deliver() {
    std::vector<std::function<void()>> now;
    now.swap(pending_);
    for (auto& fn : now) fn();
  }
  bool empty() const { return pending_.empty(); }

 private:
  std::vector<std::function<void()>> pending_;
};

}  // namespace ws
