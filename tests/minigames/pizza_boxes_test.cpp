// Pizza boxes, played through the registered scene: the answer buttons are tapped as a
// player's finger would, and the belt carries its boxes past the fixed check zone.
#include <string>

#include "minigames/kit/minigame_content.h"
#include "minigames/minigame_fixture.h"
#include "minigames/pizza_boxes/pizza2.h"
#include "minigames/pizza_boxes/pizza_boxes_builder.h"
#include "minigames/pizza_boxes/pizza_boxes_content.h"
#include "minigames/pizza_boxes/pizza_ingredient2.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"

namespace ws {
namespace {

class PizzaBoxesTest : public testing::MinigameTest {
 protected:
  PizzaBoxesTest() {
    content.seconds = 20;
    content.boxes = 9;
    content.toCheck = 7;
    content.moveX = 3;
    content.ease = Ease::Linear;
    content.kinds = {{Pizza2Types::MargheritaBasilico, "boxes.margherita_basil", Sprites::Get("basil")},
                     {Pizza2Types::CheddarRucola, "boxes.cheddar_rocket", Sprites::Get("cheese")},
                     {Pizza2Types::MargheritaFunghi, "boxes.margherita_mushroom", Sprites::Get("mushroom")}};
  }
  void Open() {
    SetMinigameContent(content);
    MinigameTest::Open(kPizzaBoxesScene);
    Scene* scene = engine->GetSceneByName(kPizzaBoxesScene);
    for (const auto& o : engine->objects())
      if (o->scene() == scene)
        if (auto* b = o->GetComponent<Pizza2>()) belt = b;
    ASSERT_NE(belt, nullptr);
    StepFrames(2);  // a physics step reports the first box in the zone
    ASSERT_NE(belt->Pizza2ToCheck, nullptr);
  }
  PizzaIngredient2* Checked() const { return belt->Pizza2ToCheck.get(); }
  /// Taps the answer button of a kind.
  void Answer(Pizza2Types kind) { Tap(ScreenOf("PizzaBoxesCanvas/PlayArea/Answer " + std::to_string(static_cast<int>(kind)))); }
  Pizza2Types Other(Pizza2Types kind) const { return static_cast<Pizza2Types>((static_cast<int>(kind) + 1) % kPizza2TypeCount); }
  /// Answers the box in the zone rightly and waits until the belt has stepped on.
  void AnswerRightly() {
    PizzaIngredient2* box = Checked();
    Answer(box->PizzaScatola2Type);
    for (int i = 0; i < 60 && (Checked() == box || !belt->canMoveHor()); ++i) StepFrames(1);
  }
  GameObject* Screen(const char* name) { return Under("PizzaBoxesCanvas", name); }
  GameObject* Arrow() { return Under("PizzaBoxesCanvas", "PlayArea/ArrowImage"); }

