/*
 * Puts a wrapper round each of four platform services, so that what they tell the game can be
 * written down and later told again at the same points. While recording, calls go on to the real
 * service and its answers go to the sink through Record. In a replay, live answers are ignored:
 * Due hands over the recorded ones, and the wrappers take them by call number or after their
 * update. Both runs must therefore make the same calls in the same order, since the number is what
 * matches an answer to its call.
 */
#include "platform/replay/service_journal.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "platform/services/advertising.h"
#include "platform/services/connectivity.h"
#include "platform/services/games_service.h"
#include "platform/services/web_browser.h"

namespace ws {
namespace {

using When = RecordedService::When;
namespace sa = service_answer;

// A recorded answer may hold fewer values than its kind needs; missing ones read as 0 or as an
// empty string instead of running past the end.
int64_t IntAt(const RecordedService& a, size_t i) { return i < a.ints.size() ? a.ints[i] : 0; }
std::string TextAt(const RecordedService& a, size_t i) { return i < a.texts.size() ? a.texts[i] : std::string(); }
template <class E>
E EnumAt(const RecordedService& a, size_t i, E last) {
  // Expects enumerators that count up from 0 to last, and brings a value outside them to the
  // nearer end: with last at 2, 9 becomes 2 and -1 becomes 0.
  return static_cast<E>(std::clamp<int64_t>(IntAt(a, i), 0, static_cast<int64_t>(last)));
}

// What every wrapper keeps: its count of the game's calls, which call it is inside, and
// whether its update runs, to say where an answer came.
class Tap : public ServiceJournal::Wrapper {
 public:
  Tap(ServiceJournal& journal, uint8_t service) : journal_(journal), service_(service) {}

 protected:
  bool replaying() const { return journal_.mode() == ServiceJournal::Mode::Replay; }
  // Numbers start at 1, so 0 in current_ means no call. It is const because the const queries
  // count too; a call that skipped this in one mode would shift the numbers after it.
  uint32_t NextCall() const { return ++calls_; }
  When Where() const {
    if (inCall_) return When::InCall;
    if (inUpdate_ || journal_.engine().inFrame()) return When::InUpdate;
    return When::BetweenFrames;
  }
  // Runs `fn` as call `call`: answers that come meanwhile are its answers.
  template <class F>
  void Within(uint32_t call, F&& fn) {
    // Calls can nest, as when a listener makes another call. The outer number comes back
    // afterwards, so that later answers are put down to the right call.
    const uint32_t outer = current_;
    const bool wasIn = inCall_;
    current_ = call;
    inCall_ = true;
    fn();
    inCall_ = wasIn;
    current_ = outer;
    // Answers are taken one at a time because Deliver runs game code, which may make calls that
    // take from the same list.
    if (replaying()) {
      RecordedService a;
      while (journal_.Take(service_, When::InCall, call, a)) Deliver(a);
    }
  }
  template <class F>
  void Updating(F&& fn) {
    inUpdate_ = true;
    fn();
    inUpdate_ = false;
    if (replaying()) {
      RecordedService a;
      while (journal_.Take(service_, When::InUpdate, 0, a)) Deliver(a);
    }
  }
  // An answer from the service behind: written down, then passed on (while recording).
  void Answer(uint8_t kind, std::vector<int64_t> ints, std::vector<std::string> texts = {}) {
    // A wrapped service that still runs in a replay may answer on its own. That is dropped here;
    // recorded answers reach Deliver from Within, Updating or DeliverNow.
    if (replaying()) return;
    // current_ is the call during which the answer arrived; the call it belongs to is ints[0]. If
    // Load is call 3 and finishes in a later update, this holds InUpdate, call 0 and {3}.
    RecordedService a{service_, kind, Where(), current_, std::move(ints), std::move(texts)};
    // Recorded before it is delivered, so that answers the listener sets off come after it in the
    // journal.
    journal_.Record(a.service, a.kind, a.when, a.call, a.ints, a.texts);
    Deliver(a);
  }
  // A query's answer; written down only when it changes.
  int64_t Query(uint8_t kind, int64_t live) const {
    const uint32_t call = NextCall();
    int64_t& last = lastAnswers_[kind];
    if (!replaying()) {
      if (live != last) journal_.Record(service_, kind, When::InCall, call, {live});
      return last = live;
    }
    RecordedService a;
    if (journal_.Take(service_, When::InCall, call, a)) last = IntAt(a, 0);
    return last;
  }

