#include "core/idle_counter.h"

#include "core/amounts.h"
#include "core/economy_manager.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"

namespace ws {

void IdleCounter::DeclareSaved(SaveSchema& schema) {
  schema.Field("CurrentCoins", CurrentCoins);
  schema.Field("nextEnergyTime", nextEnergyTime);
}

void IdleCounter::Update() {
  if (CurrentCoins >= MaxCoins) {
    // WIRE5: progressBar value 1
    return;
  }
  const DateTime now = DateTime::Now();
  if ((nextEnergyTime - now).Microseconds() <= 0) {
    CurrentCoins = SaturatingAdd(CurrentCoins, 1);
    nextEnergyTime = now.AddMinutes(1);
  }
}

void IdleCounter::OpenPopup() {
  // WIRE5: SalvadanaioText shows CurrentCoins
  if (GameObject* popup = SalvadanaioPopup.get()) popup->SetActive(true);
}

void IdleCounter::CollectCoins() {
  if (ParticleSystem* effect = CoinParticle.get()) effect->Play();
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(CurrentCoins);
  CurrentCoins = 0;
  // WIRE5: SalvadanaioText shows 0
}

}  // namespace ws
