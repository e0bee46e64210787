// AutoplayBot: plays the station like a player, through the real input path only. After each
// frame it looks at what is on the screen and, when its hands are free, feeds the next gesture
// (a tap or a drag at screen positions) to the engine's Input; it never calls the game's
// operations. It also checks the game's invariants every frame and keeps the numbers of the
// run for its report.
//
// Decisions, in Act, in the order of what covers what: a running advertisement (AdPlayer), the
// minigame on screen (its strategy), a visit to the settings between trains (SettingsPlayer),
// popups, the end-of-train summary, the customers, then the station's screens between trains
// (StationScreens: menus, cards, hiring, the better train, the call). Out of tickets it calls
// anyway, so the popup's advertisement may give one, and else waits for the next.
// The panels it answers are named in the tables at the top of station_view.cpp.
//
// Cost: the bot reads the screen through a StationView (screens found once per scene, new
// objects taken in as they appear), so a frame costs it a few pointer reads; while it waits
// for a ticket it does nothing until one comes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "autoplay/ad_player.h"
#include "autoplay/settings_player.h"
#include "autoplay/station_view.h"
#include "autoplay/tutorial_play.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/objects/object.h"
#include "platform/objects/scene.h"

namespace ws {

class Engine;
class GameObject;
class MinigameSession;
class MinigameStrategy;

struct AutoplayReport {
  /// The visits of one minigame scene and how they ended.
  struct Minigame {
    int played = 0;
    int won = 0;
    int lost = 0;
    /// What the minigame paid into the purse itself ("coins", "gems", "tickets"), as its
    /// strategy tallied it.
    std::map<std::string, int64_t> paid;
  };
  int trains_completed = 0;
  int customers_served = 0;
  int customers_angry = 0;
  int minigames_won = 0;
  int minigames_lost = 0;
  /// By scene name, every registered minigame.
  std::map<std::string, Minigame> minigames;
  int32_t coins = 0;
  int32_t gems = 0;
  int32_t tickets = 0;
  int32_t train_level = 0;
  /// The captain's tutorial is done.
  bool tutorial_done = false;
  std::map<std::string, int32_t> shop_levels;
  int decorations_bought = 0;
  /// Trains that had to wait for a ticket, and the simulated seconds spent waiting.
  int ticket_waits = 0;
  double ticket_wait_seconds = 0;
  int interstitials_shown = 0;
  int rewarded_completed = 0;
  int rewarded_skipped = 0;
  double sim_seconds = 0;
  double wall_seconds = 0;
  std::vector<std::string> invariant_violations;
  double peak_rss_mb = 0;

  std::string ToJson() const;
  /// A few lines for standard output.
  std::string Summary() const;
};

class AutoplayBot {
 public:
  /// `trains`: how many trains to play; `seed` drives the bot's own choices (its mistakes).
  AutoplayBot(Engine& engine, int trains, uint32_t seed);
  ~AutoplayBot();

  /// Observes the frame just run, checks the invariants and feeds the next gesture.
  void AfterFrame();
  /// All trains played and their summaries collected.
  bool Done() const;
  /// Fills the amounts of the purse and the station into the report.
  AutoplayReport& Finish();
  AutoplayReport& report() { return report_; }
  const AutoplayReport& report() const { return report_; }

  /// The length of the next frame for a driver that lets the bot choose (seconds): a normal
  /// frame, or the longest one the engine takes while the bot only waits for a ticket, so the
  /// wait passes quickly in simulated time (the clock follows it).
  float FrameSeconds() const;
  /// Out of tickets with nothing else to do: the run only waits for the next one.
  bool waitingForTicket() const { return waitingForTicket_; }
  /// Simulated seconds of the wait for a ticket going on now (0 when none).
  double ticketWaitSeconds() const { return waitingForTicket_ ? ticketWait_ : 0; }
  /// Simulated seconds of play since the last gesture, the waits for tickets left out.
  double secondsSinceGesture() const { return secondsSinceGesture_; }
  /// What the bot last found itself waiting for, for a line that says why a run stopped.
  std::string_view waitingFor() const { return waitingFor_; }
  const StationView& view() const { return view_; }
  AdPlayer& ads() { return ads_; }

  /// Share of minigame decisions the bot gets wrong on purpose (each strategy says which).
  float mistakeRate = 0.2f;

 private:
  bool Act();
  bool Idle(std::string_view why);
  bool TapUi(GameObject* element);
  bool TapWorld(Vector3 world);
  bool TapWorldUi(GameObject* element);
  void SceneLoaded(Scene& scene);
  void SceneUnloaded(Scene& scene);
  /// The visit on screen ended: its result and what it paid go into the report, once.
  void Count(bool won);
  bool PlayMinigame();
  bool AnswerSummary();
  bool ServeCustomers();
  bool StationScreens();
  bool CallTrain();
  void Observe();
  void Check();
  void Violation(const std::string& what);

  Engine& engine_;
  int trains_;
  SeededRandom random_;
  AutoplayReport report_;
  StationView view_;
  AdPlayer ads_;
  SettingsPlayer settings_;
  double nextActionTime_ = 0;
  int summariesSeen_ = 0;  // every third summary is doubled through the rewarded advertisement
  bool summaryOpen_ = false;
  bool trainIn_ = false;
  bool tutorialTrain_ = false;  // the train in came while the tutorial ran
  double trainGoneAt_ = -1;
  bool askedForTicket_ = false;  // the out-of-tickets popup was opened for this ticket
  bool waitingForTicket_ = false;
  double ticketWait_ = 0;
  double secondsSinceGesture_ = 0;
  std::string_view waitingFor_ = "the first frame";
  // The minigame on screen: its strategy for this visit, its session, whether its end counted.
  std::unique_ptr<MinigameStrategy> strategy_;
  Ref<MinigameSession> session_;
  const Scene* minigameScene_ = nullptr;
  std::string minigameName_;
  bool minigameCounted_ = false;
  Event<Scene&, LoadSceneMode>::Subscription loaded_;
  Event<Scene&>::Subscription unloaded_;
  std::set<std::string> violationKinds_;
  TutorialPlay tutorial_;
};

/// Peak resident memory of this process in MB (0 where unknown).
double PeakRssMb();

}  // namespace ws
