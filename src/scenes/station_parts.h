// The pieces of "Main 1" that its builder assembles: the interface along the edges (counters,
// summary, idle purse, the better train, the out-of-tickets popup) and the shops with their
// menus; the settings and the advertisement are in interface_parts.h. Internal to
// the scene builders.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/objects/object.h"

namespace ws {

class AnimatorController;
class AudioSource;
class Button;
class Decoration;
class Engine;
class GameObject;
class IdleCounter;
class ItemPurchaseInfo;
class ShopState;
class Template;
class TutorialManager;
class Image;
class ParticleSystem;
class ParticleSystemForceField;
class PurchaseDecoration;
class Salvadanaio;
class ShopState;
class StationManager;
class Text;
class TicketManager;
class Transform;
class EconomyManager;
class GameManager;
class VirtualCamera;

namespace content {
struct Shop;
struct Station;
}

namespace scenes::station_parts {

inline Vector3 At(Vector2 p) { return {p.x, p.y, 0}; }

struct Confirm {
  PurchaseDecoration* purchase = nullptr;
  Image* picture = nullptr;
  Text* title = nullptr;
  Text* earning = nullptr;
  Text* cost = nullptr;
  /// The minigame each decoration's purchase unlocks in its shop.
  struct Unlock {
    Ref<ShopState> shop;
    std::string scene;
  };
  std::shared_ptr<std::map<const Decoration*, Unlock>> unlocks = std::make_shared<std::map<const Decoration*, Unlock>>();
};

/// Sources shared by the events of many objects (station_sounds.cpp).
struct Sounds {
  AudioSource* click = nullptr;  ///< the game manager's SFXCanvasAudio
  AudioSource* coin = nullptr;
  AudioSource* purchase = nullptr;
  AudioSource* levelUp = nullptr;
  const char* decoration = nullptr;  ///< the clip of a decoration's own appearance source
};
/// The music (the game manager's BGMAudio) and the shared sources, on the game manager.
Sounds BuildSounds(Engine& e, GameManager& game);
/// Plays while sound effects are on.
void PlaySfx(AudioSource* sound);
/// Every button of the scene clicks when tapped (call once the scene's buttons are built).
void ClickOnEveryButton(Engine& e);

struct Ui {
  Transform* canvas = nullptr;  ///< the interface along the edges
  Transform* popups = nullptr;  ///< a canvas above it and above the world's labels and bubbles
  GameObject* notEnoughCoins = nullptr;
  GameObject* notEnoughGems = nullptr;
  Confirm confirm;
  Sounds sounds;
  /// The station's controls that stay locked while the tutorial runs.
  std::vector<Button*> tutorialLocks;
};

/// The first shop as the tutorial needs it: what appears at the hire, the close-up of its menu,
/// its Decorate button and its first card (built by BuildShops).
struct FirstShop {
  ShopState* state = nullptr;
  Decoration* building = nullptr;  ///< on the shop's object, which plays the appearance
  Decoration* keeper = nullptr;
  GameObject* decorateCanvas = nullptr;
  ItemPurchaseInfo* firstCard = nullptr;
  Decoration* firstDecoration = nullptr;
  VirtualCamera* closeUp = nullptr;
};

/// A hireable shop, for its card in the hire panel.
struct HireEntry {
  const content::Shop* shop = nullptr;
  Decoration* hireable = nullptr;
  GameObject* keeper = nullptr;
  GameObject* previousKeeper = nullptr;  ///< the shop-keeper of the shop before it
};

/// The counters' icons, where the rewards fly to.
struct Counters {
  Image* coins = nullptr;
  Image* gems = nullptr;
  Image* tickets = nullptr;
  Image* bank = nullptr;
};

/// Canvas units.
inline constexpr float kTopBarHeight = 76;

/// The force fields at the counters, by reward kind (ShopItemType).
struct Magnets {
  std::array<ParticleSystemForceField*, 4> fields{};
};
/// The layer of the counters' world stand-ins, which the rewards' particles hit and nothing else.
inline constexpr int kCounterLayer = 8;
/// The sorting order of the interface along the edges; effects that fly to it draw above it.
inline constexpr int kHudOrder = 10;

// Along the edges of the screen (station_hud.cpp).
Counters BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank);
void BuildSummary(Ui& ui, Salvadanaio& bank);
void BuildIdlePurse(Ui& ui, IdleCounter& idle, const Magnets& magnets);
/// The minimap under the top bar's right end: its own camera's picture of the whole station.
void BuildMiniMap(Ui& ui, const content::Station& st);
/// The better-train control beside the call button, and its panel.
void BuildTrainUpgrade(Ui& ui, GameObject& stationCanvas, const content::Station& st);
/// The out-of-tickets popup, shown by a notice on the interface that holds the call button.
GameObject* BuildNoTickets(Ui& ui, GameObject& stationCanvas);

// The fly-to-counter effects, their pools and the counters' reactions (station_effects.cpp).
Magnets BuildRewardEffects(Engine& e, const Counters& counters);
/// A burst that flies to a counter's force field and ends there.
void BuildFlyingBurst(ParticleSystem& fx, const char* sprite);
/// An animator controller whose `trigger` plays the scale keys on `path` (empty: the animated
/// object itself), then rests.
std::shared_ptr<AnimatorController> ScaleOnTrigger(const char* name, const char* trigger, const char* path,
                                                   std::vector<std::pair<float, Vector3>> keys);

// The shops, their products menus, the shared confirm panel and the hire panel (station_shops.cpp).
void BuildConfirm(Ui& ui);
FirstShop BuildShops(Engine& e, const content::Station& st, VirtualCamera* mainRig, Ui& ui, StationManager& station);
// The hire panel and the hire button (station_hire.cpp).
void BuildHirePanel(Ui& ui, const std::vector<HireEntry>& entries, StationManager& station);

// The captain's tutorial (station_tutorial.cpp).
/// The captain, with the rewards he drops.
Template* CaptainTemplate(Engine& e, const content::Station& st, const Ui& ui);
/// The talks' overlay, the tutorial's call panel on `tutorialCanvas`, the hints and the
/// tutorial's hire and decoration panels, the makers' message; the tutorial manager is wired
/// to them, to the first shop and to the locks the other builders listed in `ui`.
void BuildTutorial(Engine& e, const content::Station& st, Ui& ui, TutorialManager& tutorial, const FirstShop& first,
                   GameObject& tutorialCanvas, VirtualCamera* mainRig);

}  // namespace scenes::station_parts
}  // namespace ws
