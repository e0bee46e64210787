// Pizza assembly, played through its scene over a small station: the pieces are dragged with
// pointer gestures, as a player's finger would.
#include <set>
#include <string>
#include <vector>

#include "customers/customer.h"
#include "minigames/pizza_assembly/draggable_item.h"
#include "minigames/pizza_assembly/hand_tut_pizza_minigame1.h"
#include "minigames/pizza_assembly/pizza.h"
#include "minigames/pizza_assembly/pizza_assembly_scene.h"
#include "minigames/pizza_assembly/sugo_draggable_item.h"
#include "platform/ui/event_system.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

using Names = std::vector<std::string>;

class PizzaTest : public testing::ShopTest {
 protected:
  PizzaTest() {
    layout.startSeconds = 30;
    layout.basePizzas = {{{"S", "M"}, ""}};
    layout.extraToppings = {{"F", ""}};
    layout.sauceIngredient = "S";
    layout.saucePosition = {-450, -200};
    layout.pieces = {{"M", "", "", {-300, -200}}, {"F", "", "", {-150, -200}}};
    layout.pizzaPosition = {100, 0};
  }

  /// The station, a customer at the pizza shop, and the shop opened on the pizza scene.
  void Open(bool minigameTutorialDone, bool captainTutorialDone = true) {
    LoadStation();
    engine->RegisterScene("PizzaAssembly", [this](Engine& e, Scene&) { BuildPizzaAssemblyScene(e, layout); });
    game->PizzaMinigame1TutDone = minigameTutorialDone;
    game->GameTutorialDone = captainTutorialDone;
    GameObject* g = engine->CreateObject("Customer");
    customer = g->AddComponent<Customer>();
    customer->Anger = engine->CreateObject("Anger", g->transform());
    customer->Anger->SetActive(false);
    shop->ShopCustomer = customer;
    shop->OpenShop();
    StepFrames(2);
    pizza = Pizza::Instance;
    ASSERT_NE(pizza, nullptr);
    victory = Child("VictoryText");
    lose = Child("LoseImage");
  }
  /// An object of the scene's canvas, shown or not.
  GameObject* Child(const std::string& name) const {
    Transform* t = engine->Find("PizzaCanvas")->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
  }
  /// Until the intro animation has started the game.
  void FinishIntro() {
    for (int i = 0; i < 200 && !pizza->StartTimer; ++i) StepFrames(1);
    ASSERT_TRUE(pizza->StartTimer);
  }

  static Vector2 Screen(Vector2 anchored) { return {640 + anchored.x, 360 + anchored.y}; }
  Vector2 PieceAt(const std::string& ingredient) const {
    if (ingredient == layout.sauceIngredient) return Screen(layout.saucePosition);
    for (auto& p : layout.pieces)
      if (p.ingredient == ingredient) return Screen(p.position);
    return {};
  }
  /// One finger gesture from a point to another, within one frame's input.
  void Drag(Vector2 from, Vector2 to) {
    EventSystem& events = engine->Get<EventSystem>();
    events.ProcessPointer(0, PointerPhase::Down, from);
    events.ProcessPointer(0, PointerPhase::Move, from + (to - from) * 0.5f);
    events.ProcessPointer(0, PointerPhase::Move, to);
    events.ProcessPointer(0, PointerPhase::Up, to);
  }
  void Place(const std::string& ingredient) { Drag(PieceAt(ingredient), Screen(layout.pizzaPosition)); }
  void DropOffThePizza(const std::string& ingredient) { Drag(PieceAt(ingredient), Screen({300, 250})); }
  bool Ended() const { return victory->activeSelf() || lose->activeSelf(); }

