// Engine: owns the scenes, objects, time and facilities, and runs the frame.
//
// One frame, Engine::Step(dt), in this order (tests rely on it):
//   1. time advances (dt capped at maximumDeltaTime; scaled by timeScale); the clock follows;
//   2. input: subsystems' Input phase (touches, the pointer event system);
//   3. pending Start calls; then zero or more fixed steps of 0.02 s from an accumulator of
//      scaled time (at most maxFixedSteps a frame): FixedUpdate, then subsystems' FixedStep
//      (physics, then trigger callbacks);
//   4. pending Start calls (components enabled since), then Update;
//   5. routines resume, then due invokes run (RoutineScheduler::Tick);
//   6. subsystems' Tweens phase;
//   7. LateUpdate, then subsystems' LateFrame phase;
//   8. due delayed destroys and every pending destroy: OnDisable, then OnDestroy, children
//      with their parent; routines, invokes and (through subsystems) tweens go with them;
//   9. scene loads and unloads that were requested and may proceed;
//  10. (front end) draw.
// Lists walked in a phase are protected: components enabled or created during a phase join
// the Update lists from their Start on (the next frame at the earliest); components disabled
// or destroyed leave at once (their slots are skipped). Objects created during a hook are
// awakened during the call that creates them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/objects/game_object.h"
#include "platform/objects/scene.h"
#include "platform/time/clock.h"
#include "platform/time/routine_scheduler.h"

namespace ws {

class Engine;

/// An engine facility with a share of the frame (physics, tweens, input, …). Created on
/// first use by Engine::Get<T>(), destroyed with the engine after every object has gone.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual void Input() {}
  virtual void FixedStep(float /*fixedDt*/) {}
  virtual void Tweens() {}
  virtual void LateFrame() {}
  /// Called for each object of a tree being destroyed, after OnDestroy, before it is freed.
  virtual void ObjectDestroyed(GameObject& /*object*/) {}
  virtual void ComponentDestroyed(Component& /*component*/) {}
};

struct TimeState {
  double time = 0;           // scaled seconds since the engine began
  double unscaledTime = 0;   // real seconds
  double fixedTime = 0;
  float deltaTime = 0;       // scaled seconds of this frame
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame is cut to this
  int maxFixedSteps = 8;
  uint64_t frameCount = 0;
  bool inFixedStep = false;
  double fixedAccumulator = 0;
};

/// Static access to the current engine's time, in the spelling game code expects.
class Time {
 public:
  static float deltaTime();  // the fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static float unscaledTime();
  static uint64_t frameCount();
  static float timeScale();
  static void SetTimeScale(float scale);
};

/// A named recipe for an object tree, plus an inactive prototype built once from it whose
/// fields can be read. The prototype is never awakened, drawn, found, ticked or saved.
class Template {
 public:
  using Recipe = std::function<void(GameObject& root)>;
  const std::string& name() const { return name_; }
  GameObject* Prototype();
  template <class T>
  T* PrototypeComponent() { return Prototype()->GetComponentInChildren<T>(true); }

 private:
  friend class Engine;
  Template(Engine& e, std::string n, Recipe r) : engine_(&e), name_(std::move(n)), recipe_(std::move(r)) {}
  Engine* engine_;
  std::unique_ptr<Transform> (*makeRoot_)() = nullptr;  // null: a plain Transform
  std::string name_;
  Recipe recipe_;
  GameObject* prototype_ = nullptr;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine most recently created and still alive (one per test).
  static Engine* Current();

  // ---- Objects ----
  /// A new active object under `parent` (or a root of the active scene / the scene being built).
  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Same, with a transform of a derived kind (the interface layer's rectangles).
  template <class TTransform>
  GameObject* CreateObjectWith(std::string name, Transform* parent = nullptr) {
    return CreateObjectImpl(std::move(name), parent, std::make_unique<TTransform>());
  }
  /// Takes effect at the end of the frame (or after `delay` seconds of scaled time).
  /// Destroying twice, or a prototype, is harmless.
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  /// Keeps a root object (and its children) alive across single scene loads.
  void DontDestroyOnLoad(GameObject* object);

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->dead_ || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (!o->dead_ && (includeInactive || o->activeInHierarchy())) o->GetComponents<T>(out);
    return out;
  }
  /// The first active object of that name, or of that path ("Root/Child").
  GameObject* Find(std::string_view nameOrPath) const;
  /// Every live object, in creation order.
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // ---- Templates ----
  /// Owned by the engine; names should be unique.
  Template* CreateTemplate(std::string name, Template::Recipe recipe);
  /// Same, with a root transform of a derived kind (interface templates that stretch).
  template <class TTransform>
  Template* CreateTemplateWith(std::string name, Template::Recipe recipe) {
    Template* t = CreateTemplate(std::move(name), std::move(recipe));
    t->makeRoot_ = [] { return std::unique_ptr<Transform>(std::make_unique<TTransform>()); };
    return t;
  }
  Template* FindTemplate(std::string_view name) const;
  /// Runs the recipe again for a fresh copy at a world position, named "<template>(Clone)";
  /// Awake / OnEnable run during the call, Start before its first Update.
  GameObject* Instantiate(Template& t, Vector3 position, Transform* parent = nullptr);

