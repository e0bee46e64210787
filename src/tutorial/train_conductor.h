// TrainConductor: the captain who steps off the first train. His tree walks him, has him jump
// and talk; this component holds what the tasks share, answers the tap on his speech bubble,
// drops the rewards and feeds his walk animation each frame.
#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;
class AudioSource;
class GameObject;
class PathAgent;
class Template;

class TrainConductor : public Component {
 public:
  /// The captain's movement.
  Ref<PathAgent> AI;
  /// The rewards he drops (each carries a RewardTutorial on a child). Owned by the engine.
  std::vector<Template*> TutorialRewards;
  /// The player has tapped the speech bubble.
  bool ShowDialogue = false;
  /// The captain's animation state machine.
  Ref<Animator> ConductorAnimator;
  /// The tappable speech bubble.
  Ref<GameObject> CanvasConductor;
  /// The bubble's tap sound; may be absent.
  Ref<AudioSource> ButtonSound;

  TrainConductor();

  /// Bound to the speech bubble: the camera holds still and the talk may begin.
  void OpenTutorialCanvas();
  /// Drops reward i at the captain's position plus (2·i, −5 − i) into the tutorial's list, and
  /// puts the tutorial's call panel away.
  void InstantiateFirstRewards();

  void Update() override;

 private:
  int _horizontalHash;
  int _verticalHash;
  int _speedHash;
};

}  // namespace ws
