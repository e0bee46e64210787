// StartPizzaMinigame: the launcher of the pizza-assembly scene. It has no slide of its own: the
// scene's intro animation calls PlayParticle and then StartTimer, which sets the minigame
// going and, the first time a player meets it, shows the hand hint.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class AudioSource;
class GameObject;
class Pizza;

class StartPizzaMinigame : public Component {
 public:
  /// The scene's controller.
  Ref<Pizza> PizzaMinigame;
  /// Shown by PlayParticle.
  Ref<GameObject> StarsParticle;
  Ref<AudioSource> StartSound;
  /// The hand hint of tutorial mode (starts hidden).
  Ref<GameObject> HandTutorial;

  /// Intro animation event: the start sound and the stars.
  void PlayParticle();
  /// Intro animation event, at its end: the minigame runs.
  void StartTimer();
};

}  // namespace ws
