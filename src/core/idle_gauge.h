// IdleGauge: the idle purse's button shows how full the purse is, a bar and the amount, so the
// player sees when it is worth opening. The purse itself sets the bar only when full.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class IdleCounter;
class Slider;
class Text;

class IdleGauge : public Component {
 public:
  Ref<IdleCounter> Purse;
  Ref<Slider> Bar;
  Ref<Text> Amount;

  void Update() override;

 private:
  int _shown = -1;
};

}  // namespace ws
