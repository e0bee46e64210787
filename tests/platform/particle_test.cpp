// Particles: emission, stop action, force fields and collisions with colliders.
#include <string>
#include <vector>

#include "platform/media/particle_system.h"
#include "platform/physics/collider2d.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Sets up particle effects on inactive objects, activates them, and steps the engine in ticks of
// this many seconds to check counts, positions and notifications. Effect() supplies a common
// start, a single burst of ten motionless particles, and each test changes only the settings it
// examines. Activating the object starts the effect unless playOnAwake is off, so settings have to
// be in place first. CollisionEar notes who took part in a collision, on the collider's side and
// on the effect's.
constexpr float kTick = 0.05f;

// Hears particle collisions, as a counter icon does.
class CollisionEar : public Component {
 public:
  void OnParticleCollision(GameObject& other) override { heard.push_back(other.name); }
  std::vector<std::string> heard;
};

class ParticleTest : public testing::EngineTest {
 protected:
  // The returned effect is still inactive; the caller finishes its settings and then activates the
  // object.
  ParticleSystem* Effect(const char* name, Vector3 at) {
    GameObject* g = engine->CreateObject(name);
    g->SetActive(false);  // configured before it plays, as a template would be
    g->transform()->SetPosition(at);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.duration = 0.5f;
    ps->main.startLifetime = 1;
    // Without a starting speed the particles stay where they were emitted, so any movement comes
    // from what a test adds.
    ps->main.startSpeed = 0;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {{0, 10}};
    ps->shape.type = ParticleSystem::ShapeModule::Type::Point;
    return ps;
  }
};

TEST_F(ParticleTest, HelloWorldAnEffectDeactivatesItsObjectWhenItsParticlesAreDone) {
  ParticleSystem* ps = Effect("CoinFX", {0, 0, 0});
  ps->main.stopAction = ParticleSystemStopAction::Disable;
  int stops = 0;
  Event<>::Subscription listening(ps->stopped, [&] { ++stops; });
  ps->gameObject()->SetActive(true);  // plays on awake
  StepFrames(1, kTick);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_TRUE(ps->isPlaying());

  // At 0.65 seconds the 0.5 second cycle is over, but the particles live for 1 second. The stop
  // action waits for the last of them, which is gone by 1.15 seconds.
  StepSeconds(0.6f, kTick);  // the cycle is over: no more emission, the particles live on
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->gameObject()->activeSelf());
  StepSeconds(0.5f, kTick);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
  EXPECT_EQ(stops, 1);

  // Shown again (a pool hands it out), it plays afresh.
  ps->gameObject()->SetActive(true);
  StepFrames(1, kTick);
  EXPECT_EQ(ps->particleCount(), 10);
  StepSeconds(1.2f, kTick);
  EXPECT_FALSE(ps->gameObject()->activeSelf());
  EXPECT_EQ(stops, 2);
}

TEST_F(ParticleTest, EmitWorksWithoutPlayingAndTriggersNoStopAction) {
  ParticleSystem* ps = Effect("LevelupGems", {0, 0, 0});
  // Playing on activation would add the burst of ten to the particles emitted by hand.
  ps->main.playOnAwake = false;
  ps->main.stopAction = ParticleSystemStopAction::Disable;
  ps->main.maxParticles = 12;
  ps->gameObject()->SetActive(true);
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 10);
  EXPECT_FALSE(ps->isPlaying());
  ps->Emit(10);
  EXPECT_EQ(ps->particleCount(), 12);  // capped
  // The particles die of age after 1 second, yet the object stays active: the system was not
  // playing, so there is no stop to act on.
  StepSeconds(1.5f, kTick);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleTest, ALoopingSystemEmitsAtItsRateUntilStopped) {
  ParticleSystem* ps = Effect("Smoke", {0, 0, 0});
  ps->main.loop = true;
  // Longer than the whole test, so no particle dies of age and the count equals the number
  // emitted.
  ps->main.startLifetime = 10;
  ps->emission.bursts.clear();
  ps->emission.rateOverTime = 20;
  ps->gameObject()->SetActive(true);
  StepSeconds(1, kTick);
  // A rate of 20 for 1 second gives 20, give or take one for the tick in which an emission falls.
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  ps->Stop();
  StepSeconds(1, kTick);
  EXPECT_NEAR(ps->particleCount(), 20, 1);  // stopping ends emission, not the particles
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  // Clearing removes the particles inside the call, with no frame stepped.
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, AForceFieldInTheInfluencesPullsTheParticlesToItsPoint) {
  GameObject* target = engine->CreateObject("GoldCounter");
  target->transform()->SetPosition({6, 0, 0});
  auto* field = target->AddComponent<ParticleSystemForceField>();
  field->endRange = 10;
  field->gravity = 20;
  field->drag = 4;
  ParticleSystem* ps = Effect("CoinFX", {0, 0, 0});
  // The test runs for about 2.35 seconds, and front() needs particles that are still alive at the
  // end.
  ps->main.startLifetime = 3;
  ps->gameObject()->SetActive(true);
  StepFrames(2, kTick);
  EXPECT_EQ(ps->particles().front().position.x, 0);  // no external forces yet

  ps->externalForces.enabled = true;
  ps->externalForces.AddInfluence(field);
  // Adding the same field again has no effect, otherwise its pull would count twice.
  ps->externalForces.AddInfluence(field);
  EXPECT_EQ(ps->externalForces.influenceCount(), 1);
  StepSeconds(2, kTick);
  // The drag slows the particles down, so after 2 seconds they have settled around the field
  // instead of swinging past it.
  for (const Particle& p : ps->particles()) EXPECT_NEAR(p.position.x, 6, 0.5f);

  // A field too far away does not reach them.
  target->transform()->SetPosition({100, 0, 0});
  // A copy of the position, because the particle itself changes during the next frames. The field
  // is now about 94 units away, far beyond its range of 10.
  Vector3 before = ps->particles().front().position;
  StepFrames(5, kTick);
  EXPECT_LT(std::fabs(ps->particles().front().position.x - before.x), 0.5f);  // only drifting to rest
}