  ServiceJournal& journal_;
  uint8_t service_;

 private:
  mutable uint32_t calls_ = 0, current_ = 0;
  mutable bool inCall_ = false;
  bool inUpdate_ = false;
  mutable std::map<uint8_t, int64_t> lastAnswers_;
};

// ---------------------------------------------------------------- advertising

class JournalAdvertising final : public Advertising, public Tap {
 public:
  JournalAdvertising(ServiceJournal& j, std::unique_ptr<Advertising> inner) : Tap(j, sa::Ads), inner_(std::move(inner)) {}

  Advertising* wrapped() override { return inner_.get(); }
  void Initialize(std::string gameId, bool testMode, AdsInitializationListener* listener) override {
    const uint32_t call = NextCall();
    // The proxy has to be in proxies_ before the service is called, since the service may answer
    // at once and Deliver looks the proxy up there. Load and Show keep the same order.
    Proxy& p = ProxyFor(call);
    p.init = listener;
    Within(call, [&] { inner_->Initialize(std::move(gameId), testMode, &p); });
  }
  bool isInitialized() const override { return Query(sa::AdsInitialized, inner_->isInitialized()) != 0; }
  bool isSupported() const override { return Query(sa::AdsSupported, inner_->isSupported()) != 0; }
  void Load(std::string placementId, AdsLoadListener* listener) override {
    const uint32_t call = NextCall();
    Proxy& p = ProxyFor(call);
    p.load = listener;
    Within(call, [&] { inner_->Load(std::move(placementId), &p); });
  }
  void Show(std::string placementId, AdsShowListener* listener) override {
    const uint32_t call = NextCall();
    Proxy& p = ProxyFor(call);
    p.show = listener;
    Within(call, [&] { inner_->Show(std::move(placementId), &p); });
  }
  void Update(float dt) override {
    Updating([&] { inner_->Update(dt); });
  }

  // Finds the proxy by the call number in ints[0] and passes the answer to the listener it holds.
  // Both modes come through here, so the game is told in the same way. An unknown number, or a
  // listener that is no longer there, is passed over.
  void Deliver(const RecordedService& a) override {
    auto it = proxies_.find(static_cast<uint32_t>(IntAt(a, 0)));
    if (it == proxies_.end()) return;
    Proxy& p = *it->second;
    // The first text is the placement for load and show answers, but InitFailed has no placement,
    // so there it is the message.
    const std::string id = TextAt(a, 0);
    switch (a.kind) {
      case sa::InitComplete:
        if (auto* l = p.init.get()) l->OnInitializationComplete();
        break;
      case sa::InitFailed:
        if (auto* l = p.init.get()) l->OnInitializationFailed(EnumAt(a, 1, AdsInitializationError::AdBlockerDetected), id);
        break;
      case sa::Loaded:
        if (auto* l = p.load.get()) l->OnAdLoaded(id);
        break;
      case sa::LoadFailed:
        if (auto* l = p.load.get()) l->OnAdFailedToLoad(id, EnumAt(a, 1, AdsLoadError::Timeout), TextAt(a, 1));
        break;
      case sa::ShowFailure:
        if (auto* l = p.show.get()) l->OnShowFailure(id, EnumAt(a, 1, AdsShowError::Unknown), TextAt(a, 1));
        break;
      case sa::ShowStart:
        if (auto* l = p.show.get()) l->OnShowStart(id);
        break;
      case sa::ShowClick:
        if (auto* l = p.show.get()) l->OnShowClick(id);
        break;
      case sa::ShowComplete:
        if (auto* l = p.show.get()) l->OnShowComplete(id, EnumAt(a, 1, ShowCompletionState::Unknown));
        break;
      default:
        break;
    }
  }

