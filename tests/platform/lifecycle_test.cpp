// The lifecycle order, destroys, templates and scenes.
#include <string>
#include <vector>

#include "platform/base/singleton.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Records lifecycle callbacks as "object.callback" lines in this one shared list and compares
// their order after loads, activations, instantiations and destroys. Probe writes the lines, and
// tests clear the list midway to look at a single phase. Awake and OnEnable run inside the call
// that loads, activates or instantiates, whereas Start and Update need a stepped frame. Further
// tests cover scene switching, singletons, transform arithmetic and component lookup, mostly
// through object names and pointers instead of the list.
std::vector<std::string> g_calls;

// Counts every notification it receives, tagged with its object's name.
class Probe : public Component {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Each update is counted, but it is logged only on request, so the expected lists need no line
  // per frame. The destroy covers the whole object and takes effect at the end of the frame.
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
    if (destroySelfOnUpdate) Destroy(gameObject());
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // The name is read at the moment of the call, so a logged "Thing(Clone).Awake" also shows that a
  // copy has its final name before it awakes.
  void Note(const char* what) { g_calls.push_back(name() + "." + what); }
  int updates = 0;
  bool logUpdates = false;
  bool destroySelfOnUpdate = false;
};

// The test framework constructs a new fixture for each test, so clearing the list here keeps one
// test's lines out of the next.
class LifecycleTest : public testing::EngineTest {
 protected:
  LifecycleTest() { g_calls.clear(); }
};

TEST_F(LifecycleTest, SceneLoadBuildsEverythingThenAwakesInCreationOrderThenHooksThenStart) {
  engine->sceneLoaded.Subscribe([](Scene& s, LoadSceneMode) { g_calls.push_back("loaded " + s.name()); });
  // The builder runs to its end before any object awakes, which is why "built" comes first in the
  // expected list.
  LoadScene("Main", [](Engine& e, Scene&) {
    GameObject* a = e.CreateObject("A");
    a->AddComponent<Probe>();
    e.CreateObject("B", a->transform())->AddComponent<Probe>();
    GameObject* hidden = e.CreateObject("Hidden");
    hidden->AddComponent<Probe>();
    // Switched off before the build ends, the object gets no callback at all during the load, not
    // even Awake.
    hidden->SetActive(false);
    g_calls.push_back("built");
  });
  EXPECT_EQ(g_calls, (std::vector<std::string>{"built", "A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable",
                                               "loaded Main"}));
  g_calls.clear();
  // Start is held back until the first frame after the load.
  StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"A.Start", "B.Start"}));

  g_calls.clear();
  EXPECT_EQ(engine->Find("Hidden"), nullptr);  // inactive objects are not found
  // Find skips inactive objects, so the test walks the engine's own list to reach this one. Awake
  // and OnEnable then run inside SetActive.
  for (auto& o : engine->objects())
    if (o->name == "Hidden") o->SetActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable"}));
  StepFrames(1);
  EXPECT_EQ(g_calls.back(), "Hidden.Start");
}

TEST_F(LifecycleTest, InstantiateAwakesDuringTheCallAndStartsBeforeFirstUpdate) {
  // The builder shapes the template's prototype, and the logged names below are those of the
  // copies. Only the root logs its updates, so the child's Update does not appear in the last
  // list.
  Template* t = engine->CreateTemplate("Thing", [](GameObject& root) {
    root.AddComponent<Probe>()->logUpdates = true;
    root.engine().CreateObject("Child", root.transform())->AddComponent<Probe>();
  });
  LoadScene("Main", [](Engine&, Scene&) {});
  GameObject* g = engine->Instantiate(*t, {3, 4, 0});
  // No frame has been stepped yet, so these calls were made inside Instantiate: parent before
  // child, and each object enabled directly after its own Awake.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Thing(Clone).Awake", "Thing(Clone).OnEnable", "Child.Awake", "Child.OnEnable"}));
  EXPECT_EQ(g->name, "Thing(Clone)") << "a copy is named after its template";
  EXPECT_EQ(g->transform()->position(), Vector3(3, 4, 0));
  EXPECT_EQ(g->scene(), engine->GetActiveScene());
  g_calls.clear();
  StepFrames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Thing(Clone).Start", "Child.Start", "Thing(Clone).Update"}));
}

