/*
 * Checks the price against the purse every frame and swaps sprite and colour only when the answer
 * changes; Start must first record the affordable look that is restored later.
 */
#include "core/price_look.h"

#include "core/economy_manager.h"
#include "platform/media/sprite.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

namespace {
const Color kShort = Color::Rgb(255, 150, 140);
}

bool PriceLook::Affordable() const {
  const EconomyManager* economy = EconomyManager::Instance;
  // Without an economy manager the price counts as affordable.
  if (!economy) return true;
  return Gems ? economy->CanPurchaseShop(Price) : economy->CanPurchaseItem(Price);
}

void PriceLook::Start() {
  if (Image* back = Back.get()) _affordableBack = back->sprite;
  if (Text* amount = Amount.get()) _affordableColor = amount->color;
}

void PriceLook::Update() {
  const int look = Affordable() ? 1 : 0;
  // _shown starts at -1, so the first update applies a look either way.
  if (look == _shown) return;
  _shown = look;
  if (Image* back = Back.get()) back->sprite = look ? _affordableBack : Sprites::Get("button_off");
  if (Text* amount = Amount.get()) amount->color = look ? _affordableColor : kShort;
}

}  // namespace ws
