// SmallLineFishing: the marker of the fishing bar. Once the fish is hooked it sweeps up and
// down between its limits; the pick action stops it and judges the catch: a marker within
// MinYDistance of the target line (equal counts) wins, farther loses. The target line sits at
// a random height of the bar, chosen when the scene starts.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class SmallLineFishing : public Component {
 private:
  bool _moveLine = false;

 public:
  /// Moving up (false: down).
  bool changeDir = true;
  /// Local y limits of the marker; it turns once it has passed one.
  float MaxY = 0, MinY = 0;
  /// Marker speed, local units per second.
  float YVelocity = 0;
  /// The target line, a sibling of the marker.
  Ref<GameObject> TargetBarPos;
  /// The largest distance between marker and target that still wins.
  float MinYDistance = 0;

  /// The heights the target line is placed within, in the bar's local units; every bar is
  /// laid out around them.
  static constexpr float kTargetMinY = -1.05f, kTargetMaxY = 1.03f;

  /// Scene binding: the marker starts (or keeps) sweeping.
  void MoveUpAndDown() { _moveLine = true; }
  /// The pick action: stops the marker and judges the catch.
  void StopMoveUpAndDown();

  bool moveLine() const { return _moveLine; }

  void Start() override;
  void Update() override;
};

}  // namespace ws