TEST_F(LifecycleTest, PrototypeIsNeverAwakenedFoundOrTicked) {
  Template* t = engine->CreateTemplate("Customer", [](GameObject& root) { root.AddComponent<Probe>(); });
  Probe* proto = t->PrototypeComponent<Probe>();
  ASSERT_NE(proto, nullptr);
  StepFrames(3);
  EXPECT_TRUE(g_calls.empty());
  EXPECT_EQ(proto->updates, 0);
  EXPECT_EQ(engine->FindObjectOfType<Probe>(true), nullptr);
  EXPECT_TRUE(proto->gameObject()->isPrototype());
  // Destroying the prototype is ignored: a frame later the template still hands out its component.
  engine->Destroy(proto->gameObject());  // harmless
  StepFrames(1);
  EXPECT_NE(t->PrototypeComponent<Probe>(), nullptr);
}

TEST_F(LifecycleTest, DestroyDuringUpdateTakesEffectAtEndOfFrameWithChildren) {
  LoadScene("Main", [](Engine& e, Scene&) {
    auto* p = e.CreateObject("P")->AddComponent<Probe>();
    p->destroySelfOnUpdate = true;
    e.CreateObject("C", p->transform())->AddComponent<Probe>();
    e.CreateObject("Other")->AddComponent<Probe>();
  });
  // The references are taken before the step because they turn false once their object is gone,
  // which a raw pointer could not show.
  Ref<Probe> parent = engine->Find("P")->GetComponent<Probe>();
  Ref<Probe> child = engine->Find("P/C")->GetComponent<Probe>();
  Ref<Probe> other = engine->Find("Other")->GetComponent<Probe>();
  g_calls.clear();
  StepFrames(1);
  EXPECT_FALSE(parent);
  EXPECT_FALSE(child);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->updates, 1);  // the rest of the frame ran normally
  // The list holds three Start lines before these four, so stepping back four from the end stays
  // inside it. The whole subtree is disabled first and then destroyed, parent before child in both
  // rounds.
  std::vector<std::string> tail(g_calls.end() - 4, g_calls.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"P.OnDisable", "C.OnDisable", "P.OnDestroy", "C.OnDestroy"}));
  EXPECT_EQ(engine->objectCount(), 1u);
}

TEST_F(LifecycleTest, DestroyTwiceAndDeadRefsAreHarmless) {
  LoadScene("Main", [](Engine& e, Scene&) { e.CreateObject("A")->AddComponent<Probe>(); });
  GameObject* a = engine->Find("A");
  Ref<GameObject> ref = a;
  engine->Destroy(a);
  // The object still exists until the frame ends, so the second request meets a live object that
  // is already marked. OnDestroy must still run once.
  engine->Destroy(a);
  StepFrames(1);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "A.OnDestroy"), 1);
  // The reference has become null by now, so this checks that Destroy accepts a null pointer.
  engine->Destroy(ref.get());  // null
  StepFrames(1);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  LoadScene("Main", [](Engine& e, Scene&) { e.CreateObject("A"); });
  Ref<GameObject> a = engine->Find("A");
  engine->Destroy(a.get(), 0.5f);
  // The two checks fall at 0.4 and 0.55 seconds, on either side of the 0.5 second delay, with
  // enough margin that the length of a frame does not matter.
  StepSeconds(0.4f);
  EXPECT_TRUE(a);
  StepSeconds(0.15f);
  EXPECT_FALSE(a);
}

