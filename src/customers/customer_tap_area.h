// CustomerTapArea: a tap on the customer itself, not only on its wish bubble, picks it — while
// the wish is shown (a strolling customer is not picked ahead of its wish).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Customer;
class GameObject;

class CustomerTapArea : public Component {
 public:
  Ref<Customer> Owner;
  /// The wish bubble; taps count only while it is shown.
  Ref<GameObject> Wishbar;

  bool OnPointerClick(PointerEventData& event) override;
};

}  // namespace ws
