/*
 * Compares the shop's level with the last one seen every frame and schedules a sound when it has
 * risen.
 */
#include "shops/level_up_cue.h"

#include "core/game_manager.h"
#include "platform/media/audio_source.h"
#include "shops/shop_state.h"

namespace ws {

void LevelUpCue::Start() {
  // Without this baseline a restored level of 5 would count as a rise from 0.
  if (const ShopState* shop = Shop.get()) _level = shop->ShopLevel;
}

void LevelUpCue::Update() {
  const ShopState* shop = Shop.get();
  if (!shop || shop->ShopLevel <= _level) return;
  _level = shop->ShopLevel;
  Invoke("LevelUpSound", Delay, [this] {
    if (const GameManager* game = GameManager::Instance; game && game->SFXOn)
      if (AudioSource* sound = Sound.get()) sound->Play();
  });
}

}  // namespace ws
