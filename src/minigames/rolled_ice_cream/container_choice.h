// ContainerChoice: a tap on a container (on its picture) chooses it, once the play phase has
// begun; the first choice stands for both containers.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Gelateria;
class IceContainer;

class ContainerChoice : public Component {
 public:
  Ref<IceContainer> Container;
  Ref<Gelateria> GelateriaManager;
  /// The other container's choice, closed with this one.
  Ref<ContainerChoice> Other;

  bool open() const { return _open; }

  bool OnPointerClick(PointerEventData& e) override;

 private:
  bool _open = true;
};

}  // namespace ws
