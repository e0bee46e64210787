// IceContainerMain: the order display of one container kind: the container with the two
// ordered rolls in it.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class SpriteRenderer;
struct Sprite;

class IceContainerMain : public Component {
 public:
  /// The two rolls shown in the displayed container.
  Ref<SpriteRenderer> FirstSprite;
  Ref<SpriteRenderer> SecondSprite;

  /// Shows the two ordered flavours.
  void Init(const Sprite* first, const Sprite* second);
};

}  // namespace ws
