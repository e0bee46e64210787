/*
 * Holds one card between the question and the answer, and leaves payment to that card's BuyShop.
 */
#include "shops/hire_confirm.h"

#include "platform/objects/game_object.h"
#include "shops/decoration.h"
#include "shops/pompets_item_ui.h"

namespace ws {

void HireConfirm::Ask(PompetsItemUI* card) {
  if (!card || card->Hired()) return;
  Card = card;
  gameObject()->SetActive(true);
}

bool HireConfirm::Confirm() {
  PompetsItemUI* card = Card.get();
  gameObject()->SetActive(false);
  if (!card || card->Hired()) return false;
  card->BuyShop(card->ShopGemsCost);
  // BuyShop returns nothing, so success is read back from the shop having been shown.
  if (!card->Hired()) return false;
  if (GameObject* panel = HirePanel.get()) panel->SetActive(false);
  return true;
}

}  // namespace ws
