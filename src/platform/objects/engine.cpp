/*
 * Runs the object world: creating and waking objects, calling component hooks, destroying, loading
 * scenes and stepping the frame. Objects made inside a build wait in a queue until the outermost
 * build ends and wakes them. Enabling a component queues its Start, and after Start it joins the
 * update, fixed and late lists. Destroy only marks and queues; ProcessDestroys later runs the
 * hooks and frees the memory. Entries in the lists and queues are set to null rather than erased,
 * so loops already walking them keep their indices.
 */
#include "platform/objects/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/log.h"

namespace ws {
namespace {
// The engine that the static Time, Destroy and Instantiate functions work on.
Engine* g_current = nullptr;
size_t g_subsystemIds = 0;
}  // namespace

// Counts for the whole process, not per engine, so two engines do not hand out the same id.
size_t Engine::NextSubsystemId() { return g_subsystemIds++; }
Engine* Engine::Current() { return g_current; }

Engine::Engine() : clock_(std::make_unique<SystemClock>()), routines_(*this) {
  // Engines nest like a stack: the destructor puts previous_ back, so the newest engine must be
  // destroyed first.
  previous_ = g_current;
  g_current = this;
  // This scene is not added to scenes_, so a Single load does not unload it and GetSceneByName
  // does not find it.
  keepAlive_ = std::make_unique<Scene>();
  keepAlive_->name_ = "DontDestroyOnLoad";
  keepAlive_->loaded_ = true;
  keepAlive_->handle_ = nextSceneHandle_++;
  for (auto& l : lists_) l.reserve(256);
}

Engine::~Engine() {
  shuttingDown_ = true;
  // Every object goes the ordinary way, so singletons clear their Instance.
  for (auto& o : objects_)
    if (!o->dead_ && !o->transform()->parent()) pendingDestroy_.emplace_back(o.get());
  // Has to run while subsystems and routines still exist, because the destroy path calls into
  // both. A root that was already queued may now be listed twice; the second entry is skipped as
  // dead.
  ProcessDestroys();
  routines_.Clear();
  subsystems_.clear();
  subsystemsById_.clear();
  prototypeObjects_.clear();
  templates_.clear();
  objects_.clear();
  g_current = previous_;
}

// ---------------------------------------------------------------- objects

Scene* Engine::SceneFor(Transform* parent) const {
  // A parent's scene comes first. Otherwise new roots go to the scene being built, so an additive
  // load does not spill them into the active scene. Null when there is no scene at all.
  if (parent) return parent->gameObject()->scene();
  if (buildingScene_) return buildingScene_;
  return activeScene_;
}

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
  return CreateObjectImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* Engine::CreateObjectImpl(std::string name, Transform* parent, std::unique_ptr<Transform> t) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject* g = owned.get();
  g->transform_ = t.get();
  // Anything made while a template builds its prototype, or placed under a prototype, is one too.
  // Prototypes have no scene, live in their own list and are never activated here, so Find, scene
  // unloading and Quit, which walk objects_, do not meet them.
  g->prototype_ = prototypeDepth_ > 0 || (parent && parent->gameObject()->isPrototype());
  g->scene_ = g->prototype_ ? nullptr : SceneFor(parent);
  if (g->prototype_)
    prototypeObjects_.push_back(std::move(owned));
  else
    objects_.push_back(std::move(owned));
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t.get());
  }
  // This hands the transform over, so the raw pointers to it were taken above. Activation comes
  // last, when scene and parent are already set.
  g->Attach(std::move(t));
  if (!g->prototype_) g->RefreshActive(parent ? parent->gameObject()->activeInHierarchy() : true);
  return g;
}

// Wakes a component at once only if its object is active and neither a build nor a pending wake is
// under way.
void Engine::OnComponentAttached(GameObject& o, Component& c) {
  if (o.prototype_ || building() || o.awaitingAwake_ || !o.activeInHierarchy_) return;
  c.awoken_ = true;
  c.Awake();
  // Checked again because Awake may have hidden the object, disabled the component or asked for
  // its destruction.
  if (o.activeInHierarchy_ && c.enabled() && !c.destroyRequested_) EnableComponent(c);
}

