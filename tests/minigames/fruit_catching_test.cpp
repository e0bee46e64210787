// Fruit catching: the basket's steering and limits, the spawn schedules and points, catches and
// falls through the real physics step, and how the minigame ends.
#include <functional>
#include <string>
#include <vector>

#include "minigames/fruit_catching/bomba_frutta.h"
#include "minigames/fruit_catching/cesto_frutta.h"
#include "minigames/fruit_catching/frutta.h"
#include "platform/media/animator.h"
#include "platform/physics/collider2d.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// The fixture builds a small stand and lets the real schedule and physics run, with the basket
// placed under or away from the spawn points to choose between catches and falls. The falling
// templates log each copy they make, so tests read spawn times and places from that log instead of
// looking for live objects. The basket collects catches and failures, and turns them into a win or
// a loss only while its StartTimer is set; spawning and catching go on without it. Tests swap
// templates while the stand runs to choose what falls next.
struct SpawnRecord {
  bool bomb;
  double at;
  Vector3 position;
};

class FruitCatchingTest : public testing::ShopTest {
 protected:
  void SetUp() override { LoadStation(); }

  Template* FallingTemplate(const std::string& name, bool bomb) {
    return engine->CreateTemplate(name, [this, bomb](GameObject& g) {
      // The setup also runs for the prototype, which must neither appear in the log nor carry a
      // collider.
      if (g.isPrototype()) return;
      // The copy is already at its spawn point when this runs, so the position logged is the one
      // the basket chose.
      spawns.push_back({bomb, engine->time().time, g.transform()->position()});
      if (bomb)
        g.AddComponent<BombaFrutta>();
      else
        g.AddComponent<Frutta>();
      auto* c = g.AddComponent<CircleCollider2D>();
      c->SetIsTrigger(true);
      c->SetRadius(0.4f);
    });
  }

  /// The stand: spawn points at the top, the basket at the bottom between −6 and 6, the ground
  /// below it; `configure` edits the basket before it wakes.
  void BuildStand(std::vector<Vector3> points = {{-4, 10, 0}, {0, 10, 0}, {4, 10, 0}},
                  std::function<void(CestoFrutta&)> configure = {}, bool withGround = true) {
    victory = engine->CreateObject("VictoryText");
    victory->SetActive(false);
    lose = engine->CreateObject("LoseImage");
    lose->SetActive(false);
    GameObject* spawnRoot = engine->CreateObject("SpawnPositions");
    // Without ground a fruit never lands, so no failure stops the spawning in the long schedule
    // tests.
    if (withGround) {
      GameObject* ground = engine->CreateObject("Ground");
      ground->tag = CestoFrutta::kGroundTag;
      ground->transform()->SetPosition({0, -7, 0});
      ground->AddComponent<BoxCollider2D>()->SetSize({60, 1});
    }

    GameObject* g = engine->CreateObject("Cesto");
    // Kept inactive until the fields, spawn points and templates are set and configure has run, so
    // the basket wakes with its final values, StartSeconds among them.
    g->SetActive(false);
    g->tag = CestoFrutta::kBasketTag;
    g->transform()->SetPosition({0, -3, 0});
    g->AddComponent<BoxCollider2D>()->SetSize({2, 1});
    basket = g->AddComponent<CestoFrutta>();
    animator = g->AddComponent<Animator>();
    sound = g->AddComponent<AudioSource>();
    sound->clip = "Catch";
    particle = g->AddComponent<ParticleSystem>();
    // Off, so that isPlaying later can only mean that a catch started it.
    particle->main.playOnAwake = false;
    basket->CestoAnimator = animator;
    basket->AudioFeedback = sound;
    basket->PickupParticle = particle;
    basket->StartSeconds = 30;
    basket->MinX = -6;
    basket->MaxX = 6;
    basket->VictoryText = victory;
    basket->LoseImage = lose;
    for (size_t i = 0; i < points.size(); ++i) {
      GameObject* p = engine->CreateObject("Spawn" + std::to_string(i), spawnRoot->transform());
      p->transform()->SetPosition(points[i]);
      basket->SpawnPositions.push_back(p);
    }
    basket->SetTemplates({FallingTemplate("Apple", false), FallingTemplate("Pear", false)}, FallingTemplate("Bomb", true));
    if (configure) configure(*basket);
    g->SetActive(true);
  }

