// Hello, tutorial: the captain's tutorial and what its progress gates. The tutorial manager is
// reached through its static Instance; its done flag is saved, and the managers below read it:
// while it is not done the station shows its tutorial interface, afterwards the interface with
// the call-a-train button. The flag survives a restart through the auto-save.
#include <memory>

#include "platform/base/data_folder.h"
#include "platform/save/save_store.h"
#include "station/station_manager.h"
#include "support/engine_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace ws {
namespace {

class HelloTutorial : public testing::EngineTest {
 protected:
  // A new game's station: the tutorial not done, both interfaces hidden until the station starts.
  void LoadStation() {
    engine->RegisterScene("Main 1", [this](Engine& e, Scene&) {
      tutorial = e.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
      auto* station = e.CreateObject("StationManager")->AddComponent<StationManager>();
      trainCanvas = e.CreateObject("TrainStationCanvas");
      tutorialCanvas = e.CreateObject("StationTutorialCanvas");
      for (GameObject* canvas : {trainCanvas, tutorialCanvas}) canvas->SetActive(false);
      station->TrainStationCanvas = trainCanvas;
      station->StationTutorialCanvas = tutorialCanvas;
    });
    engine->LoadScene("Main 1");
    StepFrames(1);
  }
  // The game closed and started again on the same data folder.
  void Restart() {
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 2, 10, 0, 0)));
    engine->Get<DataFolder>().Set(dataDir.path());
    LoadStation();
  }

  TutorialManager* tutorial = nullptr;
  GameObject* trainCanvas = nullptr;
  GameObject* tutorialCanvas = nullptr;
};

TEST_F(HelloTutorial, TheDoneFlagChoosesTheStationInterfaceAndSurvivesARestart) {
  LoadStation();
  EXPECT_EQ(TutorialManager::Instance, tutorial);
  EXPECT_TRUE(tutorialCanvas->activeSelf());
  EXPECT_FALSE(trainCanvas->activeSelf());

  tutorial->TutorialDone = true;  // the captain's last stage
  ASSERT_TRUE(SaveStore::RequestAutoSave());
  Restart();
  EXPECT_TRUE(tutorial->TutorialDone);
  EXPECT_TRUE(trainCanvas->activeSelf());
  EXPECT_FALSE(tutorialCanvas->activeSelf());
}

}  // namespace
}  // namespace ws
