/*
 * Keeps the saved done flag and, while it is false, returns the station to a new player's state.
 * OnAwake notes the first shop's earnings, Start locks the buttons and resets, and a quit resets
 * again; with the flag set, Start only adjusts an old save. The remaining methods are controls for
 * the script and its menus.
 */
#include "tutorial/tutorial_manager.h"

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/ticket_manager.h"
#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"
#include "platform/ui/button.h"
#include "shops/decoration.h"
#include "shops/shop_state.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.get()) o->SetActive(shown);
}
}  // namespace

void TutorialManager::DeclareSaved(SaveSchema& schema) { schema.Field("TutorialDone", TutorialDone); }

void TutorialManager::OnAwake() {
  // Taken before Start can reset anything: ResetProgress writes this value back together with
  // level 1, so that the earnings match the level.
  if (ShopState* shop = PizzaShop.get()) _firstShopEarnings = shop->ShopEarnings;
}

void TutorialManager::Start() {
  // A leftover entry would keep the list from becoming empty, and the last collected reward would
  // not raise the stage.
  FirstRewards.clear();
  if (TutorialDone) {
    MoveOldSaveOnToOrdinaryTrains();
    return;
  }
  DisableButtons();
  ResetProgress();
}

void TutorialManager::OnApplicationQuit() {
  // After the tutorial the purses and levels are real progress and must survive the quit.
  if (TutorialDone) return;
  ResetProgress();
  if (GameManager* game = GameManager::Instance) game->TotalTrainCompletedAd = 0;
  SaveStore::RequestAutoSave();
}

void TutorialManager::ResetProgress() {
  if (ShopState* shop = PizzaShop.get()) {
    shop->ShopLevel = 1;
    shop->ShopEarnings = _firstShopEarnings;
  }
  for (size_t i = 0; i < FirstShopAndEmployee.size() && i < 3; ++i)
    if (Decoration* piece = FirstShopAndEmployee[i].get()) piece->gameObject()->SetActive(false);
  Show(FirstPizzaDecoration, false);
  if (EconomyManager* economy = EconomyManager::Instance) {
    economy->RemoveCoins(economy->CurrentCoins);
    economy->RemoveGems(economy->CurrentGems);
  }
  if (TicketManager* tickets = TicketManager::Instance) tickets->RemoveAllTickets();
  if (GameManager* game = GameManager::Instance) {
    game->TrainLevel = 0;
    // The tutorial's customer opens the pizza assembly in its tutorial mode, also when an
    // interrupted tutorial had already played it.
    game->PizzaMinigame1TutDone = false;
  }
}

void TutorialManager::MoveOldSaveOnToOrdinaryTrains() {
  GameManager* game = GameManager::Instance;
  // Level 1 becomes 2, so the next launch finds 2 and changes nothing; any other level stays as it
  // is.
  if (!game || game->TrainLevel != 1) return;
  game->TrainLevel = 2;
  Log::Info("Tutorial: a save from before the captain's tutorial moves on to train level 2");
}

void TutorialManager::IncrementCurrentTutorialLevel() { CurrentTutorialLevel += 1; }

void TutorialManager::DisableButtons() {
  for (const Ref<Button>& button : Buttons)
    if (Button* b = button.get()) b->interactable = false;
}

void TutorialManager::EnableButton() {
  for (const Ref<Button>& button : Buttons)
    if (Button* b = button.get()) b->interactable = true;
}

void TutorialManager::OpenShopProductsMenu() {
  SetCameraCanMove(false);
  // Set relative to the main camera: with that at 10 the close-up gets 11 here and 9 in
  // ResetCameraShop, so the switch does not depend on the main camera's own number.
  if (CameraShop && CameraMain) CameraShop->priority = CameraMain->priority + 1;
  Show(ShopMenuUI, true);
}

void TutorialManager::ResetCameraShop() {
  Show(ShopMenuUI, false);
  if (CameraShop && CameraMain) CameraShop->priority = CameraMain->priority - 1;
}

void TutorialManager::PurchaseFirstTutorialShop() {
  if (EconomyManager* economy = EconomyManager::Instance) economy->RemoveGems(kFirstShopGems);
}

void TutorialManager::ShowDeveloperPopup() { Show(DeveloperPopup, true); }

}  // namespace ws
