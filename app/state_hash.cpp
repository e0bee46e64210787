#include "app/state_hash.h"

#include <cmath>

#include "core/economy_manager.h"
#include "core/game_manager.h"
#include "core/salvadanaio.h"
#include "core/ticket_manager.h"
#include "customers/customer.h"
#include "platform/base/random.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/replay/byte_io.h"
#include "scenes/station_scene.h"
#include "shops/shop_state.h"

namespace ws::app {
namespace {

// Folds 64 bits into the 16 a checkpoint keeps per part.
uint16_t Fold(uint64_t h) { return static_cast<uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48)); }

void AddPosition(rec::Fnv64& h, const Vector3& p) {
  h.AddValue(p.x);
  h.AddValue(p.y);
}

}  // namespace

StateParts HashGameState(Engine& engine) {
  rec::Fnv64 purse, bank, shops, customers, train, scenes;
  if (const EconomyManager* e = EconomyManager::Instance) {
    purse.AddValue(e->CurrentCoins);
    purse.AddValue(e->CurrentGems);
  }
  if (const TicketManager* t = TicketManager::Instance) {
    purse.AddValue(t->CurrentTickets);
    purse.AddValue(t->GetNextEnergyTime().Micros());
  }
  if (const Salvadanaio* s = Salvadanaio::Instance) bank.AddValue(s->Guadagno);
  for (ShopState* s : engine.FindObjectsOfType<ShopState>(true)) {
    shops.Add(s->gameObject()->name);
    shops.AddValue(s->ShopLevel);
    shops.AddValue(s->ShopEarnings);
    shops.AddValue(s->gameObject()->activeInHierarchy());
  }
  if (const GameManager* g = GameManager::Instance) {
    shops.AddValue(g->CurrentShop ? g->CurrentShop->GetInstanceID() - engine.firstObjectId() : 0);
    train.AddValue(g->TrainLevel);
    train.AddValue(g->CurrentTrainInScene == g->TrainTutorial   ? 0
                   : g->CurrentTrainInScene == g->TrainLevel0   ? 1
                   : g->CurrentTrainInScene == g->TrainLevel1   ? 2
                   : g->CurrentTrainInScene == g->TrainLevel2   ? 3
                   : g->CurrentTrainInScene == g->TrainLevel3   ? 4
                   : g->CurrentTrainInScene == nullptr          ? 5
                                                                : 6);
  }
  for (Customer* c : engine.FindObjectsOfType<Customer>()) {
    customers.AddValue(c->GetInstanceID() - engine.firstObjectId());
    AddPosition(customers, c->transform()->position());
    customers.AddValue(c->CustomerChosen);
    customers.AddValue(c->CustomerCanGO);
    customers.AddValue(c->Shop ? c->Shop->GetInstanceID() - engine.firstObjectId() : 0);
    customers.AddValue(c->Anger && c->Anger->activeSelf());
  }
  if (GameObject* t = engine.Find("Train(Clone)")) AddPosition(train, t->transform()->position());
  const Scene* station = nullptr;
  for (int i = 0; i < engine.sceneCount(); ++i) {
    const Scene* s = engine.GetSceneAt(i);
    scenes.Add(s->name());
    scenes.AddValue(s->isLoaded());
    if (s->name() == scenes::kStationScene) station = s;
  }
  scenes.AddValue(static_cast<uint64_t>(engine.objectCount()));
  // The view decides what a tap lands on.
  if (const Camera* camera = Camera::main()) {
    AddPosition(scenes, camera->transform()->position());
    scenes.AddValue(camera->orthographicSize);
  }
  // What is shown (a popup, a panel, a dialogue's next line) and a minigame's pieces: where
  // every active object outside the station stands in its parent.
  uint64_t shown = 0;
  for (const auto& o : engine.objects()) {
    if (!o->activeInHierarchy()) continue;
    ++shown;
    const Scene* s = o->scene();
    if (!s || s == engine.keepAliveScene() || s == station) continue;
    // Its own place in its parent: whatever moves shows there, without a walk up the tree.
    AddPosition(scenes, o->transform()->localPosition());
  }
  scenes.AddValue(shown);
  // The random draws go with the customers, whose hash changes at nearly every checkpoint
  // anyway: a part of their own would cost a recording two bytes a second.
  customers.AddValue(Random::StateHash());
  return {Fold(purse.value()), Fold(bank.value()), Fold(shops.value()), Fold(customers.value()),
          Fold(train.value()), Fold(scenes.value())};
}

const std::vector<std::string>& StatePartNames() {
  static const std::vector<std::string> names{"the purse (coins, gems, tickets)", "the piggy bank", "the shops",
                                              "the customers or the random draws", "the train", "the loaded scenes"};
  return names;
}

}  // namespace ws::app
