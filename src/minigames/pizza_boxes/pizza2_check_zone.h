// Pizza2CheckZone: the check zone under the arrow, a trigger fixed in the scene while the belt
// moves past it; each physics step it tells the belt's controller which box it touches. It is
// narrower than a belt step, less the width of a box, so it never touches two boxes at once.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Pizza2;

class Pizza2CheckZone : public Component {
 public:
  /// The belt's controller.
  Ref<Pizza2> Belt;

  void OnTriggerStay2D(Collider2D& other) override;
};

}  // namespace ws