// During a build the object is queued, once only thanks to awaitingAwake_, so its Awake sees the
// finished tree. Outside a build it wakes on the spot.
void Engine::OnActivated(GameObject& o) {
  if (building()) {
    if (!o.awaitingAwake_) {
      o.awaitingAwake_ = true;
      pendingAwake_.push_back(&o);
    }
    return;
  }
  AwakenObject(o);
}

// Serves both the first activation and later ones: awoken_ limits Awake to a single run, and
// enableCalled_ prevents a second OnEnable without an OnDisable in between.
void Engine::AwakenObject(GameObject& o) {
  o.awaitingAwake_ = false;
  // Index loop: Awake may add components.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    // Refers to the component itself, not to a slot of the vector, so it stays valid when Awake
    // adds components and the vector reallocates.
    Component& c = *o.components_[i];
    if (c.destroyRequested_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    if (o.activeInHierarchy_ && c.enabled() && !c.enableCalled_ && !c.destroyRequested_) EnableComponent(c);
  }
}

// Routines stop even on components that were already disabled. Named invokes are not cancelled
// here, unlike on destruction. awoken_ and started_ stay set, so showing the object again runs
// OnEnable but neither Awake nor Start.
void Engine::OnDeactivated(GameObject& o) {
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    DisableComponent(c);
    routines_.StopAll(&c);
  }
}

void Engine::EnableComponent(Component& c) {
  if (c.enableCalled_ || !c.awoken_) return;
  // Set before the hook, so that an OnEnable which disables its own component gets its matching
  // OnDisable.
  c.enableCalled_ = true;
  c.OnEnable();
  if (!c.enableCalled_) return;  // disabled itself
  if (!c.started_) {
    // A component switched off and on again before its Start is still queued; the flag prevents a
    // second entry.
    if (!c.inStartQueue_) {
      c.inStartQueue_ = true;
      pendingStart_.push_back(&c);
    }
  } else {
    AddToLists(c);
  }
}

void Engine::DisableComponent(Component& c) {
  if (!c.enableCalled_) return;
  // Cleared before the hook, so a nested disable from OnDisable returns at once. An entry in the
  // start queue stays there, and RunPendingStarts skips it.
  c.enableCalled_ = false;
  RemoveFromLists(c);
  c.OnDisable();
}

// A component with only Update overridden first joins all three lists. The base FixedUpdate and
// LateUpdate set their flags when first called, and from then on re-enabling adds it to the update
// list alone.
void Engine::AddToLists(Component& c) {
  static constexpr uint8_t kFlags[3] = {Component::kNoUpdate, Component::kNoFixedUpdate, Component::kNoLateUpdate};
  for (int k = 0; k < 3; ++k) {
    if ((c.hookFlags_ & kFlags[k]) || c.listIndex_[k] >= 0) continue;
    c.listIndex_[k] = static_cast<int>(lists_[k].size());
    lists_[k].push_back(&c);
  }
}

void Engine::RemoveFromLists(Component& c) {
  for (int k = 0; k < 3; ++k) {
    if (c.listIndex_[k] < 0) continue;
    // Nulled, not erased, because CallList may be walking this list now; Step closes the gaps at
    // the end of the frame.
    lists_[k][static_cast<size_t>(c.listIndex_[k])] = nullptr;
    c.listIndex_[k] = -1;
    listDirty_[k] = true;
  }
}

// The swap lets a Start enable further components without touching the vector being walked. They
// land in pendingStart_, and the outer loop starts them within the same call.
void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    startScratch_.swap(pendingStart_);
    for (Component* c : startScratch_) {
      if (!c) continue;
      c->inStartQueue_ = false;
      // A component disabled while it waited is dropped here; enabling it again queues it anew.
      if (c->started_ || !c->enableCalled_ || c->destroyRequested_) continue;
      c->started_ = true;
      c->Start();
      if (c->enableCalled_ && !c->destroyRequested_) AddToLists(*c);
    }
    startScratch_.clear();
  }
}

