// PriceLook: a price the player cannot afford looks different from one they can — the button
// behind it greys and the amount turns red — and follows the purse as it changes.
#pragma once

#include <cstdint>

#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Image;
class Text;
struct Sprite;

class PriceLook : public Component {
 public:
  /// The button's back; its sprite is kept for the affordable look.
  Ref<Image> Back;
  /// The amount.
  Ref<Text> Amount;
  int32_t Price = 0;
  /// In gems rather than coins.
  bool Gems = false;

  /// Whether the purse covers the price now.
  bool Affordable() const;

  void Start() override;
  void Update() override;

 private:
  const Sprite* _affordableBack = nullptr;
  Color _affordableColor;
  int _shown = -1;  // the look shown: 1 affordable, 0 not, -1 none yet
};

}  // namespace ws
