// The platform services: the local implementations and the fakes the game's tests drive.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string_view>

#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"
#include "platform/services/connectivity.h"
#include "platform/services/games_service.h"
#include "platform/services/web_browser.h"
#include "support/engine_fixture.h"

namespace ws::testing {
namespace {

// Every callback, in order, as text.
class AdRecorder : public Component, public AdsInitializationListener, public AdsLoadListener, public AdsShowListener {
 public:
  std::vector<std::string> heard;
  void OnInitializationComplete() override { heard.push_back("init complete"); }
  void OnInitializationFailed(AdsInitializationError e, std::string_view) override {
    // Error codes are kept as their enum numbers, so the expected texts below change if an enum is
    // reordered.
    heard.push_back("init failed " + std::to_string(static_cast<int>(e)));
  }
  void OnAdLoaded(std::string_view id) override { heard.push_back("loaded " + std::string(id)); }
  void OnAdFailedToLoad(std::string_view id, AdsLoadError e, std::string_view) override {
    heard.push_back("load failed " + std::string(id) + " " + std::to_string(static_cast<int>(e)));
  }
  void OnShowFailure(std::string_view id, AdsShowError e, std::string_view) override {
    heard.push_back("show failed " + std::string(id) + " " + std::to_string(static_cast<int>(e)));
  }
  void OnShowStart(std::string_view id) override { heard.push_back("start " + std::string(id)); }
  void OnShowClick(std::string_view id) override { heard.push_back("click " + std::string(id)); }
  void OnShowComplete(std::string_view id, ShowCompletionState s) override {
    // Indexed by the enum's value, so the order must stay skipped, completed, unknown.
    static const char* names[] = {"skipped", "completed", "unknown"};
    heard.push_back("complete " + std::string(id) + " " + names[static_cast<int>(s)]);
  }
  // Empties the list as it returns it, so each expectation covers only what came since the
  // previous call.
  std::vector<std::string> Take() { return std::exchange(heard, {}); }
};

class ServicesTest : public EngineTest {
 protected:
  ServicesTest() {
    // The listener is a component on a scene object, so a test can destroy it while an answer is
    // still on its way.
    LoadScene("Main 1", [](Engine& e, Scene&) { e.CreateObject("Ads")->AddComponent<AdRecorder>(); });
    ads = FindObjectOfType<AdRecorder>();
  }
  AdRecorder* ads = nullptr;
};

TEST_F(ServicesTest, LocalAdvertisingAnswersOnLaterFramesAndRunsItsOverlay) {
  // Use takes ownership and returns the concrete type, which gives the test the overlay and close
  // controls beside the common interface.
  auto& local = Services::Current().Use(std::make_unique<LocalAdvertising>());
  // Loading before initialization fails, but even this answer waits for the next frame and arrives
  // first because it was asked for first.
  local.Load("Rewarded_Android", ads);  // too early
  local.Initialize("1234567", true, ads);
  EXPECT_FALSE(local.isInitialized());
  EXPECT_TRUE(ads->heard.empty());  // nothing before the next frame
  StepFrames(1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"load failed Rewarded_Android 1", "init complete"}));
  EXPECT_TRUE(local.isInitialized());

  local.Show("Interstitial_Android", ads);  // not loaded
  local.Load("Interstitial_Android", ads);
  // An id the local service does not offer is refused with error 3, and the valid load before it
  // is not affected.
  local.Load("Banner", ads);
  StepFrames(1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"show failed Interstitial_Android 1", "loaded Interstitial_Android",
                                                   "load failed Banner 3"}));

  local.Show("Interstitial_Android", ads);
  // The overlay opens within the call, while the start callback waits for the next frame.
  ASSERT_TRUE(local.overlay().showing);
  EXPECT_TRUE(local.overlay().testMode);
  EXPECT_FALSE(local.overlay().rewarded);
  StepFrames(1);
  EXPECT_FALSE(local.overlay().closable);  // an interstitial's close control comes once it has run
  // A refused Close changes nothing: the advertisement goes on running and no completion is
  // reported.
  EXPECT_FALSE(local.Close());
  local.Click();
  StepSeconds(2.2f);
  EXPECT_FALSE(local.overlay().closable);
  // The advertisement runs for 5 seconds, so 2.2 seconds leave 2.8. The tolerance takes in the
  // single frame stepped before.
  EXPECT_NEAR(local.overlay().secondsLeft, 2.8f, 0.1f);
  // 2.2 and 3 make 5.2 seconds, just past the 5 it runs, so the close control is there.
  StepSeconds(3);
  EXPECT_TRUE(local.overlay().closable);
  StepSeconds(10);
  EXPECT_TRUE(local.overlay().showing) << "it waits for its close control";
  EXPECT_TRUE(local.Close());
  EXPECT_FALSE(local.overlay().showing);
  StepFrames(1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"start Interstitial_Android", "click Interstitial_Android",
                                                   "complete Interstitial_Android completed"}));

  // The show used up the earlier load, so this fails with the same error 1 as one that was never
  // loaded.
  local.Show("Interstitial_Android", ads);  // shown once per load
  StepFrames(1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"show failed Interstitial_Android 1"}));
}

