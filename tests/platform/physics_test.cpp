// 2D physics: bodies, trigger contacts whatever the bodies, and the queries.
#include <string>
#include <vector>

#include "platform/media/camera.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/screen.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Runs small scenes of colliders and bodies through fixed steps and checks resting places,
// velocities, trigger callbacks and query answers. Helpers build a box without a body or a ball
// with one, and a logging component appends the trigger callbacks its object hears to one shared
// list. Several tests compare that list whole, so the order of enter, stay and exit, and of the
// two sides, matters as much as their number. Queries are also asked straight after a transform
// change, with no step between, and must answer for the new placing.
constexpr float kStep = 0.02f;  // one fixed step per frame

// Global because the logging components are created by type and hold no link to the fixture.
std::vector<std::string> g_log;

// Writes every trigger callback it hears as "Self>Enter:Other".
class TriggerLog : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& o) override { g_log.push_back(name() + ">Enter:" + o.name()); }
  void OnTriggerStay2D(Collider2D& o) override { g_log.push_back(name() + ">Stay:" + o.name()); }
  void OnTriggerExit2D(Collider2D& o) override { g_log.push_back(name() + ">Exit:" + o.name()); }
};

class PhysicsTest : public testing::EngineTest {
 protected:
  // The list outlives a test, so entries of the one before would otherwise spoil whole-list
  // comparisons.
  PhysicsTest() { g_log.clear(); }

  // The size is the full width and height: {20, 1} at the origin has its top at 0.5. With no body,
  // such a box moves only by its transform.
  GameObject* Box(const std::string& name, Vector3 at, Vector2 size, bool trigger = false) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition(at);
    auto* c = g->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return g;
  }
  GameObject* Ball(const std::string& name, Vector3 at, float radius, RigidbodyType2D type) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition(at);
    g->AddComponent<Rigidbody2D>()->SetBodyType(type);
    g->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return g;
  }
  static size_t CountOf(const std::string& entry) { return static_cast<size_t>(std::count(g_log.begin(), g_log.end(), entry)); }
};

TEST_F(PhysicsTest, HelloWorldABallFallsOntoTheFloorAndRestsThere) {
  Box("Floor", {0, 0}, {20, 1});
  GameObject* ball = Ball("Ball", {0, 5}, 0.5f, RigidbodyType2D::Dynamic);
  // Falling 4 units takes about 0.9 s, which leaves two seconds to settle.
  StepSeconds(3, kStep);
  // The floor's top is at 0.5, so the ball's centre rests one radius above it.
  EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.02f);
  EXPECT_NEAR(ball->transform()->position().x, 0.0f, 1e-3f);
}

TEST_F(PhysicsTest, AnImpulseChangesTheVelocityAtOnceThenGravityBendsThePath) {
  GameObject* ball = Ball("Ball", {0, 0}, 0.25f, RigidbodyType2D::Dynamic);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // The mass must be set before the impulse, whose change of velocity is impulse over mass.
  rb->SetMass(2);
  rb->AddForce({15, 15}, ForceMode2D::Impulse);
  EXPECT_FLOAT_EQ(rb->velocity().x, 7.5f);  // 15 N·s on 2 kg
  EXPECT_FLOAT_EQ(rb->velocity().y, 7.5f);
  rb->SetVelocity(rb->velocity() * 2.0f);
  EXPECT_FLOAT_EQ(rb->velocity().x, 15.0f);

  StepFrames(50, kStep);  // one second
  EXPECT_NEAR(rb->velocity().x, 15.0f, 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 15.0f - 9.81f, 0.01f);
  // Box2D integrates velocity first: y = v0 t - g t² / 2 - g t dt / 2.
  Vector3 p = ball->transform()->position();
  EXPECT_NEAR(p.x, 15.0f, 0.01f);
  // After one second this is 15 - 4.905 - 0.098, about 10.0. The last term is larger than the
  // tolerance, so the textbook curve alone would fail.
  EXPECT_NEAR(p.y, 15.0f - 9.81f * 0.5f - 9.81f * kStep * 0.5f, 0.02f);
}

