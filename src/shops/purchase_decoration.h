// PurchaseDecoration: the confirm panel shared by the cards of a shop's products menu. The card
// last tapped points it at its decoration; the confirm button buys it.
#pragma once

#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Button;
class Decoration;
class GameObject;
class ItemPurchaseInfo;
class ShopState;

class PurchaseDecoration : public Component {
 public:
  /// What the confirm button buys (set by the card).
  Ref<::ws::Decoration> Decoration;
  /// The card's buy button (set by the card).
  Ref<Button> ItemButton;
  /// Price in coins (the card's ItemCost).
  int32_t ItemCost = 0;
  /// Earnings added to the shop (the card's ItemRevenue).
  int32_t ItemIncrementEarning = 0;
  /// The shop that levels up (the card's Shop).
  Ref<ShopState> ShopDecorationBelongsTo;
  /// The panel's confirm button.
  Ref<Button> ConfirmButton;
  /// The card being bought.
  Ref<ItemPurchaseInfo> ItemPurchased;
  /// The not-enough-coins popup.
  Ref<GameObject> NotEnoughUI;
  /// This confirm panel.
  Ref<GameObject> ConfirmCanvas;
  /// The products menu (the card's ShopCanvasThisItemBelongsTo).
  Ref<GameObject> ShopCanvasThisItemBelongstTo;

  /// Interface control (the confirm button): buys the decoration when the coins cover the
  /// price; otherwise closes the menu and opens the not-enough-coins popup.
  void Purchase();
  /// Interface control of the tutorial's purchase: the same purchase without the coin test
  /// (the tutorial has handed out the coins).
  void OnSubtractTutorialCoinsSuccess();

  void OnEnable() override;

 private:
  bool CardChosen() const;
  void ShowAndLevelUp();
};

}  // namespace ws