 private:
  // Stands for the game's listener of one call towards the service behind.
  struct Proxy final : AdsInitializationListener, AdsLoadListener, AdsShowListener {
    JournalAdvertising* owner = nullptr;
    // The number of the call this proxy was made for; it leads the values of its answers.
    int64_t origin = 0;
    ListenerRef<AdsInitializationListener> init;
    ListenerRef<AdsLoadListener> load;
    ListenerRef<AdsShowListener> show;
    void OnInitializationComplete() override { owner->Answer(sa::InitComplete, {origin}); }
    void OnInitializationFailed(AdsInitializationError e, std::string_view m) override {
      owner->Answer(sa::InitFailed, {origin, static_cast<int64_t>(e)}, {std::string(m)});
    }
    void OnAdLoaded(std::string_view id) override { owner->Answer(sa::Loaded, {origin}, {std::string(id)}); }
    void OnAdFailedToLoad(std::string_view id, AdsLoadError e, std::string_view m) override {
      owner->Answer(sa::LoadFailed, {origin, static_cast<int64_t>(e)}, {std::string(id), std::string(m)});
    }
    void OnShowFailure(std::string_view id, AdsShowError e, std::string_view m) override {
      owner->Answer(sa::ShowFailure, {origin, static_cast<int64_t>(e)}, {std::string(id), std::string(m)});
    }
    void OnShowStart(std::string_view id) override { owner->Answer(sa::ShowStart, {origin}, {std::string(id)}); }
    void OnShowClick(std::string_view id) override { owner->Answer(sa::ShowClick, {origin}, {std::string(id)}); }
    void OnShowComplete(std::string_view id, ShowCompletionState s) override {
      owner->Answer(sa::ShowComplete, {origin, static_cast<int64_t>(s)}, {std::string(id)});
    }
  };
  Proxy& ProxyFor(uint32_t call) {
    auto& p = proxies_[call];
    p = std::make_unique<Proxy>();
    p->owner = this;
    p->origin = call;
    return *p;
  }

  std::unique_ptr<Advertising> inner_;
  // The service behind may call a listener long after its call, so every proxy stays.
  std::map<uint32_t, std::unique_ptr<Proxy>> proxies_;
};

// ---------------------------------------------------------------- games service

class JournalGamesService final : public GamesService, public Tap {
 public:
  JournalGamesService(ServiceJournal& j, std::unique_ptr<GamesService> inner) : Tap(j, sa::Games), inner_(std::move(inner)) {}

  void Activate() override {
    const uint32_t call = NextCall();
    Within(call, [&] { inner_->Activate(); });
  }
  bool isActivated() const override { return Query(sa::Activated, inner_->isActivated()) != 0; }
  void Authenticate(std::function<void(SignInStatus)> callback, const Object* owner = nullptr) override {
    const uint32_t call = NextCall();
    // Stored before the call, as the answer may come during it. Both kinds of callback are wrapped
    // to take an int64_t, so one map serves them; a sign-in status is held to 0 to 2.
    waiting_[call] = {[cb = std::move(callback)](int64_t v) {
                        if (cb) cb(static_cast<SignInStatus>(std::clamp<int64_t>(v, 0, 2)));
                      },
                      OwnerGuard(owner)};
    Within(call, [&] {
      inner_->Authenticate([this, call](SignInStatus s) { Answer(sa::SignedIn, {call, static_cast<int64_t>(s)}); }, owner);
    });
  }
  bool isAuthenticated() const override { return Query(sa::Authenticated, inner_->isAuthenticated()) != 0; }
  void ReportProgress(std::string id, double percent, std::function<void(bool)> callback = {},
                      const Object* owner = nullptr) override {
    const uint32_t call = NextCall();
    waiting_[call] = {[cb = std::move(callback)](int64_t v) {
                        if (cb) cb(v != 0);
                      },
                      OwnerGuard(owner)};
    Within(call, [&] {
      inner_->ReportProgress(
          std::move(id), percent, [this, call](bool ok) { Answer(sa::Reported, {call, ok ? 1 : 0}); }, owner);
    });
  }
  void Update(float dt) override {
    Updating([&] { inner_->Update(dt); });
  }

