// Sequences: timeline placement, callbacks at the right frame, loops, kills and ownership.
#include <string>
#include <vector>

#include "platform/tween/tween_transform.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Plays timelines frame by frame and checks which frame each callback ran on and where the moved
// objects ended up. Time moves on only when a test steps frames, so whatever is built between two
// steps first plays in the next one. Callbacks made by Note share the events list, which records
// order and frame number together, so one comparison covers both. A component that awaits its own
// sequence shows the same ending seen from a routine.
class SequenceTest : public testing::EngineTest {
 protected:
  SequenceTest() { LoadScene("Main", [](Engine&, Scene&) {}); }
  GameObject* Make(const char* name) { return engine->CreateObject(name); }
  uint64_t frame() const { return engine->time().frameCount; }
  std::vector<std::string> events;
  // The text is copied into the callback, but the frame count is read when the callback runs, so
  // the entry shows when it fired and not when it was made.
  auto Note(std::string what) {
    return [this, what] { events.push_back(what + "@" + std::to_string(engine->time().frameCount)); };
  }
};

TEST_F(SequenceTest, MoveThenIntervalThenCallbackFireOnTheRightFrame) {
  // At 64 and at 60 frames a second (where frame times do not add up exactly).
  for (int fps : {64, 60}) {
    SCOPED_TRACE(fps);
    const float dt = 1.0f / static_cast<float>(fps);
    GameObject* g = Make("Panel");
    uint64_t moved = 0, called = 0, completed = 0;
    // The second pass starts on a later frame than the first, so all counts are taken relative to
    // this one.
    const uint64_t start = frame();
    Sequence s = DOSequence(g);
    s.Append(DOMoveX(g->transform(), 1, 0.5f).OnComplete([&] { moved = frame() - start; }))
        .AppendInterval(0.5f)
        .AppendCallback([&] { called = frame() - start; })
        .OnComplete([&] { completed = frame() - start; });
    // The move gives 0.5 s and the interval 0.5 s; the callback takes no time.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // Stops one frame short of the end: 63 of 64 frames, or 59 of 60.
    StepFrames(fps - 1, dt);
    EXPECT_EQ(called, 0u);
    StepFrames(1, dt);
    // Thirty float steps of 1/60 s need not add up to exactly 0.5, yet the move must still end on
    // frame 30 and not on 31.
    EXPECT_EQ(moved, static_cast<uint64_t>(fps / 2));
    EXPECT_EQ(called, static_cast<uint64_t>(fps));
    EXPECT_EQ(completed, static_cast<uint64_t>(fps));
    EXPECT_EQ(g->transform()->position().x, 1);
    EXPECT_FALSE(s.IsPlaying());
  }
}

// Joined elements start together with the last appended one, inserted ones at the time given, and
// prepended ones go in front. A prepended callback has no length, so it shifts nothing.
TEST_F(SequenceTest, JoinInsertAndPrependPlaceElementsOnTheTimeline) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  Sequence s = DOSequence();
  s.AppendCallback(Note("first"))
      .Append(DOMoveX(a->transform(), 1, 0.25f).OnComplete(Note("a")))
      .Join(DOMoveX(b->transform(), 1, 0.25f).OnComplete(Note("b")))
      .Insert(0.5f, DOMoveY(a->transform(), 1, 0.25f).OnComplete(Note("a up")))
      .InsertCallback(0.125f, Note("eighth"))
      .PrependCallback(Note("prepended"))
      .OnComplete(Note("done"));
  // Both joined moves cover 0 to 0.25 s. The insert at 0.5 s leaves a gap and ends at 0.75 s,
  // which sets the length.
  EXPECT_FLOAT_EQ(s.Duration(), 0.75f);
  StepFrames(48, 1.0f / 64);
  // At 64 frames a second 0.125 s is frame 8, 0.25 s frame 16 and 0.75 s frame 48. Elements at
  // time 0 run in the first frame. Ties keep timeline order, and the sequence's own completion
  // comes last.
  EXPECT_EQ(events, (std::vector<std::string>{"prepended@1", "first@1", "eighth@8", "a@16", "b@16", "a up@48",
                                              "done@48"}));
}

