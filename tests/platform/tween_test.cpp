// Tweens: timing, options, kills, ownership and the shortcuts for transforms.
#include <cmath>
#include <limits>
#include <vector>

#include "platform/tween/tween_transform.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Frames of 1/64 s add up exactly, so frame numbers in these tests are exact.
constexpr float kStep = 1.0f / 64;

// Runs single tweens in steps of 1/64 s and compares values, callback counts and the number still
// playing with figures worked out by hand. A tween is built through a chain of options and then
// advances only as frames are stepped, so a test can look at it at a chosen fraction of its
// duration. Plain float tweens share the value field, which has to be reset before it is used for
// another tween. The rest move, scale, punch or shake an object's transform.
class TweenTest : public testing::EngineTest {
 protected:
  TweenTest() { LoadScene("Main", [](Engine&, Scene&) {}); }
  GameObject* Make(const char* name, Vector3 at = {}) {
    GameObject* g = engine->CreateObject(name);
    g->transform()->SetPosition(at);
    return g;
  }
  void Step(int frames = 1) { StepFrames(frames, kStep); }
  TweenManager& tweens() { return engine->Get<TweenManager>(); }
  float value = 0;
  // The getter supplies the start and the setter receives each new value. Without an owner the
  // tween is tied to no object.
  Tween TweenValue(float end, float duration, const Object* owner = nullptr) {
    return DOTweenTo([this] { return value; }, [this](float v) { value = v; }, end, duration, owner);
  }
};

// The smallest scene that shows tweens working: a component slides itself on Start.
class Slider : public Component {
 public:
  void Start() override {
    DOMoveX(transform(), 4, 0.5f).OnComplete([this] {
      doneFrame = Time::frameCount();
      // Equal only if this frame's Update came before the completion, so it shows that tweens
      // advance after Update.
      updateRanFirst = lastUpdateFrame == doneFrame;
    });
  }
  void Update() override { lastUpdateFrame = Time::frameCount(); }
  uint64_t doneFrame = 0;
  uint64_t lastUpdateFrame = 0;
  bool updateRanFirst = false;
};

TEST_F(TweenTest, HelloSlideEndsHalfASecondAfterItStartsAfterThatFramesUpdate) {
  GameObject* g = Make("Panel");
  auto* slider = g->AddComponent<Slider>();
  Step();  // frame 1: Start makes the tween
  // The frame that makes the tween adds no time to it. These 16 frames are 0.25 of its 0.5 s,
  // where out-quad gives 1 - 0.5 * 0.5 = 0.75.
  Step(16);
  EXPECT_NEAR(g->transform()->position().x, 4 * 0.75f, 1e-5f);  // out-quad, halfway in time
  Step(15);
  EXPECT_EQ(slider->doneFrame, 0u);
  Step();
  // Frame 1 made the tween and 32 frames of 1/64 s make up its 0.5 s.
  EXPECT_EQ(slider->doneFrame, 33u);
  EXPECT_TRUE(slider->updateRanFirst);
  EXPECT_EQ(g->transform()->position().x, 4);
  EXPECT_EQ(tweens().playingCount(), 0u);
}

TEST_F(TweenTest, ZeroNegativeOrInvalidDurationCompletesAtOnceWithCallbacksOnce) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  // NaN is listed because every ordered comparison with it is false, so a plain test for "not
  // above zero" would let it through.
  for (float duration : {0.0f, -1.0f, kNaN}) {
    // An endless loop of no length could otherwise repeat without end; it must complete like a
    // single one.
    for (int loops : {1, -1}) {
      SCOPED_TRACE(::testing::Message() << "duration " << duration << ", loops " << loops);
      value = 0;
      int updates = 0, completes = 0;
      Tween t = TweenValue(5, duration).SetLoops(loops).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
      Step();
      EXPECT_EQ(value, 5);
      EXPECT_FALSE(t.IsPlaying());
      // Further frames show that neither callback runs again.
      Step(5);
      EXPECT_EQ(updates, 1);
      EXPECT_EQ(completes, 1);
    }
  }
}