// Kind chooses the hook at compile time: 0 is Update, 1 FixedUpdate and 2 LateUpdate, matching the
// order of lists_ and listIndex_.
template <int Kind>
void Engine::CallList() {
  auto& list = lists_[Kind];
  const size_t n = list.size();  // components that join during the walk wait for the next one
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || c->destroyRequested_) continue;
    if constexpr (Kind == 0) {
      c->Update();
      // The flag is set by the base Update. An override that calls Component::Update therefore
      // sets it too and gets no further calls.
      if (c->hookFlags_ & Component::kNoUpdate) { list[i] = nullptr; c->listIndex_[0] = -1; listDirty_[0] = true; }
    } else if constexpr (Kind == 1) {
      c->FixedUpdate();
      if (c->hookFlags_ & Component::kNoFixedUpdate) { list[i] = nullptr; c->listIndex_[1] = -1; listDirty_[1] = true; }
    } else {
      c->LateUpdate();
      if (c->hookFlags_ & Component::kNoLateUpdate) { list[i] = nullptr; c->listIndex_[2] = -1; listDirty_[2] = true; }
    }
  }
}

// Delays count in scaled time, so they stand still while timeScale is 0. The request marks the
// object and not its components, whose hooks go on running until ProcessDestroys reaches them.
void Engine::Destroy(GameObject* o, float delay) {
  if (!o || o->dead_ || o->prototype_) return;
  if (delay > 0) {
    delayedDestroy_.push_back({o, nullptr, time_.time + delay});
    return;
  }
  if (o->destroyRequested_) return;
  o->destroyRequested_ = true;
  pendingDestroy_.emplace_back(o);
}

void Engine::Destroy(Component* c, float delay) {
  if (!c || !c->gameObject_ || c->gameObject_->prototype_) return;
  // The object keeps a raw pointer to its transform, and the hierarchy is linked through it.
  if (c == c->gameObject_->transform()) {
    Log::Error("Destroy: a transform cannot be removed from '{}'; destroy the object instead", c->name());
    return;
  }
  if (delay > 0) {
    delayedDestroy_.push_back({nullptr, c, time_.time + delay});
    return;
  }
  if (c->destroyRequested_) return;
  // CallList and RunPendingStarts skip the component from now on, while its OnDisable and
  // OnDestroy wait for ProcessDestroys.
  c->destroyRequested_ = true;
  pendingComponentDestroy_.emplace_back(c);
}

// Moves the whole tree, because unloading a scene picks roots by their scene and takes all their
// children along. Children created later inherit the scene from their parent.
void Engine::DontDestroyOnLoad(GameObject* o) {
  if (!o || o->prototype_) return;
  Transform* root = o->transform()->root();
  if (root != o->transform()) Log::Warning("DontDestroyOnLoad: '{}' is not a root; keeping its root alive", o->name);
  std::vector<Transform*> stack{root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->scene_ = keepAlive_.get();
    for (Transform* c : t->children()) stack.push_back(c);
  }
}

void Engine::ProcessDestroys() {
  if (!delayedDestroy_.empty()) {
    for (auto& d : delayedDestroy_) {
      if (d.due > time_.time) continue;
      // Called without a delay, it adds to pendingDestroy_ and leaves the vector being walked
      // alone. A target that has died in the meantime gives null.
      if (GameObject* g = d.object.get()) Destroy(g);
      if (Component* c = d.component.get()) Destroy(c);
      d.due = -1e300;  // handled
    }
    std::erase_if(delayedDestroy_, [](const DelayedDestroy& d) { return d.due == -1e300; });
  }
  // OnDestroy may destroy more; keep going until nothing is pending.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    // Pending components go before the next object, newest request first, whereas objects are
    // taken in the order they were requested.
    while (!pendingComponentDestroy_.empty()) {
      // Copied out before the pop, since the hooks run below may push more entries and reallocate
      // the vector.
      Ref<Component> c = pendingComponentDestroy_.back();
      pendingComponentDestroy_.pop_back();
      if (c) DestroyComponentNow(c.get());
    }
    if (!pendingDestroy_.empty()) {
      Ref<GameObject> g = pendingDestroy_.front();
      pendingDestroy_.erase(pendingDestroy_.begin());
      if (g && !g->dead_) DestroyNow(g.get());
    }
  }
  // Dead objects keep their memory until nothing is pending, so the passes above can still read
  // dead_ on them.
  FreeDead();
}

