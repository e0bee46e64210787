/*
 * Keeps a shop's level, earnings and minigame list, and carries a visit from opening a minigame to
 * releasing the customer. Opening makes this shop the current one, stops the camera and loads a
 * scene on top of the station. The game manager's exit event later unloads that scene, raises the
 * release event for the customer and frees the camera. _sceneToLoad links the two halves, so
 * OpenShopScene has to run before either exit. Decoration purchases arrive separately, through
 * IncrementShopLevel.
 */
#include "shops/shop_state.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "camera_ui/camera_system.h"
#include "core/amounts.h"
#include "core/game_manager.h"
#include "core/test_shuffle.h"
#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/save/save_store.h"
#include "platform/ui/ui_text.h"
#include "station/station_manager.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

namespace {

void SetCameraCanMove(bool canMove) {
  if (CameraSystem* camera = CameraSystem::Instance) camera->CameraCanMove = canMove;
}

// Without a tutorial in the scene nothing runs it, so the station plays as after it.
bool TutorialDone() {
  TutorialManager* tutorial = TutorialManager::Instance;
  return !tutorial || tutorial->TutorialDone;
}

}  // namespace

// The game manager ends the visit of the current shop; every shop hears it and the one handed
// over answers.
void ShopState::Awake() {
  _exitShop = {GameManager::OnExitShop, [this](ShopState& shop, bool win) {
                 if (&shop == this) ExitShop(win);
               }};
  _exitClawMachineShop = {GameManager::OnExitClawMachineShop, [this](ShopState& shop) {
                            if (&shop == this) ExitClawMachineShop();
                          }};
}

void ShopState::OnEnable() {
  // Unlike the exit events bound in Awake, these two are held only while the component is enabled.
  _disableButtons = Event<>::Subscription(StationManager::OnDisableDecorationButtons, [this] { DisableDecorationCanvas(); });
  _enableButtons = Event<>::Subscription(StationManager::OnEnableDecorationButtons, [this] { EnableDecorationCanvas(); });
}

void ShopState::OnDisable() {
  _disableButtons.Reset();
  _enableButtons.Reset();
}

void ShopState::Start() {
  ShowLevel();
  if (GameManager* game = GameManager::Instance) game->Shops.emplace_back(this);
}

void ShopState::DeclareSaved(SaveSchema& schema) {
  std::vector<std::string> designed;
  // The scene's own list has to be copied before Field replaces SceneNames with the saved one;
  // afterwards it could not be merged back in.
  if (schema.reading()) designed = SceneNames;
  if (schema.Field("SceneNames", SceneNames) && schema.reading()) KeepPlayableScenes(schema, designed);
  schema.Field("ShopLevel", ShopLevel, 1, std::numeric_limits<int32_t>::max());
  schema.Field("ShopEarnings", ShopEarnings, 0, std::numeric_limits<int32_t>::max());
}

void ShopState::KeepPlayableScenes(const SaveSchema& schema, const std::vector<std::string>& designed) {
  // A minigame is a scene of the build list, and never the scene the shop stands in.
  const Engine& engine = gameObject()->engine();
  const Scene* own = gameObject()->scene();
  std::erase_if(SceneNames, [&](const std::string& name) {
    // A shop that belongs to no scene has no name to compare, so only the build list decides.
    const bool playable = engine.BuildIndexOf(name) >= 0 && !(own && own->name() == name);
    if (!playable) schema.Repaired("SceneNames", fmt::format("\"{}\" is no minigame scene; it is dropped", name));
    return !playable;
  });
  // A save outlives the game that wrote it: the minigames the shop has gained since join the
  // saved list (and a list left empty becomes the shop's own).
  std::vector<std::string> added;
  // The saved order is kept and nothing is doubled: a saved A, B with a designed A, C becomes A,
  // B, C, provided A and B are playable.
  for (const std::string& scene : designed)
    if (std::find(SceneNames.begin(), SceneNames.end(), scene) == SceneNames.end()) {
      SceneNames.push_back(scene);
      added.push_back(scene);
    }
  if (!added.empty()) Log::Info("Shop '{}': minigame scenes new since the save were added: {}", name(), fmt::join(added, ", "));
}

