// Pizza assembly, played through its registered scene over a small station: the pieces are
// dragged with pointer gestures, as a player's finger would.
#include <set>
#include <string>
#include <vector>

#include "minigames/kit/minigame_content.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_assembly_builder.h"
#include "minigames/pizza_assembly/pizza_assembly_content.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "minigames/minigame_fixture.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"

namespace ws {
namespace {

using Names = std::vector<std::string>;

class PizzaTest : public testing::MinigameTest {
 protected:
  PizzaTest() {
    content.seconds = 30;
    content.sauce = {"S", "ingredient.sugo", Sprites::Get("sauce")};
    content.toppings = {{"M", "ingredient.mozzarella", Sprites::Get("cheese")},
                        {"F", "ingredient.mushroom", Sprites::Get("mushroom")},
                        {"X", "ingredient.olive", Sprites::Get("olive")},
                        {"Y", "ingredient.pepper", Sprites::Get("pepper")}};
    content.bases = {{"Base", "pizza.margherita", Sprites::Get("pizza"), {"S", "M"}}};
    content.extras = {"F"};
  }

  void Open(bool minigameTutorialDone, bool captainTutorialDone = true) {
    SetMinigameContent(content);
    MinigameTest::Open(kPizzaAssemblyScene, [&] {
      game->PizzaMinigame1TutDone = minigameTutorialDone;
      game->GameTutorialDone = captainTutorialDone;
    });
    pizza = Pizza::Instance;
    ASSERT_NE(pizza, nullptr);
    victory = Child("VictoryText");
    lose = Child("LoseImage");
  }
  /// An object of the scene's canvas by its path under it, shown or not.
  GameObject* Child(const std::string& path) const { return Under("PizzaCanvas", path); }
  /// The scene closed and loaded again: a new order.
  void Reopen() {
    engine->UnloadSceneAsync(kPizzaAssemblyScene);
    StepFrames(1);
    engine->LoadScene(kPizzaAssemblyScene, LoadSceneMode::Additive);
    StepFrames(1);
    pizza = Pizza::Instance;
    ASSERT_NE(pizza, nullptr);
  }
  /// Until the intro animation has started the game.
  void FinishIntro() {
    for (int i = 0; i < 200 && !pizza->StartTimer; ++i) StepFrames(1);
    ASSERT_TRUE(pizza->StartTimer);
  }
  Vector2 PieceAt(const std::string& ingredient) {
    return ScreenOf("PizzaCanvas/PlayArea/Shelf/" + ingredient + " Spot/" + ingredient);
  }
  Vector2 PizzaCentre() { return ScreenOf("PizzaCanvas/PlayArea/PizzaSlot"); }
  void Place(const std::string& ingredient, Vector2 offset = {}) { Drag(PieceAt(ingredient), PizzaCentre() + offset); }
  void DropOffThePizza(const std::string& ingredient) { Drag(PieceAt(ingredient), {1150, 420}); }