TEST_F(ParticleTest, ParticlesHittingAColliderTellItsObjectAndTheEffectOnceAFrame) {
  GameObject* icon = engine->CreateObject("GoldIcon");
  icon->transform()->SetPosition({3, 0, 0});
  icon->AddComponent<BoxCollider2D>()->SetSize({1, 4});
  auto* ear = icon->AddComponent<CollisionEar>();
  GameObject* ignored = engine->CreateObject("Wall");
  ignored->layer = 9;
  // The wall stands between the effect and the icon, so the particles reach the icon only if the
  // layer mask really leaves out layer 9.
  ignored->transform()->SetPosition({1.5f, 0, 0});
  ignored->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});

  ParticleSystem* ps = Effect("CoinFX", {0, 0, 0});
  // At 10 units a second a particle covers 0.5 a tick. The icon's near face is at 3 - 0.5 = 2.5,
  // about five ticks away.
  ps->main.startSpeed = 10;
  ps->shape.type = ParticleSystem::ShapeModule::Type::Cone;
  ps->shape.direction = {1, 0};
  ps->shape.angle = 10;
  ps->shape.radius = 0.5f;
  ps->collision.enabled = true;
  ps->collision.collidesWith = ~(1u << 9);
  // A hit takes the particle's whole lifetime. Only 0.3 seconds pass in this test, so the final
  // count of 0 cannot come from age.
  ps->collision.lifetimeLoss = 1;
  auto* selfEar = ps->gameObject()->AddComponent<CollisionEar>();
  ps->gameObject()->SetActive(true);
  StepFrames(1, kTick);  // emitted, half a unit out
  EXPECT_TRUE(ear->heard.empty());
  StepFrames(5, kTick);
  ASSERT_FALSE(ear->heard.empty());
  EXPECT_EQ(ear->heard.front(), "CoinFX");
  // The particles do not all arrive in the same tick, which is why two calls are allowed.
  EXPECT_LE(ear->heard.size(), 2u);  // ten particles, but one call per frame
  EXPECT_EQ(selfEar->heard.front(), "GoldIcon");
  EXPECT_EQ(ps->particleCount(), 0);  // each died on impact
}

TEST_F(ParticleTest, PlayingAnEffectPlaysTheEffectsOfItsShownChildrenAndStoppingStopsThem) {
  ParticleSystem* parent = Effect("Burst", {0, 0, 0});
  ParticleSystem* spark = Effect("Spark", {0, 0, 0});
  ParticleSystem* hidden = Effect("Hidden", {0, 0, 0});
  ParticleSystem* deep = Effect("Deep", {0, 0, 0});
  // With this off, activating the objects starts nothing, so whatever plays later was started by
  // Play.
  for (ParticleSystem* ps : {parent, spark, hidden, deep}) ps->main.playOnAwake = false;
  spark->transform()->SetParent(parent->transform());
  hidden->transform()->SetParent(parent->transform());
  deep->transform()->SetParent(spark->transform());
  for (ParticleSystem* ps : {parent, spark, deep}) ps->gameObject()->SetActive(true);
  parent->gameObject()->SetActive(true);
  // Play reaches the grandchild through the spark, but passes over the hidden child, whose object
  // was left inactive.
  parent->Play();
  EXPECT_TRUE(parent->isPlaying());
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_TRUE(deep->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  parent->Stop();
  EXPECT_FALSE(spark->isEmitting());
  EXPECT_FALSE(deep->isEmitting());
  // False limits the call to this system, so its child stays stopped.
  spark->Play(false);
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_FALSE(deep->isEmitting());  // without its children
}

}  // namespace
}  // namespace ws