TEST_F(PhysicsTest, AnImpulseAtAPointOffTheCentreAlsoTurnsTheBody) {
  GameObject* ball = Ball("Ball", {0, 0}, 0.5f, RigidbodyType2D::Dynamic);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  // The arm is 0.5 to the right and the push 3 upwards, so the turning impulse is 0.5 × 3 = 1.5,
  // positive and thus counter-clockwise.
  rb->AddForceAtPosition({0, 3}, {0.5f, 0}, ForceMode2D::Impulse);
  EXPECT_GT(rb->angularVelocity(), 0);  // pushed up on its right side: counter-clockwise
  StepFrames(10, kStep);
  EXPECT_GT(ball->transform()->eulerZ(), 0);
  // The centre moves as if pushed through the middle: 3 units a second over 0.2 s is 0.6. Gravity
  // is off, so nothing bends it.
  EXPECT_NEAR(ball->transform()->position().y, 3.0f * 10 * kStep, 0.01f);
}

// The moving probe goes in by its transform, stays three steps, and goes out again.
struct MoverCase {
  const char* name;
  bool withBody;
  // Read only when withBody is set; the case without a body fills it with a value that is not
  // used.
  RigidbodyType2D type;
};

class TriggerByTransform : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(TriggerByTransform, EnterOnceStayEachStepExitOnceOnBothObjects) {
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
  zone->AddComponent<TriggerLog>();
  GameObject* probe = Box("Probe", {5, 0}, {0.5f, 0.5f});
  if (GetParam().withBody) {
    auto* rb = probe->AddComponent<Rigidbody2D>();
    rb->SetBodyType(GetParam().type);
    rb->SetGravityScale(0);
    // Asleep and without gravity, the body gives the simulation no reason to look at it; the
    // transform change alone has to bring about the contact.
    rb->Sleep();
  }
  probe->AddComponent<TriggerLog>();

  StepFrames(2, kStep);
  EXPECT_TRUE(g_log.empty());
  // The probe now spans x from 0.25 to 0.75, wholly inside the zone's -1 to 1.
  probe->transform()->SetPosition({0.5f, 0, 0});
  // The first of the four steps delivers the enter and the other three a stay each.
  StepFrames(4, kStep);
  probe->transform()->SetPosition({-5, 0, 0});
  // The first step delivers the exit; the second must add nothing.
  StepFrames(2, kStep);

  EXPECT_EQ(g_log, (std::vector<std::string>{
                       "Zone>Enter:Probe", "Probe>Enter:Zone",  //
                       "Zone>Stay:Probe", "Probe>Stay:Zone",    //
                       "Zone>Stay:Probe", "Probe>Stay:Zone",    //
                       "Zone>Stay:Probe", "Probe>Stay:Zone",    //
                       "Zone>Exit:Probe", "Probe>Exit:Zone"}));
}

