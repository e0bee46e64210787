// OrderComparison: on the lose screen, the order beside what the player made of it (the
// container chosen and the rolls caught), so the wrong choice is there to see.
#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Gelateria;
class IceContainer;
class Image;
struct RolledIceCreamContent;

class OrderComparison : public Component {
 public:
  Ref<Gelateria> GelateriaManager;
  std::vector<Ref<IceContainer>> Containers;
  /// The container and the two rolls of the order, then the player's.
  Ref<Image> Ordered[3];
  Ref<Image> Made[3];
  /// The pictures of the containers and flavours; lives as long as the game's content.
  const RolledIceCreamContent* Content = nullptr;

  void OnEnable() override;
};

}  // namespace ws
