// Hello, services: the game's side of the platform services. The advertising service is an
// interface of the platform (a local overlay in the game, a fake here that the test answers);
// the rewarded "double" control of the end-of-train summary starts the service, loads its
// placement, is pressable once an advertisement is ready, and pays twice the piggy bank only
// for an advertisement watched to the end.
#include <memory>
#include <string>
#include <vector>

#include "core/economy_manager.h"
#include "core/salvadanaio.h"
#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/rewarded_double.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using HelloServices = testing::EngineTest;

TEST_F(HelloServices, TheDoubleControlPaysTwiceTheBankForAnAdvertisementWatchedToTheEnd) {
  auto& ads = engine->Get<Services>().Use(std::make_unique<FakeAdvertising>());
  EconomyManager* economy = nullptr;
  Salvadanaio* bank = nullptr;
  RewardedDouble* control = nullptr;
  LoadScene("Main 1", [&](Engine& e, Scene&) {
    economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
    GameObject* summary = e.CreateObject("GuadagnoFinalUI");
    bank->GuadagnoFinalUI = summary;
    control = summary->AddComponent<RewardedDouble>();
    control->DoubleButton = e.CreateObject("Double")->AddComponent<Button>();
  });
  StepFrames(1);
  EXPECT_EQ(ads.calls, std::vector<std::string>{"Initialize " + BuildSettings::AdsGameIdAndroid() +
                                                (BuildSettings::AdsTestMode() ? " test" : " live")});
  EXPECT_FALSE(control->DoubleButton->interactable);  // nothing to show yet
  ads.CompleteInitialization();
  ads.Loaded(control->PlacementId);
  StepFrames(1);
  EXPECT_TRUE(control->DoubleButton->interactable);

  bank->Guadagno = 55;
  control->Watch();
  ads.CompleteShow(control->PlacementId, ShowCompletionState::Skipped);
  EXPECT_EQ(economy->CurrentCoins, 0);  // a skipped advertisement earns nothing

  ads.Loaded(control->PlacementId);
  control->Watch();
  ads.CompleteShow(control->PlacementId, ShowCompletionState::Completed);
  EXPECT_EQ(economy->CurrentCoins, 110);
  EXPECT_EQ(bank->Guadagno, 0);
  EXPECT_FALSE(bank->GuadagnoFinalUI->activeSelf());
}

}  // namespace
}  // namespace ws
