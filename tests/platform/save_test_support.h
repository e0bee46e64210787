// Components and a station-like scene shared by the save tests.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/data_folder.h"
#include "platform/save/save_store.h"
#include "platform/save/saved_property.h"
#include "support/engine_fixture.h"

namespace ws::testing {

// One field of every saved type; two of them private, as the managers have.
class Keeper : public Component, public Saveable {
 public:
  int32_t TrainLevel = 0;
  bool TutDone = false;
  float Speed = 1.5f;
  std::string Label = "default";
  std::vector<std::string> SceneNames{"PizzaA"};
  DateTime lastPauseTime;
  Vector2 Anchor{0.5f, 0.5f};
  Vector3 Scale{1, 1, 1};
  Quaternion Rotation;
  Ref<GameObject> Parent;

  // -1 means the hook has not run, which a copied level of 0 could not show.
  int32_t levelInAwake = -1, levelInStart = -1;
  int32_t maxTickets() const { return MaxTickets; }
  void SetMaxTickets(int32_t v) { MaxTickets = v; }

  // This is the key of the component's record below the object's path; changing it orphans records
  // already written.
  std::string_view SaveName() const override { return "Keeper"; }
  // Binds names to the members themselves, so the same list serves writing and reading back. Its
  // order is the order in the file, and a new field needs its line here to be saved.
  void DeclareSaved(SaveSchema& s) override {
    s.Field("MaxTickets", MaxTickets);
    s.Field("TrainLevel", TrainLevel);
    s.Field("TutDone", TutDone);
    s.Field("Speed", Speed);
    s.Field("Label", Label);
    s.Field("SceneNames", SceneNames);
    s.Field("nextEnergyTime", nextEnergyTime);
    s.Field("lastPauseTime", lastPauseTime);
    s.Field("anchorMin", Anchor);
    s.Field("localScale", Scale);
    s.Field("localRotation", Rotation);
    s.Field("parent", Parent);
  }
  void Awake() override { levelInAwake = TrainLevel; }
  void Start() override { levelInStart = TrainLevel; }
  DateTime nextEnergy() const { return nextEnergyTime; }
  void SetNextEnergy(DateTime d) { nextEnergyTime = d; }

 private:
  // 20 is what the tests expect wherever a saved MaxTickets is absent or skipped.
  int32_t MaxTickets = 20;
  DateTime nextEnergyTime;
};

// The smallest saved component: one field that starts at 1, so any other level in a test was set
// or restored.
class Shop : public Component, public Saveable {
 public:
  int32_t ShopLevel = 1;
  std::string_view SaveName() const override { return "Shop"; }
  void DeclareSaved(SaveSchema& s) override { s.Field("ShopLevel", ShopLevel); }
};

class SaveTest : public EngineTest {
 protected:
  std::filesystem::path savePath() const { return dataDir.path() / "autosave.json"; }

  // The station: a manager, two shops under one parent and a hidden decoration.
  static void Station(Engine& e, Scene&) {
    e.CreateObject("Manager")->AddComponent<Keeper>();
    GameObject* shops = e.CreateObject("Shops");
    e.CreateObject("Pizza", shops->transform())->AddComponent<Shop>();
    e.CreateObject("Ice", shops->transform())->AddComponent<Shop>();
    GameObject* deco = e.CreateObject("Bench", shops->transform());
    // Has the object's own shown state saved; the two shops go without it.
    deco->AddComponent<SaveActiveState>();
    deco->AddComponent<Shop>();
    deco->SetActive(false);
  }
  void LoadStation() { LoadScene("Main 1", Station); }

  /// A fresh engine on the same data folder, as after quitting and starting again.
  void Restart() {
    // The old engine is gone before the new one exists, so nothing in memory can carry over and
    // only the data folder links the two runs. Every object pointer a test still holds is dead
    // after this.
    engine.reset();
    auto c = std::make_unique<FakeClock>(DateTime::FromParts(2026, 3, 2, 9, 0, 0));
    // The raw pointer is taken before ownership moves to the engine. The fixture's previous clock
    // pointer died with the old engine.
    clock = c.get();
    engine = std::make_unique<Engine>();
    engine->SetClock(std::move(c));
    // Set before any scene is loaded, or the restore would look in another folder.
    engine->Get<DataFolder>().Set(dataDir.path());
  }

  // Looks at the first live object with this path and returns its component, which may be null;
  // later objects sharing the path are not tried. Inactive objects are passed over unless asked
  // for, so null can also mean hidden.
  template <class T>
  T* Get(std::string_view path, bool includeInactive = false) {
    for (auto& o : engine->objects())
      if (!o->destroyRequested() && o->ScenePath() == path && (includeInactive || o->activeInHierarchy()))
        return o->GetComponent<T>();
    return nullptr;
  }
  // Unlike Get, this also finds inactive objects and ones already marked for destruction, so a
  // test can reach a hidden bench to show it.
  GameObject* Object(std::string_view path) {
    for (auto& o : engine->objects())
      if (o->ScenePath() == path) return o.get();
    return nullptr;
  }

  void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on file before the
    // next call reads them. The folder must exist already.
    std::ofstream(p, std::ios::binary) << bytes;
  }
  // A file that cannot be opened gives an empty string, which json::parse then rejects with an
  // exception.
  static std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  /// Files of the data folder whose name starts with `prefix` and contains ".damaged-".
  std::vector<std::filesystem::path> SetAside(const std::string& prefix) const {
    std::vector<std::filesystem::path> out;
    for (auto& f : std::filesystem::directory_iterator(dataDir.path())) {
      std::string n = f.path().filename().string();
      // Searching backwards from position 0 can match only at the start, so this tests the prefix:
      // with "autosave", the name "autosave.json.damaged-1" is taken and
      // "my-autosave.json.damaged-1" is not.
      if (n.rfind(prefix, 0) == 0 && n.find(".damaged-") != std::string::npos) out.push_back(f.path());
    }
    return out;
  }
};

}  // namespace ws::testing
