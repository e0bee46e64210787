/*
 * Polls the purse each frame and redraws only when its coin count differs from the last one drawn.
 */
#include "core/idle_gauge.h"

#include <string>

#include "core/idle_counter.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_text.h"

namespace ws {

void IdleGauge::Update() {
  const IdleCounter* purse = Purse.get();
  if (!purse) return;
  const int coins = purse->GetCurrentCoins();
  if (coins == _shown) return;
  _shown = coins;
  // 5 coins of 20 give 0.25; a capacity of zero or less shows a full bar.
  if (Slider* bar = Bar.get()) bar->SetValue(purse->MaxCoins > 0 ? static_cast<float>(coins) / static_cast<float>(purse->MaxCoins) : 1);
  if (Text* amount = Amount.get()) amount->text = std::to_string(coins);
}

}  // namespace ws
