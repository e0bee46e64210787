/*
 * Adds coins to a small purse by the system clock in Update and moves them to the economy when the
 * popup's purse is collected; the count and the due time are both saved.
 */
#include "core/idle_counter.h"

#include <string>

#include "core/amounts.h"
#include "core/economy_manager.h"
#include "platform/media/particle_system.h"
#include "platform/objects/game_object.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ws {

void IdleCounter::DeclareSaved(SaveSchema& schema) {
  schema.Field("CurrentCoins", CurrentCoins);
  schema.Field("nextEnergyTime", nextEnergyTime);
}

void IdleCounter::Update() {
  // A full purse leaves nextEnergyTime where it stands, so once emptied it gains a coin on the
  // next update if that time has already passed.
  if (CurrentCoins >= MaxCoins) {
    if (Slider* bar = progressBar.get()) bar->SetValue(1.0f);
    return;
  }
  const DateTime now = DateTime::Now();
  if ((nextEnergyTime - now).Microseconds() <= 0) {
    CurrentCoins = SaturatingAdd(CurrentCoins, 1);
    nextEnergyTime = now.AddMinutes(1);
  }
}

void IdleCounter::OpenPopup() {
  if (Text* text = SalvadanaioText.get()) text->text = std::to_string(CurrentCoins);
  if (GameObject* popup = SalvadanaioPopup.get()) popup->SetActive(true);
}

void IdleCounter::CollectCoins() {
  if (ParticleSystem* effect = CoinParticle.get()) effect->Play();
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(CurrentCoins);
  // Zeroed only after AddCoins has been given the amount.
  CurrentCoins = 0;
  if (Text* text = SalvadanaioText.get()) text->text = std::to_string(CurrentCoins);
}

}  // namespace ws
