// The pieces of "Main 1" that its builder assembles: the interface along the edges (counters,
// summary, idle purse, settings, the advertisement) and the shops with their menus. Internal to
// the scene builders.
#pragma once

#include "platform/base/math.h"

namespace ws {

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
  Transform* canvas = nullptr;
  GameObject* notEnoughCoins = nullptr;
  GameObject* notEnoughGems = nullptr;
  Confirm confirm;
};

// Along the edges of the screen (station_hud.cpp).
void BuildCounters(Transform* canvas, EconomyManager& economy, TicketManager& tickets, Salvadanaio& bank);
void BuildSummary(Ui& ui, Salvadanaio& bank);
void BuildAdOverlay(Engine& e);
void BuildIdlePurse(Transform* canvas, IdleCounter& idle);
void BuildSettings(Transform* canvas);

// The shops, their products menus, the shared confirm panel and the hire panel (station_shops.cpp).
void BuildConfirm(Ui& ui);
void BuildShops(Engine& e, const content::Station& st, VirtualCamera* mainRig, Ui& ui, StationManager& station);

}  // namespace scenes::station_parts
}  // namespace ws
