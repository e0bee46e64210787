// EconomyManager: the player's coins and gems, shown on two counters of the station interface.
// Neither amount is bounded below: callers test affordability before they spend. Gains stop at
// the 32-bit limit rather than wrapping. Nothing here requests an auto-save.
#pragma once

#include <cstdint>

#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"

namespace ws {

class Text;

class EconomyManager : public Singleton<EconomyManager>, public Saveable {
 public:
  /// The coin counter.
  Ref<Text> CoinsText;
  /// The gem counter.
  Ref<Text> GemsText;
  /// Coins owned. Saved.
  int32_t CurrentCoins = 0;
  /// Gems owned. Saved.
  int32_t CurrentGems = 0;

  void AddCoins(int amount);
  /// Does not refuse: an unchecked caller can drive the purse below zero.
  void RemoveCoins(int amount);
  void AddGems(int amount);
  void RemoveGems(int amount);
  /// Whether the coins cover the price.
  bool CanPurchaseItem(int requiredCoins) const { return CurrentCoins >= requiredCoins; }
  /// Whether the gems cover the price.
  bool CanPurchaseShop(int requiredGems) const { return CurrentGems >= requiredGems; }

  void Start() override;
  std::string_view SaveName() const override { return "EconomyManager"; }
  void DeclareSaved(SaveSchema& schema) override;

 private:
  void RefreshCoins();
  void RefreshGems();
};

}  // namespace ws
