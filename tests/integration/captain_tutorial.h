// A new game's "Main 1", for the tests that play the captain's tutorial through taps as a new
// player does: the free call, his bubble, each talk read to its end, the rewards, the hire and
// the decoration over their hands, the second call and the tutorial customer's minigame.
#pragma once

#include <memory>
#include <string>

#include "customers/customer.h"
#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "support/shipped_station.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_manager.h"

namespace ws::testing {

class CaptainTutorialTest : public ShippedStationTest {
 protected:
  CaptainTutorialTest() { newGame = true; }

  TutorialManager& tutorial() const { return *TutorialManager::Instance; }
  int Level() const { return tutorial().CurrentTutorialLevel; }
  TrainConductor* Captain() const { return engine->FindObjectOfType<TrainConductor>(); }

  /// Steps frames until `done`, at most `seconds`.
  template <typename Done>
  bool StepUntil(Done done, float seconds) {
    for (float t = 0; t < seconds && !done(); t += kFrame) StepFrames(1);
    return done();
  }

  /// The free call, then the captain's bubble once he shows it.
  void MeetTheCaptain() {
    Tap(At("MainCanvas/StationTutorialCanvas/CallTrain"));
    ASSERT_TRUE(StepUntil([&] { return Captain() && Captain()->CanvasConductor->activeSelf(); }, 60))
        << "the captain shows his bubble";
    TapWorldUi(Captain()->CanvasConductor->transform()->Find("Bubble")->gameObject());
  }
  /// A talk read to its end: each sentence typed out, then a tap on the panel. The stage it
  /// reached.
  int ReadTalk() {
    DialogueManager& talk = *DialogueManager::Instance;
    EXPECT_TRUE(StepUntil([&] { return talk.dialogueRunning(); }, 5)) << "a talk starts";
    StepSeconds(1.1f);  // the panel slides in
    for (int sentence = 0; sentence < 10 && talk.dialogueRunning(); ++sentence) {
      EXPECT_TRUE(StepUntil([&] { return talk.sentenceTyped(); }, 10));
      Tap(At("TutorialCanvas/DialogueCanvas/Back"));
    }
    EXPECT_FALSE(talk.dialogueRunning());
    StepFrames(2);
    return Level();
  }
  /// Taps each reward on the ground.
  void CollectRewards() {
    ASSERT_TRUE(StepUntil([&] { return !tutorial().FirstRewards.empty(); }, 2));
    while (!tutorial().FirstRewards.empty()) {
      const size_t left = tutorial().FirstRewards.size();
      TapWorld(tutorial().FirstRewards.front()->transform()->Find("Pick")->position());
      ASSERT_EQ(tutorial().FirstRewards.size(), left - 1) << "a tap on a reward collects it";
    }
  }
  /// The hire stage: the hand's Hire, then the Hire on the first shop's card.
  void HireTheFirstShop() {
    Tap(At("MainCanvas/HandOnEmployeeButtonCanvas/Hire"));
    Tap(At("PopupCanvas/TutorialHirePanel/Panel/ShopCard/Hire"));
  }
  /// From a new game to the end of the hire stage.
  void PlayToTheHire() {
    ASSERT_NO_FATAL_FAILURE(MeetTheCaptain());
    ASSERT_EQ(ReadTalk(), 1);
    ASSERT_NO_FATAL_FAILURE(CollectRewards());
    ASSERT_EQ(ReadTalk(), 3);
    ASSERT_NO_FATAL_FAILURE(HireTheFirstShop());
    ASSERT_EQ(Level(), 4);
  }
  /// Plays the minigame on screen through the bot's strategy for it (taps and drags only).
  bool PlayMinigame(const std::string& scene, float seconds) {
    Scene* loaded = engine->GetSceneByName(scene);
    const MinigameRegistration* minigame = ShippedMinigames().Find(scene);
    if (!loaded || !minigame || !minigame->strategy) return false;
    MinigameSession* session = FindInScene<MinigameSession>(*engine, *loaded).front();
    std::unique_ptr<MinigameStrategy> strategy = minigame->strategy();
    strategy->Begin(*engine, *loaded, *session);
    SeededRandom random(3);
    BotHands hands(*engine, random, 0);
    Ref<MinigameSession> alive = session;
    for (float t = 0; t < seconds && alive && !session->ended(); t += kFrame) {
      StepFrames(1);
      if (alive && !session->ended() && Input::current().pendingEvents() == 0) strategy->Act(hands);
    }
    return alive && session->ended() && session->won();
  }
};

}  // namespace ws::testing
