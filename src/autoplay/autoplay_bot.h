// AutoplayBot: plays the station like a player, through the real input path only. After each
// frame it looks at what is on the screen and, when its hands are free, feeds the next gesture
// (a tap or a drag at screen positions) to the engine's Input; it never calls the game's
// operations. It also checks the game's invariants every frame and keeps the numbers of the
// run for its report.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "autoplay/ad_player.h"
#include "autoplay/settings_player.h"
#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/objects/object.h"
#include "platform/objects/scene.h"

namespace ws {

class Customer;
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
  std::map<std::string, int32_t> shop_levels;
  int decorations_bought = 0;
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

  /// Share of minigame decisions the bot gets wrong on purpose (each strategy says which).
  float mistakeRate = 0.2f;

 private:
  bool Act();
  bool TapUi(GameObject* element);
  bool TapWorld(Vector3 world);
  bool TapWorldUi(GameObject* element);
  void MinigameLoaded(Scene& scene);
  void MinigameUnloaded(Scene& scene);
  /// The visit on screen ended: its result and what it paid go into the report, once.
  void Count(bool won);
  bool ServeCustomers();
  GameObject* ShownNamed(std::string_view name);
  bool ManageShops();
  void Observe();
  void Check();
  void Violation(const std::string& what);

  Engine& engine_;
  int trains_;
  SeededRandom random_;
  AutoplayReport report_;
  AdPlayer ads_;
  SettingsPlayer settings_;
  double nextActionTime_ = 0;
  int summariesSeen_ = 0;  // every third summary is doubled through the rewarded advertisement
  bool summaryOpen_ = false;
  bool trainIn_ = false;
  double trainGoneAt_ = -1;
  // The minigame on screen: its strategy for this visit, its session, whether its end counted.
  std::unique_ptr<MinigameStrategy> strategy_;
  Ref<MinigameSession> session_;
  const Scene* minigameScene_ = nullptr;
  std::string minigameName_;
  bool minigameCounted_ = false;
  // The station's popups and panels, found once per loaded station.
  uint64_t panelsScene_ = 0;
  std::vector<std::pair<std::string_view, Ref<GameObject>>> panels_;
  Event<Scene&, LoadSceneMode>::Subscription loaded_;
  Event<Scene&>::Subscription unloaded_;
  // The frame's customers, found once for what the bot watches and checks after the frame.
  std::vector<Customer*> customers_;
  std::set<uint64_t> angrySeen_, chosenSeen_, patWonSeen_;
  std::set<std::string> violationKinds_;
  std::map<uint64_t, int> coinTaps_;
};

/// Peak resident memory of this process in MB (0 where unknown).
double PeakRssMb();

}  // namespace ws
