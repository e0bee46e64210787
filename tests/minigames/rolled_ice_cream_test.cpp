// Rolled ice cream, played through its registered scene over a small station: the container is
// chosen by a tap on it, the scraper stepped and the scrape pressed on the screen; the rolls
// fall through their animation and land through the physics triggers.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/test_shuffle.h"
#include "minigames/kit/minigame_content.h"
#include "minigames/kit/minigame_frame.h"
#include "minigames/minigame_fixture.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_container.h"
#include "minigames/rolled_ice_cream/ice_container_main.h"
#include "minigames/rolled_ice_cream/ice_dispenser.h"
#include "minigames/rolled_ice_cream/raschetta.h"
#include "minigames/rolled_ice_cream/roll_ice.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_builder.h"
#include "minigames/rolled_ice_cream/rolled_ice_cream_content.h"
#include "platform/base/content_reader.h"
#include "platform/input/input.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {
namespace {

using Names = std::vector<std::string>;

// Each test plays one visit: content goes in before the scene is built, the scene's objects are
// looked up, and then taps and stepped frames drive the game while its public state is read. The
// looked-up pointers belong to the scene built last, so a second visit has to look them up again.
// Play has to be reached through the banner and the look phase before containers and buttons are
// used. Other tests spoil the same content, or the shipped file, one field at a time to see which
// faults the content check reports.
class RolledIceCreamTest : public testing::MinigameTest {
 protected:
  RolledIceCreamTest() {
    content.startSeconds = 20;
    content.lookSeconds = 3;
    content.flavours = {{"A", "flavour.strawberry", Sprites::Emoji("A")},
                        {"B", "flavour.lemon", Sprites::Emoji("B")},
                        {"C", "flavour.chocolate", Sprites::Emoji("C")}};
    // One candidate for each place fixes the order at A then B, so tests can name the flavours.
    // The container is still drawn from both bases, which is why tests ask for the ordered one
    // instead of naming it.
    content.firstRolls = {"A"};
    content.secondRolls = {"B"};
    content.containers = {{"Cone", "container.cone", Sprites::Emoji("V"), {-5.6f, -1}},
                          {"Cup", "container.cup", Sprites::Emoji("U"), {5.6f, -1}}};
    content.bases = {"Cone", "Cup"};
    content.dispenserSprite = Sprites::Emoji("D");
    // B has a single column, while A stands in columns 0 and 3 and C in 2 and 4. The second A lets
    // a case catch an ordered flavour twice.
    content.machine = {"A", "B", "C", "A", "C"};
  }

