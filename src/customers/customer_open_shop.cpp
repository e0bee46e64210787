/*
 * Opens the customer's shop and succeeds in the same update, even when there is none.
 */
#include "customers/customer_open_shop.h"

#include "customers/customer.h"
#include "shops/shop_state.h"

namespace ws {

TaskStatus CustomerOpenShop::OnUpdate() {
  if (CustomerAI && CustomerAI->Shop) CustomerAI->Shop->OpenShop();
  return TaskStatus::Success;
}

}  // namespace ws