// Takes the tree in three passes: mark and disable everything, run every OnDestroy, then detach
// from subsystems, routines and queues and mark as dead. An OnDestroy can thus still reach other
// objects of its tree, whose components are disabled but not yet dead.
void Engine::DestroyNow(GameObject* root) {
  scratchTree_.clear();
  scratchTree_.push_back(root);
  // The list grows while it is walked, which puts parents before their children.
  for (size_t i = 0; i < scratchTree_.size(); ++i)
    for (Transform* c : scratchTree_[i]->transform()->children()) scratchTree_.push_back(c->gameObject());
  std::vector<GameObject*> tree;
  tree.swap(scratchTree_);  // hooks below may destroy other trees
  for (GameObject* g : tree) {
    g->destroyRequested_ = true;
    for (auto& c : g->components_) {
      c->destroyRequested_ = true;
      DisableComponent(*c);
    }
  }
  // A component that never had its Awake gets no OnDestroy either.
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i)
      if (g->components_[i]->awoken_) g->components_[i]->OnDestroy();
  for (GameObject* g : tree) {
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->ObjectDestroyed(*g);
    for (auto& c : g->components_) {
      routines_.StopAll(c.get());
      routines_.CancelInvoke(c.get(), {});
      RemoveFromLists(*c);
      // RunPendingStarts may have swapped the entry into startScratch_, so both vectors are
      // cleared of it.
      if (c->inStartQueue_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(startScratch_.begin(), startScratch_.end(), c.get(), static_cast<Component*>(nullptr));
      }
    }
    g->activeInHierarchy_ = false;
    g->dead_ = true;
    g->Life()->alive = false;
    for (auto& c : g->components_) c->Life()->alive = false;
    std::replace(pendingAwake_.begin(), pendingAwake_.end(), g, static_cast<GameObject*>(nullptr));
  }
  routines_.Sweep();
  // Only the root has a parent that outlives the tree; links inside it go away with the objects.
  if (Transform* p = root->transform()->parent()) std::erase(p->children_, root->transform());
  root->transform()->parent_ = nullptr;
  anyDead_ = true;
  // Returns the larger buffer for reuse. Its old pointers are dropped by the clear at the top of
  // the next call.
  if (scratchTree_.capacity() < tree.capacity()) scratchTree_.swap(tree);
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* g = c->gameObject_;
  // An object that died first has already run these hooks for all its components.
  if (!g || g->dead_) return;
  DisableComponent(*c);
  if (c->awoken_) c->OnDestroy();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->ComponentDestroyed(*c);
  routines_.StopAll(c);
  routines_.CancelInvoke(c, {});
  routines_.Sweep();
  RemoveFromLists(*c);
  if (c->inStartQueue_) {
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    std::replace(startScratch_.begin(), startScratch_.end(), c, static_cast<Component*>(nullptr));
  }
  // Must stay last, as it frees the component that c points to.
  std::erase_if(g->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Engine::FreeDead() {
  // Spares the scan of all objects in frames where nothing died.
  if (!anyDead_) return;
  anyDead_ = false;
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->dead_; });
}

