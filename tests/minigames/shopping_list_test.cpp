// The shopping-list search: the two wanted items and their list, the intro and the countdown,
// taps that find an item (and those that do not), the reveal of what was missed, and how the
// market's visit ends.
#include <string>
#include <vector>

#include "minigames/minigame_lose_ui.h"
#include "minigames/shopping_list/clicker.h"
#include "minigames/shopping_list/list_row_layout.h"
#include "minigames/shopping_list/shopping_list_outcome.h"
#include "minigames/ui_victory.h"
#include "platform/input/input.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "shops/shop_fixture.h"

namespace ws {
namespace {

// Runs the search on objects built by hand in a loaded station, without the market's own scene.
// Build wires the search, its list and timer displays and the outcome together, and then steps one
// frame, in which the items are placed. Tests remember those items at once, because the search
// drops each one from its own collection when it is found. Taps go through the main camera and the
// input system, and the results are read from the search, from the outcome and from the recorded
// shop exits.
class ShoppingListTest : public testing::ShopTest {
 protected:
  void SetUp() override {
    LoadStation();
    game->CurrentShop = shop;
    // Each exit adds one entry, so comparing the whole vector with a single value also proves that
    // the visit ended exactly once.
    exit_ = {GameManager::OnExitShop, [this](ShopState&, bool win) { exits.push_back(win); }};
  }

  // The collider is what a tap hits; without it an item could be seen but not found.
  Template* Item(const std::string& name) {
    return engine->CreateTemplate(name, [](GameObject& root) {
      root.AddComponent<SpriteRenderer>()->sprite = Sprites::Get("bread");
      root.AddComponent<BoxCollider2D>()->SetSize({1, 1});
    });
  }

  /// The search with `seconds` on the clock, wanted items among Bread, Milk and Egg at three
  /// spots, and a decoy; started with the next frame.
  void Build(int32_t seconds) {
    Transform* canvas = CreateCanvas(*engine, "MarketCanvas")->transform();
    GameObject* g = engine->CreateObject("Clicker");
    search = g->AddComponent<Clicker>();
    search->StartSeconds = seconds;
    // Well away from the three spots and the decoy, so that a tap on the collection point can only
    // meet an item that has flown there.
    search->TargetPosition = {3, 3, 0};
    search->ease = Ease::Linear;
    search->ScaleEase = Ease::Linear;
    // The list picture is milk while the item itself shows bread, so a list that copied the item's
    // own sprite would be noticed.
    for (const char* name : {"Bread", "Milk", "Egg"}) search->ObjectsToFind.push_back({Sprites::Get("milk"), Item(name)});
    // Three spots and three candidates for two wanted items: one of each is left over, and the
    // choice can vary.
    for (float x : {-3.0f, 0.0f, 3.0f}) {
      GameObject* spot = engine->CreateObject("Spot");
      spot->transform()->SetPosition({x, -2, 0});
      search->positions.push_back(spot->transform());
    }
    // The decoy has a collider but is not among the objects to find, so a tap on it counts as a
    // tap without finding anything.
    GameObject* decoy = engine->CreateObject("Cheese");
    decoy->transform()->SetPosition({0, 2, 0});
    decoy->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    list = GetRectTransform(CreateUiObject(*engine, "List", canvas));
    list->gameObject()->AddComponent<ListRowLayout>();
    search->CanvasTransform = list;
    search->ObjectUITemplate = engine->CreateTemplateWith<RectTransform>("Entry", [](GameObject& root) {
      GameObject* picture = CreateUiObject(root.engine(), "Picture", root.transform());
      // Only a starting size: the search is expected to replace it with the sprite's native size.
      GetRectTransform(picture)->SetSize({40, 40});
      picture->AddComponent<Image>();
    });
    timer = CreateUiObject(*engine, "Seconds", canvas)->AddComponent<Text>();
    // A text the countdown does not produce, so a test can tell whether the timer has written yet.
    timer->text = "ready";
    search->TimerText = timer;
    fill = CreateUiObject(*engine, "Fill", canvas)->AddComponent<Image>();
    search->TimerImage = fill;
    task = CreateUiObject(*engine, "TaskUI", canvas);
    search->TaskUI = task;

    GameObject* victory = CreateUiObject(*engine, "Victory", canvas);
    victory->SetActive(false);
    victory->AddComponent<UIVictory>();
    GameObject* lose = CreateUiObject(*engine, "Lose", canvas);
    lose->SetActive(false);
    lose->AddComponent<MinigameLoseUI>();
    outcome = g->AddComponent<ShoppingListOutcome>();
    outcome->Search = search;
    outcome->VictoryScreen = victory;
    outcome->LoseScreen = lose;
    // Everything above must be in place before this frame, because the search reads it when it
    // starts.
    StepFrames(1);
  }