TEST_F(LifecycleTest, DeactivationPropagatesAndUpdateStops) {
  LoadScene("Main", [](Engine& e, Scene&) {
    auto* p = e.CreateObject("P");
    e.CreateObject("C", p->transform())->AddComponent<Probe>();
  });
  StepFrames(1);
  // A raw pointer will do here, since deactivating an object does not destroy its components.
  Probe* c = engine->Find("P/C")->GetComponent<Probe>();
  g_calls.clear();
  // Only the parent's own flag changes. The child keeps activeSelf true but is no longer active in
  // the hierarchy, and that is enough to send it OnDisable and stop its updates.
  engine->Find("P")->SetActive(false);
  EXPECT_FALSE(c->gameObject()->activeInHierarchy());
  EXPECT_TRUE(c->gameObject()->activeSelf());
  EXPECT_EQ(g_calls, std::vector<std::string>{"C.OnDisable"});
  int before = c->updates;
  StepFrames(2);
  EXPECT_EQ(c->updates, before);
  for (auto& o : engine->objects())
    if (o->name == "P") o->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(c->updates, before + 1);
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "C.Start"), 0);  // Start runs once in a lifetime
}

TEST_F(LifecycleTest, SingleLoadReplacesScenesButKeepsKeptAliveObjects) {
  engine->RegisterScene("First", [](Engine& e, Scene&) {
    // This moves the object into the engine's keep-alive scene, which a single load leaves alone
    // and sceneCount does not include.
    e.DontDestroyOnLoad(e.CreateObject("Keeper"));
    e.CreateObject("Temp")->AddComponent<Probe>();
  });
  engine->RegisterScene("Second", [](Engine& e, Scene&) { e.CreateObject("New"); });
  engine->LoadScene("First");
  GameObject* keeper = engine->Find("Keeper");
  engine->LoadScene("Second");
  EXPECT_EQ(engine->Find("Temp"), nullptr);
  // Comparing pointers shows that the same object survived and was not rebuilt under the same
  // name.
  EXPECT_EQ(engine->Find("Keeper"), keeper);
  EXPECT_EQ(keeper->scene(), engine->keepAliveScene());
  EXPECT_EQ(engine->GetActiveScene()->name(), "Second");
  EXPECT_EQ(engine->sceneCount(), 1);
}

