// The pieces of "Main 1" that its builder assembles: the interface along the edges (counters,
// summary, idle purse, settings, the advertisement) and the shops with their menus. Internal to
// the scene builders.
#pragma once

#include <vector>

#include "platform/base/math.h"

namespace ws {

class Decoration;
class Engine;
class GameObject;
class IdleCounter;
class Image;
class PurchaseDecoration;
class Salvadanaio;
class StationManager;
class Text;
class TicketManager;
class Transform;
class EconomyManager;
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
};

struct Ui {
  Transform* canvas = nullptr;  ///< the interface along the edges
  Transform* popups = nullptr;  ///< a canvas above it and above the world's labels and bubbles
  GameObject* notEnoughCoins = nullptr;
  GameObject* notEnoughGems = nullptr;
  Confirm confirm;
};

/// A hireable shop, for its card in the hire panel.
struct HireEntry {
  const content::Shop* shop = nullptr;
  Decoration* hireable = nullptr;
  GameObject* keeper = nullptr;
  GameObject* previousKeeper = nullptr;  ///< the shop-keeper of the shop before it
};

// Along the edges of the screen (station_hud.cpp).
void BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank);
void BuildSummary(Ui& ui, Salvadanaio& bank);
void BuildAdOverlay(Engine& e);
void BuildIdlePurse(Ui& ui, IdleCounter& idle);
void BuildSettings(Ui& ui);
/// The better-train control beside the call button, and its panel.
void BuildTrainUpgrade(Ui& ui, GameObject& stationCanvas, const content::Station& st);
/// The out-of-tickets popup, shown by a notice on the interface that holds the call button.
GameObject* BuildNoTickets(Ui& ui, GameObject& stationCanvas);

// The shops, their products menus, the shared confirm panel and the hire panel (station_shops.cpp).
void BuildConfirm(Ui& ui);
void BuildShops(Engine& e, const content::Station& st, VirtualCamera* mainRig, Ui& ui, StationManager& station);
// The hire panel and the hire button (station_hire.cpp).
void BuildHirePanel(Ui& ui, const std::vector<HireEntry>& entries, StationManager& station);

}  // namespace scenes::station_parts
}  // namespace ws
