// AdPlayer: the bot's hands and eyes while an advertisement of the local service covers the
// screen. It closes an interstitial once its close control shows, watches most rewarded ones
// to the end and skips the others (a player who changes their mind), and counts them all.
#pragma once

#include <cstdint>

#include "platform/base/random.h"
#include "platform/objects/object.h"

namespace ws {

class Engine;
class AdOverlayView;
class GameObject;
struct AutoplayReport;

class AdPlayer {
 public:
  /// Share of rewarded advertisements the bot skips.
  static constexpr double kSkipShare = 0.34;

  explicit AdPlayer(Engine& engine, uint32_t seed) : engine_(engine), random_(seed) {}
  /// Notes an advertisement that started or ended in the frame just run.
  void Observe(AutoplayReport& report);
  /// True while an advertisement covers the screen (nothing else can be tapped); feeds the tap
  /// on its close control when the bot means to close it.
  bool Act();
  /// The out-of-tickets popup, shown: the bot asks for a ticket advertisement once per showing.
  /// False when it has, or cannot: the popup is then to be closed.
  bool OfferTicket(GameObject& popup);

  /// Share of rewarded advertisements skipped in this run (a test sets none or all).
  double skipShare = kSkipShare;

 private:
  Engine& engine_;
  SeededRandom random_;
  Ref<AdOverlayView> view_;  // found once, at the first advertisement that may be closed
  bool showing_ = false;
  bool rewarded_ = false;
  bool skip_ = false;     // this rewarded one is to be skipped
  bool tapped_ = false;   // the close control was tapped while time was left
  Ref<GameObject> offerPopup_;  // the ticket popup, once seen
  bool offerTaken_ = false;     // its watch button was tapped during this showing
};

}  // namespace ws
