/*
 * Puts the claw scene together from ClawMachineContent: first the frame, whose world object and
 * play area carry the rest, then the case, the claw's rig, the balls, the control panel, the prize
 * panel and the stranded hint. No game rule runs here; the code creates objects and hands their
 * components the pointers they work with. The claw is the hub: the buttons call it, and the visit
 * and hint components get a pointer to it. Content positions are relative to the frame's world
 * object, so World::At converts them wherever a world position is needed.
 */
#include "minigames/claw_machine/claw_machine_builder.h"

#include <string>

#include "minigames/claw_machine/claw_machine_content.h"
#include "minigames/claw_machine/claw_machine_visit.h"
#include "minigames/claw_machine/claw_rig.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/claw_machine/claw_hold_button.h"
#include "minigames/claw_machine/start_claw_machine_minigame.h"
#include "minigames/claw_machine/stranded_hint.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_session.h"
#include "minigames/unload_shop_scene.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"
#include "ui_kit/world.h"

namespace ws {
namespace {
using namespace kit;

// The control panel waits below the screen until the launcher slides it up.
constexpr float kPanelStartY = -260;
constexpr Vector2 kPanelSize{760, 220};
// The side walls are laid outside the content's left and right, so this can change without
// narrowing the case.
constexpr float kWallThickness = 0.3f;

const Color kCabinet = Color::Rgb(214, 64, 96);
const Color kGlass = Color::Rgb(226, 240, 250);
const Color kWall = Color::Rgb(120, 132, 150);

// Coins leaves the switch instead of returning, so the value after it serves coins and also a
// value outside the enum, and the function returns on every path. PrizeSprite is built the same
// way.
Color BallColor(BallRewardType prize) {
  switch (prize) {
    case BallRewardType::Gems: return Color::Rgb(140, 205, 255);
    case BallRewardType::Tickets: return Color::Rgb(255, 170, 200);
    case BallRewardType::Coins: break;
  }
  return Color::Rgb(255, 220, 110);
}

const Sprite* PrizeSprite(BallRewardType prize) {
  switch (prize) {
    case BallRewardType::Gems: return Sprites::Get("gem");
    case BallRewardType::Tickets: return Sprites::Get("ticket");
    case BallRewardType::Coins: break;
  }
  return Sprites::Get("coin");
}

// The scene's world: positions from the middle of the scene camera's view.
struct World {
  Engine& e;
  Transform* root;
  // Adds the root's position and sets z to 0, as the builders place things with SetPosition in
  // world space: with the root at x 100, a local x of -3.3 becomes 96.7. A point converted twice
  // would be shifted twice.
  Vector3 At(Vector2 local) const {
    const Vector3 o = root->position();
    return {o.x + local.x, o.y + local.y, 0};
  }
  // A rectangle of colour; with a collider when solid.
  GameObject* Block(const std::string& name, Vector2 center, Vector2 size, Color color, int order, bool solid) const {
    GameObject* g = e.CreateObject(name, root);
    g->transform()->SetPosition(At(center));
    if (solid) g->AddComponent<BoxCollider2D>()->SetSize(size);
    // Only this child is scaled. The parent keeps its own scale, so the collider, which is given
    // the same size, is not stretched a second time.
    GameObject* look = e.CreateObject("Look", g->transform());
    auto* r = look->AddComponent<SpriteRenderer>();
    r->sprite = Sprites::MakeShape(Sprite::Shape::RoundedRect, color, {100, 100}, 0.08f);
    r->sortingLayer = SpriteRenderer::kObjectsLayer;
    r->sortingOrder = order;
    look->transform()->SetLocalScale({size.x, size.y, 1});
    return g;
  }
  // Sets up an effect that stays idle: it neither starts on awake nor loops, and its emission
  // module is off, so whoever holds the returned system has to set it off. Callers may override
  // the settings afterwards, as the claw's sparkle does.
  ParticleSystem* Burst(const std::string& name, Vector2 at, const char* sprite) const {
    GameObject* g = e.CreateObject(name, root);
    g->transform()->SetPosition(At(at));
    auto* p = g->AddComponent<ParticleSystem>();
    p->sprite = sprite;
    p->main.playOnAwake = false;
    p->main.loop = false;
    p->main.startLifetime = {0.7f, 1.2f};
    p->main.startSpeed = {3, 6};
    p->main.startSize = {0.4f, 0.7f};
    p->main.gravityModifier = 0.5f;
    // Particles already out stay where they are when the emitter moves, which matters for the one
    // that hangs on the hook.
    p->main.simulationSpace = ParticleSystemSimulationSpace::World;
    p->emission.enabled = false;
    p->shape.type = ParticleSystem::ShapeModule::Type::Cone;
    p->shape.radius = 0.3f;
    p->shape.angle = 35;
    p->sortingOrder = 40;
    return p;
  }
};

void BuildCase(const World& w, const ClawMachineContent& c) {
  const ClawMachineContent::Case& g = c.glass;
  const float width = g.right - g.left;
  const float mid = (g.left + g.right) / 2;
  // With the default case this is 3.6 + 0.6 = 4.2, and the cabinet spans y from -3.8 to 4.6: 1.2
  // below the floor and 0.4 above this height.
  const float top = g.rail + 0.6f;
  // The cabinet around the glass, the glass behind the balls.
  w.Block("Cabinet", {mid, (g.floor + top) / 2 - 0.4f}, {width + 1.4f, top - g.floor + 1.6f}, kCabinet, 0, false);
  w.Block("Glass", {mid, (g.floor + g.rail) / 2}, {width, g.rail - g.floor + 0.4f}, kGlass, 1, false);
  // Blocks are placed by their centre, so this one sits half its height down to put its top face
  // on g.floor: centre -3.1, from -3.6 to -2.6. The two extra thicknesses carry it under both
  // walls.
  w.Block("Floor", {mid, g.floor - 0.5f}, {width + 2 * kWallThickness, 1}, kWall, 5, true);
  // Moved out by half the thickness so that the inner face lies on g.left: centre -4.55, from -4.7
  // to -4.4. The extra unit of height takes the wall half a unit below the floor's top, leaving no
  // gap in the corner.
  w.Block("WallLeft", {g.left - kWallThickness / 2, (g.floor + g.rail) / 2}, {kWallThickness, g.rail - g.floor + 1}, kWall, 5, true);
  w.Block("WallRight", {g.right + kWallThickness / 2, (g.floor + g.rail) / 2}, {kWallThickness, g.rail - g.floor + 1}, kWall, 5, true);
  // Centred on g.chute, so it reaches 0.1 to either side. It rises only to chuteTop, by default
  // from -2.6 to -1.4, which leaves the way above it open for the claw.
  w.Block("Chute", {g.chute, (g.floor + g.chuteTop) / 2}, {0.2f, g.chuteTop - g.floor}, kWall, 5, true);
  w.Block("Rail", {mid, g.rail}, {width, 0.25f}, Color::Rgb(70, 76, 90), 4, false);
  // Where the prizes go.
  GameObject* chute = w.e.CreateObject("PrizeChute", w.root);
  chute->transform()->SetPosition(w.At({(g.left + g.chute) / 2, g.floor + 0.6f}));
  WorldLabel(w.e, chute->transform(), {.text = Key("claw.chute"), .height = 0.45f});
}

}  // namespace

void BuildClawMachine(Engine& e, Scene&, const ClawMachineContent& c) {
  MinigameFrame frame = BuildMinigameFrame(e, {.name = "ClawMachine", .backdrop = Color::Rgb(58, 42, 84), .cameraSize = c.cameraSize,
                                               .title = Key("claw.title"), .hint = Key("claw.hint"), .slideBanner = false});
  const World w{e, frame.world};
  BuildCase(w, c);

  ClawRigDef rig = ClawForBalls(c.ballRadius);
  // BuildClawRig places the claw in world space, so the home is converted first.
  rig.home = {w.At(c.home).x, w.At(c.home).y};
  // Long enough to reach up into the machine from the lowest drop; the banner hides the rest.
  rig.cableLength = c.glass.rail - c.home.y - c.maxY + 1;
  // The definition is read during this call, so home and cable length must be set before it. By
  // default the cable is 3.6 - 3 + 4 + 1 = 5.6 long; at the lowest drop the hook is at -1 and the
  // cable's top at 4.6, one unit over the rail.
  ClawRigParts parts = BuildClawRig(e, frame.world, rig);
  GancioClawMachine* claw = parts.machine;
  frame.leave->MiniGame = claw;
  // The limits along the rail are world x, the measure in which ClawMachineStrategy compares them
  // with the claw's position. MaxY and MinY stay as the content gives them, because they are the
  // hook's local y.
  claw->MinX = w.At({c.minX, 0}).x;
  claw->MaxX = w.At({c.maxX, 0}).x;
  claw->MaxY = c.maxY;
  claw->MinY = c.minY;
  claw->YVelocity = c.yVelocity;
  claw->Velocity = c.velocity;
  // A marker under the frame's world and not under the claw, so it stays put while the claw
  // travels. Both InitialPos and SpanwPos point to it.
  GameObject* home = e.CreateObject("InitialPos", frame.world);
  home->transform()->SetPosition(w.At(c.home));
  claw->InitialPos = home->transform();
  claw->SpanwPos = home->transform();
  // Midway between the left wall and the chute's low wall, by default (-4.4 - 2.2) / 2 = -3.3, and
  // 0.8 above the floor. The three reward bursts share this point.
  const Vector2 chute{(c.glass.left + c.glass.chute) / 2, c.glass.floor + 0.8f};
  claw->CoinRewardParticle = w.Burst("CoinRewardParticle", chute, "coin");
  claw->GemRewardParticle = w.Burst("GemRewardParticle", chute, "gem");
  claw->TicketRewardParticle = w.Burst("TicketRewardParticle", chute, "ticket");
  ParticleSystem* sparkle = w.Burst("Particle", {}, "sparkles");
  // The parent has to be set before the local position, which then counts from the hook: the
  // sparkle sits 0.8 below it and travels with it.
  sparkle->transform()->SetParent(parts.hook->transform(), false);
  sparkle->transform()->SetLocalPosition({0, -0.8f, 0});
  sparkle->main.startSpeed = {1, 2};
  sparkle->main.gravityModifier = 0;
  claw->Particle = sparkle;
  claw->RewardBallSound = claw->gameObject()->AddComponent<AudioSource>();
  claw->RewardBallSound->clip = "RewardBall";

  int index = 0;
  for (const ClawMachineContent::Ball& b : c.balls) {
    // BuildPrizeBall takes a world position. The ball comes back inactive and is still so when it
    // joins the claw's list.
    const Vector3 at = w.At(b.at);
    GameObject* ball = BuildPrizeBall(e, frame.world, {.name = "Ball" + std::to_string(++index), .type = b.prize, .amount = b.amount,
                                                        .position = {at.x, at.y}, .radius = c.ballRadius, .icon = PrizeSprite(b.prize),
                                                        .color = BallColor(b.prize)});
    claw->Balls.push_back(ball);
  }

  // The control panel: held left and right buttons, and the drop button.
  Image* panel = Picture(frame.playArea, {.name = "Controls", .anchor = kBottom, .position = {0, kPanelStartY}, .size = kPanelSize,
                                          .sprite = Sprites::Get("panel_dark"), .stretch = true, .raycastTarget = true});
  auto hold = [&](const char* name, Vector2 at, Vector2 size, const Sprite* icon, Words label, ButtonStyle style) {
    ButtonParts b = MakeButton(panel->transform(), {.name = name, .anchor = kTop, .position = at, .size = size, .label = std::move(label),
                                                    .icon = icon, .style = style});
    // SetInteractable finds the Button with GetComponent, so this component has to share an object
    // with it for the tint to follow.
    return b.back->gameObject()->AddComponent<ClawHoldButton>();
  };
  // ClawMachineStrategy::Begin tells the three buttons apart by the object names \"Left\",
  // \"Right\" and \"Drop\", so a rename here has to be made there too. Left and Right are 166
  // apart and 150 wide, which leaves 16 between them.
  ClawHoldButton* left = hold("Left", {-250, -24}, {150, 116}, nullptr, Literal("◀"), ButtonStyle::Blue);
  ClawHoldButton* right = hold("Right", {-84, -24}, {150, 116}, nullptr, Literal("▶"), ButtonStyle::Blue);
  ClawHoldButton* drop = hold("Drop", {200, -24}, {280, 116}, Sprites::Glyph("▼"), Key("claw.drop"), ButtonStyle::Green);
  // The handlers keep a bare pointer, so the claw must live as long as the buttons can raise. A
  // release is raised on disabling and switching off as well, so a held move gets its stop even
  // when no pointer comes up.
  left->onPressed.Subscribe([claw] { claw->MoveLeft(); });
  left->onReleased.Subscribe([claw] { claw->StopMoveLeft(); });
  right->onPressed.Subscribe([claw] { claw->MoveRight(); });
  right->onReleased.Subscribe([claw] { claw->StopMoveRight(); });
  // The drop acts on the press; nothing listens for its release.
  drop->onPressed.Subscribe([claw] { claw->MoveGancioVertical(); });
  claw->touch = drop;

  auto* launcher = panel->gameObject()->AddComponent<StartClawMachineMinigame>();
  // The bot watches this same rect and does not steer until its y is within 1 of kSlideTargetY.
  launcher->UIRect = panel->rectTransform();
  launcher->ease = c.slideEase;

  // The prize, as it is paid.
  Image* prize = Picture(frame.playArea, {.name = "Prize", .position = {0, 140}, .size = {320, 150}, .sprite = Sprites::Get("panel"),
                                          .stretch = true});
  // Sits on the session's object and not on the panel, which is hidden below, so that its Update
  // keeps running until there is a prize to show.
  auto* visit = frame.session->gameObject()->AddComponent<ClawMachineVisit>();
  visit->Claw = claw;
  visit->Session = frame.session;
  visit->Leave = frame.leaveButton->gameObject();
  visit->PrizePanel = prize->gameObject();
  visit->PrizeIcon = Picture(prize->transform(), {.name = "Icon", .anchor = kLeft, .position = {30, 0}, .size = {100, 100}});
  visit->PrizeAmount = Label(prize->transform(), {.name = "Amount", .anchor = kRight, .position = {-24, 0}, .size = {170, 100},
                                                  .fontSize = 64, .bold = true});
  // Taken from PrizeSprite, as the balls' icons are, so the panel shows the picture the player saw
  // on the ball.
  visit->CoinSprite = PrizeSprite(BallRewardType::Coins);
  visit->GemSprite = PrizeSprite(BallRewardType::Gems);
  visit->TicketSprite = PrizeSprite(BallRewardType::Tickets);
  prize->gameObject()->SetActive(false);

  // Once nothing more can happen, the way out is pointed at.
  RectTransform* strandedGroup = kit::Rect(frame.canvas->transform(), {.name = "Stranded", .anchor = kTopRight, .position = {-20, -100},
                                                                        .size = {520, 120}});
  Image* note = Picture(strandedGroup, {.name = "Note", .anchor = kLeft, .size = {400, 100}, .sprite = Sprites::Get("panel"), .stretch = true});
  Label(note->transform(), {.name = "Text", .size = {380, 90}, .text = Key("claw.stranded"), .fontSize = 24, .bold = true});
  Picture(strandedGroup, {.name = "Hand", .anchor = kRight, .position = {-40, 10}, .size = {90, 90}, .sprite = Sprites::Get("hand")});
  strandedGroup->gameObject()->SetActive(false);
  // On the session's object for the same reason as the visit: the group it is given as Hint starts
  // hidden.
  auto* pointer = frame.session->gameObject()->AddComponent<StrandedHint>();
  pointer->Claw = claw;
  pointer->Leave = GetRectTransform(frame.leaveButton->gameObject());
  pointer->Hint = strandedGroup->gameObject();
}

}  // namespace ws