TEST_F(ServicesTest, ARewardedAdvertisementClosedEarlyIsSkippedAndTimeScaleDoesNotStopIt) {
  auto& local = Services::Current().Use(std::make_unique<LocalAdvertising>());
  local.Initialize("1234567", false, ads);
  StepFrames(1);
  local.Load("Rewarded_Android", ads);
  StepFrames(1);
  local.Show("Rewarded_Android", ads);
  // The first advertisement is still up, so the second request fails with error 5 and leaves it
  // alone.
  local.Show("Rewarded_Android", ads);
  Time::SetTimeScale(0);  // a frozen game still runs its advertisement
  StepSeconds(1);
  // A rewarded advertisement can be closed after 1 second, well before its end, and that costs the
  // reward: the completion says skipped. An interstitial gives no such choice.
  EXPECT_TRUE(local.overlay().closable);
  EXPECT_TRUE(local.Close());
  StepFrames(1);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"init complete", "loaded Rewarded_Android", "start Rewarded_Android",
                                                   "show failed Rewarded_Android 5", "complete Rewarded_Android skipped"}));
}

TEST_F(ServicesTest, ALateCallbackNeverReachesADestroyedListener) {
  auto& local = Services::Current().Use(std::make_unique<LocalAdvertising>());
  local.Initialize("1234567", true, ads);
  // The initialization answer is still queued for this listener. The pointer in ads must not be
  // used from here on.
  Destroy(ads->gameObject());
  StepFrames(2);  // would call into freed memory
  // Only the callback is dropped; the initialization itself still finishes.
  EXPECT_TRUE(local.isInitialized());
}

TEST_F(ServicesTest, TheFakeAdvertisingServiceDrivesEachCallback) {
  auto& fake = Services::Current().Use(std::make_unique<FakeAdvertising>());
  // Reaches the fake the way the game does, through the interface, so the test also shows that Use
  // replaced the current service.
  Advertising& service = Advertising::Current();
  service.Initialize("42", true, ads);
  service.Load("Rewarded_Android", ads);
  service.Show("Rewarded_Android", ads);
  // The fake only notes the calls. Nothing is answered until a test asks for it, which is why the
  // service is not initialized yet.
  EXPECT_EQ(fake.calls, (std::vector<std::string>{"Initialize 42 test", "Load Rewarded_Android", "Show Rewarded_Android"}));
  EXPECT_FALSE(service.isInitialized());
  // A failure does not end the matter: the same listener can be told of success afterwards.
  fake.FailInitialization(AdsInitializationError::InternalError);
  fake.CompleteInitialization();
  EXPECT_TRUE(service.isInitialized());
  fake.Loaded("Rewarded_Android");
  fake.FailLoad("Rewarded_Android", AdsLoadError::NoFill);
  fake.StartShow("Rewarded_Android");
  fake.ClickShow("Rewarded_Android");
  // The three completions in a row go through each state, with no new Show between them; the fake
  // does not enforce an order.
  fake.CompleteShow("Rewarded_Android", ShowCompletionState::Completed);
  fake.CompleteShow("Rewarded_Android", ShowCompletionState::Skipped);
  fake.CompleteShow("Rewarded_Android", ShowCompletionState::Unknown);
  fake.FailShow("Rewarded_Android", AdsShowError::NotReady);
  EXPECT_EQ(ads->Take(), (std::vector<std::string>{"init failed 1", "init complete", "loaded Rewarded_Android",
                                                   "load failed Rewarded_Android 4", "start Rewarded_Android",
                                                   "click Rewarded_Android", "complete Rewarded_Android completed",
                                                   "complete Rewarded_Android skipped",
                                                   "complete Rewarded_Android unknown",
                                                   "show failed Rewarded_Android 1"}));
  fake.supported = false;
  EXPECT_FALSE(service.isSupported());
}