  void Deliver(const RecordedService& a) override {
    auto it = waiting_.find(static_cast<uint32_t>(IntAt(a, 0)));
    if (it == waiting_.end() || (a.kind != sa::SignedIn && a.kind != sa::Reported)) return;
    // Taken out before it runs, so that a call gets one answer and a callback that calls the
    // service again finds the map settled. A callback whose owner is gone is dropped without
    // running.
    Waiting w = std::move(it->second);
    waiting_.erase(it);
    if (w.guard.alive()) w.fn(IntAt(a, 1));
  }

 private:
  struct Waiting {
    std::function<void(int64_t)> fn;
    OwnerGuard guard;
  };
  std::unique_ptr<GamesService> inner_;
  std::map<uint32_t, Waiting> waiting_;
};

// ---------------------------------------------------------------- connectivity

class JournalConnectivity final : public Connectivity, public Tap {
 public:
  JournalConnectivity(ServiceJournal& j, std::unique_ptr<Connectivity> inner) : Tap(j, sa::Network), inner_(std::move(inner)) {
    if (replaying()) inner_.reset();  // a replay never reaches the network
  }

  NetworkReachability internetReachability() const override {
    const int64_t live = inner_ ? static_cast<int64_t>(inner_->internetReachability()) : 0;
    return static_cast<NetworkReachability>(std::clamp<int64_t>(Query(sa::Reachability, live), 0, 2));
  }
  std::shared_ptr<Ping> StartPing(const std::string& address) override {
    const uint32_t call = NextCall();
    std::shared_ptr<Ping> ping;
    // The ping is registered before Within, which may deliver its end straight away. The map holds
    // a weak reference, so the game decides how long the ping lives.
    if (replaying()) {
      auto replayed = std::make_shared<ReplayedPing>(address);
      replayed_[call] = replayed;
      ping = replayed;
    }
    Within(call, [&] {
      if (replaying()) return;
      ping = inner_->StartPing(address);
      watched_.push_back({call, ping});
      // A ping that is done already is recorded as answered during this call, not at the next
      // update.
      Check();
    });
    return ping;
  }
  void Update(float dt) override {
    Updating([&] {
      if (inner_) inner_->Update(dt);
      Check();
    });
  }
  void PollBetweenFrames() override { Check(); }

  // Has work to do in a replay alone: while recording, the game holds the real ping and replayed_
  // is empty.
  void Deliver(const RecordedService& a) override {
    if (a.kind != sa::PingDone) return;
    auto it = replayed_.find(static_cast<uint32_t>(IntAt(a, 0)));
    if (it == replayed_.end()) return;
    if (auto p = it->second.lock()) p->Done(static_cast<int>(std::clamp<int64_t>(IntAt(a, 1), -1, INT32_MAX)));
    replayed_.erase(it);
  }