// A plain name matches an active object at any depth, the earliest created first. A path starts at
// a root: for "Shop/Counter/Lamp" a root "Shop" is asked for "Counter", and that for "Lamp". If a
// step fails, the next root with the same name is tried.
GameObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (auto& o : objects_) {
    if (o->dead_ || !o->activeInHierarchy()) continue;
    if (slash == std::string_view::npos) {
      if (o->name == path) return o.get();
      continue;
    }
    if (o->transform()->parent() || o->name != first) continue;
    Transform* t = o->transform();
    std::string_view rest = path.substr(slash + 1);
    while (t && !rest.empty()) {
      size_t s = rest.find('/');
      t = t->Find(rest.substr(0, s));
      rest = s == std::string_view::npos ? std::string_view{} : rest.substr(s + 1);
    }
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

// ---------------------------------------------------------------- templates

Template* Engine::CreateTemplate(std::string name, Template::Recipe recipe) {
  if (FindTemplate(name)) Log::Warning("Template '{}' is defined twice; the first one is found by name", name);
  templates_.push_back(std::unique_ptr<Template>(new Template(*this, std::move(name), std::move(recipe))));
  return templates_.back().get();
}

Template* Engine::FindTemplate(std::string_view name) const {
  for (auto& t : templates_)
    if (t->name_ == name) return t.get();
  return nullptr;
}

// Built on first use and then kept. The raised depth turns everything the recipe creates into
// prototypes. prototype_ is assigned before the recipe runs, so a recipe that asks for its own
// prototype gets the unfinished one instead of recursing.
GameObject* Template::Prototype() {
  if (!prototype_) {
    ++engine_->prototypeDepth_;
    prototype_ = engine_->CreateObjectImpl(name_, nullptr, makeRoot_ ? makeRoot_() : std::make_unique<Transform>());
    prototype_->activeSelf_ = false;
    if (recipe_) recipe_(*prototype_);
    --engine_->prototypeDepth_;
  }
  return prototype_;
}

// Runs the recipe afresh rather than copying the prototype. The object is awake on return unless
// an outer build is open, in which case it waits for that one to end.
GameObject* Engine::Instantiate(Template& t, Vector3 position, Transform* parent) {
  BeginBuild();
  GameObject* g = CreateObjectImpl(t.name_ + "(Clone)", parent, t.makeRoot_ ? t.makeRoot_() : std::make_unique<Transform>());
  g->transform()->SetPosition(position);
  if (t.recipe_) t.recipe_(*g);
  EndBuild();
  return g;
}

// Each build notes where its part of pendingAwake_ starts. With start 0 and three objects queued,
// an Awake that instantiates opens a build with start 3, wakes entry 3 and trims the queue back to
// three, and the outer loop goes on undisturbed.
void Engine::EndBuild() {
  size_t start = buildStarts_.back();
  buildStarts_.pop_back();
  if (--buildDepth_ > 0) return;  // the outermost build wakes everything
  // Awake / OnEnable in creation order, for what is active now. An Awake that instantiates
  // opens a build of its own, which wakes only its own objects.
  for (size_t i = start; i < pendingAwake_.size(); ++i) {
    GameObject* g = pendingAwake_[i];
    if (!g || g->dead_ || !g->awaitingAwake_) continue;
    if (g->activeInHierarchy_)
      AwakenObject(*g);
    else
      g->awaitingAwake_ = false;  // hidden again before it woke; wakes when shown
  }
  pendingAwake_.resize(start);
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
  if (BuildIndexOf(name) >= 0) {
    Log::Error("Scene '{}' is already in the build list", name);
    return;
  }
  buildList_.push_back({std::move(name), std::move(builder)});
}

int Engine::BuildIndexOf(std::string_view name) const {
  for (size_t i = 0; i < buildList_.size(); ++i)
    if (buildList_[i].name == name) return static_cast<int>(i);
  return -1;
}

Scene* Engine::GetSceneByName(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

// An unknown name returns an operation that is already done and failed. It is not queued, so its
// completed callback does not run.
std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  op->mode = mode;
  op->requestedFrame = time_.frameCount;
  if (BuildIndexOf(name) < 0) {
    Log::Error("Cannot load scene '{}': it is not in the build list", name);
    op->failed_ = op->done_ = true;
    return op;
  }
  sceneOps_.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int index, LoadSceneMode mode) {
  if (index < 0 || index >= buildListSize()) {
    Log::Error("Cannot load scene at build index {}: the build list has {} scenes", index, buildListSize());
    auto op = std::make_shared<AsyncOperation>();
    op->failed_ = op->done_ = true;
    return op;
  }
  return LoadSceneAsync(buildList_[static_cast<size_t>(index)].name, mode);
}

std::shared_ptr<AsyncOperation> Engine::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  op->unload_ = true;
  op->requestedFrame = time_.frameCount;
  if (!GetSceneByName(name)) {
    Log::Error("Cannot unload scene '{}': it is not loaded", name);
    op->failed_ = op->done_ = true;
    return op;
  }
  sceneOps_.push_back(op);
  return op;
}

