// FishingHint: the line at the top of the pond that tells a player what to do next: steer the
// hook onto the fish, then, once the bar is up, stop the marker on the line.
#pragma once

#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class Text;

class FishingHint : public Component {
 public:
  Ref<Text> text;
  /// Shown while it is up: the hooked step; otherwise the steering step.
  Ref<GameObject> bar;
  std::string steerKey, pullKey;

  void Update() override;

 private:
  int shown_ = -1;  // 0 steering, 1 hooked
};

}  // namespace ws
