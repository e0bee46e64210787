/*
 * Funnels a tap and the piggy bank's collect event into Collect, which pays the reward once,
 * starts the sound and the particles, and shrinks the pick-up. Finish destroys it when the shrink
 * completes.
 */
#include "core/coin_town.h"

#include "core/coin_magnet.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/shop_item_type.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/tween/tween_transform.h"

namespace ws {

void CoinTown::OnEnable() {
  collectRemaining_ = Event<>::Subscription(Salvadanaio::OnCollectRemainingCoins, [this] { AutoCollect(); });
}

// Dropping the subscription keeps a disabled pick-up from answering the collect event.
void CoinTown::OnDisable() { collectRemaining_.Reset(); }

void CoinTown::OnDestroy() { collectRemaining_.Reset(); }

void CoinTown::AutoCollect() { Collect(); }

bool CoinTown::OnPointerClick(PointerEventData&) {
  Collect();
  return true;
}

void CoinTown::Collect() {
  if (collected_) return;
  collected_ = true;
  if (Salvadanaio* bank = Salvadanaio::Instance) bank->AggiungiGuadagno(CoinReward);
  if (GameManager* game = GameManager::Instance; game && game->SFXOn)
    if (AudioSource* sound = CoinPickSound.get()) sound->Play();
  // The particles belong to a pooled copy, not to this object, so they can outlast the pick-up,
  // which goes after 0.1 s.
  if (CoinMagnet* magnet = CoinMagnet::Instance)
    magnet->PlayPooledFX(transform()->position().xy(), ShopItemType::Gold);
  DOScale(transform(), 0.0f, kShrinkSeconds).SetEase(Ease::OutBounce).OnComplete([this] { Finish(); });
}

// The pick-up is the whole copied template: this component sits on one of its children.
void CoinTown::Finish() {
  // Without a parent, the component's own object is the one destroyed.
  Transform* root = transform()->parent() ? transform()->parent() : transform();
  Destroy(root->gameObject());
}

}  // namespace ws