  PizzaAssemblyLayout layout;
  Customer* customer = nullptr;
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
  StepSeconds(1.4f);
  EXPECT_EQ(engine->GetSceneByName("PizzaAssembly"), nullptr);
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
  DropOffThePizza("M");
  auto* piece = engine->Find("PizzaCanvas/Shelf/M")->GetComponent<DraggableItem>();
  ASSERT_NE(piece, nullptr);
  EXPECT_TRUE(piece->isDraggable);
  EXPECT_FALSE(piece->nearPizza);
  EXPECT_TRUE(piece->image->raycastTarget);
  EXPECT_EQ(GetRectTransform(piece->gameObject())->anchoredPosition(), Vector2(-300, -200));
  EXPECT_TRUE(pizza->PlayerIngredients.empty());

  Place("M");
  EXPECT_FALSE(piece->isDraggable);
  EXPECT_EQ(piece->transform()->parent()->gameObject()->name, "PizzaSlot");
  EXPECT_EQ(GetRectTransform(piece->gameObject())->anchoredPosition(), Vector2(0, 0));
  Drag(Screen(layout.pizzaPosition), Screen({300, 250}));  // a placed piece stays put
  EXPECT_EQ(piece->transform()->parent()->gameObject()->name, "PizzaSlot");
  EXPECT_EQ(pizza->PlayerIngredients, (Names{"M"}));
}

// The time is found used up at the start of the frame in which the last name would win: the
// minigame ends once, as a loss.
TEST_F(PizzaTest, TimeRunningOutAsThePizzaIsCompletedIsOneLoss) {
  layout.startSeconds = 1;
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

// Won before the intro has started the clock: the late start must not add a loss.
TEST_F(PizzaTest, ATutorialWonDuringTheIntroStaysWon) {
  Open(false, false);
  StepSeconds(1);  // the intro ends before the victory screen closes the scene
  Place("S");
  Place("M");
  Place("F");
  ASSERT_TRUE(victory->activeSelf());
  FinishIntro();
  StepFrames(5);
  EXPECT_FALSE(lose->activeSelf());
}

// The captain tutorial done, the minigame's own never played: the game is timed and ends by
// itself, and the minigame's tutorial still counts as not played.
TEST_F(PizzaTest, NormalModeChosenByTheCaptainTutorialRunsTheClock) {
  layout.startSeconds = 2;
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

TEST_F(PizzaTest, TheHandShowsTheSauceDragUntilTheFirstOne) {
  Open(false, false);
  FinishIntro();
  auto* hand = Child("HandTutorial")->GetComponent<HandTutPizzaMinigame1>();
  ASSERT_NE(hand, nullptr);
  RectTransform* rect = hand->imageRectTransform.get();
  StepSeconds(0.5f);
  const Vector2 midway = rect->anchoredPosition();
  EXPECT_GT(midway.x, layout.handStart.x);
  EXPECT_LT(midway.x, layout.handTarget.x);
  StepSeconds(0.55f);
  EXPECT_LT(rect->anchoredPosition().x, midway.x) << "each pass starts again from the sauce";
  EXPECT_TRUE(hand->sequence.IsPlaying());

  Place("S");
  EXPECT_FALSE(hand->gameObject()->activeSelf());
  EXPECT_FALSE(hand->sequence.IsPlaying());
}

TEST_F(PizzaTest, NoHandOnceTheTutorialIsDoneAndTheOrderIsShuffled) {
  layout.basePizzas = {{{"S", "M"}, ""}, {{"S", "X"}, ""}};
  layout.extraToppings = {{"F", ""}, {"Y", ""}};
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
    engine->UnloadSceneAsync("PizzaAssembly");
    StepFrames(1);
    engine->LoadScene("PizzaAssembly", LoadSceneMode::Additive);
    StepFrames(1);
    pizza = Pizza::Instance;
    ASSERT_NE(pizza, nullptr);
    ASSERT_EQ(pizza->PizzaIngredients.size(), 3u);
  }
  EXPECT_EQ(bases, (std::set<std::string>{"M", "X"}));
  EXPECT_EQ(toppings, (std::set<std::string>{"F", "Y"}));
}

}  // namespace
}  // namespace ws
