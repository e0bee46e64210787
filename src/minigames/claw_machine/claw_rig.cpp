/*
 * Builds the claw and the prize balls as object trees with colliders, pictures and the components
 * that drive them. Under the claw hangs the hook, which carries the cable, the head with palm and
 * fingers, and two triggers: the tip below the feet and the inner one above them. The claw's
 * GancioClawMachine is created first, because the triggers' components and the animator are wired
 * to it. Object names are part of the contract, since ClawAnimationDef finds the fingers and the
 * swaying look by path.
 */
#include "minigames/claw_machine/claw_rig.h"

#include <string>

#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/claw_machine/gancio_handle.h"
#include "minigames/claw_machine/gancio_internal_collider.h"
#include "platform/media/animator.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "ui_kit/world.h"

namespace ws {
namespace {

GameObject* Part(Engine& e, const char* name, Transform* parent, Vector2 local) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetLocalPosition({local.x, local.y, 0});
  return g;
}

// A plain box of colour, as a child so its scale leaves the colliders alone.
void Box(Engine& e, Transform* parent, Vector2 center, Vector2 size, Color color, int order) {
  GameObject* g = Part(e, "Shape", parent, center);
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = Sprites::MakeShape(Sprite::Shape::RoundedRect, color, {100, 100}, 0.3f);
  r->sortingLayer = SpriteRenderer::kObjectsLayer;
  r->sortingOrder = order;
  g->transform()->SetLocalScale({size.x, size.y, 1});
}

// The offset moves the collider within its object, so the object's origin can stay at the point it
// turns about, such as a finger's knuckle.
BoxCollider2D* Solid(GameObject* g, Vector2 center, Vector2 size) {
  auto* c = g->AddComponent<BoxCollider2D>();
  c->SetOffset(center);
  c->SetSize(size);
  return c;
}

// side is -1 for the left finger and 1 for the right, and mirrors the positions. The origin is the
// knuckle, with the bar hanging below it, so turning the object swings the whole finger, foot
// included.
GameObject* Finger(Engine& e, Transform* head, const ClawRigDef& d, float side) {
  GameObject* finger = Part(e, side < 0 ? "FingerL" : "FingerR", head, {side * d.knuckle, 0});
  const Vector2 bar{0, -d.fingerLength / 2};
  const Vector2 barSize{d.fingerWidth, d.fingerLength};
  Solid(finger, bar, barSize);
  Box(e, finger->transform(), bar, barSize, d.metal, d.sortingOrder + 1);
  // The foot points inwards, under whatever the claw holds.
  GameObject* foot = Part(e, "Foot", finger->transform(), {-side * d.footLength / 2, -d.fingerLength + d.fingerWidth / 2});
  // One finger width longer than the foot's reach, so it runs from the bar's outer edge to
  // footLength past the bar's inner edge. Its underside is level with the bar's end.
  const Vector2 footSize{d.footLength + d.fingerWidth, d.fingerWidth};
  Solid(foot, {}, footSize);
  Box(e, foot->transform(), {}, footSize, d.metal, d.sortingOrder + 1);
  return finger;
}

}  // namespace

ClawRigDef ClawForBalls(float r) {
  ClawRigDef d;
  d.knuckle = r + 0.2f;
  d.footLength = 0.6f * r;
  d.palmSize = {2 * (d.knuckle + 0.15f), 0.45f};
  d.tipWidth = r;
  return d;
}