TEST_F(ServicesTest, TheLocalGamesServiceSignsInAndKeepsAchievementsInTheDataFolder) {
  GamesService& games = GamesService::Current();
  std::vector<SignInStatus> statuses;
  // Without Activate the request is still answered, with InternalError, so a caller is not left
  // waiting.
  games.Authenticate([&](SignInStatus s) { statuses.push_back(s); });  // not activated
  StepFrames(1);
  games.Activate();
  games.Authenticate([&](SignInStatus s) { statuses.push_back(s); });
  games.ReportProgress("FIRSTSHOP000000001", 100);  // before the answer: not signed in yet
  StepFrames(1);
  EXPECT_EQ(statuses, (std::vector<SignInStatus>{SignInStatus::InternalError, SignInStatus::Success}));
  ASSERT_TRUE(games.isAuthenticated());

  std::vector<bool> taken;
  games.ReportProgress("FIRSTSHOP000000001", 100, [&](bool ok) { taken.push_back(ok); });
  // Progress does not go down: 40 after 100 is accepted with true, yet the kept value stays at
  // 100.
  games.ReportProgress("FIRSTSHOP000000001", 40, [&](bool ok) { taken.push_back(ok); });
  // An empty id is the one report refused here, and its callback gets false.
  games.ReportProgress("", 50, [&](bool ok) { taken.push_back(ok); });
  StepFrames(1);
  EXPECT_EQ(taken, (std::vector<bool>{true, true, false}));
  // A second service on the same folder has nothing in memory, so what it lists was read from
  // disk. The refused report left no entry.
  LocalGamesService reread(dataDir.path());
  EXPECT_EQ(reread.achievements(), (std::map<std::string, double>{{"FIRSTSHOP000000001", 100.0}}));
}

TEST_F(ServicesTest, TheFakeGamesServiceAnswersWhenTold) {
  auto& fake = Services::Current().Use(std::make_unique<FakeGamesService>());
  std::vector<SignInStatus> statuses;
  fake.Authenticate([&](SignInStatus s) { statuses.push_back(s); });
  // The last argument names the owner of the callback. Once it is destroyed the answer must pass
  // this one by, while the request before it, which has no owner, is still answered.
  fake.Authenticate([&](SignInStatus) { ADD_FAILURE() << "its owner is gone"; }, ads);
  Destroy(ads->gameObject());
  StepFrames(1);
  fake.ReportProgress("A", 100);
  // One answer settles the requests that are waiting.
  fake.Answer(SignInStatus::Canceled);
  EXPECT_FALSE(fake.isAuthenticated());
  fake.Authenticate([&](SignInStatus s) { statuses.push_back(s); });
  fake.Answer(SignInStatus::Success);
  fake.ReportProgress("A", 100);
  EXPECT_EQ(statuses, (std::vector<SignInStatus>{SignInStatus::Canceled, SignInStatus::Success}));
  // Checked with ASSERT because the next line indexes the list.
  ASSERT_EQ(fake.reports.size(), 1u);  // the report made while signed out is not kept
  EXPECT_EQ(fake.reports[0].percent, 100);
}