INSTANTIATE_TEST_SUITE_P(WhateverTheBodies, TriggerByTransform,
                         ::testing::Values(MoverCase{"NoBody", false, RigidbodyType2D::Static},
                                           MoverCase{"Static", true, RigidbodyType2D::Static},
                                           MoverCase{"Kinematic", true, RigidbodyType2D::Kinematic},
                                           MoverCase{"SleepingDynamic", true, RigidbodyType2D::Dynamic}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(PhysicsTest, ATriggerMovedAwayFromASleepingBodyEndsTheContact) {
  Box("Floor", {0, 0}, {20, 1});
  // Placed exactly at rest, one radius above the floor's top at 0.5, so that it can fall asleep
  // within the two seconds.
  GameObject* ball = Ball("Ball", {0, 1.0f}, 0.5f, RigidbodyType2D::Dynamic);
  ball->AddComponent<TriggerLog>();
  GameObject* zone = Box("Zone", {0, 1}, {3, 3}, true);
  StepSeconds(2, kStep);
  // Asserted, since the rest of the test only means something while the body sleeps.
  ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
  ASSERT_EQ(CountOf("Ball>Enter:Zone"), 1u);

  zone->transform()->SetPosition({10, 1, 0});
  StepFrames(1, kStep);
  // Looking at the last entry also shows that no stay follows the exit within the step.
  EXPECT_EQ(g_log.back(), "Ball>Exit:Zone");
  zone->transform()->SetPosition({0, 1, 0});
  StepFrames(1, kStep);
  EXPECT_EQ(g_log.back(), "Ball>Enter:Zone");
  EXPECT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());  // triggers push nothing
}

TEST_F(PhysicsTest, AFastBodyCrossingAThinTriggerInOneStepStillEntersAndLeaves) {
  GameObject* zone = Box("Zone", {0, 0}, {0.1f, 4}, true);
  zone->AddComponent<TriggerLog>();
  GameObject* ball = Ball("Bullet", {-1.5f, 0}, 0.1f, RigidbodyType2D::Dynamic);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetGravityScale(0);
  // The ball overlaps the zone, x from -0.05 to 0.05, at neither end of that step, so the contact
  // has to be found along the way.
  rb->SetVelocity({150, 0});  // 3 units a step: from x = -1.5 straight past the zone to 1.5
  StepFrames(3, kStep);
  // No stay between the two, as no step ends with the ball inside.
  EXPECT_EQ(g_log, (std::vector<std::string>{"Zone>Enter:Bullet", "Zone>Exit:Bullet"}));
}

// Disables its own collider the moment something enters: Box2D must not be told mid-step.
class DisableOnEnter : public Component {
 public:
  void OnTriggerEnter2D(Collider2D& other) override {
    g_log.push_back(name() + ">Enter:" + other.name());
    // The contact does not end here: the other side still gets its enter, and only then do both
    // hear the exit, this object too although its collider is off by then.
    GetComponent<Collider2D>()->SetEnabled(false);
    Instantiate(*spawn, {10, 0, 0});  // bodies made inside a callback simulate normally
  }
  void OnTriggerExit2D(Collider2D& other) override { g_log.push_back(name() + ">Exit:" + other.name()); }
  // Must be set before the first contact, because the enter callback dereferences it unchecked.
  Template* spawn = nullptr;
};

TEST_F(PhysicsTest, DisablingInsideACallbackEndsTheContactWithAnExitAfterTheDelivery) {
  Template* spawn = engine->CreateTemplate("Dropped", [](GameObject& g) {
    g.AddComponent<Rigidbody2D>();
    g.AddComponent<CircleCollider2D>();
  });
  GameObject* tip = Box("Tip", {0, 0}, {1, 1}, true);
  tip->AddComponent<DisableOnEnter>()->spawn = spawn;
  GameObject* ball = Box("Ball", {3, 0}, {1, 1});
  ball->AddComponent<TriggerLog>();
  // A step while the boxes are still apart, so that the enter comes from the move and not from the
  // creation.
  StepFrames(1, kStep);
  ball->transform()->SetPosition({0, 0, 0});
  StepFrames(1, kStep);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Tip>Enter:Ball", "Ball>Enter:Tip", "Tip>Exit:Ball", "Ball>Exit:Tip"}));
  EXPECT_FALSE(tip->GetComponent<Collider2D>()->IsTouching(*ball->GetComponent<Collider2D>()));

  StepFrames(25, kStep);
  GameObject* dropped = engine->Find("Dropped(Clone)");
  ASSERT_NE(dropped, nullptr);
  // 25 steps are half a second, in which a falling body drops about 1.2 units; one that was not
  // simulated would still be at 0.
  EXPECT_LT(dropped->transform()->position().y, -0.5f);
  EXPECT_EQ(g_log.size(), 4u);  // the disabled tip hears nothing more
}

TEST_F(PhysicsTest, DestroyingAnObjectEndsItsContactsWithAnExitToTheOtherSide) {
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
  zone->AddComponent<TriggerLog>();
  GameObject* a = Box("A", {0, 0}, {0.5f, 0.5f});
  Box("B", {0.5f, 0}, {0.5f, 0.5f});
  a->AddComponent<TriggerLog>();
  StepFrames(1, kStep);
  // Drops the enters of the first step, so that the counts below belong to the step after the
  // destruction.
  g_log.clear();

  Destroy(a);
  StepFrames(1, kStep);
  EXPECT_EQ(CountOf("Zone>Exit:A"), 1u);
  EXPECT_EQ(CountOf("A>Exit:Zone"), 0u);  // an object being destroyed hears nothing
  EXPECT_EQ(CountOf("Zone>Stay:B"), 1u);
  // A and B are not triggers, so the pair of them never counts; only the zone with B is left.
  EXPECT_EQ(Physics2D::current().triggerContactCount(), 1u);

  zone->GetComponent<Collider2D>()->SetEnabled(false);  // outside the step: the exit is at once
  EXPECT_EQ(g_log.back(), "Zone>Exit:B");
}

TEST_F(PhysicsTest, IgnoredLayersReportNoTriggerContact) {
  Physics2D::IgnoreLayerCollision(3, 4);
  GameObject* zone = Box("Zone", {0, 0}, {2, 2}, true);
  zone->layer = 3;
  zone->AddComponent<TriggerLog>();
  Box("Other", {0, 0}, {1, 1})->layer = 4;
  Box("Seen", {0, 0}, {1, 1})->layer = 0;
  StepFrames(1, kStep);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Zone>Enter:Seen"}));

  // Changing layers counts, even when nothing moves.
  engine->Find("Other")->layer = 0;
  // The two boxes swap roles: Seen now falls under the ignored pair 3 and 4, and Other leaves it.
  // The exit is delivered before the enter.
  engine->Find("Seen")->layer = 4;
  StepFrames(1, kStep);
  EXPECT_EQ(g_log, (std::vector<std::string>{"Zone>Enter:Seen", "Zone>Exit:Seen", "Zone>Enter:Other"}));
}

TEST_F(PhysicsTest, PointAndBoxQueriesPreferTheNearestAndFilterByLayerAndTag) {
  // Of two hits the one with the lower z wins: Front at -1 comes before Back at 2.
  GameObject* back = Box("Back", {0, 0, 2}, {4, 4});
  GameObject* front = Box("Front", {0, 0, -1}, {1, 1}, true);
  front->tag = "Ball";
  GameObject* body = Ball("Body", {3, 0}, 0.5f, RigidbodyType2D::Dynamic);
  body->layer = 8;

  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f})->gameObject(), front);
  EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0})->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}, {.includeTriggers = false})->gameObject(), back);
  EXPECT_EQ(Physics2D::OverlapPoint({9, 9}), nullptr);

  std::vector<Collider2D*> hits;
  EXPECT_EQ(Physics2D::OverlapAreaAll({-1, -1}, {4, 1}, hits), 3);
  EXPECT_EQ(hits.front()->gameObject(), front);
  // The box spans x from 0.5 to 3.5 and also meets Back, which the layer mask filters out. The
  // same vector is passed again, and its first entry shows that old hits are replaced.
  EXPECT_EQ(Physics2D::OverlapBoxAll({2, 0}, {3, 1}, 0, hits, {.layerMask = 1u << 8}), 1);
  EXPECT_EQ(hits.front()->gameObject(), body);
  EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 3, {.tag = "Ball"})->gameObject(), front);

  // A collider moved by its transform is found where it is now, before any step.
  front->transform()->SetPosition({-10, 0, -1});
  EXPECT_EQ(Physics2D::OverlapPoint({-10, 0})->gameObject(), front);
  // A disabled one is not found at all.
  front->GetComponent<Collider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({-10, 0}), nullptr);
}

