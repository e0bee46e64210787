/*
 * Coordinates trains, shop exits, rewards and saved progress across scenes. TrainLevel selects the
 * record that SpawnTrain places, and CurrentShop names the shop that the exit calls act on. Steps
 * owned by the station, the shops or the services go out as events, while rewards go straight to
 * the economy and ticket managers and are dropped when those are absent.
 */
#include "core/game_manager.h"

#include "core/amounts.h"
#include "core/economy_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "platform/media/audio_source.h"
#include "platform/save/key_file.h"
#include "platform/save/save_store.h"
#include "platform/services/build_settings.h"
#include "platform/services/games_service.h"
#include "platform/services/services.h"
#include "platform/services/web_browser.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

void GameManager::OnAwake() {
  gameObject()->engine().DontDestroyOnLoad(gameObject());
  RestoreAudioSettings();
}

void GameManager::DeclareSaved(SaveSchema& schema) {
  schema.Field("TrainLevel", TrainLevel, 0, 4);  // the tutorial train and the four levels
  schema.Field("TotalTrainCompletedAd", TotalTrainCompletedAd);
  schema.Field("PizzaMinigame1TutDone", PizzaMinigame1TutDone);
  schema.Field("IceMinigame2TutDone", IceMinigame2TutDone);
  schema.Field("IceMinigame3TutDone", IceMinigame3TutDone);
}

// Each flag on its own: either key may exist without the other, and a missing one leaves the
// flag on and its source as the scene has it.
void GameManager::RestoreAudioSettings() {
  const KeyFile settings(kSettingsFile);
  if (auto sfx = settings.Load<bool>("SFX")) {
    SFXOn = *sfx;
    // The flag says "on" and the source wants "mute", so a saved false sets mute to true.
    if (AudioSource* source = SFXCanvasAudio.get()) source->mute = !SFXOn;
  }
  if (auto bgm = settings.Load<bool>("BGM")) {
    BGMOn = *bgm;
    if (AudioSource* source = BGMAudio.get()) source->mute = !BGMOn;
  }
}

void GameManager::Start() {
  // With no tutorial manager the flag keeps the value it already had.
  if (TutorialManager* tutorial = TutorialManager::Instance) GameTutorialDone = tutorial->TutorialDone;
}

void GameManager::Exit(bool win) {
  ShopState* shop = CurrentShop.get();
  if (!shop) return;
  OnExitShop.Raise(*shop, win);
  // Cleared only after the event, so listeners still find the shop set while they run; a repeated
  // call then returns early and cannot exit the same shop twice.
  CurrentShop = nullptr;
}

void GameManager::ExitClawMinigame() {
  ShopState* shop = CurrentShop.get();
  if (!shop) return;
  OnExitClawMachineShop.Raise(*shop);
  CurrentShop = nullptr;
}

TrainCustomersData* GameManager::SelectedTrainRecord() const { return RecordOfLevel(TrainLevel); }

// Level 0 is the tutorial, so the field names run one behind: level 1 gives TrainLevel0 and level
// 4 gives TrainLevel3. Other values give null, and SpawnTrain then does nothing.
TrainCustomersData* GameManager::RecordOfLevel(int32_t level) const {
  switch (level) {
    case 0: return TrainTutorial;
    case 1: return TrainLevel0;
    case 2: return TrainLevel1;
    case 3: return TrainLevel2;
    case 4: return TrainLevel3;
    default: return nullptr;
  }
}

void GameManager::SpawnTrain() {
  TrainCustomersData* record = SelectedTrainRecord();
  if (!record) return;
  OnDisableShopsButtons.Raise();
  OnPlaceTrain.Raise(*record);
  // Set after placement, so listeners of OnPlaceTrain must use the record they are handed;
  // CurrentTrainInScene still holds the earlier value at that point.
  CurrentTrainInScene = record;
}

void GameManager::IncreaseTrainLevel() {
  TrainLevel = SaturatingAdd(TrainLevel, 1);
  SaveStore::RequestAutoSave();
}

void GameManager::ShowAd() {
  TotalTrainCompletedAd = 0;
  OnShowInterstitial.Raise();
  // The piggy bank's final step follows the event directly and does not depend on an advertisement
  // having been shown.
  if (Salvadanaio* bank = Salvadanaio::Instance) bank->MostraGuadagnoFinal();
}

void GameManager::AddCoinsRewardMinigame(int reward) {
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddCoins(reward);
}

void GameManager::AddGemsRewardMinigame(int reward) {
  if (EconomyManager* economy = EconomyManager::Instance) economy->AddGems(reward);
}

void GameManager::AddTicketsRewardMinigame(int reward) {
  if (TicketManager* tickets = TicketManager::Instance) tickets->AddTickets(reward);
}

void GameManager::GiveFirstShopAchievment() {
  bool signedIn = false;
  // The listener answers by writing to the argument; if none does, it stays false and no
  // achievement is reported.
  OnAskAuthenticationDone.Raise(signedIn);
  if (!signedIn) return;
  Services::Current().gamesService().ReportProgress(BuildSettings::FirstShopAchievementId(), 100.0);
}

void GameManager::OpenFeedbackUrl() {
  // The event is raised only when the browser call returns false, letting listeners react to a
  // page that did not open.
  if (!Services::Current().webBrowser().OpenURL(BuildSettings::AboutUsUrl())) OnPageNotOpened.Raise();
}

void GameManager::OpenPrivacyUrl() {
  if (!Services::Current().webBrowser().OpenURL(BuildSettings::PrivacyUrl())) OnPageNotOpened.Raise();
}

}  // namespace ws