ClawRigParts BuildClawRig(Engine& e, Transform* parent, const ClawRigDef& d) {
  ClawRigParts parts;
  GameObject* claw = e.CreateObject("Claw", parent);
  claw->transform()->SetPosition({d.home.x, d.home.y, 0});
  parts.machine = claw->AddComponent<GancioClawMachine>();

  GameObject* hook = Part(e, "Hook", claw->transform(), {});
  parts.hook = hook;
  parts.machine->GancioVertical = hook;
  // The cable is a picture only. It starts at the hook's origin and goes up, drawn behind the
  // other parts.
  Box(e, hook->transform(), {0, d.cableLength / 2}, {0.12f, d.cableLength}, d.dark, d.sortingOrder - 1);

  GameObject* head = Part(e, "Head", hook->transform(), {});
  Solid(head, {0, d.palmSize.y / 2}, d.palmSize);
  // The palm's collider is on the head and its picture on this child, so the sway moves what is
  // seen and leaves the physics still.
  GameObject* look = Part(e, "Look", head->transform(), {});
  Box(e, look->transform(), {0, d.palmSize.y / 2}, d.palmSize, d.dark, d.sortingOrder + 2);
  Box(e, look->transform(), {0, d.palmSize.y * 0.6f}, {d.palmSize.x * 0.5f, d.palmSize.y * 0.35f}, d.metal,
      d.sortingOrder + 3);
  Finger(e, head->transform(), d, -1);
  Finger(e, head->transform(), d, 1);

  // The tip sits just below the closed feet.
  const float tipY = -d.fingerLength - d.tipHeight / 2 - 0.02f;
  // A child of the hook and not of a finger, so it goes down with the hook but does not swing when
  // the claw opens. Its top edge is 0.02 under the feet.
  GameObject* tip = Part(e, "Tip", hook->transform(), {0, tipY});
  auto* tipCollider = Solid(tip, {}, {d.tipWidth, d.tipHeight});
  // As a trigger it reports what it meets without pushing the balls away.
  tipCollider->SetIsTrigger(true);
  auto* handle = tip->AddComponent<GancioHandle>();
  handle->Gancio = parts.machine;
  handle->ClawMachine = parts.machine;
  handle->GancioHandleCollider = tipCollider;
  parts.tip = tipCollider;

  // Where a held ball rests on the feet.
  const float innerHeight = d.fingerLength * 0.5f;
  // Its lower edge is level with the top of the closed feet, and it reaches half a finger length
  // up. The width stops half a finger width short of each bar.
  GameObject* inner = Part(e, "Inner", hook->transform(), {0, -d.fingerLength + d.fingerWidth + innerHeight / 2});
  auto* innerCollider = Solid(inner, {}, {2 * (d.knuckle - d.fingerWidth), innerHeight});
  innerCollider->SetIsTrigger(true);
  // Starts switched off; the machine gets the collider below and with it the means to turn it on.
  innerCollider->SetEnabled(false);
  inner->AddComponent<GancioInternalCollider>()->ClawMachine = parts.machine;
  parts.machine->GancioInternalCollider = innerCollider;
  parts.inner = innerCollider;

  // Has to be on the claw itself: the clips' paths start at \"Hook\", and their events look for
  // the machine on this object or above it.
  parts.animator = claw->AddComponent<Animator>();
  parts.animator->SetController(MakeClawController(d.animation));
  parts.machine->GancioClawMachinAnimator = parts.animator;
  return parts;
}

GameObject* BuildPrizeBall(Engine& e, Transform* parent, const PrizeBallDef& d) {
  GameObject* ball = e.CreateObject(d.name, parent);
  ball->tag = GancioClawMachine::kBallTag;
  ball->transform()->SetPosition({d.position.x, d.position.y, 0});
  auto* body = ball->AddComponent<Rigidbody2D>();
  // The ball slides and falls but does not roll over, which keeps its icon and amount upright.
  body->SetFreezeRotation(true);
  auto* shape = ball->AddComponent<CircleCollider2D>();
  shape->SetRadius(d.radius);
  shape->SetMaterial(0.6f, 0.2f);
  auto* reward = ball->AddComponent<ClawmachineReward>();
  reward->rewardType = d.type;
  reward->BallReward = d.amount;
  // ClawMachineStrategy reads the ball's speed through this to tell when the pile has settled.
  reward->RB = body;

  const float size = 2 * d.radius;
  auto* look = kit::WorldPicture(e, ball->transform(), {.name = "Look", .sprite = Sprites::MakeShape(Sprite::Shape::Circle, d.color),
                                                         .local = true, .size = size, .sortingOrder = d.sortingOrder});
  // The shape already has the ball's colour, so the renderer's tint stays white.
  look->color = Color::white();
  if (d.icon)
    kit::WorldPicture(e, ball->transform(), {.name = "Icon", .sprite = d.icon, .position = {0, d.radius * 0.2f}, .local = true,
                                             .size = size * 0.5f, .sortingOrder = d.sortingOrder + 1});
  // The amount under the picture, without a back: the ball is its back.
  Canvas* canvas = kit::WorldCanvas(e, ball->transform(), {.name = "Amount", .position = {0, -d.radius * 0.45f, 0},
                                                           .sortingOrder = d.sortingOrder + 2});
  // For radius 0.75 the text box is 1.5 by 0.45 and its centre 0.34 below the ball's, so it ends
  // at about -0.56, still inside the circle.
  GetRectTransform(canvas->gameObject())->SetSize({size, d.radius * 0.6f});
  kit::Label(canvas->transform(), {.name = "Text", .size = {size, d.radius * 0.6f}, .text = kit::Literal(std::to_string(d.amount)),
                                   .fontSize = d.radius * 0.5f, .bold = true, .wrap = false});
  // Handed over inactive, so the ball does not fall until something activates it.
  ball->SetActive(false);
  return ball;
}

}  // namespace ws