  float BasketX() const { return basket->transform()->position().x; }
  bool Ended() const { return victory->activeSelf() || lose->activeSelf(); }
  /// Only bombs fall, or only fruit, from wherever the spawn points are.
  void OnlyBombs() { basket->SetTemplates({}, engine->FindTemplate("Bomb")); }
  // An empty fruit list or a null bomb template silences that kind, while the other keeps its
  // schedule. The templates are found by the names BuildStand gave them.
  void OnlyFruit() { basket->SetTemplates({engine->FindTemplate("Apple")}, nullptr); }

  CestoFrutta* basket = nullptr;
  Animator* animator = nullptr;
  AudioSource* sound = nullptr;
  ParticleSystem* particle = nullptr;
  GameObject* victory = nullptr;
  GameObject* lose = nullptr;
  // Grows for the whole test, even when a second stand is built, so a test that loops clears it
  // first.
  std::vector<SpawnRecord> spawns;
};

TEST_F(FruitCatchingTest, TheBasketMovesOnlyOnceStartedBothButtonsHoldItStillAndItsLimitsHold) {
  BuildStand();
  basket->SetTemplates({}, nullptr);  // nothing falls
  basket->MoveRight();
  StepSeconds(0.5f);
  EXPECT_EQ(BasketX(), 0);  // the intro: not yet
  // Releases the button held during the intro; otherwise it would still steer in the first case.
  basket->StopMoveRight();
  basket->StartTimer = true;

  struct Case {
    const char* name;
    bool left, right;
    float startX, seconds, expectedX;
  };
  // At 10 units a second, 0.3 s gives 3 units, while 2 s would give 20 and is cut off at the limit
  // of 6.
  const Case cases[] = {
      {"right", false, true, 0, 0.3f, 3},
      {"left", true, false, 0, 0.2f, -2},
      {"both", true, true, 1, 0.5f, 1},
      {"both at the right limit", true, true, 6, 0.5f, 6},
      {"into the right limit", false, true, 0, 2, 6},
      {"into the left limit", true, false, 0, 2, -6},
  };
  for (const Case& c : cases) {
    basket->transform()->SetPosition({c.startX, -3, 0});
    if (c.left) basket->MoveLeft();
    if (c.right) basket->MoveRight();
    StepSeconds(c.seconds, 0.02f);
    // Both buttons are let go whichever were pressed, so no hold leaks into the next case.
    basket->StopMoveLeft();
    basket->StopMoveRight();
    EXPECT_NEAR(BasketX(), c.expectedX, 1e-3) << c.name;
    EXPECT_EQ(basket->transform()->position().y, -3) << c.name;
  }
}

// Fruit comes at 0.8 s and then every 1.2 s, bombs at 1 s and then every 2.5 s. The 6.1 s run
// takes in the bomb at 6.0 s and ends before the fruit due at 6.8 s, giving five and three.
TEST_F(FruitCatchingTest, FruitFromPoint8SecondsBombsFromOneSecondThenEveryPeriodFromTheScenesStart) {
  BuildStand({{-4, 10, 0}, {0, 10, 0}, {4, 10, 0}}, {}, false);  // nothing is lost, nothing stops
  basket->transform()->SetPosition({-10, -3, 0});                 // nor caught
  StepFrames(1, 0.01f);  // the scene's components start
  const double started = engine->time().time;
  StepSeconds(6.1f, 0.01f);  // the basket's clock never started: spawning does not wait for it
  std::vector<double> fruit, bombs;
  for (const SpawnRecord& s : spawns) (s.bomb ? bombs : fruit).push_back(s.at - started);
  const std::vector<double> fruitAt = {0.8, 2.0, 3.2, 4.4, 5.6}, bombsAt = {1.0, 3.5, 6.0};
  ASSERT_EQ(fruit.size(), fruitAt.size());
  ASSERT_EQ(bombs.size(), bombsAt.size());
  // The frames are 0.01 s long, so a spawn may be one frame late; the rest of the margin is for
  // rounding.
  for (size_t i = 0; i < fruit.size(); ++i) EXPECT_NEAR(fruit[i], fruitAt[i], 0.011) << i;
  for (size_t i = 0; i < bombs.size(); ++i) EXPECT_NEAR(bombs[i], bombsAt[i], 0.011) << i;
}

