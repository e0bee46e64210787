// TutorialManager: the captain tutorial's progress — the done flag (saved) that gates ticket
// regeneration, the station interface, the station's reset and several hints; the stage
// counter the captain's script waits on; and the pieces of the station the script shows,
// hides and locks. A new player's state is reset when the station starts, and again when
// the game quits before the tutorial is done, so an interrupted tutorial starts over cleanly.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/singleton.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"
#include "tutorial/dialogue.h"

namespace ws {

class Button;
class Decoration;
class GameObject;
class RectTransform;
class ShopState;
class VirtualCamera;

class TutorialManager : public Singleton<TutorialManager>, public Saveable {
 public:
  /// The gems the tutorial's first hire costs.
  static constexpr int32_t kFirstShopGems = 80;

  /// The tutorial has been completed; never goes back to false. Saved.
  bool TutorialDone = false;
  /// Stage counter of the captain's script; 0 at every launch. The stage tasks wait for it to
  /// equal their own number.
  int32_t CurrentTutorialLevel = 0;
  /// The captain's four talks, in the order the script plays them.
  Dialogue FirstTutorialDialogue;
  Dialogue SecondTutorialDialogue;
  Dialogue ThirdTutorialDialogue;
  Dialogue FourthTutorialDialogue;
  /// The rewards on the ground not yet collected; the captain fills it, collection empties it.
  std::vector<Ref<GameObject>> FirstRewards;
  /// The overlay that holds the dialogue panel.
  Ref<GameObject> TutorialCanvas;
  /// The dialogue panel; the script slides it between (0, 0) and (0, -1000).
  Ref<RectTransform> DialogueCanvas;
  /// The hand over the station's hire control.
  Ref<GameObject> HandOnEmployeeButtonCanvas;
  /// The first shop and its shop-keeper pieces, hidden until the hire stage; entry 0 plays the
  /// appearance. At least three.
  std::vector<Ref<Decoration>> FirstShopAndEmployee;
  /// A decoration of the first shop, hidden while the tutorial is not done.
  Ref<GameObject> FirstPizzaDecoration;
  /// The hint of the decoration stage.
  Ref<GameObject> OpenDecorationMenu;
  /// The station view and the first shop's close-up.
  Ref<VirtualCamera> CameraMain;
  Ref<VirtualCamera> CameraShop;
  /// The first shop's products menu of the tutorial.
  Ref<GameObject> ShopMenuUI;
  /// Station controls that are not interactable while the tutorial runs.
  std::vector<Ref<Button>> Buttons;
  /// Set by the script that finishes a tutorial train's business; the train's waiting task
  /// resets it when it lets the train go.
  bool CaptainTutFinished = false;
  /// A message from the game's makers (the closing task shows it).
  Ref<GameObject> DeveloperPopup;
  /// The first shop, whose level is forced back to 1 while the tutorial is not done.
  Ref<ShopState> PizzaShop;

  /// Bound to the hire and decoration stages' controls.
  void IncrementCurrentTutorialLevel();
  void DisableButtons();
  void EnableButton();
  /// The tutorial's products menu: locks the camera, the close-up goes live, the menu shows.
  void OpenShopProductsMenu();
  /// Closes it; the camera stays locked until the next talk ends.
  void ResetCameraShop();
  /// The tutorial's hire: kFirstShopGems gems.
  void PurchaseFirstTutorialShop();
  void ShowDeveloperPopup();

  void Start() override;
  void OnApplicationQuit() override;
  std::string_view SaveName() const override { return "TutorialManager"; }
  void DeclareSaved(SaveSchema& schema) override;

 protected:
  void OnAwake() override;

 private:
  /// What a start and a quit before the end both undo: the first shop closed at level 1 with
  /// its first decoration, empty purses, the tutorial train next.
  void ResetProgress();
  /// Saves from before the tutorial was in the game hold it done on the first level of
  /// ordinary trains, which the tutorial now plays itself.
  void MoveOldSaveOnToOrdinaryTrains();

  /// The first shop's earnings as the scene gives them, for a reset that puts its level back.
  int32_t _firstShopEarnings = 0;
};

}  // namespace ws
