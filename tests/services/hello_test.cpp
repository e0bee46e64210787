// Hello, services: the game's side of the platform services. The advertising service is an
// interface of the platform (a local overlay in the game, a fake here that the test answers).
// The station starts it, the rewarded control of the end-of-train summary asks for an
// advertisement, and twice the piggy bank is paid only for one watched to the end.
#include <memory>
#include <string>
#include <vector>

#include "core/economy_manager.h"
#include "core/salvadanaio.h"
#include "platform/services/advertising.h"
#include "platform/services/build_settings.h"
#include "platform/services/services.h"
#include "platform/ui/button.h"
#include "services/ads_initializer.h"
#include "services/rewarded_ads_button.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

using HelloServices = testing::EngineTest;

TEST_F(HelloServices, TheDoubleControlPaysTwiceTheBankForAnAdvertisementWatchedToTheEnd) {
  auto& ads = engine->Get<Services>().Use(std::make_unique<FakeAdvertising>());
  EconomyManager* economy = nullptr;
  Salvadanaio* bank = nullptr;
  RewardedAdsButton* rewarded = nullptr;
  Button* twice = nullptr;
  LoadScene("Main 1", [&](Engine& e, Scene&) {
    economy = e.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    bank = e.CreateObject("Salvadanaio")->AddComponent<Salvadanaio>();
    GameObject* summary = e.CreateObject("GuadagnoFinalUI");
    bank->GuadagnoFinalUI = summary;
    twice = e.CreateObject("Double", summary->transform())->AddComponent<Button>();
    GameObject* services = e.CreateObject("Advertising");
    auto* init = services->AddComponent<AdsInitializer>();
    rewarded = services->AddComponent<RewardedAdsButton>();
    init->rewardedButton = rewarded;
  });
  StepFrames(1);
  EXPECT_EQ(ads.calls, std::vector<std::string>{"Initialize " + BuildSettings::AdsGameIdAndroid() + " test"});
  ads.CompleteInitialization();
  EXPECT_EQ(ads.calls.back(), "Load " + rewarded->_adUnitId);

  bank->Guadagno = 55;
  rewarded->ShowDoubleGuadagnoAd(twice);
  ads.CompleteShow(rewarded->_adUnitId, ShowCompletionState::Skipped);
  EXPECT_EQ(economy->CurrentCoins, 0);  // a skipped advertisement earns nothing

  rewarded->ShowDoubleGuadagnoAd(twice);
  ads.CompleteShow(rewarded->_adUnitId, ShowCompletionState::Completed);
  EXPECT_EQ(economy->CurrentCoins, 110);
  EXPECT_EQ(bank->Guadagno, 0);
  EXPECT_FALSE(bank->GuadagnoFinalUI->activeSelf());
}

}  // namespace
}  // namespace ws