TEST_F(PhysicsTest, ARayFromTheCameraThroughAScreenPointHitsTheNearestCollider) {
  engine->Get<Screen>().SetSize(800, 600);
  GameObject* camObject = engine->CreateObject("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform()->SetPosition({10, 0, -10});
  // The half height of 3 makes 600 pixels show 6 units, 100 pixels each, with (400, 300) at the
  // camera's (10, 0). So (600, 400) is 2 units right and 1 up.
  camObject->AddComponent<Camera>()->orthographicSize = 3;  // shows x in [6, 14], y in [-3, 3]
  Box("Far", {12, 1, 5}, {2, 2});
  Box("Near", {12, 1, 0}, {1, 1});
  // Covers the same x and y as the others but lies behind the camera's z of -10, so a ray that
  // also looked backwards would find it.
  Box("BehindCamera", {12, 1, -20}, {4, 4});

  // Screen (600, 400) is world (12, 1).
  EXPECT_EQ(Physics2D::ColliderAtScreenPoint(*Camera::main(), {600, 400})->name(), "Near");
  RaycastHit2D hit = Physics2D::GetRayIntersection(Camera::main()->ScreenPointToRay({670, 400, 0}));
  ASSERT_TRUE(hit);  // world x = 12.7: outside Near, inside Far
  EXPECT_EQ(hit.collider->name(), "Far");
  // Measured from the camera's own z: from -10 to 5.
  EXPECT_NEAR(hit.distance, 15.0f, 1e-4f);
  EXPECT_EQ(Physics2D::ColliderAtScreenPoint(*Camera::main(), {100, 100}), nullptr);
}

TEST_F(PhysicsTest, ARaycastInThePlaneStopsAtTheFirstSurface) {
  Box("Wall", {5, 0}, {1, 4});
  Box("FarWall", {9, 0}, {1, 4});
  RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "Wall");
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // The wall's near face is 4.5 away, beyond the limit of 4.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4.0f));
}