  // A test that needs other content changes the `content` member before this call, because the
  // scene is built from it here.
  void Open() {
    SetMinigameContent(content);
    MinigameTest::Open(kRolledIceCreamScene);
    Find();
  }
  /// The visit ends and the customer comes back: the scene is built again, with a new order.
  void Revisit() {
    session->Exit(false);
    StepFrames(3);
    shop->ShopCustomer = customer;
    shop->OpenShop();
    StepFrames(2);
    // The session that has just exited may still be among the engine's objects, so the one not yet
    // exited is picked as the new visit's.
    for (const auto& o : engine->objects())
      if (auto* s = o->GetComponent<MinigameSession>(); s && !s->exited()) session = s;
    Find();
  }
  // Runs after each build of the scene, in Open and in Revisit, and refills every cached pointer.
  void Find() {
    g = Gelateria::Instance;
    ASSERT_NE(g, nullptr);
    containers = engine->FindObjectsOfType<IceContainer>();
    rolls = engine->FindObjectsOfType<RollIce>();
    // Sorting by x turns an index into a column counted from the left, whatever order the engine
    // returns. With the default machine, rolls[1] is the B roll.
    std::sort(rolls.begin(), rolls.end(), [](RollIce* a, RollIce* b) { return a->transform()->position().x < b->transform()->position().x; });
    scraper = engine->FindObjectOfType<Raschetta>();
    dispenser = engine->FindObjectOfType<IceDispenser>();
    camera = Camera::OfScene(engine->GetSceneByName(kRolledIceCreamScene));
    ASSERT_TRUE(scraper && dispenser && camera && containers.size() == 2 && rolls.size() == content.machine.size());
  }
  /// Through the banner's slide and the look phase, into play.
  void Play() {
    // The slide takes about 2 s, so with a look time of 3 s this steps 5.15 s; the extra fractions
    // carry it just past both changes of phase.
    StepSeconds(2.05f + content.lookSeconds + 0.1f);
    ASSERT_TRUE(g->StartTimer);
  }
  /// A finger on the screen, down in one frame and up in the next.
  void Press(Vector2 at) {
    engine->Get<Input>().Tap(at);
    StepFrames(2);
  }
  void Press(const std::string& control) { Press(ScreenOf("RolledIceCanvas/PlayArea/TouchButtons/" + control)); }
  void PressOn(IceContainer* c) {
    // The position is read at the time of the tap, so this also hits a container that has been
    // moved.
    const Vector3 s = camera->WorldToScreenPoint(c->transform()->position());
    Press(Vector2{s.x, s.y});
  }
  Transform* Scraper() const { return scraper->transform(); }
  float RollX(size_t i) const { return rolls[i]->transform()->position().x; }
  // The quarter second lets the step finish. A press during a running step would be refused, and
  // the loops in Catch would then count on a move that did not happen.
  void Step(bool right) {
    Press(right ? "Right" : "Left");
    StepSeconds(0.25f);
  }
  /// Steps the scraper to roll `i`'s column with the arrows, then scrapes; `into` waits under
  /// the column (a container not chosen stays where it is put), so the roll falls into it.
  void Catch(size_t i, IceContainer* into) {
    while (Scraper()->position().x < RollX(i) - 0.01f) Step(true);
    while (Scraper()->position().x > RollX(i) + 0.01f) Step(false);
    // The container goes in place before the scrape, since the roll starts to fall during the wait
    // below.
    into->transform()->SetPosition(Vector3(RollX(i), -2.6f, 0) + MinigameFrame::kWorldOrigin);
    const size_t before = g->PlayerRolls.size();
    Press("Scrape");
    // Waits at most 96 frames, 1.6 s at 60 frames a second, and stops as soon as a roll is
    // counted. A miss does not fail here, so callers compare the size of PlayerRolls themselves.
    for (int frame = 0; frame < 96 && g->PlayerRolls.size() == before; ++frame) StepFrames(1);
    StepFrames(2);  // the checks of the next frame
  }
  // Won and Lost each require the other screen to be off, so a state that shows both screens, or
  // neither, counts as neither result.
  bool Won() const { return g->VictoryText->activeSelf() && !g->LoseImage->activeSelf(); }
  bool Lost() const { return g->LoseImage->activeSelf() && !g->VictoryText->activeSelf(); }
  // True gives the container the order names, false the first one it does not name. With two
  // containers that is the other one; without a match the result is null.
  IceContainer* Container(bool ordered) const {
    for (IceContainer* c : containers)
      if ((c->ContainerName == g->OrderedBase()) == ordered) return c;
    return nullptr;
  }
  TouchButton* Touch() const { return scraper->touch.get(); }

  RolledIceCreamContent content;
  // These pointers are null until Find has run, and stale after the scene is rebuilt until it runs
  // again.
  Gelateria* g = nullptr;
  std::vector<IceContainer*> containers;
  std::vector<RollIce*> rolls;
  Raschetta* scraper = nullptr;
  IceDispenser* dispenser = nullptr;
  Camera* camera = nullptr;
};

TEST_F(RolledIceCreamTest, EveryVisitOrdersAContainerWithTwoDifferentFlavoursShownOnTheOrderCard) {
  // Both lists hold the same names, so the two draws can coincide and the set-up has to resolve
  // it. Lists without a common name would pass even without that step.
  content.firstRolls = {"A", "B", "C"};
  content.secondRolls = {"A", "B", "C"};
  Open();
  // `seed` only counts visits: the first comes from Open, the other eleven from Revisit.
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    if (seed > 1) Revisit();
    ASSERT_EQ(g->Rolls.size(), 2u);
    EXPECT_NE(g->Rolls[0], g->Rolls[1]);
    GameObject* shown = g->shownOrder();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(shown->name, "Order " + g->OrderedBase());
    auto* display = shown->GetComponent<IceContainerMain>();
    EXPECT_EQ(display->FirstSprite->sprite, Sprites::Emoji(g->Rolls[0]));
    EXPECT_EQ(display->SecondSprite->sprite, Sprites::Emoji(g->Rolls[1]));
  }
}

