/*
 * Detects the tutorial customer's arrival at the train door and closes the tutorial. The arrival
 * releases the train that waits on CaptainTutFinished.
 */
#include "tutorial/tutorial_customer_steps.h"

#include "core/game_manager.h"
#include "customers/customer.h"
#include "customers/customer_steps.h"
#include "platform/save/save_store.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/tutorial_steps.h"

namespace ws {

namespace {
constexpr float kBoardingDistance = 0.5f;
}  // namespace

bool TutorialCustomerArrived(const Customer& customer) {
  // The limit itself is outside: 0.49 away counts as arrived, exactly 0.5 does not.
  if (Vector3::Distance(customer.transform()->position(), BoardingPoint()) >= kBoardingDistance) return false;
  if (TutorialManager* tutorial = TutorialManager::Instance) tutorial->CaptainTutFinished = true;
  return true;
}

void FinishTutorial(Customer& customer) {
  if (TutorialManager* tutorial = TutorialManager::Instance) {
    // Set ahead of the save request below; from here on a quit no longer resets the player's
    // progress.
    tutorial->TutorialDone = true;
    tutorial->EnableButton();
  }
  if (GameManager* game = GameManager::Instance) game->TrainLevel += 1;
  ShowTutorialCanvas(false);
  // Kept at once: a game killed before its next save would otherwise play the tutorial again.
  SaveStore::RequestAutoSave();
  customer.DestroyWhenArriveOnTrain();
}

}  // namespace ws