// Inside a frame the load is only queued, because hooks of the current scene's objects may still
// be running; true then means accepted, not loaded.
bool Engine::LoadScene(std::string_view name, LoadSceneMode mode) {
  if (inFrame_) return !LoadSceneAsync(name, mode)->failed_;
  return LoadSceneNow(name, mode);
}

bool Engine::LoadSceneNow(std::string_view name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("Cannot load scene '{}': it is not in the build list", name);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    while (!scenes_.empty()) UnloadSceneNow(scenes_.back().get());
  }
  auto scene = std::make_unique<Scene>();
  scene->name_ = std::string(name);
  scene->buildIndex_ = index;
  scene->handle_ = nextSceneHandle_++;
  Scene* s = scene.get();
  scenes_.push_back(std::move(scene));
  if (mode == LoadSceneMode::Single || !activeScene_) activeScene_ = s;
  Scene* prevBuilding = buildingScene_;
  buildingScene_ = s;
  BeginBuild();
  SceneBuilder builder = buildList_[static_cast<size_t>(index)].builder;  // the builder may register scenes
  if (builder) builder(*this, *s);
  // Restored before EndBuild, so roots created by an Awake go to the active scene, which during an
  // additive load is not this one.
  buildingScene_ = prevBuilding;
  EndBuild();
  // By now Awake and OnEnable have run for the scene's active objects, but their Start waits for
  // the next Step.
  s->loaded_ = true;
  sceneLoaded.Raise(*s, mode);
  return true;
}

void Engine::UnloadSceneNow(Scene* scene) {
  for (auto& o : objects_)
    if (!o->dead_ && o->scene_ == scene && !o->transform()->parent()) pendingDestroy_.emplace_back(o.get());
  // Works off everything pending, including requests that concern other scenes.
  ProcessDestroys();
  scene->loaded_ = false;
  sceneUnloaded.Raise(*scene);
  // Looked up only after the event, since a handler may have changed scenes_.
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [scene](auto& p) { return p.get() == scene; });
  // Keeps the scene alive until the function returns, after it has left the list.
  std::unique_ptr<Scene> keep = std::move(*it);
  scenes_.erase(it);
  if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
}

void Engine::ProcessSceneOps() {
  if (sceneOps_.empty()) return;
  auto ops = sceneOps_;  // completion callbacks may request more
  for (auto& op : ops) {
    if (op->done_) continue;
    if (op->unload_) {
      if (Scene* s = GetSceneByName(op->sceneName)) UnloadSceneNow(s);
    } else {
      // A load requested in frame 10 is passed over at the end of that frame and runs at the end
      // of frame 11 at the earliest. Unloads do not wait.
      if (time_.frameCount <= op->requestedFrame) continue;  // loads take at least a frame
      op->progress_ = 0.9f;
      // The operation stays queued at 0.9 and is tried again each frame until activation is
      // allowed.
      if (!op->allowSceneActivation) continue;
      if (!LoadSceneNow(op->sceneName, op->mode)) op->failed_ = true;
    }
    op->progress_ = 1.0f;
    op->done_ = true;
    if (op->completed) op->completed();
  }
  std::erase_if(sceneOps_, [](auto& op) { return op->done_; });
}

// ---------------------------------------------------------------- the frame

