// PizzaSlot: the pizza base, where the sauce and the toppings are dropped.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class Image;
class Pizza;
struct Sprite;

class PizzaSlot : public Component {
 public:
  /// The base with sauce on it.
  const Sprite* SugoPizza = nullptr;
  /// The base's picture.
  Ref<Image> BasePizzaImage;
  /// Played on every drop.
  Ref<AudioSource> SoundEffect;
  /// The scene's controller, whose placed ingredients grow with each drop.
  Ref<Pizza> PizzaManager;

  bool OnDrop(PointerEventData& eventData) override;
};

}  // namespace ws