TEST_F(FruitCatchingTest, NoTwoSpawnsInARowShareAPointEvenWhenThePointsRepeat) {
  struct Case {
    const char* name;
    std::vector<Vector3> points;
  };
  // The second list has six entries but only two places. Comparing indices would let the repeated
  // place follow itself, so the choice has to compare positions, and the spawns must alternate
  // between 1 and -1.
  const Case cases[] = {
      {"three points", {{-4, 10, 0}, {0, 10, 0}, {4, 10, 0}}},
      {"two points, one listed five times", {{1, 10, 0}, {1, 10, 0}, {1, 10, 0}, {1, 10, 0}, {1, 10, 0}, {-1, 10, 0}}},
  };
  for (const Case& c : cases) {
    spawns.clear();
    BuildStand(c.points, {}, false);
    basket->transform()->SetPosition({-10, -3, 0});  // nothing caught, nothing lost: spawning goes on
    StepSeconds(40, 0.05f);
    // 40 s holds about 33 fruit and 16 bombs, enough for a chance repeat to show up.
    ASSERT_GT(spawns.size(), 40u) << c.name;
    // Fruit and bombs share the log, so the rule is checked across both kinds and not within each.
    for (size_t i = 1; i < spawns.size(); ++i)
      EXPECT_NE(spawns[i].position, spawns[i - 1].position) << c.name << " spawn " << i;
    // The old basket has to go before the next pass, or its spawns would mix with those of the new
    // stand.
    engine->Destroy(basket->gameObject());
    StepFrames(1);
  }
}

// Both points are the same place, so no different one can be found. A basket that kept drawing
// until the place changed would hang the test here.
TEST_F(FruitCatchingTest, ASingleSpawnPointStillSpawnsThereInsteadOfReshufflingForever) {
  BuildStand({{2, 10, 0}, {2, 10, 0}});
  StepSeconds(2.1f);
  ASSERT_EQ(spawns.size(), 3u);  // fruit at 0.8 s and 2 s, a bomb at 1 s
  for (const SpawnRecord& s : spawns) EXPECT_EQ(s.position, (Vector3{2, 10, 0}));
}

TEST_F(FruitCatchingTest, AFruitOnTheGroundLosesInTheNextRunningFrame) {
  // Two nearby points satisfy the no-repeat rule, and both are far from the basket, which is moved
  // to -6.
  BuildStand({{5, 10, 0}, {5.5f, 10, 0}});
  OnlyFruit();
  basket->transform()->SetPosition({-6, -3, 0});
  basket->StartTimer = true;
  StepSeconds(3);
  EXPECT_FALSE(basket->GameFinished);  // the first fruit lands at about 3.1 s
  StepSeconds(0.3f);
  EXPECT_TRUE(basket->GameFinished);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_FALSE(victory->activeSelf());
  std::vector<Frutta*> fruit = engine->FindObjectsOfType<Frutta>(true);
  // A third fruit was due at 3.2 s, so finding two at 3.3 s also shows that the landing at about
  // 3.1 s stopped the spawning.
  ASSERT_EQ(fruit.size(), 2u);  // the second is still on its way down
  // A landed fruit is switched off and not yet destroyed, so the search has to include inactive
  // objects.
  EXPECT_FALSE(fruit[0]->gameObject()->activeSelf());
  EXPECT_TRUE(fruit[1]->gameObject()->activeSelf());
  // Spawning stopped with the failure.
  const size_t spawned = spawns.size();
  StepSeconds(3);
  EXPECT_EQ(spawns.size(), spawned);
}

TEST_F(FruitCatchingTest, ABombOnTheGroundIsDestroyedAndCostsNothing) {
  BuildStand({{5, 10, 0}, {5.5f, 10, 0}});
  OnlyBombs();
  basket->transform()->SetPosition({-6, -3, 0});
  basket->StartTimer = true;
  StepSeconds(3.4f);  // the first bomb, from 1 s, lands at about 3.3 s
  ASSERT_EQ(spawns.size(), 1u);
  // Unlike a fruit, a landed bomb is gone altogether, even from a search that includes inactive
  // objects.
  EXPECT_TRUE(engine->FindObjectsOfType<BombaFrutta>(true).empty());
  EXPECT_FALSE(basket->GameFinished);
  EXPECT_FALSE(Ended());
}

