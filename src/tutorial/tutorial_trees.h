// The tutorial's behaviour trees, built by the templates that carry them.
//
// Both tutorial trains drive in, let out one character of the tutorial and hold at the stop
// until that character's business is done, then drive out: the first train lets out the
// captain, the second the tutorial's customer. Neither lets out ordinary customers: the
// tutorial's returns do not count anyone off the station, so a counted customer would keep the
// train waiting, and before the hire there is no shop to visit. The captain's tree is his
// script in the order of its stages; the customer's tree is an ordinary visit that always opens
// the tutorial's minigame and ends the tutorial on its way back, happy or angry.
#pragma once

#include <string>

namespace ws {

class BehaviorTree;
class Customer;
class GameObject;
class Template;
class TrainConductor;
struct CustomerTreeParts;
struct TrainTreeSettings;

/// Drive in → let out `passenger` and wait for the tutorial's finish → drive out.
BehaviorTree* BuildTutorialTrainTree(GameObject& train, const TrainTreeSettings& settings, Template* passenger);

/// Walk to his place → jump and show the bubble → talk → rewards → talk → hire → talk →
/// decorate → talk → walk back and go.
BehaviorTree* BuildCaptainTree(TrainConductor& conductor, GameObject* conductorSprite);

/// Stroll → wish → wait for the pick → visit opening `minigame` → back to the train (or back
/// angry); either way back finishes the tutorial.
BehaviorTree* BuildTutorialCustomerTree(Customer& customer, const CustomerTreeParts& parts, std::string minigame);

}  // namespace ws