TEST_F(SequenceTest, CallbacksOnlySequenceEndsAfterItsInterval) {
  // The victory screen: a callback at the start, 1.3 s, then the exit.
  Sequence s = DOSequence();
  s.PrependCallback(Note("pop-in")).AppendInterval(1.3f).OnComplete(Note("exit"));
  // 77 frames are about 1.283 s, just short of the interval's end.
  StepFrames(77);
  EXPECT_EQ(events, (std::vector<std::string>{"pop-in@1"}));
  StepFrames(1);
  EXPECT_EQ(events.back(), "exit@78");  // 78 frames of 1/60 s reach 1.3 s
  // With nothing in it a sequence still completes, in the next frame.
  DOSequence().OnComplete(Note("empty"));
  StepFrames(1);
  EXPECT_EQ(events.back(), "empty@79");
}

TEST_F(SequenceTest, LoopsRestartFromTheStartAndCompleteAfterTheLast) {
  // The hand hint: move joined with a fade, played twice from the start, then hidden.
  GameObject* hand = Make("Hand");
  float alpha = 1;
  int fades = 0;
  Sequence s = DOSequence(hand);
  s.Append(DOMoveX(hand->transform(), 8, 0.5f).SetEase(Ease::Linear))
      .Join(DOTweenTo([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.5f).OnComplete([&] { ++fades; }))
      .SetLoops(2)
      .OnComplete([hand] { hand->SetActive(false); });
  // 48 frames are 0.75 s: one loop of 0.5 s and half of the next, so the linear move from 0 to 8
  // stands at 4.
  StepFrames(48, 1.0f / 64);
  EXPECT_EQ(hand->transform()->position().x, 4);  // halfway through the second loop
  // Completion of a tween inside runs once in each loop, while the sequence's own completion waits
  // for the last, so the hand is still active.
  EXPECT_EQ(fades, 1);
  EXPECT_TRUE(hand->activeSelf());
  StepFrames(16, 1.0f / 64);
  EXPECT_EQ(hand->transform()->position().x, 8);
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(fades, 2);
  EXPECT_FALSE(hand->activeSelf());
}

TEST_F(SequenceTest, NestedSequenceReplaysWithItsParent) {
  GameObject* g = Make("Box");
  Sequence inner = DOSequence();
  inner.Append(DOMoveX(g->transform(), 1, 0.25f).SetEase(Ease::Linear)).AppendCallback(Note("inner"));
  Sequence outer = DOSequence();
  // One outer loop lasts 0.5 s: the inner 0.25 s and then the interval. Two loops end at 1 s,
  // which is frame 64.
  outer.AppendCallback(Note("outer")).Append(inner).AppendInterval(0.25f).SetLoops(2).OnComplete(Note("done"));
  // 40 frames are 0.625 s, so the second loop is 0.125 s in, halfway through the inner move.
  StepFrames(40, 1.0f / 64);
  EXPECT_EQ(g->transform()->position().x, 0.5f);  // back at the start, halfway again
  StepFrames(24, 1.0f / 64);
  // The second loop's opening callback runs on frame 32, the same frame in which the first loop
  // ends, so looping loses no frame.
  EXPECT_EQ(events, (std::vector<std::string>{"outer@1", "inner@16", "outer@32", "inner@48", "done@64"}));
  EXPECT_EQ(g->transform()->position().x, 1);
}

TEST_F(SequenceTest, KillWithCompletionRunsWhatIsLeftOfTheLoopThenCompletes) {
  GameObject* g = Make("Launcher");
  for (bool complete : {true, false}) {
    SCOPED_TRACE(complete);
    // Both passes share the fixture's list and the same object, so the last pass's entries and
    // position must go first.
    events.clear();
    g->transform()->SetPosition({});
    Sequence s = DOSequence(g);
    s.Append(DOMoveY(g->transform(), 5, 1))
        .AppendCallback(Note("start timer"))
        .SetLoops(-1)
        .OnComplete(Note("done"));
    // About a sixth of the first one-second loop, so the move and the callback behind it are both
    // still to come.
    StepFrames(10);
    s.Kill(complete);
    // The sequence has ended by now, so this must do nothing; in the pass without completion it
    // would otherwise log "done".
    s.Kill(true);
    StepFrames(120);
    EXPECT_FALSE(s.IsPlaying());
    if (complete) {
      EXPECT_EQ(g->transform()->position().y, 5);
      // The rest of the current loop gives "start timer", then "done". An endless sequence does
      // not try to play its further loops.
      EXPECT_EQ(events.size(), 2u);
    } else {
      EXPECT_LT(g->transform()->position().y, 5);
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(SequenceTest, SequenceDiesWithTheOwnerOfAnyTweenInIt) {
  GameObject* text = Make("FloatingText");
  // Made without an owner, so its only tie to the object is the move inside it.
  Sequence s = DOSequence();
  s.Append(DOMoveY(text->transform(), 5, 1)).AppendCallback(Note("late")).OnComplete(Note("done"));
  StepFrames(10);
  Destroy(text);
  StepFrames(120);
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(engine->Get<TweenManager>().playingCount(), 0u);
}

TEST_F(SequenceTest, MisuseIsRefusedWithAWarningAndChangesNothing) {
  GameObject* g = Make("G");
  Tween running = DOMoveX(g->transform(), 1, 1);
  // One frame starts the tween, which is what makes the append below invalid.
  StepFrames(1);
  Sequence s = DOSequence(g);
  s.Append(running);  // already started
  EXPECT_FLOAT_EQ(s.Duration(), 0);
  Tween inner = DOMoveY(g->transform(), 1, 1);
  s.Append(inner);
  inner.Kill();  // driven by the sequence
  // A tween held by a sequence counts as playing, and a kill through its own handle is refused.
  EXPECT_TRUE(inner.IsPlaying());
  Sequence other = DOSequence(g);
  other.Append(inner);  // already in a sequence
  EXPECT_FLOAT_EQ(other.Duration(), 0);
  // Starts the sequence, which closes its timeline to further elements.
  StepFrames(1);
  s.AppendCallback(Note("too late"));  // s has started
  EXPECT_FLOAT_EQ(s.Duration(), 1);
  StepFrames(120);
  EXPECT_TRUE(events.empty());
  // The three are the started tween, the tween already held elsewhere and the late callback. The
  // single tween warning is from the refused kill.
  EXPECT_EQ(log.Count("Sequence:"), 3u);
  EXPECT_EQ(log.Count("Tween:"), 1u);
}

class Revealer : public Component {
 public:
  Sequence current;
  bool revealed = false;
  void Start() override {
    // The sequence must exist before the routine starts, since the routine waits on this field.
    current = DOSequence(this);
    current.Append(DOMoveX(transform(), 2, 0.5f)).Append(DOScale(transform(), 2.0f, 0.25f));
    StartRoutine(Reveal());
  }
  Routine Reveal() {
    // Suspends until the sequence ends, after 0.5 s of moving and 0.25 s of scaling.
    co_await current.WaitForCompletion();
    revealed = true;
  }
};

TEST_F(SequenceTest, RoutineCanWaitForASequenceToEnd) {
  auto* r = Make("Clicker")->AddComponent<Revealer>();
  // 0.7 s falls short of the 0.75 s length, and the next 0.1 s passes it.
  StepSeconds(0.7f);
  EXPECT_FALSE(r->revealed);
  StepSeconds(0.1f);
  EXPECT_TRUE(r->revealed);
  EXPECT_EQ(r->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace ws