  void TapWorld(Vector3 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(world);
    engine->Get<Input>().Tap({s.x, s.y});
    StepFrames(2);
  }
  void StepUntilFinished() {
    // At most 1800 frames, 30 s, which covers the 2 s intro and the 10 s clock used with this
    // helper.
    for (int i = 0; i < 60 * 30 && !search->GameFinished; ++i) StepFrames(1);
    ASSERT_TRUE(search->GameFinished);
  }
  GameObject* Wanted(size_t i) const { return i < placed.size() ? placed[i] : nullptr; }
  // Call it right after Build: `tes` shrinks with each found item, while these pointers keep the
  // original order and still reach items that have been switched off.
  void Remember() {
    placed.clear();
    for (const Ref<GameObject>& g : search->tes) placed.push_back(g.get());
  }

  Clicker* search = nullptr;
  ShoppingListOutcome* outcome = nullptr;
  RectTransform* list = nullptr;
  Text* timer = nullptr;
  Image* fill = nullptr;
  GameObject* task = nullptr;
  std::vector<GameObject*> placed;
  std::vector<bool> exits;
  // Members are destroyed in reverse order, so the subscription goes before the `exits` vector its
  // callback writes to.
  Event<ShopState&, bool>::Subscription exit_;
};

TEST_F(ShoppingListTest, PlacesTwoWantedItemsAtShuffledSpotsAndListsTheirPictures) {
  Build(10);
  ASSERT_EQ(search->tes.size(), 2u);
  ASSERT_EQ(search->ShoppingList.size(), 2u);
  Remember();
  for (size_t i = 0; i < 2; ++i) {
    // At the start both collections run in step, index by index. The names carry the suffix of the
    // instantiated copy, which is also what IsInShoppingList compares.
    EXPECT_EQ(Wanted(i)->name, search->ShoppingList[i]);
    EXPECT_TRUE(Wanted(i)->name == "Bread(Clone)" || Wanted(i)->name == "Milk(Clone)" || Wanted(i)->name == "Egg(Clone)");
    const float x = Wanted(i)->transform()->position().x;
    EXPECT_TRUE(x == -3 || x == 0 || x == 3);
  }
  EXPECT_NE(Wanted(0)->name, Wanted(1)->name);
  EXPECT_NE(Wanted(0)->transform()->position().x, Wanted(1)->transform()->position().x);
  EXPECT_TRUE(search->IsInShoppingList(Wanted(0)->name));
  EXPECT_FALSE(search->IsInShoppingList("Cheese"));

  ASSERT_EQ(list->children().size(), 2u);
  for (Transform* entry : list->children()) {
    Image* picture = entry->gameObject()->GetComponentInChildren<Image>();
    EXPECT_EQ(picture->sprite, Sprites::Get("milk"));
    EXPECT_EQ(picture->rectTransform()->size(), Sprites::Get("milk")->nativeSize) << "at its native size";
  }
  EXPECT_NE(GetRectTransform(list->children()[0]->gameObject())->anchoredPosition().x,
            GetRectTransform(list->children()[1]->gameObject())->anchoredPosition().x)
      << "side by side";
}

TEST_F(ShoppingListTest, AfterATwoSecondIntroTenSecondsCountNineToZeroAndEndUnderASecond) {
  Build(10);
  EXPECT_TRUE(task->activeSelf());
  StepSeconds(1.9f);
  EXPECT_TRUE(task->activeSelf());
  EXPECT_EQ(timer->text, "ready") << "no countdown during the intro";
  std::vector<std::string> shown;
  double endedAt = -1;
  // Taken about 1.9 s in, so the intro has 0.1 s left; the times measured below include that
  // remainder.
  const double start = engine->time().time;
  while (engine->time().time - start < 12) {
    StepFrames(1);
    // Only changes are kept, so each number appears once however many frames it stays on screen.
    if (shown.empty() || shown.back() != timer->text) shown.push_back(timer->text);
    if (search->GameFinished && endedAt < 0) endedAt = engine->time().time - start;
  }
  EXPECT_FALSE(task->activeSelf());
  // 10 itself does not appear: after the first frame about 9.98 s are left, and whole seconds are
  // shown, so the count opens at 9.
  EXPECT_EQ(shown, (std::vector<std::string>{"ready", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(endedAt, 0.1 + 9, 2 * kFrame) << "ends when less than a second is left";
  // The clock stops with about 1 s of 10 left, so the fill stays near a tenth instead of emptying.
  EXPECT_NEAR(fill->fillAmount, 0.1f, 0.01f);
  EXPECT_TRUE(search->timerStopped());
}

TEST_F(ShoppingListTest, AMinuteOrMoreShowsAndEndsOnTheWholeSecondsLeft) {
  EXPECT_EQ(Clicker::ShownSeconds(75.4f), 75);
  EXPECT_EQ(Clicker::ShownSeconds(60.2f), 60);
  // 9.9996 rounds to 10.000 and then shows 10, while 0.999 is already exact to the millisecond and
  // drops to 0.
  EXPECT_EQ(Clicker::ShownSeconds(9.9996f), 10) << "rounded to the millisecond first";
  EXPECT_EQ(Clicker::ShownSeconds(0.999f), 0);
  Build(75);
  StepSeconds(2 + 20);
  EXPECT_FALSE(search->GameFinished) << "a minute or more runs its full length";
  EXPECT_EQ(timer->text, "54") << "55 s and a frame's less are left";
  // 73.5 s of play have now gone and 1.5 s are left. One more second leaves 0.5 s, which shows as
  // 0, and the search finishes.
  StepSeconds(53.5f);
  EXPECT_FALSE(search->GameFinished);
  StepSeconds(1);
  EXPECT_TRUE(search->GameFinished);
}

TEST_F(ShoppingListTest, AFoundItemFliesToTheCollectionPointGrowsAndGoesAndCannotBeTappedAgain) {
  Build(10);
  Remember();
  GameObject* item = Wanted(0);
  // Position and name are copied now, because the item moves as soon as it is tapped.
  const Vector3 at = item->transform()->position();
  const std::string name = item->name;
  TapWorld({0, 2, 0});  // the decoy
  // Chances goes down by one for each tap that hits a collider, right or wrong: the decoy makes it
  // -1, the item -2, and the later tap on the flying item leaves it there.
  EXPECT_EQ(search->Chances, -1) << "every tap on a collider counts";
  EXPECT_EQ(search->ShoppingList.size(), 2u);
  EXPECT_FALSE(search->currentSequence().IsPlaying());

  TapWorld(at);
  EXPECT_FALSE(search->IsInShoppingList(name));
  EXPECT_EQ(search->tes.size(), 1u);
  EXPECT_FALSE(item->GetComponent<Collider2D>()->enabled());
  // The raised sorting order draws the item above the others during its flight.
  EXPECT_EQ(item->GetComponent<SpriteRenderer>()->sortingOrder, 109);
  StepSeconds(0.2f);
  EXPECT_EQ(item->transform()->position(), search->TargetPosition);
  TapWorld(search->TargetPosition);  // on the flying item
  EXPECT_EQ(search->Chances, -2) << "its collider is off: the tap hits nothing";
  EXPECT_EQ(search->ShoppingList.size(), 1u);
  // Over a second after the tap the item has arrived but not begun to grow; half a second later it
  // has reached 2.3 times its size and is switched off.
  StepSeconds(0.9f);
  EXPECT_NEAR(item->transform()->localScale().x, 1, 1e-4) << "it grows a second after it arrived";
  EXPECT_TRUE(item->activeSelf());
  StepSeconds(0.5f);
  EXPECT_FALSE(item->activeSelf());
  EXPECT_NEAR(item->transform()->localScale().x, 2.3f, 1e-4);
  EXPECT_EQ(list->children().size(), 2u) << "its list picture stays";
}

TEST_F(ShoppingListTest, BothFoundInTimeWinOnceAfterTheSecondHasGrownAndNothingIsRevealed) {
  Build(10);
  Remember();
  StepSeconds(3);
  TapWorld(Wanted(0)->transform()->position());
  StepSeconds(0.5f);
  TapWorld(Wanted(1)->transform()->position());
  // won() turns true once the list is empty, but ended() waits for the animation, so code that
  // reacts to the end must not rely on won() alone.
  EXPECT_TRUE(outcome->won());
  EXPECT_FALSE(outcome->ended()) << "the victory waits for the second item's flight and growth";
  StepSeconds(1.6f);
  EXPECT_TRUE(outcome->ended());
  EXPECT_TRUE(engine->Find("MarketCanvas/Victory"));
  // This runs past the moment the clock would have reached zero, so a timer that was still going
  // would start a reveal or add a second exit.
  StepSeconds(10);
  EXPECT_FALSE(search->revealing());
  EXPECT_EQ(exits, std::vector<bool>{true});
}

TEST_F(ShoppingListTest, WhenTimeIsUpOnlyTheMissingItemIsRevealedThenTheVisitIsLost) {
  Build(10);
  Remember();
  StepSeconds(3);
  TapWorld(Wanted(0)->transform()->position());
  // Long enough for the found item to fly, grow and vanish before the clock runs out, so the
  // reveal has just one item left to handle.
  StepSeconds(2);
  EXPECT_FALSE(Wanted(0)->activeSelf());
  StepUntilFinished();
  EXPECT_TRUE(search->revealing());
  GameObject* missing = Wanted(1);
  EXPECT_EQ(missing->GetComponent<SpriteRenderer>()->sortingOrder, 109);
  StepSeconds(0.25f);
  EXPECT_EQ(missing->transform()->position(), search->TargetPosition);
  EXPECT_FALSE(outcome->ended());
  // With the 0.25 s before it, this covers the flight, the pause and the growth of the one missing
  // item.
  StepSeconds(1.4f);
  EXPECT_FALSE(missing->activeSelf());
  EXPECT_FALSE(search->revealing());
  // The outcome gets two frames to notice that the reveal is over.
  StepFrames(2);
  EXPECT_TRUE(outcome->ended());
  EXPECT_FALSE(outcome->won());
  StepSeconds(2);
  EXPECT_EQ(exits, std::vector<bool>{false});
  EXPECT_EQ(list->children().size(), 2u);
}

TEST_F(ShoppingListTest, ATapDuringTheRevealStillFliesItsItemButDoesNotWin) {
  Build(10);
  Remember();
  StepUntilFinished();
  ASSERT_TRUE(search->revealing());
  // The reveal takes the items one after another, so at this point the second can still be tapped.
  StepSeconds(0.5f);
  // The first is on its way; the second still waits where it was placed.
  TapWorld(Wanted(1)->transform()->position());
  // The reveal itself takes nothing off the list; only the tap does. The first item therefore
  // stays listed, and the visit cannot count as won.
  EXPECT_EQ(search->ShoppingList.size(), 1u);
  StepSeconds(2);
  EXPECT_FALSE(Wanted(1)->activeSelf()) << "it flew";
  StepSeconds(3);
  EXPECT_TRUE(outcome->ended());
  EXPECT_FALSE(outcome->won());
  StepSeconds(2);
  EXPECT_EQ(exits, std::vector<bool>{false});
}

}  // namespace
}  // namespace ws
