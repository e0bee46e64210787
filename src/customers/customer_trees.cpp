/*
 * Assembles the two customer behaviour trees and hands each task its customer, display objects and
 * times. Both trees hang two branches under a root selector: the call-back first, then the
 * customer's ordinary life. The composites try their children in the order of the Add calls, so
 * moving a block changes what the customer does. Tasks pass results on through fields of the
 * customer, such as CustomerChosen and CustomerCanGO, rather than through the tree.
 */
#include "customers/customer_trees.h"

#include "customers/can_choose_shop.h"
#include "customers/choose_shop_action.h"
#include "customers/customer.h"
#include "customers/customer_angry_return_to_train.h"
#include "customers/customer_must_return_to_train.h"
#include "customers/customer_must_return_to_train_action.h"
#include "customers/customer_open_shop.h"
#include "customers/customer_return_to_train_action.h"
#include "customers/customer_wait_minigame.h"
#include "customers/desire_fulfilled.h"
#include "customers/go_to_shop_action.h"
#include "customers/initial_patrol_action.h"
#include "customers/pat_customer.h"
#include "customers/pat_customer_patrol.h"
#include "customers/pat_customer_return_to_train.h"
#include "customers/pat_desire_action.h"
#include "customers/show_wish_dot_action.h"
#include "platform/bt/behavior_tree.h"
#include "platform/bt/bt_composites.h"

namespace ws {

namespace {

// The call-back branch: it re-tests its condition every tick while a lower branch runs and
// takes over when the condition starts to hold.
void AddCallBack(Selector& root, Customer& customer, const CustomerTreeParts& parts) {
  // The abort reaches only branches added after this one, so this has to be the root's first
  // child. The condition stands ahead of the action, so a failing test skips the hurry and the
  // selector goes on to the ordinary life.
  auto* callBack = root.Add<Sequence>(AbortType::LowerPriority);
  callBack->Add<CustomerMustReturnToTrain>()->CustomerAI = &customer;
  auto* hurry = callBack->Add<CustomerMustReturnToTrainAction>();
  hurry->CustomerAI = &customer;
  hurry->SmokeParticle = parts.smoke;
  hurry->DropLeftParticle = parts.dropLeft;
  hurry->DropRightParticle = parts.dropRight;
}

}  // namespace

void AddStrollAndVisit(Selector& life, Customer& customer, const CustomerTreeParts& parts, const ShopVisitSteps& steps) {
  // A selector moves on only after a failure; if the stroll succeeded, life would end there and
  // the visit would not be reached.
  auto* stroll = life.Add<InitialPatrolAction>();  // fails when its time is up: the visit follows
  stroll->CustomerAI = &customer;
  stroll->Time = parts.strollTime;

  auto* visit = life.Add<Sequence>();
  // When this fails, the sequence stops before a shop is chosen. In the ordinary tree no branch is
  // left then, so the tree completes and restarts with a new stroll.
  visit->Add<CanChooseShop>();
  auto* choose = visit->Add<ChooseShopAction>();
  choose->DesiredShopSprite = parts.desiredShopSprite;
  choose->ThisAICanvas = parts.wishCanvas;
  choose->CustomerAI = &customer;
  auto* think = visit->Add<ShowWishDotAction>();
  think->ShopImage = parts.shopImage;
  think->DotsImage = parts.dotsImage;
  think->Wishbar = parts.wishbar;
  think->WaitTime = parts.thinkingTime;
  think->ThisCanvas = parts.thinkingCanvas;
  think->CustomerAI = &customer;

  // Tries the served visit first. DesireFulfilled fails when the wish runs out, which fails the
  // served sequence at its first step and lets the selector go on to the angry walk back.
  auto* outcome = visit->Add<Selector>();
  auto* served = outcome->Add<Sequence>();
  auto* wish = served->Add<DesireFulfilled>();
  wish->CustomerAI = &customer;
  wish->Time = parts.wishTime;
  wish->FillImage = parts.wishFill;
  auto* toShop = served->Add<GoToShopAction>();
  toShop->CustomerAI = &customer;
  toShop->SmokeParticle = parts.smoke;
  toShop->DropLeftParticle = parts.dropLeft;
  toShop->DropRightParticle = parts.dropRight;
  // The callback has to append its step at this point: the sequence runs it after the walk to the
  // counter and before the wait for the minigame.
  if (steps.open)
    steps.open(*served);
  else
    served->Add<CustomerOpenShop>()->CustomerAI = &customer;
  auto* wait = served->Add<CustomerWaitMinigame>();
  wait->CustomerAI = &customer;
  wait->ThisAICanvas = parts.wishCanvas;
  if (steps.back)
    steps.back(*served);
  else
    served->Add<CustomerReturnToTrainAction>()->CustomerAI = &customer;

  // The wish expired.
  if (steps.angryBack) {
    // The replacement adds its own branch to outcome; returning here keeps the ordinary angry walk
    // from being added behind it.
    steps.angryBack(*outcome);
    return;
  }
  auto* angry = outcome->Add<CustomerAngryReturnToTrain>();
  angry->CustomerAI = &customer;
  angry->AngryImage = parts.angryImage;
  angry->WishCanvas = parts.wishCanvas;
}

BehaviorTree* BuildShopCustomerTree(Customer& customer, const CustomerTreeParts& parts) {
  auto* tree = customer.gameObject()->AddComponent<BehaviorTree>();
  tree->restartWhenComplete = true;  // a customer that could not wish strolls and tries again
  auto* root = tree->SetRoot<Selector>();
  AddCallBack(*root, customer, parts);
  // Stroll and visit share a nested selector, so to the call-back they are one lower branch that
  // it can cut off as a whole.
  AddStrollAndVisit(*root->Add<Selector>(), customer, parts);
  return tree;
}

BehaviorTree* BuildPatCustomerTree(PatCustomer& customer, const CustomerTreeParts& parts) {
  auto* tree = customer.gameObject()->AddComponent<BehaviorTree>();
  tree->restartWhenComplete = true;
  auto* root = tree->SetRoot<Selector>();
  AddCallBack(*root, customer, parts);

  // A sequence, unlike the shop customer's selector, because PatCustomerPatrol ends its stroll
  // with success and not with failure.
  auto* visit = root->Add<Sequence>();
  auto* stroll = visit->Add<PatCustomerPatrol>();
  stroll->CustomerAI = &customer;
  stroll->Time = parts.strollTime;
  auto* petting = visit->Add<PatDesireAction>();
  petting->ThisCanvas = parts.patCanvas;
  petting->PatText = parts.patText;
  petting->PatButton = parts.patButton;
  petting->WaitTime = parts.pettingTime;
  petting->PatSliderGO = parts.patSlider;
  petting->PatCustomerAI = &customer;
  visit->Add<PatCustomerReturnToTrain>()->PatCustomerAI = &customer;
  return tree;
}

}  // namespace ws