 private:
  class ReplayedPing final : public Ping {
   public:
    using Ping::Ping;
    void Done(int ms) { Finish(ms); }
  };
  struct Watched {
    uint32_t call;
    std::weak_ptr<Ping> ping;
  };
  // Pings finish in the service's own time; each is written down once, when first seen done.
  void Check() {
    if (replaying()) return;
    // A ping the game has let go of is forgotten without an answer. Calling Answer in here works
    // because this class's Deliver leaves watched_ alone.
    std::erase_if(watched_, [&](const Watched& w) {
      auto p = w.ping.lock();
      if (!p) return true;
      if (!p->isDone()) return false;
      Answer(sa::PingDone, {w.call, p->time()});
      return true;
    });
  }
  std::unique_ptr<Connectivity> inner_;
  std::vector<Watched> watched_;
  std::map<uint32_t, std::weak_ptr<ReplayedPing>> replayed_;
};

// ---------------------------------------------------------------- web browser

// Whether a page opened is an answer the game shows; a replay opens none.
class JournalWebBrowser final : public WebBrowser, public Tap {
 public:
  JournalWebBrowser(ServiceJournal& j, std::unique_ptr<WebBrowser> inner) : Tap(j, sa::Browser), inner_(std::move(inner)) {
    if (replaying()) inner_.reset();
  }
  // In a replay inner_ is empty, so no page opens and Query gives the recorded result.
  bool OpenURL(std::string_view url) override { return Query(sa::Opened, inner_ && inner_->OpenURL(url)) != 0; }
  void Update(float dt) override {
    if (inner_) inner_->Update(dt);
  }
  void Deliver(const RecordedService&) override {}

 private:
  std::unique_ptr<WebBrowser> inner_;
};

}  // namespace

void ServiceJournal::Start(Mode mode) {
  // Works once: a journal already started keeps its mode, so the services are not wrapped twice.
  if (mode_ != Mode::Off || mode == Mode::Off) return;
  // Set before the wrappers are made, because two of their constructors ask for the mode and let
  // go of the service behind in a replay.
  mode_ = mode;
  Services& s = engine_.Get<Services>();
  auto ads = std::make_unique<JournalAdvertising>(*this, s.TakeAdvertising());
  auto games = std::make_unique<JournalGamesService>(*this, s.TakeGamesService());
  auto network = std::make_unique<JournalConnectivity>(*this, s.TakeConnectivity());
  auto browser = std::make_unique<JournalWebBrowser>(*this, s.TakeWebBrowser());
  // Plain pointers, taken before ownership moves to Services; they hold as long as Services keeps
  // these objects.
  wrappers_[sa::Ads] = ads.get();
  wrappers_[sa::Games] = games.get();
  wrappers_[sa::Network] = network.get();
  wrappers_[sa::Browser] = browser.get();
  s.Use(std::move(ads));
  s.Use(std::move(games));
  s.Use(std::move(network));
  s.Use(std::move(browser));
}

void ServiceJournal::BetweenFrames() {
  for (Wrapper* w : wrappers_)
    if (w) w->PollBetweenFrames();
}

void ServiceJournal::Record(uint8_t service, uint8_t kind, When when, uint32_t call, std::vector<int64_t> ints,
                            std::vector<std::string> texts) {
  if (sink) sink(RecordedService{service, kind, when, call, std::move(ints), std::move(texts)});
}

// Replaces the list, so answers not taken by then are lost.
void ServiceJournal::Due(std::vector<RecordedService> answers) { due_ = std::move(answers); }

// Goes round the due list and delivers at once. The service number comes straight from the answer,
// so it is checked against the table first.
void ServiceJournal::DeliverNow(const RecordedService& answer) {
  if (answer.service < std::size(wrappers_) && wrappers_[answer.service]) wrappers_[answer.service]->Deliver(answer);
}

// Removes and returns the first match, so answers keep their recorded order. With InCall 4,
// InUpdate and InCall 4 due for one service, call 4 takes the first and third and leaves the
// second for the update.
bool ServiceJournal::Take(uint8_t service, When when, uint32_t call, RecordedService& out) {
  for (auto it = due_.begin(); it != due_.end(); ++it) {
    if (it->service != service || it->when != when || (when == When::InCall && it->call != call)) continue;
    out = std::move(*it);
    due_.erase(it);
    return true;
  }
  return false;
}

}  // namespace ws