TEST_F(FruitCatchingTest, ACaughtFruitPlaysItsFeedbackAndACaughtBombLoses) {
  // The basket is 2 wide and centred at 0, so it covers -1 to 1 and catches from both points
  // without steering.
  BuildStand({{0, 10, 0}, {0.2f, 10, 0}});
  OnlyFruit();
  basket->StartTimer = true;
  StepSeconds(2.6f);  // the first fruit, from 0.8 s, reaches the basket
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(Plays("Catch"), 1);
  EXPECT_TRUE(particle->isPlaying());
  EXPECT_TRUE(animator->IsTriggerSet("Frutta"));
  EXPECT_FALSE(basket->GameFinished);
  std::vector<Frutta*> fruit = engine->FindObjectsOfType<Frutta>(true);
  ASSERT_FALSE(fruit.empty());
  EXPECT_FALSE(fruit.front()->gameObject()->activeSelf());  // out of play

  OnlyBombs();
  // The bomb schedule kept its times while it had no template: the next is due at 3.5 s and
  // reaches the basket before this step ends at 5.6 s.
  StepSeconds(3);
  EXPECT_TRUE(basket->GameFinished);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_TRUE(engine->FindObjectsOfType<BombaFrutta>(true).empty());
}

// The clock never starts here, so the failure is noted but not judged. The fruit still in the air
// is caught and switched off, but without sound, particles or animation.
TEST_F(FruitCatchingTest, ACatchAfterAFailurePlaysNothing) {
  BuildStand({{0, 10, 0}, {0.2f, 10, 0}});
  OnlyFruit();
  StepSeconds(0.9f);  // one fruit on its way down
  std::vector<Frutta*> fruit = engine->FindObjectsOfType<Frutta>();
  ASSERT_EQ(fruit.size(), 1u);
  basket->HandleLife(*fruit.front());  // as if another fruit had fallen
  StepSeconds(2);
  EXPECT_FALSE(fruit.front()->gameObject()->activeSelf());  // caught all the same
  EXPECT_EQ(Plays("Catch"), 0);
  EXPECT_FALSE(particle->isPlaying());
  EXPECT_FALSE(animator->IsTriggerSet("Frutta"));
}

// HandleLife only records the failure; the loss is declared by a frame in which the clock runs,
// however long after.
TEST_F(FruitCatchingTest, AFailureDuringTheIntroLosesInTheFirstRunningFrame) {
  BuildStand();
  basket->SetTemplates({}, nullptr);
  Frutta* fallen = engine->CreateObject("Fallen")->AddComponent<Frutta>();
  basket->HandleLife(*fallen);
  StepSeconds(1);
  EXPECT_FALSE(Ended());
  basket->StartTimer = true;
  StepFrames(1);
  EXPECT_TRUE(lose->activeSelf());
}

TEST_F(FruitCatchingTest, TheTimeOutWinsAndAFailureInThatFrameOrLaterDoesNotOverturnIt) {
  BuildStand({{5, 10, 0}, {5.5f, 10, 0}}, [](CestoFrutta& b) { b.StartSeconds = 1; });
  basket->SetTemplates({}, nullptr);
  basket->StartTimer = true;
  while (basket->currentTime() > 0) StepFrames(1);
  // The clock reaches 0 in one frame and the win is declared in the next. The failure is put into
  // that gap, where the time-out must take precedence.
  ASSERT_FALSE(Ended());
  Frutta* fallen = engine->CreateObject("Fallen")->AddComponent<Frutta>();
  basket->HandleLife(*fallen);  // judged in the frame the time is up
  StepFrames(1);
  EXPECT_TRUE(victory->activeSelf());
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_TRUE(basket->stopTimeCounter());
  basket->StartTimer = true;  // even a clock set going again judges nothing more
  StepFrames(2);
  EXPECT_FALSE(lose->activeSelf());
}

TEST_F(FruitCatchingTest, AFruitOutOfPlayIsDestroyedTenSecondsAfterItStarted) {
  BuildStand({{0, 10, 0}, {0.2f, 10, 0}});
  OnlyFruit();
  basket->StartTimer = true;
  StepSeconds(0.85f);
  // Stops further spawns, so the one fruit already falling is the only one to follow.
  basket->SetTemplates({}, nullptr);
  std::vector<Frutta*> fruit = engine->FindObjectsOfType<Frutta>();
  ASSERT_EQ(fruit.size(), 1u);
  // The Ref turns false once the object is destroyed, whereas the plain pointer in the list would
  // dangle.
  Ref<GameObject> caught = fruit.front()->gameObject();
  StepSeconds(3);
  ASSERT_TRUE(caught);
  EXPECT_FALSE(caught->activeSelf());
  // Now at 10.65 s: the fruit started at 0.8 s and is due to go at 10.8 s. Counting from the
  // catch, at about 2.5 s, would keep it until about 12.5 s and fail the last check.
  StepSeconds(6.8f);
  EXPECT_TRUE(caught);
  StepSeconds(0.3f);  // 10 s after its start, at about 10.8 s
  EXPECT_FALSE(caught);
}

}  // namespace
}  // namespace ws
