// ShopState: one shop of the station — its picture in customers' wishes, the counter where a
// customer is served, the coins a served customer pays, its minigame scenes and the customer
// it serves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/object.h"

namespace ws {

class Customer;
struct Sprite;

class ShopState : public Component {
 public:
  /// Shown in a customer's wish for this shop.
  const Sprite* ShopSprite = nullptr;
  /// The customer this shop serves, from the moment it starts walking here until released.
  Ref<Customer> ShopCustomer;
  /// The minigame scenes this shop can open; at least one.
  std::vector<std::string> SceneNames;
  /// Where a customer stands to be served (world units).
  Vector3 TakeOrderPosition;
  /// Coins a served customer pays; half of it, rounded down, is lost when a wish expires.
  int32_t ShopEarnings = 0;

  /// Claims the shop and loads one of its minigame scenes, at random, on top of the station.
  void OpenShop();

  const std::string& sceneToLoad() const { return _sceneToLoad; }

 private:
  std::string _sceneToLoad;
};

}  // namespace ws
