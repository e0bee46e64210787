// GancioClawMachine: the claw machine's controller. The player steers the claw left and right,
// drops it once; it stops on the first ball its tip meets, opens, closes around it, rises and
// goes home. A ball inside the claw when it gets there is the prize, paid straight into the
// purse (coins, gems or tickets), and 1.3 s later the visit ends through the game manager's
// ExitClawMinigame, without coins for the customer and without anger.
//
// Two steps are started by the claw's animation (claw_animation.h): the open clip calls
// CloseClaw when it has played, the close clip calls MoveUp. A claw that gets home empty, or a
// descent that reaches its limit without meeting a ball, ends nothing: the scene's leave
// control ends the visit then, as a loss.
//
// Units: world units and seconds. The claw is this component's object (only its x moves); the
// hook, GancioVertical, is a child that goes up and down in local y.
#pragma once

#include <vector>

#include "minigames/minigame.h"
#include "platform/base/math.h"
#include "platform/media/animator.h"
#include "platform/objects/object.h"
#include "platform/time/routine.h"
#include "platform/tween/tween.h"

namespace ws {

class AudioSource;
class ClawmachineReward;
class Collider2D;
class GameObject;
class ClawHoldButton;
class ParticleSystem;
class Transform;

class GancioClawMachine : public Minigame {
 public:
  /// The tag of the prize balls.
  static constexpr const char* kBallTag = "Ball";
  /// The claw animator's parameters: a bool while steering, and the open and close triggers.
  static constexpr const char* kClawMove = "ClawMove";
  static constexpr const char* kClawOpen = "ClawOpen";
  static constexpr const char* kClawClose = "ClawClose";
  static constexpr float kDescentSeconds = 3;
  static constexpr float kCloseDrop = 1.5f;
  static constexpr float kCloseSeconds = 0.8f;
  static constexpr float kRiseSeconds = 1.5f;
  /// The way home takes |dx| / kReturnSpeed + kReturnExtraSeconds.
  static constexpr float kReturnSpeed = 2.5f;
  static constexpr float kReturnExtraSeconds = 0.05f;
  static constexpr int kRewardParticles = 10;

 private:
  /// Set by the left and right buttons: the claw moves that way each frame.
  bool _moveLeft = false;
  bool _moveRight = false;
  /// The drop has begun; from then on the left and right buttons are ignored.
  bool _moveVertical = false;

 public:
  /// Set by the tip: the descent stops now.
  bool StopClawMove = false;
  /// Limits of the claw's world x.
  float MinX = 0;
  float MaxX = 0;
  /// Limits of every vertical target of the hook's local y: MaxY the lower, MinY the upper.
  float MaxY = 0;
  float MinY = 0;
  /// Vertical travel of one drop: added to the hook's local y going down, subtracted going up.
  float YVelocity = 0;
  /// Horizontal speed, world units per second.
  float Velocity = 0;
  /// Bool "ClawMove", triggers "ClawOpen" and "ClawClose".
  Ref<Animator> GancioClawMachinAnimator;
  /// The hook, a child of the claw.
  Ref<GameObject> GancioVertical;
  /// The drop button.
  Ref<ClawHoldButton> touch;
  /// The claw's home; only its x is used.
  Ref<Transform> InitialPos;
  /// Not driven by this logic (the scene's animation events may use it).
  Ref<ParticleSystem> Particle;
  /// The ball inside the claw, as the inner trigger last reported it; never cleared.
  Ref<ClawmachineReward> Reward;
  /// The prize balls, hidden until the minigame starts.
  std::vector<Ref<GameObject>> Balls;
  /// Not driven by this logic.
  Ref<Transform> SpanwPos;
  /// The claw's inner trigger, off in the scene; on once the claw heads home.
  Ref<Collider2D> GancioInternalCollider;
  /// Prize bursts, one per prize type.
  Ref<ParticleSystem> CoinRewardParticle;
  Ref<ParticleSystem> TicketRewardParticle;
  Ref<ParticleSystem> GemRewardParticle;
  Ref<AudioSource> RewardBallSound;

 private:
  /// The pause between paying the prize and leaving.
  WaitSeconds _wait{1.3f};
  int _clawMoveHashSet = Animator::StringToHash(kClawMove);

 public:
  /// Left button pressed / released.
  void MoveLeft();
  void StopMoveLeft();
  /// Right button pressed / released.
  void MoveRight();
  void StopMoveRight();
  /// Drop button: the descent.
  void MoveGancioVertical();
  /// The end of the open animation: the claw closes around what is below it.
  void CloseClaw();
  /// The end of the close animation: rise, then home.
  void MoveUp();
  /// Animation events: 10 particles of `effect`.
  void ParticleSystem_Emit(ParticleSystem* effect);

  bool moveLeft() const { return _moveLeft; }
  bool moveRight() const { return _moveRight; }
  bool moveVertical() const { return _moveVertical; }
  /// The descent ended at its limit without meeting a ball.
  bool DescentMissed() const;
  /// The claw is home again (after a drop).
  bool home() const { return _home; }
  /// The prize was paid; the visit ends 1.3 s later.
  bool paid() const { return _paid; }
  /// The ball that was paid (Reward may name another ball still inside the claw since).
  ClawmachineReward* paidBall() const { return _paidBall.get(); }
  /// Nothing more will happen: the descent missed, or the claw came home empty. Only the
  /// leave control ends the visit now.
  bool Stranded() const { return DescentMissed() || (_home && !Reward); }

  void Start() override;
  void Update() override;

 private:
  Transform* Hook() const;
  /// A local y of the hook within [MaxY, MinY].
  float LimitY(float y) const;
  void PayReward();
  Routine LeaveAfterPrize();
  Tween _descent;
  bool _home = false;
  bool _paid = false;
  Ref<ClawmachineReward> _paidBall;
};

}  // namespace ws
