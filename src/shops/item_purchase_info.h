// ItemPurchaseInfo: one decoration card of a shop's products menu. Cards form a sequence: a
// card can be bought only once the decoration before it has been. A card's look (bought,
// locked, buyable) follows from which decorations are shown, each time the card is shown,
// plus the immediate changes a purchase makes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Button;
class Decoration;
class GameObject;
class Image;
class PurchaseDecoration;
class ShopState;
class Text;
struct Sprite;

class ItemPurchaseInfo : public Component {
 public:
  /// The card that becomes buyable after this one; may be absent.
  Ref<ItemPurchaseInfo> NextItem;
  /// The decoration that must be bought before this card can be; may be absent.
  Ref<GameObject> PreviousDecoration;
  /// The lock overlay while PreviousDecoration is not bought; may be absent.
  Ref<GameObject> NotAvailableToPurchaseImage;
  const Sprite* ItemSprite = nullptr;
  /// The text key of its title.
  std::string ItemName;
  /// Coins added to the shop's ShopEarnings when bought.
  int32_t ItemRevenue = 0;
  /// Price in coins.
  int32_t ItemCost = 0;
  /// The card's buy button.
  Ref<Button> ItemButton;
  /// The overlay of a bought card.
  Ref<GameObject> AlreadyPurchasedImage;
  /// The products menu that shows this card.
  Ref<GameObject> ShopCanvasThisItemBelongsTo;
  // The shared confirm panel's picture, title, earnings line and price.
  Ref<Image> ItemImage;
  Ref<Text> ItemTitleText;
  Ref<Text> ItemEarningText;
  Ref<Text> ItemCostText;
  /// The object this card buys.
  Ref<Decoration> DecorationToBuy;
  /// The shared confirm panel.
  Ref<PurchaseDecoration> PurchaseDecorationUI;
  /// The shop the decoration belongs to.
  Ref<ShopState> Shop;

  /// Interface control (the card's buy button): fills the confirm panel and points it here.
  void SetItemInfo();
  /// A purchase: the bought overlay, the button off, and the next card unlocked.
  void SetItemAlreadyPurchased();
  /// The previous card was bought: the lock overlay goes, the button comes on.
  void SetItemAvailableToPurchase();

  void OnEnable() override;
  void Start() override;

 private:
  void ShowPurchaseState();
  bool _started = false;
};

}  // namespace ws
