// IdleCounter: a small purse that fills by one coin a minute of real time, up to its capacity,
// and empties into the coins when the player collects it from its popup. No catch-up for the
// time the game was closed: a due time that has passed adds one coin at once.
#pragma once

#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"
#include "platform/time/clock.h"

namespace ws {

class GameObject;
class ParticleSystem;
class Slider;
class Text;

class IdleCounter : public Component, public Saveable {
 public:
  /// Set full while the purse is full; not otherwise driven.
  Ref<Slider> progressBar;
  /// Capacity of the purse.
  int32_t MaxCoins = 20;

 private:
  /// Coins in the purse. Saved.
  int32_t CurrentCoins = 0;
  /// When the next coin is added. Saved.
  DateTime nextEnergyTime;

 public:
  /// The purse's amount in its popup.
  Ref<Text> SalvadanaioText;
  /// The purse's popup.
  Ref<GameObject> SalvadanaioPopup;
  /// Plays when the purse is collected.
  Ref<ParticleSystem> CoinParticle;

  /// Interface: shows the amount (not refreshed while open) and the popup.
  void OpenPopup();
  /// Interface: the purse goes into the coins.
  void CollectCoins();

  int32_t GetCurrentCoins() const { return CurrentCoins; }
  DateTime GetNextEnergyTime() const { return nextEnergyTime; }

  void Update() override;
  std::string_view SaveName() const override { return "IdleCounter"; }
  void DeclareSaved(SaveSchema& schema) override;
};

}  // namespace ws