void ShopState::OpenShop() {
  if (SceneNames.empty()) {
    if (GameManager* game = GameManager::Instance) game->CurrentShop = this;
    SetCameraCanMove(false);
    Log::Error("Shop '{}' has no minigame scene to open", name());
    return;
  }
  // The list itself is reordered and its first entry played, so the order of SceneNames carries no
  // meaning from one visit to the next.
  TestShuffle::Shuffle(SceneNames);
  OpenShopScene(SceneNames.front());
}

// The name is taken by value because OpenShop passes an element of SceneNames; moving from this
// copy leaves the list entry intact.
void ShopState::OpenShopScene(std::string scene) {
  if (GameManager* game = GameManager::Instance) game->CurrentShop = this;
  SetCameraCanMove(false);
  _sceneToLoad = std::move(scene);
  gameObject()->engine().LoadSceneAsync(_sceneToLoad, LoadSceneMode::Additive);
}

void ShopState::ExitShop(bool winOrLose) {
  gameObject()->engine().UnloadSceneAsync(_sceneToLoad);
  // A visit may have no customer. Clearing the reference after the event keeps a later exit from
  // releasing the same one again.
  if (Customer* customer = ShopCustomer.get()) {
    OnReleaseCustomer.Raise(*customer, winOrLose);
    ShopCustomer = nullptr;
  }
  SetCameraCanMove(true);
}

// Differs from ExitShop in its event, which carries no win or loss.
void ShopState::ExitClawMachineShop() {
  gameObject()->engine().UnloadSceneAsync(_sceneToLoad);
  if (Customer* customer = ShopCustomer.get()) {
    OnReleaseClawCustomer.Raise(*customer);
    ShopCustomer = nullptr;
  }
  SetCameraCanMove(true);
}

void ShopState::IncrementShopLevel(int incrementEarning) {
  // The level rises by one whatever the item is worth, while earnings grow by the item's own
  // amount: level 3 earning 20 becomes level 4 earning 25 after an item of 5. Saturating sums keep
  // large values from wrapping round to negative ones.
  ShopLevel = SaturatingAdd(ShopLevel, 1);
  ShowLevel();
  ShopEarnings = SaturatingAdd(ShopEarnings, incrementEarning);
  ParticleSystem* burst = TutorialDone() ? LevelupGems.get() : TutoralLevelupGems.get();
  if (burst) burst->Emit(10);
}

void ShopState::OpenShopProductsMenu() {
  SetCameraCanMove(false);
  // The priority is taken from the main camera each time, so repeated visits do not make it drift:
  // with the main camera at 10, the shop's goes to 11 here and to 9 in ResetCameraShop.
  if (CameraShop && CameraMain) CameraShop->priority = CameraMain->priority + 1;
  if (GameObject* menu = ShopUI.get()) menu->SetActive(true);
}

void ShopState::ResetCameraShop() {
  if (GameObject* menu = ShopUI.get()) menu->SetActive(false);
  if (CameraShop && CameraMain) CameraShop->priority = CameraMain->priority - 1;
  SetCameraCanMove(true);
}

void ShopState::DisableDecorationCanvas() {
  if (GameObject* canvas = DecorationCavas.get()) canvas->SetActive(false);
}

void ShopState::EnableDecorationCanvas() {
  if (GameObject* canvas = DecorationCavas.get()) canvas->SetActive(true);
}

void ShopState::UnlockNewMinigame(std::string newScene) {
  SceneNames.push_back(std::move(newScene));
  // Requested after the append, so that the save includes the new scene.
  SaveStore::RequestAutoSave();
}

void ShopState::ShowLevel() {
  if (Text* text = ShopLevelText.get()) text->text = std::to_string(ShopLevel);
}

}  // namespace ws
