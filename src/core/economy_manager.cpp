#include "core/economy_manager.h"

#include "core/amounts.h"

namespace ws {

void EconomyManager::DeclareSaved(SaveSchema& schema) {
  schema.Field("CurrentCoins", CurrentCoins);
  schema.Field("CurrentGems", CurrentGems);
}

void EconomyManager::Start() {
  RefreshCoins();
  RefreshGems();
}

void EconomyManager::AddCoins(int amount) {
  CurrentCoins = SaturatingAdd(CurrentCoins, amount);
  RefreshCoins();
}

void EconomyManager::RemoveCoins(int amount) {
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
  // WIRE5: CoinsText shows CurrentCoins
}

void EconomyManager::RefreshGems() {
  // WIRE5: GemsText shows CurrentGems
}

}  // namespace ws
