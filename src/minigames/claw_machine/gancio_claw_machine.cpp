/*
 * Runs one drop as a chain in which each step hands over to the next. The drop button starts the
 * descent tween, which ends at its limit or when StopClawMove is set. CloseClaw then lowers the
 * hook and fires the close trigger, and MoveUp raises it, switches on the inner trigger and
 * carries the claw home, where PayReward settles the result. Nothing here clears _moveVertical, so
 * a controller drops only once.
 */
#include "minigames/claw_machine/gancio_claw_machine.h"

#include <algorithm>
#include <cmath>

#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/claw_hold_button.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_transform.h"

namespace ws {

void GancioClawMachine::Start() {
  TestShuffle::Shuffle(Balls);
  for (const Ref<GameObject>& ball : Balls)
    if (GameObject* g = ball.get()) g->SetActive(true);
}

void GancioClawMachine::Update() {
  if (!_moveRight && !_moveLeft) return;
  Transform* claw = transform();
  Vector3 p = claw->position();
  const float step = Velocity * Time::deltaTime();
  // With both flags set the two steps cancel out, except at MaxX, where the right step is cut off.
  if (_moveRight) p.x = std::clamp(p.x + step, MinX, MaxX);
  if (_moveLeft) p.x = std::clamp(p.x - step, MinX, MaxX);
  claw->SetPosition(p);
}

void GancioClawMachine::MoveLeft() {
  if (_moveVertical) return;
  _moveLeft = true;
  if (Animator* a = GancioClawMachinAnimator.get()) a->SetBool(_clawMoveHashSet, true);
}

void GancioClawMachine::StopMoveLeft() {
  _moveLeft = false;
  if (Animator* a = GancioClawMachinAnimator.get()) a->SetBool(_clawMoveHashSet, false);
}

void GancioClawMachine::MoveRight() {
  if (_moveVertical) return;
  _moveRight = true;
  if (Animator* a = GancioClawMachinAnimator.get()) a->SetBool(_clawMoveHashSet, true);
}

void GancioClawMachine::StopMoveRight() {
  _moveRight = false;
  if (Animator* a = GancioClawMachinAnimator.get()) a->SetBool(_clawMoveHashSet, false);
}

Transform* GancioClawMachine::Hook() const {
  GameObject* hook = GancioVertical.get();
  return hook ? hook->transform() : nullptr;
}

// MaxY comes first because it is the lower bound; std::clamp needs MaxY <= MinY.
float GancioClawMachine::LimitY(float y) const { return std::clamp(y, MaxY, MinY); }

void GancioClawMachine::MoveGancioVertical() {
  // One drop a game: the button is off from now on.
  if (_moveVertical) return;
  _moveVertical = true;
  StopClawMove = false;
  if (ClawHoldButton* button = touch.get()) button->SetInteractable(false);
  Transform* hook = Hook();
  if (!hook) return;
  // YVelocity is negative for a descent: with -4, the hook at 0 and MaxY at -3, the target is -3.
  const float target = LimitY(YVelocity + hook->localPosition().y);
  // The flag is polled on each tween update; killing the tween leaves the hook at the height it
  // had reached.
  _descent = DOLocalMoveY(hook, target, kDescentSeconds).OnUpdate([this] {
    if (StopClawMove) _descent.Kill();
  });
}

bool GancioClawMachine::DescentMissed() const {
  // A killed descent is not playing either, so StopClawMove tells a met ball from a miss.
  return _moveVertical && !StopClawMove && !_descent.IsPlaying() && !_home;
}

void GancioClawMachine::CloseClaw() {
  Transform* hook = Hook();
  if (!hook) return;
  // This drop skips LimitY, so the hook may pass below MaxY; MoveUp's clamped target brings it
  // back.
  DOMoveY(hook, hook->position().y - kCloseDrop, kCloseSeconds).OnComplete([this] {
    if (Animator* a = GancioClawMachinAnimator.get()) a->SetTrigger(kClawClose);
  });
}

void GancioClawMachine::MoveUp() {
  Transform* hook = Hook();
  if (!hook) return;
  // The distance home is measured before the rise and used after it; without InitialPos it is 0.
  const float dx = (InitialPos ? InitialPos->position().x : transform()->position().x) - transform()->position().x;
  const float returnSeconds = std::fabs(dx) / kReturnSpeed;
  DOLocalMoveY(hook, LimitY(hook->localPosition().y - YVelocity), kRiseSeconds).OnComplete([this, dx, returnSeconds] {
    // Enabled only after the rise, so balls brushed on the way up are not recorded as Reward.
    if (Collider2D* inner = GancioInternalCollider.get()) inner->SetEnabled(true);
    // Five units take 5 / 2.5 + 0.05 = 2.05 s; the extra keeps the duration above zero when dx is
    // 0.
    DOMoveX(transform(), transform()->position().x + dx, returnSeconds + kReturnExtraSeconds).OnComplete([this] {
      // Set before paying: PayReward returns early without a ball, and Stranded needs _home to
      // report that.
      _home = true;
      PayReward();
    });
  });
}

void GancioClawMachine::ParticleSystem_Emit(ParticleSystem* effect) {
  if (effect) effect->Emit(kRewardParticles);
}

void GancioClawMachine::PayReward() {
  ClawmachineReward* ball = Reward.get();
  if (!ball) return;
  GameManager* game = GameManager::Instance;
  switch (ball->rewardType) {
    case BallRewardType::Tickets:
      ParticleSystem_Emit(TicketRewardParticle.get());
      if (game) game->AddTicketsRewardMinigame(ball->BallReward);
      break;
    case BallRewardType::Gems:
      ParticleSystem_Emit(GemRewardParticle.get());
      if (game) game->AddGemsRewardMinigame(ball->BallReward);
      break;
    case BallRewardType::Coins:
      ParticleSystem_Emit(CoinRewardParticle.get());
      if (game) game->AddCoinsRewardMinigame(ball->BallReward);
      break;
  }
  if (game && game->SFXOn && RewardBallSound) RewardBallSound->Play();
  ball->gameObject()->SetActive(false);
  _paid = true;
  _paidBall = ball;
  StartRoutine(LeaveAfterPrize());
}

Routine GancioClawMachine::LeaveAfterPrize() {
  co_await _wait;
  if (GameManager* game = GameManager::Instance) game->ExitClawMinigame();
}

}  // namespace ws
