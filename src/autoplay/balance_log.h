// BalanceLog: the economy of one run, as it happened, for the balance report. It watches the
// station after every frame (the purse, which decorations, shops and trains are owned, which
// minigames a shop can open) and notes each change with its moment of play time: simulated
// seconds since the log began, the waits for tickets included. It never taps or calls the
// game; it reads a few fields a frame.
//
//   BalanceLog log(engine);                     // right after the station has loaded
//   … each frame: engine.Step(dt); bot.AfterFrame(); log.AfterFrame();
//   BalanceReport report = MakeBalanceReport(log, bot.Finish(), pacing, mistakeRate);
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/objects/object.h"
#include "platform/objects/scene.h"

namespace ws {

class Decoration;
class Engine;
class GameObject;
class ShopState;
class TrainUpgrade;

struct BalanceEvent {
  enum class Kind { Decoration, Hire, TrainUpgrade };
  Kind kind = Kind::Decoration;
  double time = 0;          ///< play seconds
  int trainsCalled = 0;     ///< trains called before it
  std::string shop;         ///< the shop (decorations and hires); empty for a train
  std::string item;         ///< the decoration's name, or the train's new level
  int32_t price = 0;        ///< coins (decorations, trains) or gems (hires)
  bool tutorial = false;    ///< made while the captain's tutorial ran
  /// Minigame scenes the purchase unlocked in its shop.
  std::vector<std::string> unlocked;
};

struct BalanceTrain {
  int number = 0;       ///< 1 for the first train called
  int32_t level = 0;    ///< the train level it was called at
  double calledAt = 0;  ///< play seconds
  /// Coins that came into the purse from its call to the next call (its piggy bank, prizes).
  int32_t coins = 0;
  /// Gems that came in the same way.
  int32_t gems = 0;
  /// Purchases, hires and train upgrades made from its call to the next call.
  int purchasesAfter = 0;
  bool tutorial = false;
};

struct PurseSample {
  double time = 0;
  int32_t coins = 0;
  int32_t gems = 0;
};

class BalanceLog {
 public:
  explicit BalanceLog(Engine& engine);
  ~BalanceLog();
  BalanceLog(const BalanceLog&) = delete;
  BalanceLog& operator=(const BalanceLog&) = delete;

  /// Notes what changed in the frame just run.
  void AfterFrame();
  /// Play seconds since the log began.
  double Now() const;

  const std::vector<BalanceEvent>& events() const { return events_; }
  const std::vector<BalanceTrain>& trains() const { return trains_; }
  /// The purse at the start and after every change.
  const std::vector<PurseSample>& purse() const { return purse_; }
  /// Each minigame scene's first opening, by scene name (play seconds).
  const std::map<std::string, double>& firstPlayed() const { return firstPlayed_; }
  /// When each shop's minigame scenes became open to customers: the shop's hire (0 for a shop
  /// open from the start) or the purchase that unlocked the scene, whichever came later.
  const std::map<std::string, double>& unlockedAt() const { return unlockedAt_; }
  /// The shop whose menu holds each minigame scene (the first one, when shops share one).
  const std::map<std::string, std::string>& sceneShop() const { return sceneShop_; }
  /// Each shop's decorations and hire (and the better train) at their prices, in order: what
  /// the station has for sale over a whole game.
  struct Offer {
    BalanceEvent::Kind kind;
    std::string shop, item;
    int32_t price = 0;
  };
  const std::vector<Offer>& offers() const { return offers_; }
  /// Purchases, hires and upgrades owned when the log began (a save played on).
  int ownedAtStart() const { return ownedAtStart_; }

 private:
  struct Watched {
    Ref<ShopState> shop;
    Ref<GameObject> object;
    bool hired = false;
    int32_t hireGems = 0;
    size_t scenes = 0;
    struct Item {
      Ref<GameObject> object;
      int32_t price = 0;
      bool owned = false;
    };
    std::vector<Item> decorations;
  };
  void Discover();
  void Note(BalanceEvent event);
  void TrainCalled();
  void OpenScenes(Watched& w, double at);

  Engine& engine_;
  double start_ = 0;
  uint64_t station_ = 0;  // the station scene the watch list was made for
  std::vector<Watched> shops_;
  Ref<TrainUpgrade> upgrade_;
  int32_t level_ = -1;
  int32_t coins_ = 0, gems_ = 0;
  bool purseSeen_ = false;
  std::vector<BalanceEvent> events_;
  std::vector<BalanceTrain> trains_;
  std::vector<PurseSample> purse_;
  std::map<std::string, double> firstPlayed_, unlockedAt_;
  std::map<std::string, std::string> sceneShop_;
  std::vector<Offer> offers_;
  int ownedAtStart_ = 0;
  Event<>::Subscription called_;
  Event<Scene&, LoadSceneMode>::Subscription loaded_;
};

}  // namespace ws
