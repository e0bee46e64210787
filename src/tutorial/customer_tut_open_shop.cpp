/*
 * Opens the scene in SceneName through the customer's shop and succeeds in the same update, even
 * without a shop.
 */
#include "tutorial/customer_tut_open_shop.h"

#include "customers/customer.h"
#include "shops/shop_state.h"

namespace ws {

TaskStatus CustomerTutOpenShop::OnUpdate() {
  if (CustomerAI && CustomerAI->Shop) CustomerAI->Shop->OpenShopScene(SceneName);
  return TaskStatus::Success;
}

}  // namespace ws
