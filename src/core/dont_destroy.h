// DontDestroy: keeps the listed objects alive across the loading of other scenes.
#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class DontDestroy : public Component {
 public:
  /// The objects to keep; each is marked when this component is created.
  std::vector<Ref<GameObject>> Objects;

  void Awake() override;
};

}  // namespace ws