TEST_F(LifecycleTest, HeldBackSwitchStopsAtPointNineUntilAllowed) {
  engine->RegisterScene("Loading", [](Engine&, Scene&) {});
  engine->RegisterScene("Main 1", [](Engine& e, Scene&) { e.CreateObject("Station"); });
  engine->LoadScene("Loading");
  auto op = engine->LoadSceneAsync("Main 1", LoadSceneMode::Single);
  // The hold has to be set before the next frame, as the switch could otherwise complete during
  // the step.
  op->allowSceneActivation = false;
  bool completed = false;
  op->completed = [&] { completed = true; };
  StepFrames(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  // While the switch is held back the new scene's builder has not run, so none of its objects
  // exist.
  EXPECT_EQ(engine->Find("Station"), nullptr);
  op->allowSceneActivation = true;
  // One frame after permission is given the scene is built, the callback has run and progress has
  // gone from 0.9 to 1.
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(engine->Find("Station"), nullptr);
}

TEST_F(LifecycleTest, AdditiveLoadAndUnloadByName) {
  engine->RegisterScene("Main 1", [](Engine& e, Scene&) { e.CreateObject("Station"); });
  engine->RegisterScene("Pizza", [](Engine& e, Scene&) { e.CreateObject("Board")->AddComponent<Probe>(); });
  engine->LoadScene("Main 1");
  engine->LoadSceneAsync("Pizza", LoadSceneMode::Additive);
  // The load was only requested above; the board exists once a frame has been stepped. The unload
  // further down is given a frame in the same way.
  StepFrames(1);
  ASSERT_NE(engine->Find("Board"), nullptr);
  EXPECT_EQ(engine->Find("Board")->scene()->name(), "Pizza");
  // An additive load adds its scene beside the first one and does not make it the active scene.
  EXPECT_EQ(engine->GetActiveScene()->name(), "Main 1");
  engine->UnloadSceneAsync("Pizza");
  StepFrames(1);
  EXPECT_EQ(engine->Find("Board"), nullptr);
  EXPECT_NE(engine->Find("Station"), nullptr);
  EXPECT_EQ(engine->sceneCount(), 1);
}

TEST_F(LifecycleTest, UnknownSceneIsLoggedAndChangesNothing) {
  engine->RegisterScene("Main 1", [](Engine& e, Scene&) { e.CreateObject("Station"); });
  engine->LoadScene("Main 1");
  EXPECT_FALSE(engine->LoadScene("Nowhere"));
  // A request that fails still returns an operation, one that is already done, so code waiting for
  // isDone does not wait forever.
  EXPECT_TRUE(engine->LoadSceneAsync(7)->isDone());
  EXPECT_TRUE(engine->UnloadSceneAsync("Nowhere")->isDone());
  // These frames would bring out any change that had been queued by mistake.
  StepFrames(2);
  EXPECT_TRUE(log.Contains("'Nowhere'"));
  EXPECT_TRUE(log.Contains("build index 7"));
  EXPECT_NE(engine->Find("Station"), nullptr);
  EXPECT_EQ(engine->GetActiveScene()->name(), "Main 1");
}

// Uses the default policy for duplicates: the second component is removed while its object stays
// in the scene.
class Manager : public Singleton<Manager> {
 public:
  int awakes = 0;
  void OnAwake() override { ++awakes; }
};
// With this policy a duplicate takes its whole object with it.
class ObjectManager : public Singleton<ObjectManager, DuplicatePolicy::RemoveObject> {};

TEST_F(LifecycleTest, SingletonKeepsTheFirstAndClearsOnDestroy) {
  LoadScene("Main", [](Engine& e, Scene&) {
    e.CreateObject("M1")->AddComponent<Manager>();
    e.CreateObject("M2")->AddComponent<Manager>();
    e.CreateObject("O1")->AddComponent<ObjectManager>();
    e.CreateObject("O2")->AddComponent<ObjectManager>();
  });
  ASSERT_NE(Manager::Instance, nullptr);
  EXPECT_EQ(Manager::Instance->name(), "M1");
  // The duplicates are checked after a frame, when their removal has taken effect.
  StepFrames(1);
  EXPECT_EQ(engine->Find("M2")->GetComponent<Manager>(), nullptr);  // the component went
  EXPECT_NE(engine->Find("M2"), nullptr);                           // the object stayed
  EXPECT_EQ(engine->Find("O2"), nullptr);                           // the whole object went
  EXPECT_EQ(ObjectManager::Instance->name(), "O1");
  engine->Destroy(engine->Find("M1"));
  StepFrames(1);
  // Instance becomes null and does not pass to M2, whose Manager component was removed earlier.
  EXPECT_EQ(Manager::Instance, nullptr);
}

TEST_F(LifecycleTest, TransformsComposeThroughParents) {
  LoadScene("Main", [](Engine&, Scene&) {});
  GameObject* p = engine->CreateObject("P");
  p->transform()->SetLocalPosition({10, 0, 0});
  p->transform()->SetLocalScale({2, 2, 1});
  p->transform()->SetLocalEulerZ(90);
  GameObject* c = engine->CreateObject("C", p->transform());
  // The child's place goes through the parent's scale, then rotation, then position: (1, 0)
  // becomes (2, 0), turned by 90 degrees (0, 2), and moved by 10 (10, 2). The comparisons allow a
  // small error because the rotation is not exact in floating point.
  c->transform()->SetLocalPosition({1, 0, 0});
  Vector3 w = c->transform()->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  c->transform()->SetParent(nullptr);  // keeps its world place
  EXPECT_NEAR(c->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(c->transform()->lossyScale().x, 2, 1e-4);
  c->transform()->SetParent(p->transform());
  c->transform()->SetAsFirstSibling();
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 0);
  // The search begins at the object itself, so C finds its own transform and not that of P.
  EXPECT_EQ(c->GetComponentInParent<Transform>(), c->transform());
}

}  // namespace
}  // namespace ws

