// ShopState: one shop of the station — its picture in customers' wishes, its level and the
// coins a served customer pays, the minigame scenes it can open, the customer it serves, and
// the two camera rigs that frame the station and the shop's close-up for its products menu.
// Opening loads one of its minigame scenes, at random, on top of the station; closing unloads
// it and releases the waiting customer with a win or a loss.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"

namespace ws {

class Customer;
class GameObject;
class ParticleSystem;
class Text;
class VirtualCamera;
struct Sprite;

class ShopState : public Component, public Saveable {
 public:
  /// Shown in a customer's wish for this shop.
  const Sprite* ShopSprite = nullptr;
  /// The customer this shop serves, from the moment it starts walking here until released.
  Ref<Customer> ShopCustomer;
  /// The minigame scenes this shop can open; at least one. Saved; UnlockNewMinigame adds more.
  /// A restored list keeps only the scenes the game has, and gains those of the configured
  /// list it lacks (each change logged).
  std::vector<std::string> SceneNames;
  /// The station camera rig.
  Ref<VirtualCamera> CameraMain;
  /// The close-up of this shop, live while its products menu is open.
  Ref<VirtualCamera> CameraShop;
  /// The shop's products menu (starts hidden).
  Ref<GameObject> ShopUI;
  /// Where a customer stands to be served (world units).
  Vector3 TakeOrderPosition;
  /// +1 per decoration bought. Saved.
  int32_t ShopLevel = 1;
  /// Coins a served customer pays; half of it, rounded down, is lost when a wish expires. Saved.
  int32_t ShopEarnings = 0;
  /// Shows ShopLevel.
  Ref<Text> ShopLevelText;
  /// Gem burst on a level-up once the tutorial is done.
  Ref<ParticleSystem> LevelupGems;
  /// Gem burst on a level-up while the tutorial runs.
  Ref<ParticleSystem> TutoralLevelupGems;
  /// The canvas of the decorations-menu button, hidden while a train is in; may be absent.
  Ref<GameObject> DecorationCavas;
  /// Gems given for every decoration bought for this shop.
  int32_t GemsGiftEveryDecorationPurchase = 0;
  /// ExitShop releases the customer it served, who pays or shows its anger
  /// (Customer::CustomerCanExitShop); every customer hears it and the one handed over answers.
  static inline Event<Customer&, bool> OnReleaseCustomer;
  /// ExitClawMachineShop's release: no coins, no anger (Customer::CustomerCanExitClawShop).
  static inline Event<Customer&> OnReleaseClawCustomer;

  /// The customer has arrived: claims the shop, locks the camera and loads one of the
  /// minigame scenes, picked at random, additively.
  void OpenShop();
  /// The same opening with `scene` in place of the random pick (the tutorial's first visit
  /// always opens the same minigame).
  void OpenShopScene(std::string scene);
  /// The end of the minigame (GameManager::Exit): unloads its scene, releases the customer with
  /// the result, frees the camera.
  void ExitShop(bool winOrLose);
  /// The same for the claw machine, which paid its prizes itself: no coins, no anger.
  void ExitClawMachineShop();
  /// A decoration was bought: one level up, earnings up, a gem burst.
  void IncrementShopLevel(int incrementEarning);
  /// Interface control: the close-up camera goes live over the products menu.
  void OpenShopProductsMenu();
  /// Interface control (and a purchase without enough coins): closes the menu, the station
  /// camera is live and free again.
  void ResetCameraShop();
  /// The station's decoration-button events.
  void DisableDecorationCanvas();
  void EnableDecorationCanvas();
  /// Interface control: one more minigame scene (a name already listed doubles its chance).
  void UnlockNewMinigame(std::string newScene);

  /// The scene loaded by the last opening.
  const std::string& sceneToLoad() const { return _sceneToLoad; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  std::string_view SaveName() const override { return "ShopState"; }
  void DeclareSaved(SaveSchema& schema) override;

 private:
  void ShowLevel();
  /// Restoring: drops saved scene names that are no minigame of this build, and adds the
  /// scenes of the shop's own `designed` list the save lacks (a minigame new since it).
  void KeepPlayableScenes(const SaveSchema& schema, const std::vector<std::string>& designed);

  std::string _sceneToLoad;
  Event<ShopState&, bool>::Subscription _exitShop;
  Event<ShopState&>::Subscription _exitClawMachineShop;
  Event<>::Subscription _disableButtons;
  Event<>::Subscription _enableButtons;
};

}  // namespace ws
