// The customer templates' recipes: the character, its path agent and animator, the wish and
// petting displays, the effects, and the behaviour tree that drives it all.
#pragma once

#include <cstdint>
#include <functional>

namespace ws {

class BehaviorTree;
class Customer;
class GameObject;
class PatCustomer;
class Template;
struct CustomerTreeParts;
struct Sprite;

struct CustomerLook {
  /// The customer kind; distinct per template of a station.
  int32_t id = 0;
  const Sprite* body = nullptr;
  /// The coin pick-up left when the customer pays (a CoinTown on it or a child).
  Template* coinReward = nullptr;
  /// World units per second while strolling (and on an angry walk back).
  float strollSpeed = 2;
  /// Seconds of strolling before the customer wishes (or asks to be patted).
  float strollTime = 10;
  /// Seconds the thinking dots stay up.
  float thinkingTime = 1.5f;
  /// Seconds a wish waits for the player's pick.
  float wishTime = 20;
  /// Seconds the petting window stays open.
  float pettingTime = 8;
  /// Builds a shop-visiting customer's tree in place of the ordinary one (the tutorial's
  /// customer has its own).
  std::function<BehaviorTree*(Customer& customer, const CustomerTreeParts& parts)> tree;
};

/// Builds a shop-visiting customer on the root of a template; the tap on its wish picks it.
Customer* BuildShopCustomer(GameObject& root, const CustomerLook& look);
/// Builds a customer that wants to be patted; the pat control over its head pats it.
PatCustomer* BuildPatCustomer(GameObject& root, const CustomerLook& look);

}  // namespace ws