namespace ws {
namespace {
// Adds nothing to Transform; its type alone lets the test see which class the engine created.
class TaggedTransform : public Transform {};

TEST_F(LifecycleTest, TemplateRootsCanBeADerivedTransform) {
  // The type argument decides the transform of the prototype's root, and Instantiate has to carry
  // it over to the copies. A lookup by the base type must still find it.
  Template* t = engine->CreateTemplateWith<TaggedTransform>("Card", [](GameObject& root) { root.AddComponent<Probe>(); });
  EXPECT_NE(dynamic_cast<TaggedTransform*>(t->Prototype()->transform()), nullptr);
  LoadScene("Main", [](Engine&, Scene&) {});
  GameObject* g = engine->Instantiate(*t, {1, 2, 0});
  EXPECT_NE(dynamic_cast<TaggedTransform*>(g->transform()), nullptr);
  EXPECT_EQ(g->GetComponent<Transform>(), g->transform());
}
}  // namespace
}  // namespace ws

namespace ws {
namespace {
// Pools fill themselves in Awake by instantiating; that must not wake the rest of the scene early.
class Spawner : public Probe {
 public:
  // Must be set before Awake runs, because Awake dereferences it. The scene builder below can set
  // it after AddComponent, since nothing awakes until the build has ended.
  Template* what = nullptr;
  void Awake() override {
    // The two notes bracket the nested Instantiate, so the list shows what was woken inside it.
    Note("Awake");
    Engine::Current()->Instantiate(*what, {});
    Note("Awake done");
  }
};

TEST_F(LifecycleTest, InstantiateInsideAwakeDuringASceneLoadWakesOnlyItsCopy) {
  Template* t = engine->CreateTemplate("Copy", [](GameObject& root) { root.AddComponent<Probe>(); });
  LoadScene("Main", [t](Engine& e, Scene&) {
    e.CreateObject("Pool")->AddComponent<Spawner>()->what = t;
    e.CreateObject("Later")->AddComponent<Probe>();
  });
  // The copy is awake and enabled before the pool's Awake returns, while "Later", already built
  // but still waiting, gets its turn after the pool is enabled.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Pool.Awake", "Copy(Clone).Awake", "Copy(Clone).OnEnable", "Pool.Awake done",
                                               "Pool.OnEnable", "Later.Awake", "Later.OnEnable"}));
}
}  // namespace
}  // namespace ws

namespace ws {
namespace {
// Not a Component. The virtual destructor makes it polymorphic, which dynamic_cast needs to get
// from here back to the full object.
struct Named {
  virtual ~Named() = default;
  int tagValue = 7;
};
// The Named part lies at a different address from the Probe part, so a lookup must really cast:
// reusing the component's address as a Named pointer would read the wrong memory.
class Mixed : public Probe, public Named {};

TEST_F(LifecycleTest, ComponentLookupsCrossCastToMixinsEveryTime) {
  LoadScene("Main", [](Engine& e, Scene&) {
    e.CreateObject("A")->AddComponent<Probe>();
    // The value differs from the default of 7, so reading 9 shows that the pointer reaches this
    // very object.
    e.CreateObject("B")->AddComponent<Mixed>()->tagValue = 9;
  });
  for (int pass = 0; pass < 2; ++pass) {  // the second pass reads the remembered answers
    // A missing component has to be remembered as missing and must not turn into a match on the
    // second pass.
    EXPECT_EQ(engine->Find("A")->GetComponent<Named>(), nullptr);
    Named* n = engine->Find("B")->GetComponent<Named>();
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->tagValue, 9);
    EXPECT_EQ(dynamic_cast<Mixed*>(n), engine->Find("B")->GetComponent<Mixed>());
    // Two are found because the search by base type counts the plain Probe and the derived Mixed.
    EXPECT_EQ(engine->FindObjectsOfType<Probe>().size(), 2u);
  }
}
}  // namespace
}  // namespace ws