  // ---- Scenes ----
  /// Appends to the build list (its position is the build index).
  void RegisterScene(std::string name, SceneBuilder builder);
  int BuildIndexOf(std::string_view name) const;  // -1 when unknown
  int buildListSize() const { return static_cast<int>(buildList_.size()); }
  /// The scene name at a build index; empty when out of range.
  std::string_view SceneNameAt(int buildIndex) const {
    return buildIndex >= 0 && buildIndex < buildListSize() ? std::string_view(buildList_[static_cast<size_t>(buildIndex)].name)
                                                           : std::string_view();
  }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
  /// Loads now when called between frames (start-up, tests); inside a frame, at its end.
  bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* GetActiveScene() const { return activeScene_; }
  Scene* GetSceneByName(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  Scene* GetSceneAt(int i) const { return scenes_[static_cast<size_t>(i)].get(); }
  Scene* keepAliveScene() const { return keepAlive_.get(); }
  /// Raised after a scene's objects were built and awakened, before any Start.
  Event<Scene&, LoadSceneMode> sceneLoaded;
  Event<Scene&> sceneUnloaded;

  // ---- The frame ----
  void Step(float dt);
  void StepFrames(int frames, float dt = 1.0f / 60.0f) { for (int i = 0; i < frames; ++i) Step(dt); }
  void StepSeconds(float seconds, float dt = 1.0f / 60.0f);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  RoutineScheduler& routines() { return routines_; }
  Clock& clock() const { return *clock_; }
  void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
  bool inFrame() const { return inFrame_; }

  /// The facility of type T (constructed as T(Engine&) on first use).
  template <class T>
  T& Get() {
    size_t id = SubsystemId<T>();
    if (id >= subsystemsById_.size()) subsystemsById_.resize(id + 1, nullptr);
    if (!subsystemsById_[id]) {
      auto s = std::make_unique<T>(*this);
      subsystemsById_[id] = s.get();
      subsystems_.push_back(std::move(s));
    }
    return *static_cast<T*>(subsystemsById_[id]);
  }
  template <class T>
  T* TryGet() const {
    size_t id = SubsystemId<T>();
    return id < subsystemsById_.size() ? static_cast<T*>(subsystemsById_[id]) : nullptr;
  }

  // ---- Application ----
  /// Runs every component's OnApplicationQuit and the quitting event once, and asks the
  /// front end to stop.
  void Quit();
  bool quitRequested() const { return quitRequested_; }
  void SetPaused(bool paused);
  Event<> quitting;
  Event<bool> pausing;
  int targetFrameRate = -1;
  bool headless = true;

  // ---- For components and game objects ----
  void OnComponentAttached(GameObject& o, Component& c);
  void OnActivated(GameObject& o);
  void OnDeactivated(GameObject& o);
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  bool building() const { return buildDepth_ > 0; }

 private:
  friend class Template;
  static size_t NextSubsystemId();
  template <class T>
  static size_t SubsystemId() {
    static const size_t id = NextSubsystemId();
    return id;
  }
  GameObject* CreateObjectImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t);
  void BeginBuild() {
    ++buildDepth_;
    buildStarts_.push_back(pendingAwake_.size());
  }
  void EndBuild();
  void AwakenObject(GameObject& o);
  void RunPendingStarts();
  void AddToLists(Component& c);
  void RemoveFromLists(Component& c);
  template <int Kind>
  void CallList();
  void ProcessDestroys();
  void DestroyNow(GameObject* root);
  void DestroyComponentNow(Component* c);
  void FreeDead();
  bool LoadSceneNow(std::string_view name, LoadSceneMode mode);
  void UnloadSceneNow(Scene* scene);
  void ProcessSceneOps();
  Scene* SceneFor(Transform* parent) const;

  struct BuildEntry {
    std::string name;
    SceneBuilder builder;
  };
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double due;
  };

  Engine* previous_ = nullptr;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  RoutineScheduler routines_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<std::unique_ptr<GameObject>> prototypeObjects_;
  std::vector<std::unique_ptr<Template>> templates_;
  std::vector<Component*> lists_[3];  // Update, FixedUpdate, LateUpdate
  bool listDirty_[3] = {false, false, false};
  std::vector<Component*> pendingStart_, startScratch_;
  std::vector<GameObject*> pendingAwake_;
  std::vector<size_t> buildStarts_;  // where each open build's objects begin in pendingAwake_
  std::vector<Ref<GameObject>> pendingDestroy_;
  std::vector<Ref<Component>> pendingComponentDestroy_;
  std::vector<DelayedDestroy> delayedDestroy_;
  std::vector<GameObject*> scratchTree_;
  std::vector<BuildEntry> buildList_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> keepAlive_;
  Scene* activeScene_ = nullptr;
  Scene* buildingScene_ = nullptr;
  std::vector<std::shared_ptr<AsyncOperation>> sceneOps_;
  std::vector<std::unique_ptr<Subsystem>> subsystems_;
  std::vector<Subsystem*> subsystemsById_;
  uint64_t nextSceneHandle_ = 1;
  int buildDepth_ = 0;
  int prototypeDepth_ = 0;
  bool inFrame_ = false;
  bool quitRequested_ = false;
  bool quitDone_ = false;
  bool anyDead_ = false;
  bool shuttingDown_ = false;
};

// Free functions in the spelling game code expects; all act on Engine::Current().
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
GameObject* Instantiate(Template& t, Vector3 position, Transform* parent = nullptr);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return Engine::Current()->FindObjectOfType<T>(includeInactive);
}

}  // namespace ws
