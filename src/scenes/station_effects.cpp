// The fly-to-counter effects of "Main 1": a pool of particle effects per reward kind, the force
// field at each counter that pulls the particles there, and the counter icons' reaction when
// the particles arrive. The counters are interface; their world stand-ins follow them.
#include "scenes/station_parts.h"

#include <array>
#include <memory>
#include <string>

#include "core/coin_effect_ui.h"
#include "core/coin_magnet.h"
#include "core/object_pool_behaviour.h"
#include "platform/media/animator.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/screen_point_follower.h"

namespace ws::scenes::station_parts {

namespace {

/// The pools' recipes, which live as long as the station.
class EffectPools : public Component {
 public:
  // One entry per reward kind. Each pool keeps a pointer to its entry, so this must stay a fixed
  // array in a component; a container that reallocates would leave those pointers dangling.
  std::array<ObjectPoolData, 4> data;
};

// The icon grows and settles back as the rewards land on it.
std::shared_ptr<AnimatorController> CounterIconController() {
  // Built on first use and shared by the four icons. The icon swells to 1.35 in 0.08 seconds and
  // is back to normal at 0.25.
  static const std::shared_ptr<AnimatorController> controller =
      ScaleOnTrigger("CounterIcon", "CoinPickup", "", {{0, {1, 1, 1}}, {0.08f, {1.35f, 1.35f, 1}}, {0.25f, {1, 1, 1}}});
  return controller;
}

// One row of the table in BuildRewardEffects. The icon must not be null, because the loop reads
// its rectangle and object.
struct Kind {
  ShopItemType type;
  const char* name;
  const char* sprite;
  Image* icon;
  int32_t pooled;
};

}  // namespace

// Makes a controller that rests in Idle, plays one scale clip when the trigger fires and returns
// to Idle. Keys are pairs of time and scale in rising time order, since the last one sets the
// clip's length; no keys give length 0.
std::shared_ptr<AnimatorController> ScaleOnTrigger(const char* name, const char* trigger, const char* path,
                                                   std::vector<std::pair<float, Vector3>> keys) {
  auto c = std::make_shared<AnimatorController>();
  c->name = name;
  c->AddState("Idle");
  auto clip = std::make_shared<AnimationClip>();
  clip->name = trigger;
  // Has to come before the track is added, which moves the keys away.
  clip->length = keys.empty() ? 0 : keys.back().first;
  clip->tracks.push_back({.path = path, .property = AnimationTrack::Property::LocalScale, .keys = std::move(keys)});
  c->AddTriggeredClip(trigger, clip, "Idle");
  return c;
}

// Sets up a single burst of 8 particles with no steady emission, within the limit of 12. Emission
// is over in 0.05 seconds but particles live up to 3, so the effect stays in use until the last
// one lands or expires.
void BuildFlyingBurst(ParticleSystem& fx, const char* sprite) {
  fx.main.playOnAwake = false;
  fx.main.loop = false;
  fx.main.duration = 0.05f;
  fx.main.startLifetime = {2.5f, 3.0f};
  fx.main.startSpeed = {4, 9};
  fx.main.startSize = 1.3f;
  fx.main.maxParticles = 12;
  fx.main.stopAction = ParticleSystemStopAction::Disable;  // back to its pool
  // Particles fly on their own once released, even if the emitter is moved.
  fx.main.simulationSpace = ParticleSystemSimulationSpace::World;
  fx.emission.rateOverTime = 0;
  fx.emission.bursts = {{0, 8}};
  fx.shape.radius = 0.4f;
  // Without this the counters' force fields would not move the particles.
  fx.externalForces.enabled = true;
  fx.collision.enabled = true;
  fx.collision.collidesWith = 1u << kCounterLayer;
  // The counters' colliders are triggers, so particles would otherwise pass through them.
  fx.collision.collideWithTriggers = true;
  fx.collision.lifetimeLoss = 1;  // a particle that reaches its counter is gone
  fx.collision.bounce = 0;
  fx.sprite = sprite;
  fx.aboveCanvasOrder = kHudOrder;
}

Magnets BuildRewardEffects(Engine& e, const Counters& counters) {
  // Takes the counter layer out of ordinary physics contacts, including with itself. Particles
  // still find it through their own collidesWith mask.
  for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(kCounterLayer, layer);
  GameObject* root = e.CreateObject("CoinMagnet");
  auto* magnet = root->AddComponent<CoinMagnet>();
  auto* pools = root->AddComponent<EffectPools>();
  // Both gold kinds look like coins but fly to different icons, so each has its own tag, pool and
  // field.
  const std::array<Kind, 4> kinds{{{ShopItemType::GoldTutorial, "GoldTutorial", "coin", counters.coins, 4},
                                   {ShopItemType::Gold, "Gold", "coin", counters.bank, 10},
                                   {ShopItemType::Gems, "Gems", "gem", counters.gems, 4},
                                   {ShopItemType::Ticket, "Ticket", "ticket", counters.tickets, 4}}};
  Magnets magnets;
  for (size_t i = 0; i < kinds.size(); ++i) {
    const Kind& k = kinds[i];
    const std::string tag = std::string(k.name) + "FX";
    const char* sprite = k.sprite;
    // A template already registered under this tag is reused, so building the station again does
    // not create a second one.
    Template* effect = e.FindTemplate(tag);
    if (!effect)
      effect = e.CreateTemplate(tag, [tag, sprite](GameObject& fx) {
        fx.tag = tag;
        BuildFlyingBurst(*fx.AddComponent<ParticleSystem>(), sprite);
      });
    // A reference, not a copy, since the pool is given this entry's address.
    ObjectPoolData& data = pools->data[i];
    data.ObjectToPool = effect;
    data.AmountToPool = k.pooled;
    data.ShouldExpand = false;
    auto* pool = e.CreateObject(std::string(k.name) + "Pool", root->transform())->AddComponent<ObjectPoolBehaviour>();
    pool->Data = &data;

    // The counter's stand-in in the world: it pulls the particles and takes their arrival.
    GameObject* standIn = e.CreateObject(std::string(k.name) + "Counter", root->transform());
    standIn->layer = kCounterLayer;
    auto* follow = standIn->AddComponent<ScreenPointFollower>();
    follow->Target = k.icon->rectTransform();
    follow->FitSize = true;
    auto* field = standIn->AddComponent<ParticleSystemForceField>();
    // All four fields have the same long reach, so distance does not separate the kinds; the
    // magnet's record ties each type to its own pool and field.
    field->endRange = 1000;
    field->gravity = 130;
    field->drag = 3;
    auto* hit = standIn->AddComponent<CircleCollider2D>();
    hit->SetIsTrigger(true);
    hit->SetRadius(1);
    // A second, smaller burst at the counter for the moment of arrival. It does not play by
    // itself; the reaction component holds it.
    auto* sparkle = e.CreateObject("Arrival", standIn->transform())->AddComponent<ParticleSystem>();
    sparkle->main.playOnAwake = false;
    sparkle->main.loop = false;
    sparkle->main.duration = 0.05f;
    sparkle->main.startLifetime = 0.4f;
    sparkle->main.startSpeed = {2, 4};
    sparkle->main.startSize = 0.8f;
    sparkle->emission.rateOverTime = 0;
    sparkle->emission.bursts = {{0, 6}};
    sparkle->sizeOverLifetime.enabled = true;
    sparkle->sprite = "sparkles";
    sparkle->aboveCanvasOrder = kHudOrder;
    auto* animator = k.icon->gameObject()->AddComponent<Animator>();
    animator->SetController(CounterIconController());
    auto* reaction = standIn->AddComponent<CoinEffectUI>();
    reaction->particle = sparkle;
    reaction->CoinUiAnimator = animator;
    // The same string the template puts on its effect, which is how a counter tells its own
    // rewards from others. Change both together.
    reaction->TagToCompare = tag;
    magnet->_magnetData.push_back({k.type, pool, field});
    // The enum value is the index, so each type in the table needs a value within the array.
    magnets.fields[static_cast<size_t>(k.type)] = field;
  }
  return magnets;
}

}  // namespace ws::scenes::station_parts
