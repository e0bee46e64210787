/*
 * Keeps the two balances and their counters in step: each change saturates at the 32-bit limits
 * and then rewrites the matching text. A missing counter does not stop the balance from changing.
 */
#include "core/economy_manager.h"

#include <string>

#include "core/amounts.h"
#include "platform/ui/ui_text.h"

namespace ws {

void EconomyManager::DeclareSaved(SaveSchema& schema) {
  schema.Field("CurrentCoins", CurrentCoins);
  schema.Field("CurrentGems", CurrentGems);
}

// Without this the counters would keep their scene text until the first change.
void EconomyManager::Start() {
  RefreshCoins();
  RefreshGems();
}

void EconomyManager::AddCoins(int amount) {
  CurrentCoins = SaturatingAdd(CurrentCoins, amount);
  RefreshCoins();
}

void EconomyManager::RemoveCoins(int amount) {
  // Removing 50 from 30 leaves -20; only the 32-bit minimum stops the fall.
  CurrentCoins = SaturatingSubtract(CurrentCoins, amount);
  RefreshCoins();
}

void EconomyManager::AddGems(int amount) {
  CurrentGems = SaturatingAdd(CurrentGems, amount);
  RefreshGems();
}

void EconomyManager::RemoveGems(int amount) {
  CurrentGems = SaturatingSubtract(CurrentGems, amount);
  RefreshGems();
}

void EconomyManager::RefreshCoins() {
  if (Text* text = CoinsText.get()) text->text = std::to_string(CurrentCoins);
}

void EconomyManager::RefreshGems() {
  if (Text* text = GemsText.get()) text->text = std::to_string(CurrentGems);
}

}  // namespace ws
