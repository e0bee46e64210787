// A minigame played through its registered scene over the small station of the shop tests: the
// shop opens the scene as it does in the game, a customer waits for the result, and gestures
// reach the scene through the pointer event system, as a player's finger would.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "customers/customer.h"
#include "minigames/kit/shipped_minigames.h"
#include "platform/base/content_reader.h"
#include "minigames/minigame_session.h"
#include "platform/ui/event_system.h"
#include "shops/shop_fixture.h"

namespace ws::testing {

/// Every registered minigame's shipped data file, read by its own parser and kept for its
/// builder, as the game's start does.
inline void KeepShippedMinigameContent() {
  for (const MinigameRegistration& minigame : ShippedMinigames().all()) {
    std::string text, error;
    const std::filesystem::path file = std::filesystem::path(WS_DATA_DIR) / "minigames" / minigame.contentFile;
    ASSERT_TRUE(ReadContentFile(file, text, error)) << error;
    ASSERT_TRUE(ParseContentText(text, file.string(), error, [&](const ContentNode& root) { minigame.Keep(minigame.parse(root)); }))
        << error;
  }
}

class MinigameTest : public ShopTest {
 protected:
  /// The station, a customer served by the shop, and the shop opened on `scene`, the
  /// registered minigame's scene built from the content stored for it. `setup` runs on the
  /// loaded station before the shop opens.
  void Open(const std::string& scene, const std::function<void()>& setup = {}) {
    options.sceneNames = {scene};
    const MinigameRegistration* minigame = ShippedMinigames().Find(scene);
    ASSERT_NE(minigame, nullptr) << scene;
    RegisterScene(scene, minigame->build);
    LoadStation();
    if (setup) setup();
    GameObject* g = engine->CreateObject("Customer");
    customer = g->AddComponent<Customer>();
    customer->Anger = engine->CreateObject("Anger", g->transform());
    customer->Anger->SetActive(false);
    shop->ShopCustomer = customer;
    shop->OpenShop();
    StepFrames(2);
    Scene* loaded = engine->GetSceneByName(scene);
    ASSERT_NE(loaded, nullptr);
    for (const auto& o : engine->objects())
      if (o->scene() == loaded)
        if (auto* s = o->GetComponent<MinigameSession>()) session = s;
    ASSERT_NE(session, nullptr);
  }

  /// A shown object of the scene by its path from a root ("PizzaCanvas/PlayArea/Shelf"); the
  /// canvas's "SafeArea" may be left out of the path.
  GameObject* At(const std::string& path) const {
    if (GameObject* g = engine->Find(path)) return g;
    const size_t slash = path.find('/');
    return slash == std::string::npos ? nullptr : engine->Find(path.substr(0, slash) + "/SafeArea" + path.substr(slash));
  }
  /// An object by its path under a shown root, shown or not ("VictoryText/Panel"); a canvas's
  /// "SafeArea" may be left out.
  GameObject* Under(const std::string& root, const std::string& path) const {
    GameObject* g = At(root);
    for (size_t from = 0; g && from <= path.size();) {
      const size_t to = std::min(path.find('/', from), path.size());
      const std::string_view name = std::string_view(path).substr(from, to - from);
      Transform* t = g->transform()->Find(name);
      if (Transform* safe = t ? nullptr : g->transform()->Find("SafeArea")) t = safe->Find(name);
      g = t ? t->gameObject() : nullptr;
      from = to + 1;
    }
    return g;
  }
  /// The middle of an interface object on screen.
  Vector2 ScreenOf(const std::string& path) const {
    GameObject* g = At(path);
    EXPECT_NE(g, nullptr) << path;
    RectTransform* rt = g ? GetRectTransform(g) : nullptr;
    return rt ? rt->worldRect().center() : Vector2{};
  }
  /// One finger gesture from a point to another, within one frame's input.
  void Drag(Vector2 from, Vector2 to) {
    EventSystem& events = engine->Get<EventSystem>();
    events.ProcessPointer(0, PointerPhase::Down, from);
    events.ProcessPointer(0, PointerPhase::Move, from + (to - from) * 0.5f);
    events.ProcessPointer(0, PointerPhase::Move, to);
    events.ProcessPointer(0, PointerPhase::Up, to);
  }
  void Tap(Vector2 at) { engine->Get<EventSystem>().Tap(at); }
  bool Ended() const { return session->ended(); }

  Customer* customer = nullptr;
  MinigameSession* session = nullptr;
};

}  // namespace ws::testing
