/*
 * Builds the claw's animator controller from the angles and durations of a ClawAnimationDef. A
 * bool switches between Idle and Move, while triggers start Open and Close. The clips also drive
 * the game: the end of Open calls CloseClaw and the end of Close calls MoveUp on the claw machine,
 * so changing a clip's length also changes when the claw acts.
 */
#include "minigames/claw_machine/claw_animation.h"

#include "minigames/claw_machine/gancio_claw_machine.h"
#include "platform/media/animator.h"
#include "platform/objects/game_object.h"

namespace ws {
namespace {

using Property = AnimationTrack::Property;

AnimationTrack Turn(const std::string& path, float from, float to, float seconds) {
  // The angle goes into the first component of the key's value, not the third, although the turn
  // is about Z.
  return {path, Property::LocalEulerZ, {{0, {from, 0, 0}}, {seconds, {to, 0, 0}}}};
}

std::shared_ptr<AnimationClip> FingerClip(const ClawAnimationDef& def, const char* name, float from, float to,
                                          float seconds) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = name;
  clip->length = seconds;
  clip->tracks.push_back(Turn(def.leftFinger, from, to, seconds));
  // The right finger mirrors the left: 10 to 30 on the left becomes -10 to -30 on the right.
  clip->tracks.push_back(Turn(def.rightFinger, -from, -to, seconds));
  return clip;
}

AnimatorCondition When(const char* parameter, bool value) {
  return {parameter, value ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, 0};
}

// The search goes up through the parents, so the animator may sit on a child of the claw machine.
// It can find none, which is why the clip callbacks test the result.
GancioClawMachine* ClawOf(Animator& animator) { return animator.gameObject()->GetComponentInParent<GancioClawMachine>(); }

}  // namespace

std::shared_ptr<AnimatorController> MakeClawController(const ClawAnimationDef& def) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Claw";
  controller->AddParameter(GancioClawMachine::kClawMove, AnimatorParameterType::Bool);
  controller->AddParameter(GancioClawMachine::kClawOpen, AnimatorParameterType::Trigger);
  controller->AddParameter(GancioClawMachine::kClawClose, AnimatorParameterType::Trigger);

  // At rest the fingers are held together.
  controller->AddState("Idle", FingerClip(def, "Idle", def.closedAngle, def.closedAngle, 0.01f));

  // Equal start and end angles hold the fingers closed while the sway track added below does the
  // moving.
  auto sway = FingerClip(def, "Move", def.closedAngle, def.closedAngle, def.swaySeconds);
  sway->loop = true;
  const float quarter = def.swaySeconds / 4;
  // With swaySeconds at 2 the keys fall at 0, 0.5, 1.5 and 2: out to swayAngle, across to its
  // negative and back to 0. First and last key agree, so the loop joins without a jump.
  sway->tracks.push_back({def.sway, Property::LocalEulerZ,
                          {{0, {0, 0, 0}}, {quarter, {def.swayAngle, 0, 0}}, {3 * quarter, {-def.swayAngle, 0, 0}},
                           {def.swaySeconds, {0, 0, 0}}}});
  controller->AddState("Move", sway);
  controller->AddTransition({.from = "Idle", .to = "Move", .conditions = {When(GancioClawMachine::kClawMove, true)}});
  controller->AddTransition({.from = "Move", .to = "Idle", .conditions = {When(GancioClawMachine::kClawMove, false)}});

  auto open = FingerClip(def, "Open", def.closedAngle, def.openAngle, def.openSeconds);
  // A single key at 0 holds the sway part straight, so a claw that starts to open in mid-sway does
  // not stay tilted.
  open->tracks.push_back({def.sway, Property::LocalEulerZ, {{0, {0, 0, 0}}}});
  open->OnDone([](Animator& a) {
    if (GancioClawMachine* claw = ClawOf(a)) claw->CloseClaw();
  });
  controller->AddState("Open", open);
  // No from is given, so the trigger is not tied to one source state.
  controller->AddTransition({.to = "Open", .conditions = {When(GancioClawMachine::kClawOpen, true)}});

  // Starts at the angle where Open ended, so the fingers do not jump between the two clips.
  auto close = FingerClip(def, "Close", def.openAngle, def.closedAngle, def.closeSeconds);
  // At time 0 the particles come as the fingers begin to close, not when they meet.
  close->events.push_back({0, [](Animator& a) {
                             if (GancioClawMachine* claw = ClawOf(a)) claw->ParticleSystem_Emit(claw->Particle.get());
                           }});
  close->OnDone([](Animator& a) {
    if (GancioClawMachine* claw = ClawOf(a)) claw->MoveUp();
  });
  controller->AddState("Close", close);
  controller->AddTransition({.to = "Close", .conditions = {When(GancioClawMachine::kClawClose, true)}});
  return controller;
}

}  // namespace ws