TEST_F(ServicesTest, ReachabilityFollowsTheInterfacesThatAreUp) {
  // Lays out a folder for each interface with an operstate file, as Linux does under its network
  // class directory, so no real interface matters to the test.
  auto iface = [&](const std::string& name, const std::string& state) {
    std::filesystem::create_directories(dataDir.path() / name);
    std::ofstream(dataDir.path() / name / "operstate") << state << "\n";
  };
  // Made once, before any interface exists; the later answers differ, so the state is read afresh
  // at each query.
  LocalConnectivity net(dataDir.path());
  // The loopback interface is there on a machine without a network as well, so it does not count
  // as a connection.
  iface("lo", "unknown");
  EXPECT_EQ(net.internetReachability(), NetworkReachability::NotReachable);
  iface("wwan0", "up");
  EXPECT_EQ(net.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  iface("eth0", "down");
  // An interface that is down has no say, even though a wired one would otherwise come before the
  // carrier's.
  EXPECT_EQ(net.internetReachability(), NetworkReachability::ReachableViaCarrierDataNetwork);
  iface("wlan0", "up");
  // With both up the local network wins over the carrier's.
  EXPECT_EQ(net.internetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(ServicesTest, TheDefaultPingStaysOnThisMachineAndItsAnswerIsRead) {
  EXPECT_EQ(BuildSettings::PingAddress(), "127.0.0.1");
  auto& fake = Services::Current().Use(std::make_unique<FakeConnectivity>());
  std::shared_ptr<Ping> ping = Connectivity::Current().StartPing(BuildSettings::PingAddress());
  // A second ping runs alongside the first, to show that each keeps its own answer.
  std::shared_ptr<Ping> lost = Connectivity::Current().StartPing("192.168.1.1");
  ASSERT_EQ(fake.pings.size(), 2u);
  EXPECT_EQ(fake.pings[0]->ip(), "127.0.0.1");
  EXPECT_FALSE(ping->isDone());
  // -1 stands both for no answer yet and for none at all, so a caller has to ask isDone before it
  // reads the time.
  EXPECT_EQ(ping->time(), -1);
  fake.pings[0]->Reply(7);
  fake.pings[1]->NoReply();
  EXPECT_TRUE(ping->isDone());
  EXPECT_EQ(ping->time(), 7);
  EXPECT_TRUE(lost->isDone());
  EXPECT_EQ(lost->time(), -1);

  // Anything but an IPv4 address is done at once, unanswered: names are never looked up.
  LocalConnectivity local(dataDir.path());
  for (const char* bad : {"example.org", "::1", "127.0.0.1; reboot", "127.1", "256.0.0.1", ""}) {
    std::shared_ptr<Ping> p = local.StartPing(bad);
    EXPECT_TRUE(p->isDone()) << bad;
    EXPECT_EQ(p->time(), -1) << bad;
  }
}

// Sends a real ping (or a connection attempt) to this machine, so it runs only when asked.
TEST_F(ServicesTest, TheDefaultPingIsAnsweredThroughARealSocket) {
  const char* enabled = std::getenv("WS_SOCKET_TESTS");
  if (!enabled || std::string_view(enabled) != "1")
    GTEST_SKIP() << "opens a socket to 127.0.0.1; set WS_SOCKET_TESTS=1 to run it";
  std::shared_ptr<Ping> ping = Connectivity::Current().StartPing(BuildSettings::PingAddress());
  // Real time is used because the engine's fake clock would not follow the socket. The loop gives
  // up after 5 seconds so a lost answer fails the test and does not hang it.
  auto start = std::chrono::steady_clock::now();  // the ping runs on real time
  while (!ping->isDone() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) StepFrames(1);
  ASSERT_TRUE(ping->isDone());
  // Zero is a proper result, since a reply from the same machine can take less than a millisecond.
  EXPECT_GE(ping->time(), 0);
}

TEST_F(ServicesTest, PagesOpenThroughXdgOpenWithTheAddressAsOneArgument) {
  std::vector<std::vector<std::string>> spawned;
  // Stands in for starting a program: it keeps the argument list and reports success, so no
  // browser opens during the test.
  LocalWebBrowser browser({BuildSettings::WebHost()}, [&](const std::vector<std::string>& argv) {
    spawned.push_back(argv);
    return true;
  });
  EXPECT_TRUE(browser.OpenURL(BuildSettings::PrivacyUrl()));
  EXPECT_TRUE(browser.OpenURL(BuildSettings::AboutUsUrl()));
  // Two separate arguments and no shell command line, so characters in an address are not
  // interpreted on the way.
  EXPECT_EQ(spawned, (std::vector<std::vector<std::string>>{{"xdg-open", "https://localhost/privacy/"},
                                                             {"xdg-open", "https://localhost/about-us/"}}));
  for (const char* bad : {"file:///etc/passwd", "https://evil.example/privacy/", "https://localhost/a b",
                          "https://localhost/$(reboot)\n", "--help", "https://localhost@evil.example/",
                          "javascript:alert(1)", ""})
    EXPECT_FALSE(browser.OpenURL(bad)) << bad;
  EXPECT_FALSE(browser.OpenURL("HTTPS://LOCALHOST/privacy/"));  // only the usual lower-case scheme
  // The host is compared without regard to case, and a port, query and fragment are let through,
  // as is plain http.
  EXPECT_TRUE(browser.OpenURL("http://LocalHost:8080/privacy/?a=1#x"));
  // The two pages and this last address make three; the refusals in between started nothing.
  EXPECT_EQ(spawned.size(), 3u);
}

}  // namespace
}  // namespace ws::testing
