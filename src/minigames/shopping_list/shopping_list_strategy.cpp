/*
 * Plays the search through taps on the screen, as a player would. Begin collects the search, the
 * camera and the colliders present; Act then waits for the countdown, rolls its mistakes once, and
 * taps at most one object per look.
 */
#include "minigames/shopping_list/shopping_list_strategy.h"

#include "minigames/shopping_list/clicker.h"
#include "platform/media/camera.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {
namespace {

// Seconds a player's eyes take to find the next item on the shelves.
constexpr double kLookMin = 0.8;
constexpr double kLookMax = 2.2;

}  // namespace

void ShoppingListStrategy::Begin(Engine& engine, Scene& scene, MinigameSession&) {
  if (auto searches = FindInScene<Clicker>(engine, scene); !searches.empty()) search_ = searches.front();
  camera_ = Camera::OfScene(&scene);
  for (Collider2D* c : FindInScene<Collider2D>(engine, scene)) goods_.push_back(c);
}

bool ShoppingListStrategy::Act(BotHands& hands) {
  Clicker* search = search_.get();
  Camera* camera = camera_.get();
  if (!search || !camera || !search->timerRunning() || search->GameFinished || search->tes.empty()) return false;
  const double now = hands.engine().time().time;
  if (!planned_) {
    planned_ = true;
    missSecond_ = hands.Mistake();
    wrongTapDue_ = hands.Mistake();
    // The pause lies between the two limits: a roll of 0.5 gives 0.8 + 1.4 * 0.5 = 1.5 s.
    nextLookAt_ = now + kLookMin + (kLookMax - kLookMin) * hands.random().NextDouble();
  }
  if (now < nextLookAt_) return false;
  nextLookAt_ = now + kLookMin + (kLookMax - kLookMin) * hands.random().NextDouble();
  // The flag is cleared before looking, so the wrong tap is tried once; if no suitable good turns
  // up, the same turn goes on to a wanted item.
  if (wrongTapDue_) {
    // A good that is not on the list.
    wrongTapDue_ = false;
    for (const Ref<Collider2D>& c : goods_) {
      GameObject* g = c ? c->gameObject() : nullptr;
      if (g && c->enabled() && g->activeInHierarchy() && !search->IsInShoppingList(g->name)) {
        hands.Tap(BotHands::ScreenOf(*camera, g->transform()->position()));
        return true;
      }
    }
  }
  // Declining on every later turn leaves the last item unfound until the time is up.
  if (missSecond_ && search->tes.size() == 1) return false;  // it never spots this one
  GameObject* item = search->tes.front().get();
  if (!item) return false;
  hands.Tap(BotHands::ScreenOf(*camera, item->transform()->position()));
  return true;
}

}  // namespace ws