void Engine::Step(float dt) {
  assert(!inFrame_ && "Engine::Step is not re-entrant");
  inFrame_ = true;
  // The upper limit keeps a long stall from arriving as one huge step, and a negative dt counts as
  // zero.
  float real = std::clamp(dt, 0.0f, time_.maximumDeltaTime);
  ++time_.frameCount;
  time_.unscaledDeltaTime = real;
  time_.unscaledTime += real;
  time_.deltaTime = real * time_.timeScale;
  time_.time += time_.deltaTime;
  clock_->OnFrame(real);

  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Input();

  RunPendingStarts();
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // Runs as many whole fixed steps as the time covers: with a step of 0.02, an accumulated 0.05
  // gives two and carries 0.01 over. The small tolerance stops rounding from losing a step that is
  // due.
  while (time_.fixedAccumulator + 1e-9 >= fixed && steps < time_.maxFixedSteps) {
    time_.inFixedStep = true;
    time_.fixedTime += fixed;
    CallList<1>();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(time_.fixedDeltaTime);
    time_.inFixedStep = false;
    time_.fixedAccumulator -= fixed;
    ++steps;
  }
  // At the limit the backlog is cut to one step at most, so a slow frame does not burden those
  // after it. With five steps of 0.02 allowed, 0.2 leaves 0.1, which becomes 0.02.
  if (steps == time_.maxFixedSteps) time_.fixedAccumulator = std::min(time_.fixedAccumulator, fixed);

  // Fixed steps may have enabled new components; this gives them their Start before their first
  // Update.
  RunPendingStarts();
  CallList<0>();
  // Routines and tweens run between Update and LateUpdate, so LateUpdate sees what they moved.
  routines_.Tick();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Tweens();
  CallList<2>();
  for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->LateFrame();
  ProcessDestroys();
  ProcessSceneOps();

  // Closes the gaps once destroys and scene changes, which also make them, are over. The order of
  // the remaining components is kept and their listIndex_ updated to match.
  for (int k = 0; k < 3; ++k) {
    if (!listDirty_[k]) continue;
    auto& list = lists_[k];
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
      if (!list[r]) continue;
      list[r]->listIndex_[k] = static_cast<int>(w);
      list[w++] = list[r];
    }
    list.resize(w);
    listDirty_[k] = false;
  }
  inFrame_ = false;
}

void Engine::StepSeconds(float seconds, float dt) {
  // Rounds to the nearest whole frame: 1 second at 0.3 gives 3 frames, so 0.9 seconds pass. dt
  // must not be zero.
  int frames = static_cast<int>(seconds / dt + 0.5f);
  StepFrames(std::max(frames, 1), dt);
}

// ---------------------------------------------------------------- application

void Engine::Quit() {
  quitRequested_ = true;
  if (quitDone_) return;
  // Set before the hooks, so an OnApplicationQuit that calls Quit again returns at once. Nothing
  // is destroyed here; that is left to the destructor.
  quitDone_ = true;
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (g->dead_ || !g->activeInHierarchy()) continue;
    for (size_t j = 0; j < g->components_.size(); ++j)
      if (g->components_[j]->enableCalled_) g->components_[j]->OnApplicationQuit();
  }
  quitting.Raise();
}

void Engine::SetPaused(bool paused) {
  // Index loops, because a hook may create objects or add components and so reallocate these
  // vectors.
  for (size_t i = 0; i < objects_.size(); ++i) {
    GameObject* g = objects_[i].get();
    if (g->dead_ || !g->activeInHierarchy()) continue;
    for (size_t j = 0; j < g->components_.size(); ++j)
      if (g->components_[j]->enableCalled_) g->components_[j]->OnApplicationPause(paused);
  }
  pausing.Raise(paused);
}

// ---------------------------------------------------------------- statics

float Time::deltaTime() {
  // Gives the fixed step to code called from FixedUpdate, so one movement formula fits both hooks.
  // These static functions need a live engine, as Current() is null without one.
  auto& t = Engine::Current()->time();
  return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::unscaledDeltaTime() { return Engine::Current()->time().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Engine::Current()->time().fixedDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Current()->time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current()->time().unscaledTime); }
uint64_t Time::frameCount() { return Engine::Current()->time().frameCount; }
float Time::timeScale() { return Engine::Current()->time().timeScale; }
// Zero freezes scaled time while unscaled time runs on; negative values are raised to zero so time
// cannot run backwards.
void Time::SetTimeScale(float s) { Engine::Current()->time().timeScale = std::max(0.0f, s); }

void Destroy(GameObject* o, float delay) { Engine::Current()->Destroy(o, delay); }
void Destroy(Component* c, float delay) { Engine::Current()->Destroy(c, delay); }
GameObject* Instantiate(Template& t, Vector3 p, Transform* parent) { return Engine::Current()->Instantiate(t, p, parent); }

}  // namespace ws
