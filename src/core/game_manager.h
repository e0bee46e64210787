// GameManager: the central state of the station — the audio switches, the train level and the
// per-level train records, the shops, the shop whose minigame runs, the counters and flags that
// survive a restart — and the entry points that end a minigame, call a train, hand over to the
// interstitial advertisement and pay the claw machine's prizes. One live instance; its object
// survives the loading of other scenes.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"

namespace ws {

class AudioSource;
class ShopState;
class VirtualCamera;
struct TrainCustomersData;

class GameManager : public Singleton<GameManager>, public Saveable {
 public:
  /// The settings file of the audio switches (bool keys "SFX" and "BGM").
  static constexpr const char* kSettingsFile = "SettingsSaveFile";

  /// Sound effects are on; every caller tests it before playing one. From the settings file.
  bool SFXOn = true;
  /// Background music is on. From the settings file.
  bool BGMOn = true;
  /// The background music; muted when the restored BGMOn is false.
  Ref<AudioSource> BGMAudio;
  /// The shared interface sound (button and tap feedback); muted when the restored SFXOn is false.
  Ref<AudioSource> SFXCanvasAudio;
  /// Customers that have picked a shop and not yet finished with it; a pick needs fewer than 2.
  int32_t NumberOfShopsOccupied = 0;
  /// The station's wander points (world units).
  std::vector<Vector3> Patrols;
  /// The station's shops; each appends itself when it starts.
  std::vector<Ref<ShopState>> Shops;
  /// Set when a minigame's countdown reaches zero; nothing reads it.
  bool gameOver = false;
  /// The shop whose minigame runs or is about to run; while set, other customers ignore taps.
  Ref<ShopState> CurrentShop;
  /// Selects the train record: 0 the tutorial train, 1–4 TrainLevel0–TrainLevel3. Saved.
  int32_t TrainLevel = 0;
  /// The records of the five train levels (data assets, not owned).
  TrainCustomersData* TrainTutorial = nullptr;
  TrainCustomersData* TrainLevel0 = nullptr;
  TrainCustomersData* TrainLevel1 = nullptr;
  TrainCustomersData* TrainLevel2 = nullptr;
  TrainCustomersData* TrainLevel3 = nullptr;
  /// The station's main camera rig; its lens size drives the zoom-aware interface scalers.
  Ref<VirtualCamera> MainVirtualCamera;
  /// The record of the train now at the station; kept after the train has left.
  TrainCustomersData* CurrentTrainInScene = nullptr;
  /// Trains that have left since the last interstitial advertisement. Saved.
  int32_t TotalTrainCompletedAd = 0;
  /// Whether these minigames have played their tutorial mode. Saved.
  bool PizzaMinigame1TutDone = false;
  bool IceMinigame2TutDone = false;
  bool IceMinigame3TutDone = false;
  /// The tutorial's TutorialDone as it was when the scene started; not saved, not updated.
  bool GameTutorialDone = false;

  // What the game manager hands to the parts of the game built on top of it. Each listener
  // holds a subscription that ends with it; a step without a listener is skipped.
  /// SpawnTrain, first: the station locks the hire button and hides the decoration buttons.
  static inline Event<> OnDisableShopsButtons;
  /// SpawnTrain, then: the station places a copy of the record's train at its start point.
  static inline Event<TrainCustomersData&> OnPlaceTrain;
  /// Exit: the shop handed over (the current one) unloads its minigame, releases its customer
  /// with the result and frees the camera.
  static inline Event<ShopState&, bool> OnExitShop;
  /// ExitClawMinigame: the same without coins or anger.
  static inline Event<ShopState&> OnExitClawMachineShop;
  /// ShowAd: the interstitial advertisement shows.
  static inline Event<> OnShowInterstitial;
  /// GiveFirstShopAchievment asks whether the player is signed in: the sign-in component sets
  /// the answer to its IsAuthenticationDone. Unanswered, the player is not signed in.
  static inline Event<bool&> OnAskAuthenticationDone;
  /// OpenFeedbackUrl or OpenPrivacyUrl could not open its page (no browser): the settings
  /// panel says so.
  static inline Event<> OnPageNotOpened;

  /// Ends the current shop's minigame with its result; nothing without a current shop.
  void Exit(bool win);
  /// Ends the claw machine's shop visit (the machine paid its prize itself).
  void ExitClawMinigame();
  /// Calls the train of the current level; levels outside 0–4 call none.
  void SpawnTrain();
  /// The record TrainLevel selects, or null for a level outside 0–4.
  TrainCustomersData* SelectedTrainRecord() const;
  /// The record of a level, or null outside 0–4.
  TrainCustomersData* RecordOfLevel(int32_t level) const;
  /// Interface control: one level up, then an auto-save.
  void IncreaseTrainLevel();
  /// Resets the cadence, shows the interstitial and starts the end-of-train summary at once.
  void ShowAd();
  void AddCoinsRewardMinigame(int reward);
  void AddGemsRewardMinigame(int reward);
  /// Not capped at the ticket maximum.
  void AddTicketsRewardMinigame(int reward);
  /// Reports the first-shop achievement when the player is signed in.
  void GiveFirstShopAchievment();
  /// Interface controls: the maker's pages in the platform's browser.
  void OpenFeedbackUrl();
  void OpenPrivacyUrl();

  void Start() override;
  std::string_view SaveName() const override { return "GameManager"; }
  void DeclareSaved(SaveSchema& schema) override;

 protected:
  void OnAwake() override;

 private:
  void RestoreAudioSettings();
};

}  // namespace ws