// The reshuffle is bounded: with one differing name among many, some set-ups give up after the
// last try and take the differing one with a log line; every set-up ends with two flavours.
TEST_F(RolledIceCreamTest, TheSecondFlavourReshuffleGivesUpAfterItsTriesAndTakesAFlavourThatDiffers) {
  // Only one entry in 301 differs from A. If each try picks evenly, 100 tries in a row miss it
  // with a chance of about 0.72, so ten visits should meet the give-up path several times.
  content.secondRolls.assign(300, "A");
  content.secondRolls.push_back("B");
  // Set before Open, because the first set-up already draws from this generator; the fixed seed
  // makes the number of visits that give up repeatable.
  TestShuffle::Random() = SeededRandom(7);
  Open();
  int gaveUp = 0;
  for (int visit = 0; visit < 10; ++visit) {
    if (visit > 0) Revisit();
    EXPECT_EQ(g->Rolls, (Names{"A", "B"}));
  }
  // The log is read once after all ten visits, so the count covers every set-up.
  for (const auto& line : log.lines)
    if (line.find("after 100 reshuffles") != std::string::npos) ++gaveUp;
  EXPECT_GT(gaveUp, 0);
}

TEST_F(RolledIceCreamTest, TheBannerSlidesThenTheOrderIsShownForTheLookTimeWhileTheClockWaits) {
  Open();
  // 1.9 s and then 2.1 s bracket the end of the slide. The session runs from there on, but
  // StartTimer stays false until the look time is over, so the two flags must not be confused.
  StepSeconds(1.9f);
  EXPECT_FALSE(g->clockRunning());
  StepSeconds(0.2f);
  ASSERT_TRUE(g->clockRunning());
  EXPECT_EQ(session->phase(), MinigamePhase::Running);
  const std::string container = g->OrderedBase() == "Cone" ? "A cone" : "A cup";
  EXPECT_EQ(Under("RolledIceCanvas", "PlayArea/InitialBackground/PrepareTheIceText")->GetComponent<Text>()->text,
            container + " with strawberry and lemon");
  // Now 4.8 s in, 0.2 s before the look phase ends at about 5 s: the full 20 s must still show.
  StepSeconds(content.lookSeconds - 0.3f);
  EXPECT_FALSE(g->StartTimer);
  EXPECT_EQ(g->TimerText->text, "20");
  EXPECT_EQ(g->TimerImage->fillAmount, 1);
  EXPECT_TRUE(g->shownOrder()->activeSelf());
  EXPECT_FALSE(g->TouchButtons->activeSelf());
  // At 5.2 s the look phase is over, and the order card gives way to the hand hint and the
  // buttons.
  StepSeconds(0.4f);
  EXPECT_TRUE(g->StartTimer);
  EXPECT_FALSE(g->shownOrder()->activeSelf());
  EXPECT_FALSE(g->InitialBackground->gameObject()->activeSelf());
  EXPECT_TRUE(g->HandTut->activeSelf());
  EXPECT_TRUE(g->TouchButtons->activeSelf());
  // About 1.2 s of play have passed, enough for one second to leave the display but not two.
  StepSeconds(1.05f);
  EXPECT_EQ(g->TimerText->text, "19");
  EXPECT_LT(g->TimerImage->fillAmount, 1);
}

// `rolls` lists columns in the order they are caught, so {1, 0} means B first, then A.
struct CatchCase {
  const char* name;
  std::vector<size_t> rolls;  // machine columns A, B, C, A, C
  // True when the last catch leaves the visit open and the clock has to end it.
  bool timeOut;
  bool win;
};

class CatchTest : public RolledIceCreamTest, public ::testing::WithParamInterface<CatchCase> {};

TEST_P(CatchTest, TheCaughtRollsDecideInEitherOrderEachOrderedRollOnce) {
  const CatchCase& c = GetParam();
  Open();
  Play();
  IceContainer* into = Container(true);
  // The last catch is kept out of the loop, because every earlier one must leave the visit open.
  // With a single catch the body does not run.
  for (size_t i = 0; i + 1 < c.rolls.size(); ++i) {
    Catch(c.rolls[i], into);
    EXPECT_FALSE(session->ended()) << "after catch " << i + 1;
  }
  Catch(c.rolls.back(), into);
  EXPECT_EQ(g->PlayerRolls.size(), c.rolls.size());
  if (c.timeOut) {
    EXPECT_FALSE(session->ended());
    // The limit is 60 frames for each second of the clock, 1200 here, so a clock that never ends
    // the visit fails the next assertion instead of hanging the test.
    for (int frame = 0; frame < 60 * content.startSeconds && !session->ended(); ++frame) StepFrames(1);
  }
  ASSERT_TRUE(session->ended());
  EXPECT_EQ(Won(), c.win);
  EXPECT_EQ(Lost(), !c.win);
  EXPECT_EQ(session->won(), c.win);
}

