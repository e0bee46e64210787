/*
 * Assembles the tutorial's characters and rewards in code: each recipe adds components and child
 * pictures to the root it is given, then connects them by pointers. The captain gets a shared
 * animation controller and his script's tree, a reward gets its tap area and payment data, and the
 * customer is built by the ordinary shop recipe with another tree put in. Child names matter,
 * because animation tracks and lookups find children by them.
 */
#include "tutorial/tutorial_templates.h"

#include <memory>
#include <string>
#include <utility>

#include "customers/customer.h"
#include "customers/customer_template.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/path/path_agent.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_transform.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tutorial/reward_tutorial.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_trees.h"
#include "ui_kit/world.h"

namespace ws {

namespace {

// Characters stand on the station, above its props.
constexpr int kCharacterOrder = 10;
// The rest pose: the standing clip holds it, and the hop starts and ends on it.
const Vector3 kStanding{0, 0, 0};

// Walking, a hop on "Jump" that repeats until "Idle" brings him back to standing.
std::shared_ptr<AnimatorController> CaptainController() {
  // Built on the first call and returned again on later ones, so captains share one controller.
  static const std::shared_ptr<AnimatorController> controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Captain";
    // These three names must match the ones TrainConductor hashes, or its walk values would miss
    // their parameters.
    c->AddParameter("Horizontal", AnimatorParameterType::Float);
    c->AddParameter("Vertical", AnimatorParameterType::Float);
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("Jump", AnimatorParameterType::Trigger);
    c->AddParameter("Idle", AnimatorParameterType::Trigger);
    auto stand = std::make_shared<AnimationClip>();
    stand->name = "Idle";
    stand->length = 0.1f;
    // The path names the child picture that BuildCaptain creates, so both must be renamed
    // together. Moving the child rather than the root keeps the hop apart from the position the
    // path agent steers.
    stand->tracks.push_back({.path = "Sprite", .keys = {{0, kStanding}}});
    auto hop = std::make_shared<AnimationClip>();
    hop->name = "Jump";
    hop->length = 0.6f;
    hop->loop = true;
    // Up 0.45 units by 0.3 s and down again by 0.6 s; the last key equals the first, so the loop
    // repeats without a jerk.
    hop->tracks.push_back({.path = "Sprite", .keys = {{0, kStanding}, {0.3f, {0, 0.45f, 0}}, {0.6f, kStanding}}});
    c->AddState("Idle", stand);
    c->AddState("Jump", hop);
    c->AddTransition({.to = "Jump", .conditions = {{"Jump"}}});
    c->AddTransition({.to = "Idle", .conditions = {{"Idle"}}});
    return c;
  }();
  return controller;
}

}  // namespace

TrainConductor* BuildCaptain(GameObject& root, const CaptainLook& look) {
  Engine& e = root.engine();
  auto* conductor = root.AddComponent<TrainConductor>();
  SpriteRenderer* body = kit::WorldPicture(e, root.transform(), {.name = "Sprite", .sprite = look.body ? look.body : Sprites::Get("captain"),
                                                                .local = true, .sortingOrder = kCharacterOrder});
  auto* agent = root.AddComponent<PathAgent>();
  agent->maxSpeed = look.walkSpeed;
  auto* animator = root.AddComponent<Animator>();
  animator->SetController(CaptainController());
  auto* tap = root.AddComponent<AudioSource>();
  tap->clip = "Click";
  tap->playOnAwake = false;

  // The speech bubble over his head: a tap on it starts the first talk.
  Canvas* bubble = kit::WorldCanvas(e, root.transform(), {.name = "CanvasConductor", .position = {0, 1.7f, 0}, .sortingOrder = 14});
  bubble->rectTransform()->SetSizeDelta({3.2f, 1.5f});
  Image* back = kit::Picture(bubble->transform(), {.name = "Bubble", .size = {3.2f, 1.5f}, .sprite = Sprites::Get("panel"),
                                                   .stretch = true, .raycastTarget = true});
  // The handler holds a plain pointer to the conductor, which is on the root above this bubble and
  // so lives as long as the button does.
  back->gameObject()->AddComponent<Button>()->onClick.Subscribe([conductor] { conductor->OpenTutorialCanvas(); });
  kit::Picture(back->transform(), {.name = "Talk", .position = {-1.0f, 0.05f}, .size = {1.0f, 1.0f},
                                   .sprite = Sprites::Get("thought")});
  kit::Label(back->transform(), {.name = "TapMe", .position = {0.45f, 0}, .size = {2.1f, 1.3f}, .text = kit::Key("tutorial.bubble"),
                                 .fontSize = 0.5f, .bold = true});
  bubble->gameObject()->SetActive(false);

  // The shared fields are filled in before the tree is built, since its tasks receive the
  // conductor and reach his agent, rewards and bubble through it.
  conductor->AI = agent;
  conductor->TutorialRewards = look.rewards;
  conductor->ConductorAnimator = animator;
  conductor->CanvasConductor = bubble->gameObject();
  conductor->ButtonSound = tap;
  BuildCaptainTree(*conductor, body->gameObject());
  return conductor;
}

