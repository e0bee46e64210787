// The claw machine's moving parts as objects: the claw (its controller and animator), the hook
// under it with the palm, two fingers with feet, the tip and the inner trigger; and a prize
// ball. The scene places them; the values come from its data. Units: world units.
//
//   Claw (GancioClawMachine, Animator)          at `home`
//     Hook (GancioVertical)                     moves in local y
//       Cable                                   a look, up to the rail
//       Head  palm collider                     its underside at the hook's origin
//         Look                                  sways while steering
//         FingerL / FingerR  bar collider       turn about their knuckles
//           Foot  collider                      points inwards, under a held ball
//       Tip   trigger (GancioHandle)            just below the closed feet
//       Inner trigger, off (GancioInternalCollider)   where a held ball rests
#pragma once

#include <cstdint>
#include <string>

#include "minigames/claw_machine/ball_reward_type.h"
#include "minigames/claw_machine/claw_animation.h"
#include "platform/base/math.h"

namespace ws {

class Animator;
class Collider2D;
class Engine;
class GameObject;
class GancioClawMachine;
class Transform;
struct Sprite;

struct ClawRigDef {
  Vector2 home;
  /// Half the distance between the knuckles.
  float knuckle = 0.7f;
  float fingerLength = 1.6f;
  float fingerWidth = 0.15f;
  /// How far a foot reaches inwards from its finger.
  float footLength = 0.35f;
  Vector2 palmSize{1.8f, 0.45f};
  float tipHeight = 0.2f;
  /// The tip's width; a ball under it stops the descent.
  float tipWidth = 0.6f;
  /// How far the cable reaches up from the palm.
  float cableLength = 8;
  Color metal = Color::Rgb(176, 184, 196);
  Color dark = Color::Rgb(86, 92, 104);
  int sortingOrder = 20;
  ClawAnimationDef animation;
};

/// A claw sized for balls of `ballRadius`: the fingers clear a ball between them and the feet
/// meet under it.
ClawRigDef ClawForBalls(float ballRadius);

struct ClawRigParts {
  GancioClawMachine* machine = nullptr;
  Animator* animator = nullptr;
  GameObject* hook = nullptr;
  Collider2D* tip = nullptr;
  Collider2D* inner = nullptr;
};

/// Builds the claw under `parent` (the scene root when null) with its controller wired to its
/// own parts; the scene sets the limits, speeds, buttons, balls and effects.
ClawRigParts BuildClawRig(Engine& engine, Transform* parent, const ClawRigDef& def);

struct PrizeBallDef {
  std::string name = "Ball";
  BallRewardType type = BallRewardType::Coins;
  int32_t amount = 1;
  Vector2 position;
  float radius = 0.5f;
  /// The prize's picture, drawn on the ball with the amount under it.
  const Sprite* icon = nullptr;
  Color color = Color::white();
  int sortingOrder = 10;
};

/// A prize ball tagged "Ball": a body that does not turn (its amount stays upright), its
/// ClawmachineReward, hidden until the minigame shows it.
GameObject* BuildPrizeBall(Engine& engine, Transform* parent, const PrizeBallDef& def);

}  // namespace ws