// Columns 0 and 3 both hold A: the first A fills its place in the order, the second finds none
// left and loses. C is not ordered at all and loses on its own, while a lone A is right but
// incomplete, so it takes the clock to lose.
INSTANTIATE_TEST_SUITE_P(Orders, CatchTest,
                         ::testing::Values(CatchCase{"BThenAWins", {1, 0}, false, true},
                                           CatchCase{"AThenAgainALoses", {0, 3}, false, false},
                                           CatchCase{"AThenCLosesOnC", {0, 2}, false, false},
                                           CatchCase{"CAloneLosesAtOnce", {2}, false, false},
                                           CatchCase{"AAloneLosesWhenTheTimeIsUp", {0}, true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(RolledIceCreamTest, ACaughtRollFillsThePlacesInTurnAndLeavesTheMachine) {
  Open();
  Play();
  IceContainer* into = Container(true);
  // The scraper starts under the middle column, 2, so one step left brings it to the B roll in
  // column 1.
  Step(false);
  into->transform()->SetPosition(Vector3(RollX(1), -2.6f, 0) + MinigameFrame::kWorldOrigin);
  Press("Scrape");
  // Catch is not used here because it runs on for two frames; this loop stops on the frame of the
  // catch, when the particles and the sound have just begun.
  for (int i = 0; i < 120 && g->PlayerRolls.empty(); ++i) StepFrames(1);
  EXPECT_TRUE(into->IceParticles->isPlaying());
  EXPECT_TRUE(into->CatchSound->isPlaying());
  // B is the second flavour of the order but was caught first, so it takes the first place: the
  // places follow the catches, not the order.
  EXPECT_EQ(into->FirstIce->GetComponent<SpriteRenderer>()->sprite, Sprites::Emoji("B"));
  EXPECT_EQ(into->SecondIce->GetComponent<SpriteRenderer>()->sprite, nullptr);
  RollIce* roll = rolls[1];
  // With its collider off, a caught roll cannot fire the container's trigger again and be counted
  // twice.
  EXPECT_FALSE(roll->Collider->enabled());
  EXPECT_FALSE(roll->RollObject->activeSelf());
  EXPECT_FALSE(roll->IceRollAnim->enabled());
  Catch(0, into);
  EXPECT_EQ(into->SecondIce->GetComponent<SpriteRenderer>()->sprite, Sprites::Emoji("A"));
  EXPECT_TRUE(Won());
}

TEST_F(RolledIceCreamTest, ARollThatMissesTheContainerFallsPastItAndIsNotCounted) {
  Open();
  Play();
  // The container goes far to the left of column 2, out of the falling roll's way. That roll is a
  // C, which would lose the visit at once if it were caught, so the open session at the end also
  // shows the miss.
  Container(true)->transform()->SetPosition(Vector3(-5, -2.6f, 0) + MinigameFrame::kWorldOrigin);
  Press("Scrape");  // the scraper starts under the middle roll
  StepSeconds(2);
  EXPECT_TRUE(g->PlayerRolls.empty());
  // The end of the fall is a height relative to the world origin, not a distance from where the
  // roll started.
  EXPECT_NEAR(rolls[2]->transform()->position().y, MinigameFrame::kWorldOrigin.y + content.rollFallY, 1e-3f);
  EXPECT_FALSE(session->ended());
}

TEST_F(RolledIceCreamTest, ATapOnTheWrongContainerLosesWhenItsDescentIsOverAndTheLoseScreenShowsTheOrder) {
  Open();
  Play();
  IceContainer* wrong = Container(false);
  const float startY = wrong->transform()->position().y;
  PressOn(wrong);  // chosen as the finger goes up, a frame ago
  // The two waits bracket the descent: still open after 0.4 s, lost by 0.55 s. The choice alone
  // does not lose; the end of the movement does.
  StepSeconds(0.4f);
  EXPECT_FALSE(session->ended());
  StepSeconds(0.15f);
  EXPECT_TRUE(Lost());
  EXPECT_NEAR(wrong->transform()->position().y, startY - wrong->Y, 1e-3f);
  auto picture = [this](const char* slot) { return Under("RolledIceCanvas", std::string("LoseImage/Comparison/") + slot)->GetComponent<Image>(); };
  EXPECT_EQ(picture("OrderedContainer")->sprite, Container(true)->ContainerSprite->sprite);
  EXPECT_EQ(picture("OrderedFirst")->sprite, Sprites::Emoji("A"));
  EXPECT_EQ(picture("OrderedSecond")->sprite, Sprites::Emoji("B"));
  EXPECT_EQ(picture("MadeContainer")->sprite, wrong->ContainerSprite->sprite);
  // Nothing was caught, so the made side of the comparison hides its roll picture instead of
  // showing an empty one.
  EXPECT_FALSE(picture("MadeFirst")->gameObject()->activeSelf());
}

TEST_F(RolledIceCreamTest, TheRightContainerDescendsThenSweepsBetweenItsBoundsWhileTheOthersRise) {
  Open();
  Play();
  IceContainer* right = Container(true);
  IceContainer* other = Container(false);
  // The starting heights are taken before the tap, because the choice sets both the other
  // container and the dispenser moving.
  const float otherY = other->transform()->position().y;
  const float dispenserY = dispenser->transform()->position().y;
  PressOn(right);
  PressOn(other);  // the first choice stands
  EXPECT_TRUE(right->Mask->activeSelf());
  EXPECT_FALSE(other->Mask->activeSelf());
  EXPECT_EQ(right->ContainerSprite->maskInteraction, SpriteMaskInteraction::None);
  // Half a second for the descent, then 1.1 s for the dispenser and the other container to rise;
  // both rise by the dispenser's Y.
  StepSeconds(0.5f + 1.1f);
  EXPECT_TRUE(right->beginMovement());
  EXPECT_NEAR(dispenser->transform()->position().y, dispenserY + dispenser->Y, 1e-3f);
  EXPECT_NEAR(other->transform()->position().y, otherY + dispenser->Y, 1e-3f);
  float lo = 1e9f, hi = -1e9f;
  // 400 frames are about 6.7 s, enough to reach both ends of the sweep and still well inside the
  // 20 s clock, so the session must be open at the end.
  for (int i = 0; i < 400; ++i) {
    StepFrames(1);
    const float x = right->transform()->position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  // The position is sampled once a frame and may turn between samples, hence the wide tolerance.
  EXPECT_NEAR(lo, right->MinX, 0.1f);
  EXPECT_NEAR(hi, right->MaxX, 0.1f);
  EXPECT_FALSE(session->ended());
}

TEST_F(RolledIceCreamTest, AStepAtTheMachinesEdgeStopsAtItsBoundAndAStepWaitsForTheLastOne) {
  Open();
  Play();
  const float bound = scraper->IceMachineCollider->bounds().max().x;
  while (Scraper()->position().x < bound - 0.01f) Step(true);
  EXPECT_NEAR(Scraper()->position().x, bound, 1e-4f);
  // A step from the bound itself must neither pass it nor push the scraper back.
  Step(true);
  EXPECT_NEAR(Scraper()->position().x, bound, 1e-4f);
  // Called directly instead of through the buttons, so that both requests fall in the same frame.
  // The scraper ends one moveX from the bound; two would mean the second request had been queued
  // or added.
  scraper->MoveLeft();
  scraper->MoveLeft();  // refused: the first step still runs
  StepSeconds(0.25f);
  EXPECT_NEAR(Scraper()->position().x, bound - content.moveX, 1e-4f);
}

TEST_F(RolledIceCreamTest, AScrapeCutShortByTheTopBoundComesBackByTheFullHeightAndEndsLower) {
  Open();
  Play();
  Vector3 start = Scraper()->position();
  // Starting this high leaves less than moveY of room below the top bound, so the upward stroke is
  // cut short.
  start.y = MinigameFrame::kWorldOrigin.y + 1.0f;
  Scraper()->SetPosition(start);
  // Press would run two frames; tapping by hand lets the lock on the button and on sideways moves
  // be checked after the first one.
  engine->Get<Input>().Tap(ScreenOf("RolledIceCanvas/PlayArea/TouchButtons/Scrape"));
  StepFrames(1);
  EXPECT_FALSE(Touch()->interactable());
  EXPECT_FALSE(scraper->canMoveHor());
  float peak = start.y;
  for (int i = 0; i < 51; ++i) {  // 0.85 s: up and down again
    StepFrames(1);
    peak = std::max(peak, Scraper()->position().y);
  }
  // The scraper stops half its height below the collider's top edge, so that its own upper edge
  // meets the bound.
  const float top = scraper->IceMachineCollider->bounds().max().y - content.scraperSize.y / 2;
  EXPECT_NEAR(peak, top, 1e-3f);
  // The way down is the full moveY, measured from the peak. If only 1 unit of a 3 unit stroke
  // fits, the scraper rises 1, falls 3 and ends 2 below its start.
  EXPECT_NEAR(Scraper()->position().y, top - content.moveY, 1e-3f);
  EXPECT_LT(Scraper()->position().y, start.y);
  EXPECT_TRUE(Touch()->interactable());
  EXPECT_TRUE(scraper->canMoveHor());
}

struct FaultCase {
  const char* name;
  // A plain function pointer: the lambdas below capture nothing, so they convert to it.
  void (*spoil)(RolledIceCreamContent&);
  const char* field;
  const char* expected;  // a part of the message
};

class ContentCheckTest : public RolledIceCreamTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ContentCheckTest, RefusesAnOrderThatCouldNotBeSetUpOrWon) {
  // A fault converts to true, so this shows that the fixture's content passes as it stands and
  // that the fault found next comes from the spoiled field alone.
  EXPECT_FALSE(CheckRolledIceCream(content));
  GetParam().spoil(content);
  const RolledIceCreamFault fault = CheckRolledIceCream(content);
  EXPECT_EQ(fault.field, GetParam().field);
  EXPECT_THAT(fault.expected, ::testing::HasSubstr(GetParam().expected));
}

// In the first case an order of A then B would work, but a first roll of B leaves nothing
// different for the second. One such first flavour is enough to refuse the content.
INSTANTIATE_TEST_SUITE_P(
    Contents, ContentCheckTest,
    ::testing::Values(
        FaultCase{"SecondRollCannotDiffer", [](auto& c) { c.firstRolls = {"A", "B"}, c.secondRolls = {"B"}; }, "second_roll",
                  "other than \"B\""},
        FaultCase{"OrderedFlavourNotOnTheMachine", [](auto& c) { c.machine = {"A", "C"}; }, "second_roll", "\"B\" has none"},
        FaultCase{"BaseIsNoContainer", [](auto& c) { c.bases = {"Cone", "Bowl"}; }, "bases", "\"Bowl\" is none"},
        FaultCase{"UnknownFlavour", [](auto& c) { c.secondRolls = {"D"}; }, "second_roll", "\"D\" is none"},
        FaultCase{"OneContainer", [](auto& c) { c.containers.pop_back(); }, "containers", "two containers"}),
    [](const auto& p) { return std::string(p.param.name); });

// The loader runs the check on the shipped file: one line names the file, the field and what it
// should hold, and the start stops there.
TEST(RolledIceCreamContentTest, TheLoaderRefusesAnOrderThatCouldNeverDifferOrBeWon) {
  std::string text, error;
  ASSERT_TRUE(ReadContentFile(std::filesystem::path(WS_DATA_DIR) / "minigames" / "rolled_ice_cream.json", text, error)) << error;
  // The shipped text must parse unchanged first; otherwise the refusals below could have another
  // cause.
  ASSERT_TRUE(ParseContent<RolledIceCreamContent>(text, "rolled_ice_cream.json", error, ReadRolledIceCream)) << error;
  nlohmann::json spoiled = nlohmann::json::parse(text);
  spoiled["first_roll"] = {"Lemon"};
  spoiled["second_roll"] = {"Lemon"};
  EXPECT_FALSE(ParseContent<RolledIceCreamContent>(spoiled.dump(), "rolled_ice_cream.json", error, ReadRolledIceCream));
  EXPECT_EQ(error, "rolled_ice_cream.json: second_roll: expected a flavour other than \"Lemon\", which the first roll may be");
  // Parsed afresh so that the Lemon edit is gone and the machine is the only field changed.
  spoiled = nlohmann::json::parse(text);
  spoiled["machine"] = {"Strawberry", "Chocolate"};
  EXPECT_FALSE(ParseContent<RolledIceCreamContent>(spoiled.dump(), "rolled_ice_cream.json", error, ReadRolledIceCream));
  EXPECT_THAT(error, ::testing::StartsWith("rolled_ice_cream.json: second_roll: expected flavours with a roll on the machine"));
}

}  // namespace
}  // namespace ws
