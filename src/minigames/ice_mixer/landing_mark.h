// LandingMark: on a zone of the mixer, marks where a throw landed wrongly (a ball outside, a
// bomb inside) while the minigame judges, so the player sees what lost it.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class IceMinigame2;

class LandingMark : public Component {
 public:
  Ref<IceMinigame2> Mixer;
  /// The mark, hidden until a wrong landing.
  Ref<GameObject> Mark;
  /// This is the zone inside the mixer (bombs land wrongly here), else outside (balls do).
  bool Inside = false;

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ws
