// OrderCaption: the words under the order while it is shown ("A cone with strawberry and
// lemon"), said once the Gelateria has set its order up.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Gelateria;
class Text;
struct RolledIceCreamContent;

class OrderCaption : public Component {
 public:
  Ref<Gelateria> GelateriaManager;
  Ref<Text> Caption;
  /// The labels of the containers and flavours; lives as long as the game's content.
  const RolledIceCreamContent* Content = nullptr;

  void LateUpdate() override;
};

}  // namespace ws
