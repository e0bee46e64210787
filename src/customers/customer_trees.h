// The customers' behaviour trees, built by the templates that carry them.
//
// Both trees put the train's call-back first: once the train's time is up, a customer without
// a shop (strolling, or already walking back) is cut short and hurries to the train. A wish
// or a visit in progress holds a shop, so it is never cut short.
#pragma once

#include <functional>

namespace ws {

class BehaviorTree;
class Canvas;
class Customer;
class GameObject;
class Image;
class PatCustomer;
class Selector;
class Sequence;

/// The parts of a customer the trees drive: the hurry effects and the displays.
struct CustomerTreeParts {
  // The hurry effects, shown while the customer hurries.
  GameObject* smoke = nullptr;
  GameObject* dropLeft = nullptr;
  GameObject* dropRight = nullptr;

  // Shop visit: the wish canvas with the wished shop's picture, the thinking dots and the bar.
  GameObject* wishCanvas = nullptr;
  Image* desiredShopSprite = nullptr;
  GameObject* shopImage = nullptr;
  GameObject* dotsImage = nullptr;
  GameObject* wishbar = nullptr;
  Canvas* thinkingCanvas = nullptr;
  Image* wishFill = nullptr;
  GameObject* angryImage = nullptr;

  // Petting: the display, the request text, the pat control and the bar.
  Canvas* patCanvas = nullptr;
  GameObject* patText = nullptr;
  GameObject* patButton = nullptr;
  GameObject* patSlider = nullptr;

  /// Seconds of strolling before the customer wishes (or asks to be patted).
  float strollTime = 10;
  /// Seconds the thinking dots stay up.
  float thinkingTime = 1.5f;
  /// Seconds a wish waits for the player's pick.
  float wishTime = 20;
  /// Seconds the petting window stays open.
  float pettingTime = 8;
};

/// The steps of a visit that another kind of customer may do its own way; empty ones are the
/// ordinary customer's.
struct ShopVisitSteps {
  /// Adds the shop's opening to the served visit (ordinary: a minigame at random).
  std::function<void(Sequence& served)> open;
  /// Adds the walk back to the train after the visit.
  std::function<void(Sequence& served)> back;
  /// Adds the angry walk back after the wish expired.
  std::function<void(Selector& outcome)> angryBack;
};

/// Adds to `life` the stroll and then the visit: may it wish? → choose a shop → think → wait
/// for the pick → walk there, open, wait for the minigame, walk back; or walk back angry.
void AddStrollAndVisit(Selector& life, Customer& customer, const CustomerTreeParts& parts,
                       const ShopVisitSteps& steps = {});

/// Stroll → may it wish? → choose a shop → think → wait for the pick → visit and walk back,
/// or walk back angry. Repeats while the customer is on the station.
BehaviorTree* BuildShopCustomerTree(Customer& customer, const CustomerTreeParts& parts);

/// Stroll → petting window → walk back.
BehaviorTree* BuildPatCustomerTree(PatCustomer& customer, const CustomerTreeParts& parts);

}  // namespace ws