TEST_F(PhysicsTest, BoundsFollowTheTransformsScaleRotationAndOffset) {
  GameObject* g = Box("Machine", {1, 2, 3}, {2, 1});
  auto* box = g->GetComponent<BoxCollider2D>();
  box->SetOffset({1, 0});
  g->transform()->SetLocalScale({2, 3, 1});
  Bounds b = box->bounds();
  EXPECT_FLOAT_EQ(b.center.x, 3);  // offset 1 × scale 2
  // The width is 2 × 2 = 4 about x = 3, so it runs from 1 to 5; the height is 1 × 3 about y = 2,
  // so the top is at 3.5.
  EXPECT_FLOAT_EQ(b.min().x, 1);
  EXPECT_FLOAT_EQ(b.max().y, 3.5f);
  EXPECT_FLOAT_EQ(b.center.z, 3);
  g->transform()->SetLocalScale({1, 1, 1});
  g->transform()->SetEulerZ(90);
  b = box->bounds();
  EXPECT_NEAR(b.extents.x, 0.5f, 1e-5f);
  EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
  // The quarter turn swings the offset (1, 0) to (0, 1), which lifts the centre from 2 to 3, and
  // swaps the half sizes 1 and 0.5.
  EXPECT_NEAR(b.center.y, 3.0f, 1e-5f);

  // The physics shape follows a scale tween too.
  g->transform()->SetEulerZ(0);
  g->transform()->SetLocalScale({4, 1, 1});
  // At scale 4 the box is 8 wide about x = 5 and reaches from 1 to 9. At scale 1 it would end at 3
  // and miss the point.
  EXPECT_EQ(Physics2D::OverlapPoint({6.5f, 2}), box);
}

}  // namespace
}  // namespace ws