TEST_F(TweenTest, LoopsRestartFromTheStartAndCompleteOnceAfterTheLast) {
  int completes = 0;
  TweenValue(1, 0.25f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completes; });
  std::vector<float> seen;
  for (int i = 0; i < 12; ++i) {
    // A loop takes 16 frames, so this samples each one four times.
    Step(4);  // 1/16 s
    seen.push_back(value);
  }
  // On the frame where a loop ends the value is already back at the start, so the fourth sample
  // reads 0. Only the last loop stays at its end value, 1.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 0, 0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(completes, 1);

  // The first tween left 1 here, and the next one has to start from 0.
  value = 0;
  Tween endless = TweenValue(10, 0.25f).SetEase(Ease::Linear).SetLoops(-1).OnComplete([&] { ++completes; });
  // 648 frames are 10.125 s, or 40.5 loops of 0.25 s, so the value is half of 10.
  Step(64 * 10 + 8);  // ten seconds and a half loop
  EXPECT_TRUE(endless.IsPlaying());
  EXPECT_NEAR(value, 5, 1e-4f);
  endless.Kill();
  Step(8);
  EXPECT_NEAR(value, 5, 1e-4f);
  // The one completion is from the first tween; a plain kill adds none.
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, KillWithOrWithoutCompletingAndKillingTwiceIsHarmless) {
  struct Case {
    bool complete;
    float expected;
    int completes;
  };
  // At 32 of 64 frames the value is 4. Completing jumps to 8 and runs the callback, while a plain
  // kill leaves 4 and runs nothing.
  for (Case c : {Case{true, 8, 1}, Case{false, 4, 0}}) {
    SCOPED_TRACE(c.complete);
    value = 0;
    int completes = 0;
    Tween t = TweenValue(8, 1).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Step(32);
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_EQ(value, c.expected);
    // The handle now refers to an ended tween, so neither call may change the value or complete it
    // again.
    t.Kill(true);
    t.Kill(false);
    Step(64);
    EXPECT_EQ(value, c.expected);
    EXPECT_EQ(completes, c.completes);
  }
  Tween{}.Kill(true);  // an empty handle
  EXPECT_FALSE(Tween{}.IsPlaying());
}

TEST_F(TweenTest, KillingCompletesAnUnstartedTweenFromItsCurrentValue) {
  GameObject* g = Make("Hook", {1, 2, 0});
  int completes = 0;
  Tween t = DOMoveY(g->transform(), 7, 1).SetDelay(5).OnComplete([&] { ++completes; });
  Step();
  // The tween is still in its 5 s delay and has not read a start value. Completing it must read
  // one first, so that x keeps its 1 while y goes to 7.
  t.Kill(true);
  EXPECT_EQ(g->transform()->position(), Vector3(1, 7, 0));
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, TargetDestroyedMidFlightEndsTheTweenSilently) {
  GameObject* g = Make("Pickup");
  GameObject* other = Make("Other");
  int updates = 0, completes = 0;
  Tween move = DOMove(g->transform(), {4, 4, 0}, 1).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
  // A float tween given the object as its owner goes with it too.
  Tween owned = TweenValue(3, 1, g).OnComplete([&] { ++completes; });
  Tween unrelated = DOMoveX(other->transform(), 1, 1);
  Step(16);
  // Taken before the Destroy to tell the updates of its last frame from earlier ones.
  const int updatesBefore = updates;
  Destroy(g);
  Step();
  EXPECT_FALSE(move.IsPlaying());
  EXPECT_FALSE(owned.IsPlaying());
  // The tweens went with their object, so asking for completion now must not run their callbacks.
  move.Kill(true);
  owned.Kill(true);
  // Two seconds, enough for the unrelated one-second tween to finish and leave nothing playing.
  Step(128);
  EXPECT_EQ(updates, updatesBefore + 1);  // the frame of the Destroy still updated
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(other->transform()->position().x, 1);
  EXPECT_FALSE(unrelated.IsPlaying());
  EXPECT_EQ(tweens().playingCount(), 0u);
}

