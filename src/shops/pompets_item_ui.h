// PompetsItemUI: one card of the hire panel, which hires a shop with its shop-keeper for gems.
// Cards form a sequence too; a card's look (locked, available, hired) follows from which
// shop-keeper pictures are shown, each time the card is shown.
#pragma once

#include <cstdint>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Decoration;
class GameObject;

class PompetsItemUI : public Component {
 public:
  /// The previous card's shop-keeper picture, shown once that shop is hired; may be absent.
  Ref<GameObject> PreviousPompets2D;
  /// Overlay of a card that cannot be bought (not yet unlocked, or already hired); may be absent.
  Ref<GameObject> ThisItemNotAvailableImage;
  /// This card's shop-keeper picture, shown once hired (its shown state is saved).
  Ref<GameObject> Pompets2D;
  /// The lock symbol of a card not yet hired; may be absent.
  Ref<GameObject> LockImage;
  /// The label of a hired shop.
  Ref<GameObject> HiredText;
  /// The shop object this card hires.
  Ref<Decoration> ShopToPurchase;
  /// Price in gems.
  int32_t ShopGemsCost = 0;
  /// The not-enough-gems popup.
  Ref<GameObject> FailurePurchasePopup;
  /// The hire panel.
  Ref<GameObject> ShopCanvasThisItemBelongstTo;

  /// Interface control (the card's buy button): hires the shop when the gems cover
  /// ShopGemsCost (`cost` is not used); otherwise closes the panel and opens the popup. A shop
  /// already hired is not paid for again.
  void BuyShop(int cost);
  /// Whether the shop is hired (its object is shown).
  bool Hired() const;

  void OnEnable() override;
  void Start() override;

 private:
  void ShowHireState();
  bool _started = false;
};

}  // namespace ws
