/*
 * Shows the hand on the hire control until stage 4, then hides hand and overlay and leaves the
 * first shop's appearance to a routine on the tree.
 */
#include "tutorial/captain_train_fourth_tut.h"

#include "core/game_manager.h"
#include "platform/objects/game_object.h"
#include "shops/decoration.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

namespace {
void ShowHand(bool shown) {
  if (TutorialManager* tutorial = TutorialManager::Instance)
    if (GameObject* hand = tutorial->HandOnEmployeeButtonCanvas.get()) hand->SetActive(shown);
}
}  // namespace

void CaptainTrainFourthTut::OnStart() { ShowHand(true); }

TaskStatus CaptainTrainFourthTut::OnUpdate() { return UntilTutorialLevel(4); }

void CaptainTrainFourthTut::OnEnd() {
  ShowHand(false);
  ShowTutorialCanvas(false);
  if (tree()) tree()->StartRoutine(ShowFirstShop());
}

// Owned by the tree, so it runs on while the next stages do.
Routine CaptainTrainFourthTut::ShowFirstShop() {
  co_await WaitSeconds(WaitInterval);
  // Looked up only after the wait, so the routine uses the manager that exists by then.
  TutorialManager* tutorial = TutorialManager::Instance;
  if (!tutorial) co_return;
  for (size_t i = 0; i < tutorial->FirstShopAndEmployee.size(); ++i) {
    Decoration* piece = tutorial->FirstShopAndEmployee[i].get();
    if (!piece) continue;
    piece->gameObject()->SetActive(true);
    // The index decides, not the first piece present: if entry 0 is empty, the others still appear
    // but none plays its spawn effect.
    if (i == 0) piece->PlayOnSpawn();
  }
  if (GameManager* game = GameManager::Instance) game->GiveFirstShopAchievment();
}

}  // namespace ws
