// The claw's animation: the controller its animator plays. Bool "ClawMove" sways the claw
// while it is steered; trigger "ClawOpen" spreads the fingers and, when that clip has played,
// calls the controller's CloseClaw; trigger "ClawClose" brings the fingers together and then
// calls MoveUp. The open and close poses are held until the next trigger.
//
// The clips turn two fingers about their knuckles (degrees, counter-clockwise; the right
// finger mirrors the left) and sway a look that carries no collider. Paths are from the
// animator's object, the claw.
#pragma once

#include <memory>
#include <string>

namespace ws {

class AnimatorController;

struct ClawAnimationDef {
  std::string leftFinger = "Hook/Head/FingerL";
  std::string rightFinger = "Hook/Head/FingerR";
  std::string sway = "Hook/Head/Look";
  /// The left finger's angle at rest and wide open (the right one is mirrored).
  float closedAngle = 0;
  float openAngle = -40;
  float openSeconds = 0.5f;
  float closeSeconds = 0.5f;
  /// The sway while steering: degrees either side, seconds per swing there and back.
  float swayAngle = 4;
  float swaySeconds = 0.6f;
};

/// A controller for claws built as `def` says; the events reach the GancioClawMachine on the
/// animator's object or above it.
std::shared_ptr<AnimatorController> MakeClawController(const ClawAnimationDef& def);

}  // namespace ws
