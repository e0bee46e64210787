// Raschetta: the scraper. It steps sideways along the ice machine and scrapes upwards through
// it; a roll it touches rolls off the machine. Steps and scrapes are tweens of its world
// position, and its collider follows them.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/tween/ease.h"

namespace ws {

class BoxCollider2D;
class TouchButton;

class Raschetta : public Component {
 public:
  /// Its bounds limit the scraper.
  Ref<BoxCollider2D> IceMachineCollider;
  /// Ease of the sideways steps.
  Ease ease = kDefaultEase;
  /// The scraper's own collider, tagged "Raschetta".
  Ref<BoxCollider2D> RaschettaCollider;
  /// One sideways step, world units.
  float MoveX = 0;
  /// The height of a scrape, world units.
  float MoveY = 0;

 private:
  /// A sideways step may start.
  bool _canMoveHor = true;

 public:
  /// The scrape control; not interactable during a scrape.
  Ref<TouchButton> touch;

  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kScrapeSeconds = 0.4f;

  /// Controls: a step right or left, refused while another step or a scrape runs.
  void MoveRight();
  void MoveLeft();
  /// Control: a scrape up by MoveY (within the machine) and back down by the full MoveY.
  void MoveUp();

  bool canMoveHor() const { return _canMoveHor; }

 private:
  void Step(float dx);
};

}  // namespace ws
