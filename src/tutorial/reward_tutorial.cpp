/*
 * Turns a tap on a dropped reward into a single payment. A reward counts as uncollected while its
 * object is in the tutorial's FirstRewards: Collect finds it there, removes it, and only then
 * touches the stage, the purse, the sound and the effects.
 */
#include "tutorial/reward_tutorial.h"

#include <algorithm>

#include "core/coin_magnet.h"
#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/tween/tween_transform.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

// The list holds the dropped root objects, while this component sits on a child, so the parent is
// looked up and later destroyed.
GameObject* RewardTutorial::RewardObject() const {
  Transform* parent = transform()->parent();
  return parent ? parent->gameObject() : gameObject();
}

bool RewardTutorial::OnPointerClick(PointerEventData&) {
  Collect();
  return true;
}

void RewardTutorial::Collect() {
  TutorialManager* tutorial = TutorialManager::Instance;
  if (!tutorial) return;
  GameObject* reward = RewardObject();
  auto& rewards = tutorial->FirstRewards;
  auto it = std::find_if(rewards.begin(), rewards.end(), [reward](const Ref<GameObject>& r) { return r.get() == reward; });
  if (it == rewards.end()) return;  // collected already: it is shrinking away
  // Erased before anything is paid, so a second tap during the shrink finds no entry. With three
  // rewards the list goes 3, 2, 1, 0, and only the third collection raises the stage.
  rewards.erase(it);
  if (rewards.empty()) tutorial->CurrentTutorialLevel += 1;
  Grant();
  if (GameManager* game = GameManager::Instance; game && game->SFXOn)
    if (AudioSource* sound = AudioCollect.get()) sound->Play();
  if (CoinMagnet* magnet = CoinMagnet::Instance) magnet->PlayPooledFX(transform()->position().xy(), ItemType);
  // Only this child shrinks; destroying the root afterwards takes the child with it.
  DOScale(transform(), 0.0f, kShrinkSeconds).SetEase(Ease::OutBounce).OnComplete([reward] { Destroy(reward); });
}

void RewardTutorial::Grant() {
  switch (ItemType) {
    case ShopItemType::GoldTutorial:
      if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(CurrencyReward);
      break;
    case ShopItemType::Gold:
      break;  // the effect plays, nothing is paid
    case ShopItemType::Gems:
      if (EconomyManager* economy = EconomyManager::Instance) economy->AddGems(CurrencyReward);
      break;
    case ShopItemType::Ticket:
      // Past the maximum if it comes to that; the next save keeps it.
      if (TicketManager* tickets = TicketManager::Instance) tickets->AddTickets(CurrencyReward);
      break;
  }
}

}  // namespace ws