RewardTutorial* BuildTutorialReward(GameObject& root, const TutorialRewardLook& look) {
  Engine& e = root.engine();
  SpriteRenderer* picture = kit::WorldPicture(e, root.transform(), {.name = "Pick", .sprite = look.sprite, .local = true,
                                                                   .size = look.size, .sortingOrder = 20});
  // The tap area and the RewardTutorial go on this child, directly under the root: RewardObject
  // climbs exactly one parent to find what to destroy.
  GameObject* pick = picture->gameObject();
  pick->transform()->SetLocalPosition({0, 0, -0.5f});  // in front of the characters, so a tap finds it
  // A little wider than the picture, for a finger, yet clear of the next reward.
  auto* hit = pick->AddComponent<CircleCollider2D>();
  hit->SetIsTrigger(true);
  // At size 1.8 the radius is 1.08 against a picture half-width of 0.9. Rewards drop (2, −1)
  // apart, about 2.24 units, and two radii take 2.16, so neighbouring circles do not meet.
  hit->SetRadius(look.size * 0.6f);
  AudioSource* sound = look.sound.get();
  // A source on the child is destroyed with the reward soon after the tap, so a source from the
  // look is preferred.
  if (!sound) {
    sound = pick->AddComponent<AudioSource>();
    sound->clip = "Coin";
  }
  auto* reward = pick->AddComponent<RewardTutorial>();
  reward->ItemType = look.type;
  reward->CurrencyReward = look.amount;
  reward->AudioCollect = sound;
  // The offset follows the size: at 1.8 the amount is written 1.4 units below the picture's
  // centre, 0.99 high.
  kit::WorldLabel(e, pick->transform(), {.text = kit::Literal("+" + std::to_string(look.amount)),
                                         .offset = {0, -look.size * 0.5f - 0.5f}, .height = look.size * 0.55f,
                                         .width = look.size * 1.2f});
  // A gentle throb until it is picked up, so the gifts on the ground read as things to tap.
  Transform* t = root.transform();
  // The throb scales the root while Collect shrinks the child, so the two tweens do not write the
  // same scale. A round lasts 0.9 s and ends at 1.
  DOSequence(&root).Append(DOScale(t, 1.15f, 0.45f)).Append(DOScale(t, 1.0f, 0.45f)).SetLoops(-1);
  return reward;
}

Customer* BuildTutorialCustomer(GameObject& root, CustomerLook look, std::string minigame) {
  // Must be set before BuildShopCustomer receives the look; the rest of the look is passed on
  // unchanged.
  look.tree = [minigame = std::move(minigame)](Customer& customer, const CustomerTreeParts& parts) {
    return BuildTutorialCustomerTree(customer, parts, minigame);
  };
  Customer* customer = BuildShopCustomer(root, look);
  // The first wish a new player sees: a hand bobs onto its bubble, which is what to tap.
  if (Transform* bubble = root.transform()->Find("WishCanvas") ? root.transform()->Find("WishCanvas")->Find("Wishbar") : nullptr) {
    Image* hand = kit::Picture(bubble, {.name = "Hand", .position = {0, 1.6f}, .size = {1.2f, 1.2f},
                                        .sprite = Sprites::Get("hand_down")});
    // Each bob goes from y 1.6 down to 1.2. As a child of the bubble, the hand is hidden whenever
    // the bubble is.
    DOAnchorPosY(hand->rectTransform(), 1.2f, 0.5f).SetLoops(-1);
  }
  return customer;
}

}  // namespace ws