  PizzaAssemblyContent content;
  Pizza* pizza = nullptr;
  GameObject* victory = nullptr;
  GameObject* lose = nullptr;
};

TEST_F(PizzaTest, AWonPizzaPaysTheCustomerAndClosesTheScene) {
  Open(true);
  EXPECT_EQ(pizza->PizzaIngredients, (Names{"S", "M", "F"}));
  EXPECT_EQ(pizza->TimeText->text, "30");
  FinishIntro();
  Place("S");
  Place("M");
  Place("F");
  EXPECT_EQ(pizza->PlayerIngredients, (Names{"S", "M", "F"}));
  StepFrames(1);
  EXPECT_TRUE(victory->activeSelf());
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(session->phase(), MinigamePhase::Won);
  StepSeconds(1.4f);
  EXPECT_EQ(engine->GetSceneByName(kPizzaAssemblyScene), nullptr);
  EXPECT_EQ(Pizza::Instance, nullptr);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
  EXPECT_EQ(game->CurrentShop, nullptr);
  EXPECT_TRUE(camera->CameraCanMove);
}

struct RecipeCase {
  const char* name;
  Names placed;
  bool win;
};

class RecipeTest : public PizzaTest, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(RecipeTest, EndsOnlyOnceThePlacedNamesReachTheRecipesLength) {
  const RecipeCase& c = GetParam();
  Open(true);
  FinishIntro();
  for (size_t i = 0; i < c.placed.size(); ++i) {
    Place(c.placed[i]);
    StepFrames(1);
    if (i + 1 < c.placed.size()) {
      ASSERT_FALSE(Ended()) << "ended after " << i + 1 << " names";
    }
  }
  EXPECT_EQ(pizza->PlayerIngredients, c.placed);
  EXPECT_EQ(victory->activeSelf(), c.win);
  EXPECT_EQ(lose->activeSelf(), !c.win);
  EXPECT_FALSE(pizza->StartTimer);
  StepSeconds(1.4f);
  EXPECT_EQ(customer->Anger->activeSelf(), !c.win);
}

INSTANTIATE_TEST_SUITE_P(Orders, RecipeTest,
                         ::testing::Values(RecipeCase{"InOrder", {"S", "M", "F"}, true},
                                           RecipeCase{"ToppingsSwapped", {"S", "F", "M"}, false},
                                           RecipeCase{"ToppingFirst", {"M", "S", "F"}, false},
                                           RecipeCase{"DoubleSauce", {"S", "S", "F"}, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PizzaTest, APieceReleasedOffThePizzaGoesBackAndCountsForNothing) {
  Open(true);
  FinishIntro();
  const Vector2 onShelf = PieceAt("M");
  DropOffThePizza("M");
  auto* piece = At("PizzaCanvas/PlayArea/Shelf/M Spot/M")->GetComponent<DraggableItem>();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->isDraggable);
  EXPECT_FALSE(piece->nearPizza);
  EXPECT_TRUE(piece->image->raycastTarget);
  StepFrames(1);
  EXPECT_EQ(PieceAt("M"), onShelf);
  EXPECT_TRUE(pizza->PlayerIngredients.empty());

  Place("M");
  EXPECT_FALSE(piece->isDraggable);
  EXPECT_EQ(piece->transform()->parent()->gameObject()->name, "PizzaSlot");
  Drag(PizzaCentre(), {1150, 420});  // a placed piece stays put
  EXPECT_EQ(piece->transform()->parent()->gameObject()->name, "PizzaSlot");
  EXPECT_EQ(pizza->PlayerIngredients, (Names{"M"}));
}

// So the player sees the pizza being built: each piece lies where it was dropped, a piece
// dropped at the rim is pulled in, and the sauce turns the base red.
TEST_F(PizzaTest, PlacedPiecesStayWhereTheyLandedOnThePizza) {
  Open(true);
  FinishIntro();
  Image* base = Child("PlayArea/PizzaSlot")->GetComponent<Image>();
  Place("S", {-40, 0});
  EXPECT_EQ(base->sprite, Sprites::Get("pizza_base_sauce"));
  Place("M", {60, 30});
  Place("X", {0, -158});  // at the rim
  StepFrames(1);
  const Vector2 centre = PizzaCentre();
  const Vector2 m = ScreenOf("PizzaCanvas/PlayArea/PizzaSlot/M") - centre;
  EXPECT_NEAR(m.x, 60, 1);
  EXPECT_NEAR(m.y, 30, 1);
  const Vector2 x = ScreenOf("PizzaCanvas/PlayArea/PizzaSlot/X") - centre;
  EXPECT_NEAR(x.x, 0, 1);
  EXPECT_NEAR(x.y, -DraggableItem::kLandingReach * 165, 1);
}

// The time is found used up at the start of the frame in which the last name would win: the
// minigame ends once, as a loss.
TEST_F(PizzaTest, TimeRunningOutAsThePizzaIsCompletedIsOneLoss) {
  content.seconds = 1;
  Open(true);
  FinishIntro();
  Place("S");
  Place("M");
  for (int i = 0; i < 200 && pizza->currentTime() > 0; ++i) StepFrames(1);
  ASSERT_FALSE(Ended());
  Place("F");
  StepFrames(1);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_FALSE(victory->activeSelf());
  StepSeconds(1.2f);
  EXPECT_FALSE(victory->activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(customer->Anger->activeSelf());
}

TEST_F(PizzaTest, TheClockFillsWithTheShareOfTimeLeftAndShowsWholeSecondsRoundedUp) {
  Open(true);
  FinishIntro();
  for (int i = 0; i < 91; ++i) engine->Step(0.25f);
  engine->Step(0.05f);
  ASSERT_NEAR(pizza->currentTime(), 7.2f, 1e-3f);
  EXPECT_NEAR(pizza->TimerImage->fillAmount, 0.24f, 1e-4f);
  EXPECT_EQ(pizza->TimeText->text, "8");
}

TEST_F(PizzaTest, TutorialModeIsWonOnTheThirdPlacementWithoutClockOrRecipe) {
  Open(false, false);
  EXPECT_TRUE(pizza->InTutorial);
  EXPECT_EQ(pizza->PizzaIngredients, (Names{"S", "M", "F"}));
  FinishIntro();
  DropOffThePizza("S");  // a sauce drag counts wherever it ends
  EXPECT_EQ(pizza->TutorialSteps, 1);
  Place("F");  // out of the recipe's order: not compared in tutorial mode
  EXPECT_EQ(pizza->TutorialSteps, 2);
  StepSeconds(40);
  EXPECT_FALSE(Ended());
  EXPECT_EQ(pizza->TimeText->text, "30");
  Place("M");
  EXPECT_TRUE(victory->activeSelf());
  EXPECT_TRUE(game->PizzaMinigame1TutDone);
  StepSeconds(1.2f);
  EXPECT_FALSE(lose->activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(customer->CustomerCanGO);
  EXPECT_FALSE(customer->Anger->activeSelf());
}

TEST_F(PizzaTest, SauceDragsNeverEndTheTutorialAToppingDoes) {
  Open(false, false);
  FinishIntro();
  for (int i = 0; i < 3; ++i) Place("S");
  EXPECT_EQ(pizza->TutorialSteps, 3);
  EXPECT_EQ(pizza->PlayerIngredients, (Names{"S", "S", "S"}));
  StepFrames(1);
  EXPECT_FALSE(Ended());
  Place("M");
  EXPECT_TRUE(victory->activeSelf());
}

// Won before the intro has started the clock: the late start neither adds a loss nor brings
// the hand back.
TEST_F(PizzaTest, ATutorialWonDuringTheIntroStaysWon) {
  Open(false, false);
  StepSeconds(0.8f);
  Place("S");
  Place("M");
  Place("F");
  ASSERT_TRUE(victory->activeSelf());
  StepSeconds(1.2f);  // the intro's end passes before the victory screen closes the scene
  ASSERT_NE(engine->GetSceneByName(kPizzaAssemblyScene), nullptr);
  EXPECT_FALSE(pizza->StartTimer);
  EXPECT_FALSE(Child("HandTutorial")->activeSelf());
  EXPECT_FALSE(lose->activeSelf());
  EXPECT_EQ(session->phase(), MinigamePhase::Won);
}

// The captain tutorial done, the minigame's own never played: the game is timed and ends by
// itself, and the minigame's tutorial still counts as not played.
TEST_F(PizzaTest, NormalModeChosenByTheCaptainTutorialRunsTheClock) {
  content.seconds = 2;
  Open(false, true);
  EXPECT_FALSE(pizza->InTutorial);
  FinishIntro();
  StepSeconds(2.2f);
  EXPECT_TRUE(lose->activeSelf());
  EXPECT_FALSE(game->PizzaMinigame1TutDone);
}

TEST_F(PizzaTest, NormalModeChosenByTheCaptainTutorialComparesTheRecipe) {
  Open(false, true);
  FinishIntro();
  Place("S");
  Place("M");
  Place("F");
  StepFrames(1);
  EXPECT_TRUE(victory->activeSelf());
  EXPECT_FALSE(game->PizzaMinigame1TutDone);
}

// The intro animation's events: the start sound and the stars over the pizza, then the game.
TEST_F(PizzaTest, TheIntroBurstsStarsOverThePizzaWithTheStartSoundThenStartsTheGame) {
  Open(true);
  GameObject* stars = Under("PizzaWorld", "StarsParticle");
  EXPECT_FALSE(stars->activeSelf());
  StepSeconds(0.7f);
  EXPECT_TRUE(stars->activeSelf());
  EXPECT_GT(stars->GetComponent<ParticleSystem>()->particleCount(), 0);
  EXPECT_EQ(Plays("Start"), 1);
  EXPECT_FALSE(pizza->StartTimer);
  StepSeconds(1.35f);
  EXPECT_TRUE(pizza->StartTimer);
  EXPECT_EQ(session->phase(), MinigamePhase::Running);
}

TEST_F(PizzaTest, TheHandShowsTheSauceDragFromTheShelfToThePizzaUntilTheFirstOne) {
  Open(false, false);
  FinishIntro();
  auto* hand = Child("HandTutorial")->GetComponent<HandTutPizzaMinigame1>();
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->gameObject()->activeSelf());
  RectTransform* rect = hand->imageRectTransform.get();
  auto fingertip = [&] { return rect->worldRect().center() + Vector2{-10, 40}; };
  const Vector2 sauce = PieceAt("S"), target = PizzaCentre();
  EXPECT_NEAR(Vector2::Distance(fingertip(), sauce), 0, 2) << "it starts on the sauce";
  StepSeconds(0.6f);
  const Vector2 midway = fingertip();
  EXPECT_GT(midway.x, sauce.x + 50);
  EXPECT_LT(midway.x, target.x - 50);
  StepSeconds(0.62f);
  EXPECT_LT(fingertip().x, midway.x) << "each pass starts again from the sauce";
  EXPECT_TRUE(hand->sequence.IsPlaying());

  Place("S");
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  EXPECT_FALSE(hand->sequence.IsPlaying());
}

// The order card tells the bases apart: each has its own picture and name, and the pictures of
// its recipe in order; the extra topping shows with its name.
TEST_F(PizzaTest, TheOrderCardShowsTheBasesOwnPictureNameAndRecipe) {
  content.bases = {{"Margherita", "pizza.margherita", Sprites::Get("pizza"), {"S", "M"}},
                   {"Marinara", "pizza.marinara", Sprites::Get("cheese"), {"S", "X"}}};
  std::set<const Sprite*> pictures;
  std::set<std::string> names;
  Open(true);
  for (int i = 0; i < 16 && pictures.size() < 2; ++i) {
    const Pizza::BasePizzaType& ordered = pizza->BasePizzas.front();
    EXPECT_EQ(pizza->PizzaImage->sprite, ordered.IngredientSprite);
    const Text* name = Child("PlayArea/OrderCard/PizzaName")->GetComponent<Text>();
    EXPECT_EQ(name->key(), ordered.Label);
    pictures.insert(pizza->PizzaImage->sprite);
    names.insert(std::string(name->key()));
    const Names recipe = pizza->PizzaIngredients;  // the base's two steps, then the extra topping
    for (size_t s = 0; s < 2; ++s) {
      const Image* step = Child("PlayArea/OrderCard/Step" + std::to_string(s))->GetComponent<Image>();
      EXPECT_EQ(step->sprite, content.Find(recipe[s])->sprite) << recipe[s];
    }
    EXPECT_FALSE(Child("PlayArea/OrderCard/Step2")->activeSelf());
    EXPECT_EQ(pizza->PizzaFirstImage->sprite, content.Find(recipe[2])->sprite);
    EXPECT_EQ(Child("PlayArea/OrderCard/ExtraName")->GetComponent<Text>()->key(), content.Find(recipe[2])->label);
    ASSERT_NO_FATAL_FAILURE(Reopen());
  }
  EXPECT_EQ(pictures.size(), 2u);
  EXPECT_EQ(names, (std::set<std::string>{"pizza.margherita", "pizza.marinara"}));
}

TEST_F(PizzaTest, NoHandOnceTheTutorialIsDoneAndTheOrderIsShuffled) {
  content.bases = {{"B1", "pizza.margherita", Sprites::Get("pizza"), {"S", "M"}},
                   {"B2", "pizza.marinara", Sprites::Get("cheese"), {"S", "X"}}};
  content.extras = {"F", "Y"};
  Open(true);
  FinishIntro();
  EXPECT_FALSE(Child("HandTutorial")->activeSelf());
  ASSERT_EQ(pizza->PizzaIngredients.size(), 3u);
  EXPECT_EQ(pizza->PizzaIngredients[0], "S");
  EXPECT_EQ(pizza->PizzaIngredients[1], pizza->BasePizzas[0].IngredientName[1]);
  EXPECT_EQ(pizza->PizzaIngredients[2], pizza->LevelOneIngredients[0].IngredientName);

  // Opened again and again, every base and every topping is ordered in turn.
  std::set<std::string> bases, toppings;
  for (int i = 0; i < 24; ++i) {
    bases.insert(pizza->PizzaIngredients[1]);
    toppings.insert(pizza->PizzaIngredients[2]);
    ASSERT_NO_FATAL_FAILURE(Reopen());
    ASSERT_EQ(pizza->PizzaIngredients.size(), 3u);
  }
  EXPECT_EQ(bases, (std::set<std::string>{"M", "X"}));
  EXPECT_EQ(toppings, (std::set<std::string>{"F", "Y"}));
}

}  // namespace
}  // namespace ws
