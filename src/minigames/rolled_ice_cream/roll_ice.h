// RollIce: one roll of ice on the machine. The scraper touching it starts its roll animation,
// which carries its "Ice"-tagged collider down from the machine, past where the container
// sweeps; a container it falls into takes it.
#pragma once

#include <functional>
#include <string>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;
class BoxCollider2D;
class GameObject;
struct Sprite;

class RollIce : public Component {
 public:
  /// Plays "RollIce" when scraped.
  Ref<Animator> IceRollAnim;
  /// The picture put into the container that catches it.
  const Sprite* RollSprite = nullptr;
  /// The roll as the player sees it.
  Ref<GameObject> RollObject;
  /// Its trigger, tagged "Ice".
  Ref<BoxCollider2D> Collider;
  /// The flavour.
  std::string RollName;

  /// A container caught it: the roll stops touching, vanishes and stops animating, then
  /// `caught` runs.
  void DisableAnimator(const std::function<void()>& caught);

  void OnTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ws
