// Customer: a walking character that a train lets out onto the station. Its behaviour tree
// strolls, wishes for a shop, waits for the player's pick, visits the shop and walks back to
// the train; this component holds the state those tasks share, reacts to the end of a
// minigame and feeds the animator each frame.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/objects/object.h"
#include "station/customer_kind.h"

namespace ws {

class Animator;
class AudioSource;
class ParticleSystem;
class PathAgent;
class ShopState;
class Template;

// The kind (ID) comes first, from CustomerKind, which is all the station reads.
class Customer : public CustomerKind {
 public:
  /// The player has picked this customer to be served.
  bool CustomerChosen = false;
  /// Moves the customer; the tasks set its destination, speed and movement flag.
  PathAgent* AI = nullptr;
  /// Played when the customer pays; may be absent.
  AudioSource* RewardSound = nullptr;
  /// The shop has released the customer after its minigame.
  bool CustomerCanGO = false;
  /// The angry face shown after a lost minigame (inactive).
  GameObject* Anger = nullptr;
  /// The shop the customer wishes for, or none. Shops outlive their customers.
  ShopState* Shop = nullptr;
  /// The customer's animation state machine.
  Animator* CustomerAnimator = nullptr;
  /// The coin pick-up left when the customer pays; a CoinTown sits on the copy or a child.
  /// Owned by the engine.
  Template* CoinRewardTemplate = nullptr;
  /// Played when the customer pays.
  ParticleSystem* WinParticle = nullptr;

  /// The tap control: picks this customer, unless another shop is already claimed.
  void CustomerIsChosen();
  /// The shop's release after a minigame: pays (a pick-up worth the shop's earnings) or
  /// shows the angry face, then lets the customer go.
  void CustomerCanExitShop(bool win);
  /// The claw machine's release: the machine paid its prizes itself.
  void CustomerCanExitClawShop();
  /// Removes the customer's whole object, its behaviour tree included.
  void DestroyWhenArriveOnTrain();

  /// The station's counters already count this customer off: it boarded once, and a second
  /// arrival (the hurried return taking over at the boarding point) must not count it again.
  bool countedOff() const { return _countedOff; }
  void MarkCountedOff() { _countedOff = true; }

  void Awake() override;
  void Update() override;

 protected:
  /// A copy of the pick-up one unit to the right, at the scene's top level, worth `coins`.
  void DropCoinReward(int32_t coins);

 private:
  int32_t _horizontalSpeedHash = 0;
  int32_t _verticalSpeedHash = 0;
  int32_t _speedHash = 0;
  /// Seconds the angry face stays up after a lost minigame.
  float _angerTime = 3;

  Routine HideAngerLater();
  bool _countedOff = false;
  Event<Customer&, bool>::Subscription _releasedFromShop;
  Event<Customer&>::Subscription _releasedFromClawShop;
};

/// The animator's walk feed for a velocity: the direction normalised (0 when shorter than
/// 0.00001) and the squared length as the speed.
struct WalkFeed {
  float Horizontal = 0;
  float Vertical = 0;
  float Speed = 0;
};
WalkFeed WalkFeedFor(Vector3 velocity);

}  // namespace ws
