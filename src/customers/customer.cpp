/*
 * Feeds the walking velocity to the animator each frame and turns a shop's release into a coin
 * pick-up or an angry face. Other code talks to the customer through two flags: CustomerChosen,
 * set by a tap, and CustomerCanGO, set by either release. The release events are shared by all
 * customers, so the handlers made in Awake filter by address.
 */
#include "customers/customer.h"

#include "core/coin_town.h"
#include "core/game_manager.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "shops/shop_state.h"

namespace ws {

namespace {
constexpr float kStandingSpeed = 0.00001f;
const Vector3 kRewardOffset{1, 0, 0};
}  // namespace

// A velocity of (3, 4, 0) has length 5 and gives Horizontal 0.6, Vertical 0.8 and Speed 25.
WalkFeed WalkFeedFor(Vector3 velocity) {
  WalkFeed feed;
  const float length = velocity.magnitude();
  // Guards the division: a standing customer has length 0 and keeps the zero direction.
  if (length > kStandingSpeed) {
    feed.Vertical = velocity.y / length;
    feed.Horizontal = velocity.x / length;
  }
  feed.Speed = velocity.sqrMagnitude();
  return feed;
}

void Customer::Awake() {
  _horizontalSpeedHash = Animator::StringToHash("Horizontal");
  _verticalSpeedHash = Animator::StringToHash("Vertical");
  _speedHash = Animator::StringToHash("Speed");
  // The handler runs for every customer's release; without the address check, one finished
  // minigame would release them all.
  _releasedFromShop = {ShopState::OnReleaseCustomer, [this](Customer& customer, bool win) {
                         if (&customer == this) CustomerCanExitShop(win);
                       }};
  _releasedFromClawShop = {ShopState::OnReleaseClawCustomer, [this](Customer& customer) {
                             if (&customer == this) CustomerCanExitClawShop();
                           }};
}

void Customer::Update() {
  if (!AI || !CustomerAnimator) return;
  const WalkFeed feed = WalkFeedFor(AI->velocity());
  CustomerAnimator->SetFloat(_verticalSpeedHash, feed.Vertical);
  CustomerAnimator->SetFloat(_horizontalSpeedHash, feed.Horizontal);
  CustomerAnimator->SetFloat(_speedHash, feed.Speed);
}

void Customer::CustomerIsChosen() {
  GameManager* game = GameManager::Instance;
  // The tap is dropped, not queued: CustomerChosen stays as it was.
  if (!game || game->CurrentShop) return;  // one customer is served at a time
  if (AudioSource* tap = game->SFXCanvasAudio.get()) tap->Play();
  CustomerChosen = true;
}

void Customer::CustomerCanExitShop(bool win) {
  if (win) {
    if (WinParticle) WinParticle->Play();
    GameManager* game = GameManager::Instance;
    if (game && game->SFXOn && RewardSound) RewardSound->Play();
    // Without a shop the pick-up still appears, worth 0.
    DropCoinReward(Shop ? Shop->ShopEarnings : 0);
  } else {
    if (Anger) Anger->SetActive(true);
    // The routine hides the face later, so the release below does not wait for it.
    StartRoutine(HideAngerLater());
  }
  // Set after a win and a loss alike, so losing never holds the customer at the shop.
  CustomerCanGO = true;
}

void Customer::CustomerCanExitClawShop() { CustomerCanGO = true; }

void Customer::DestroyWhenArriveOnTrain() { Destroy(gameObject()); }

void Customer::DropCoinReward(int32_t coins) {
  if (!CoinRewardTemplate) return;
  // The copy is placed by world position, with no customer as its parent, so it does not go when
  // the customer is destroyed.
  GameObject* coin = Instantiate(*CoinRewardTemplate, transform()->position() + kRewardOffset);
  // The earnings are read now: a later level-up of the shop does not change this pick-up.
  if (CoinTown* pickUp = coin->GetComponentInChildren<CoinTown>(true)) pickUp->CoinReward = coins;
}

Routine Customer::HideAngerLater() {
  co_await WaitSeconds(_angerTime);
  if (Anger) Anger->SetActive(false);
}

}  // namespace ws