  PizzaBoxesContent content;
  Pizza2* belt = nullptr;
};

TEST_F(PizzaBoxesTest, TheSeventhRightAnswerWinsOnceItsStepHasCompleted) {
  Open();
  StepSeconds(2.1f);
  ASSERT_TRUE(belt->StartTimer);
  for (int i = 0; i < 6; ++i) AnswerRightly();
  EXPECT_EQ(belt->TotPizza2ToCheck, 1);
  EXPECT_FALSE(Ended());
  const double pressed = engine->time().time;
  Answer(Checked()->PizzaScatola2Type);
  EXPECT_TRUE(Checked()->closed());
  for (int i = 0; i < 120 && !Ended(); ++i) StepFrames(1);
  ASSERT_TRUE(Screen("VictoryText")->activeSelf());
  EXPECT_NEAR(engine->time().time - pressed, Pizza2::kCloseSeconds + Pizza2::kStepSeconds, 2.5 * kFrame);
  EXPECT_EQ(belt->TotPizza2ToCheck, 0);
  EXPECT_FALSE(Arrow()->activeSelf());
  EXPECT_FALSE(belt->StartTimer);
  StepSeconds(1.4f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
}

// Before the clock has started: the loss stands when the launcher's slide ends after it.
TEST_F(PizzaBoxesTest, AWrongFirstAnswerLosesAtOnceAndHidesTheArrow) {
  Open();
  StepSeconds(1);
  ASSERT_FALSE(belt->StartTimer) << "still in the intro";
  Answer(Other(Checked()->PizzaScatola2Type));
  EXPECT_TRUE(Screen("LoseImage")->activeSelf());
  EXPECT_FALSE(Arrow()->activeSelf());
  EXPECT_EQ(session->phase(), MinigamePhase::Lost);
  EXPECT_EQ(belt->currentTime(), 20) << "no time has passed on the clock";
  StepSeconds(1.1f);  // the slide's end
  ASSERT_NE(engine->GetSceneByName(kPizzaBoxesScene), nullptr);
  EXPECT_FALSE(belt->StartTimer);
  EXPECT_EQ(session->phase(), MinigamePhase::Lost);
  EXPECT_FALSE(customer->Anger->activeSelf()) << "the lose screen still shows";
  StepSeconds(0.25f);
  EXPECT_TRUE(customer->Anger->activeSelf());
}

// Two boxes of one kind in a row take the same button twice; only the number counts, and the
// answers of the intro count too.
TEST_F(PizzaBoxesTest, RepeatedKindsCompareByNumberAndAnswersDuringTheIntroCount) {
  Open();
  Scene* scene = engine->GetSceneByName(kPizzaBoxesScene);
  for (const auto& o : engine->objects())
    if (auto* box = o->scene() == scene ? o->GetComponent<PizzaIngredient2>() : nullptr)
      box->PizzaScatola2Type = Pizza2Types::CheddarRucola;
  Answer(Pizza2Types::CheddarRucola);
  StepFrames(1);
  EXPECT_GT(Under("PizzaBoxesWorld", "StarsParticle")->GetComponent<ParticleSystem>()->particleCount(), 0)
      << "stars for a right answer";
  StepSeconds(0.5f);
  AnswerRightly();
  EXPECT_FALSE(belt->StartTimer);
  EXPECT_EQ(belt->TotPizza2ToCheck, 5);
  EXPECT_FALSE(Ended());
}

// A second press while the box closes is judged against the same box; the step it asks for
// comes while the first one runs and is refused: the count drops once per completed step.
TEST_F(PizzaBoxesTest, APressWhileTheBoxClosesAsksNoSecondStep) {
  Open();
  PizzaIngredient2* first = Checked();
  Answer(first->PizzaScatola2Type);
  StepSeconds(0.1f);
  ASSERT_TRUE(belt->canMoveHor()) << "the box is closing, the belt still rests";
  Answer(first->PizzaScatola2Type);
  StepSeconds(Pizza2::kCloseSeconds);
  ASSERT_FALSE(belt->canMoveHor()) << "the first step runs when the second pause ends";
  StepSeconds(0.6f);
  EXPECT_EQ(belt->TotPizza2ToCheck, 6);
  EXPECT_NE(Checked(), first);
  EXPECT_FALSE(Checked()->closed());
  EXPECT_FALSE(Ended());
}

TEST_F(PizzaBoxesTest, TheTimeRunningOutLoses) {
  content.seconds = 5;
  Open();
  StepSeconds(2 + 5.1f);
  EXPECT_TRUE(Screen("LoseImage")->activeSelf());
  EXPECT_FALSE(Arrow()->activeSelf());
  EXPECT_EQ(belt->TimeText->text, "0");
}

TEST(PizzaBoxesContentTest, TheLoaderRefusesFewerBoxesThanItChecks) {
  std::string error;
  const std::string text = R"({"seconds": 20, "to_check": 7, "boxes": 6, "move_x": 3, "ease": "OutCubic", "kinds": []})";
  EXPECT_FALSE(ParseContent<PizzaBoxesContent>(text, "pizza_boxes.json", error, ReadPizzaBoxes));
  EXPECT_EQ(error, "pizza_boxes.json: boxes: expected at least \"to_check\", 7 (got 6)");
}

}  // namespace
}  // namespace ws
