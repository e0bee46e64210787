/*
 * Builds the behaviour trees of the tutorial train, the captain and the tutorial's customer. The
 * first two are sequences, so the order of the Add calls is the order of play, and a step begins
 * only when the one before it has succeeded. The customer's tree comes from the shared
 * stroll-and-visit builder, which is handed callbacks for the steps that differ: opening the
 * minigame and the two ways back.
 */
#include "tutorial/tutorial_trees.h"

#include "customers/customer.h"
#include "customers/customer_trees.h"
#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"
#include "station/train_go_to_end_position.h"
#include "station/train_go_to_stop_position.h"
#include "station/train_tree.h"
#include "tutorial/captain_train_eighth_tut.h"
#include "tutorial/captain_train_fifth_tut.h"
#include "tutorial/captain_train_fourth_tut.h"
#include "tutorial/captain_train_go_to_tut_position.h"
#include "tutorial/captain_train_open_hand_canvas.h"
#include "tutorial/captain_train_open_tut.h"
#include "tutorial/captain_train_second_tut.h"
#include "tutorial/captain_train_seventh_tut.h"
#include "tutorial/captain_train_sixth_tut.h"
#include "tutorial/captain_train_third_tut.h"
#include "tutorial/customer_tut_angry_return_to_train.h"
#include "tutorial/customer_tut_open_shop.h"
#include "tutorial/customer_tut_return_to_train.h"
#include "tutorial/train_conductor.h"
#include "tutorial/train_tut_spawn_captain.h"

namespace ws {

BehaviorTree* BuildTutorialTrainTree(GameObject& train, const TrainTreeSettings& settings, Template* passenger) {
  auto* tree = train.AddComponent<BehaviorTree>();
  auto* run = tree->SetRoot<Sequence>();

  auto* arrive = run->Add<TrainGoToStopPosition>();
  arrive->Speed = settings.arrivalSpeed;
  arrive->TrainVFX = settings.trainVFX;
  arrive->SoundOnTrainArrive = settings.arriveSound;

  // This step holds the train at the platform: it stays Running until CaptainTutFinished is set,
  // and the departure added below cannot begin before that.
  run->Add<TrainTutSpawnCaptain>()->Captain = passenger;

  auto* depart = run->Add<TrainGoToEndPosition>();
  depart->Speed = settings.departureSpeed;
  depart->TrainVFX = settings.trainVFX;
  depart->SoundOnTrainReturn = settings.returnSound;
  depart->TutorialTrain = settings.tutorialTrain;
  return tree;
}

BehaviorTree* BuildCaptainTree(TrainConductor& conductor, GameObject* conductorSprite) {
  auto* tree = conductor.gameObject()->AddComponent<BehaviorTree>();
  // The stage tasks wait for fixed stage numbers, so moving, adding or dropping one means checking
  // the numbers the later ones wait for.
  auto* script = tree->SetRoot<Sequence>();
  script->Add<CaptainTrainGoToTutPosition>()->Conductor = &conductor;
  script->Add<CaptainTrainOpenHandCanvas>()->Conductor = &conductor;
  script->Add<CaptainTrainOpenTut>();
  script->Add<CaptainTrainSecondTut>()->Conductor = &conductor;
  script->Add<CaptainTrainThirdTut>();
  script->Add<CaptainTrainFourthTut>();
  script->Add<CaptainTrainFifthTut>();
  script->Add<CaptainTrainSixthTut>();
  script->Add<CaptainTrainSeventhTut>();
  auto* back = script->Add<CaptainTrainEighthTut>();
  back->Conductor = &conductor;
  // Handed over separately, because TrainConductor has no field for the picture's object.
  back->ConductorSprite = conductorSprite;
  // No closing step after it: it would raise the train level a third time, past the first
  // ordinary train.
  return tree;
}

BehaviorTree* BuildTutorialCustomerTree(Customer& customer, const CustomerTreeParts& parts, std::string minigame) {
  auto* tree = customer.gameObject()->AddComponent<BehaviorTree>();
  tree->restartWhenComplete = true;  // a customer that could not wish strolls and tries again
  Customer* c = &customer;
  ShopVisitSteps steps;
  // Captures the pointer and the name by value, so the callback does not depend on this function's
  // locals. The same name goes into SceneName for each task it adds.
  steps.open = [c, minigame](Sequence& served) {
    auto* open = served.Add<CustomerTutOpenShop>();
    open->CustomerAI = c;
    open->SceneName = minigame;
  };
  steps.back = [c](Sequence& served) { served.Add<CustomerTutReturnToTrain>()->CustomerAI = c; };
  // The two pointers are copied out so that the callback keeps them rather than a reference to the
  // caller's parts.
  GameObject* angryFace = parts.angryImage;
  GameObject* wishCanvas = parts.wishCanvas;
  // The angry way back joins a Selector, where a child gets its turn only after those before it
  // have failed; the ordinary way back above joins a Sequence, where it needs their success.
  steps.angryBack = [c, angryFace, wishCanvas](Selector& outcome) {
    auto* angry = outcome.Add<CustomerTutAngryReturnToTrain>();
    angry->CustomerAI = c;
    angry->AngryImage = angryFace;
    angry->WishCanvas = wishCanvas;
  };
  // Comes after the callbacks are assigned, since the shared builder receives them here together
  // with the root it fills.
  AddStrollAndVisit(*tree->SetRoot<Selector>(), customer, parts, steps);
  return tree;
}

}  // namespace ws