TEST_F(TweenTest, TimeScaleZeroFreezesScaledTweensButNotUnscaledOnes) {
  GameObject* a = Make("Scaled");
  GameObject* b = Make("Unscaled");
  DOMoveX(a->transform(), 1, 0.5f).SetEase(Ease::Linear);
  // Passing true makes this tween follow unscaled time.
  DOMoveX(b->transform(), 1, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  Step(8);
  Time::SetTimeScale(0);
  Step(8);
  // Eight frames are a quarter of 0.5 s. The scaled tween gained nothing in the frozen eight,
  // while the other reached a half.
  EXPECT_EQ(a->transform()->position().x, 0.25f);
  EXPECT_EQ(b->transform()->position().x, 0.5f);
  Time::SetTimeScale(1);
  Step(8);
  EXPECT_EQ(a->transform()->position().x, 0.5f);
  EXPECT_EQ(b->transform()->position().x, 0.75f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenItStarts) {
  GameObject* g = Make("Belt");
  Tween t = DOMoveX(g->transform(), 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f);
  // Half of the 16-frame delay: nothing has moved, yet a waiting tween counts as playing.
  Step(8);
  EXPECT_EQ(g->transform()->position().x, 0);
  EXPECT_TRUE(t.IsPlaying());
  // Moved during the delay, so the tween must run from 6 to 10 and stand at 8 halfway. A start
  // read when it was made would give 5.
  g->transform()->SetPosition({6, 0, 0});
  Step(8 + 16);  // to the start, then halfway
  EXPECT_EQ(g->transform()->position().x, 8);
  Step(16);
  EXPECT_EQ(g->transform()->position().x, 10);
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, CompletionCanStartTheNextTweenFromWhereTheFirstStopped) {
  // The scraper's up-then-down: the second tween is made in the first one's completion.
  GameObject* g = Make("Scraper", {0, 1, 0});
  bool back = false;
  Transform* t = g->transform();
  DOMoveY(t, 3, 0.25f).OnComplete([t, &back] {
    // The first tween's end value is already written when its completion runs, so y is 3 here and
    // the new target is 1.
    DOMoveY(t, t->position().y - 2, 0.25f).OnComplete([&back] { back = true; });
  });
  Step(16);
  EXPECT_EQ(t->position().y, 3);
  // The second tween counts from the frame after it was made. 16 and 16 frames put its end on
  // frame 32, so 31 is one too few.
  Step(15);
  EXPECT_FALSE(back);
  Step();
  EXPECT_TRUE(back);
  EXPECT_EQ(t->position().y, 1);
}

TEST_F(TweenTest, OnUpdateCanStopItsOwnTweenWhereItIs) {
  // The claw's descent stops where it is when told to.
  bool stop = false;
  int completes = 0;
  // Declared before it is assigned, because the update callback captures the handle by reference
  // and uses it on later frames.
  Tween t;
  t = TweenValue(10, 1).SetEase(Ease::Linear).OnUpdate([&] {
    if (stop) t.Kill();
  });
  t.OnComplete([&] { ++completes; });
  Step(16);
  stop = true;
  Step();
  const float stoppedAt = value;
  // The update callback runs after the value is written, so the frame that stops the tween still
  // counts: 17 frames, not 16.
  EXPECT_NEAR(stoppedAt, 10 * 17 / 64.0f, 1e-5f);
  Step(64);
  EXPECT_EQ(value, stoppedAt);
  EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, HandleOfAnEndedTweenDoesNotReachTheTweenThatReusesItsSlot) {
  Tween first = TweenValue(1, 0.1f);
  // 0.1 s is 6.4 frames, so the tween has ended and freed its slot by now.
  Step(8);
  EXPECT_FALSE(first.IsPlaying());
  const size_t pool = tweens().poolSize();
  Tween second = TweenValue(2, 1);
  EXPECT_EQ(tweens().poolSize(), pool);  // the slot was reused
  // The old handle points at a slot that now holds another tween. If it matched by slot alone,
  // this would complete the second tween and the next line would replace its callback.
  first.Kill(true);
  first.SetEase(Ease::InBounce).OnComplete([] { FAIL() << "reached the new tween"; });
  EXPECT_TRUE(second.IsPlaying());
  Step(64);
  EXPECT_EQ(value, 2);
}

TEST_F(TweenTest, SnappingWritesWholeUnits) {
  GameObject* g = Make("Pixel");
  // The last argument turns snapping on. Without it three frames would give 10 * 3 / 64, about
  // 0.47.
  DOLocalMove(g->transform(), {10, -10, 0}, 1, true).SetEase(Ease::Linear);
  // 60 of the 64 frames, so each sample is taken in mid-flight, not at the end value.
  for (int i = 0; i < 20; ++i) {
    Step(3);
    Vector3 p = g->transform()->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
    EXPECT_EQ(p.y, std::round(p.y));
  }
}

TEST_F(TweenTest, ScaleShortcutsTweenUniformlyOrOneAxis) {
  GameObject* g = Make("Coin");
  DOScale(g->transform(), 0.0f, 0.25f).SetEase(Ease::OutBounce);
  Step(8);
  // Out-bounce is 0.765625 at half time, and the scale runs from 1 down to 0.
  EXPECT_NEAR(g->transform()->localScale().x, 1 - 0.765625f, 1e-5f);
  Step(8);
  EXPECT_EQ(g->transform()->localScale(), Vector3(0, 0, 0));
  DOScaleY(g->transform(), 2, 0.25f);
  Step(16);
  // The tween of one axis leaves x and z at the 0 that the uniform one ended on.
  EXPECT_EQ(g->transform()->localScale(), Vector3(0, 2, 0));
}

TEST_F(TweenTest, PunchSwingsBothWaysWithElasticityAndReturnsToRest) {
  for (float elasticity : {1.0f, 0.0f}) {
    SCOPED_TRACE(elasticity);
    GameObject* g = Make("Container", {2, 5, 0});
    DOPunchPosition(g->transform(), {0, -0.5f, 0}, 0.5f, 10, elasticity).SetEase(Ease::Linear);
    float lowest = 5, highest = 5;
    // Leaves out the last of the 32 frames, which has to land exactly on rest.
    for (int i = 0; i < 31; ++i) {
      Step();
      float y = g->transform()->localPosition().y;
      lowest = std::min(lowest, y);
      highest = std::max(highest, y);
      EXPECT_EQ(g->transform()->localPosition().x, 2);
    }
    // The first swing must come close to the full 0.5 downwards without passing it. With
    // elasticity it then swings back above rest; without, it stays on its own side but for
    // rounding.
    EXPECT_LT(lowest, 5 - 0.4f);
    EXPECT_GE(lowest, 5 - 0.5f);
    if (elasticity > 0)
      EXPECT_GT(highest, 5 + 0.2f);
    else
      EXPECT_LE(highest, 5 + 1e-6f);
    Step();
    EXPECT_EQ(g->transform()->localPosition(), Vector3(2, 5, 0));
  }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndKillingWithCompletionReturnsToRest) {
  // The rod's shake: the previous one is completed so the rod is back at rest before the next.
  GameObject* g = Make("Rod", {10, 10, 0});
  Tween shake = DOShakePosition(g->transform(), 0.5f, 4, 12, 90);
  float farthest = 0;
  // Stops at 20 of 32 frames, so the kill below has an unfinished shake to complete.
  for (int i = 0; i < 20; ++i) {
    Step();
    Vector3 d = g->transform()->localPosition() - Vector3(10, 10, 0);
    // The strength bounds each axis by itself, so the length of the offset may exceed 4.
    EXPECT_LE(std::fabs(d.x), 4 + 1e-4f);
    EXPECT_LE(std::fabs(d.y), 4 + 1e-4f);
    EXPECT_EQ(d.z, 0);
    farthest = std::max(farthest, d.magnitude());
  }
  // Rules out a shake that keeps within its bounds by hardly moving.
  EXPECT_GT(farthest, 1.0f);
  shake.Kill(true);
  EXPECT_EQ(g->transform()->localPosition(), Vector3(10, 10, 0));

  DOShakePosition(g->transform(), 0.25f, 4, 12, 90, true);
  // 15 of the 16 frames; snapping has to hold in flight, and the last frame returns to rest.
  for (int i = 0; i < 15; ++i) {
    Step();
    Vector3 p = g->transform()->localPosition();
    EXPECT_EQ(p.x, std::round(p.x));
  }
  Step();
  EXPECT_EQ(g->transform()->localPosition(), Vector3(10, 10, 0));
}

TEST_F(TweenTest, KillByOwnerEndsEveryTweenOfThatObject) {
  GameObject* g = Make("Hand");
  GameObject* other = Make("Other");
  int completes = 0;
  DOMoveX(g->transform(), 1, 1).OnComplete([&] { ++completes; });
  DOScale(g->transform(), 2.0f, 1).OnComplete([&] { ++completes; });
  DOMoveX(other->transform(), 1, 1);
  // Returns how many tweens it ended. Completing them also writes their end values and runs their
  // callbacks before the call returns.
  EXPECT_EQ(DOKill(g, true), 2);
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(g->transform()->position().x, 1);
  EXPECT_EQ(tweens().playingCount(), 1u);
}

}  // namespace
}  // namespace ws
