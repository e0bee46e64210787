// FishingHint: the line of the banner that tells a player what to do next: steer the hook onto
// the fish, then, once the bar is up, stop the marker on the line. Both lines are built once
// and only one is seen at a time, so that the change costs nothing in the middle of play.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class Text;

class FishingHint : public Component {
 public:
  /// The steering step's line and the hooked step's.
  Ref<Text> steer;
  Ref<Text> pull;
  /// Up while the hook is on the fish.
  Ref<GameObject> bar;

  void Update() override;

 private:
  int shown_ = -1;  // 0 steering, 1 hooked
};

}  // namespace ws
