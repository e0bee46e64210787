// Hello, engine: the smallest scene. A scene is a builder registered by name; loading it builds
// the objects, then awakes them; each frame runs Start once, then Update; a timed routine waits
// in game seconds; a destroy takes effect at the end of the frame, and a Ref to the gone object
// reads as null. src/platform/objects/engine.h documents the whole frame.
#include <string>
#include <vector>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "support/engine_fixture.h"

namespace ws {
namespace {

// Walks one unit per second to the right, and leaves after two seconds.
class Walker : public Component {
 public:
  std::vector<std::string>* calls = nullptr;

  void Awake() override { calls->push_back("Awake"); }
  void Start() override {
    calls->push_back("Start");
    StartRoutine(LeaveLater());
  }
  void Update() override {
    const Vector3 p = transform()->position();
    transform()->SetPosition({p.x + Time::deltaTime(), p.y, p.z});
  }
  void OnDestroy() override { calls->push_back("OnDestroy"); }

 private:
  Routine LeaveLater() {
    co_await WaitSeconds(2);
    Destroy(gameObject());
  }
};

using HelloEngine = testing::EngineTest;

TEST_F(HelloEngine, ASceneBuildsItsObjectsThenRunsTheirComponentsFrameByFrame) {
  std::vector<std::string> calls;
  LoadScene("Hello", [&](Engine& e, Scene&) {
    auto* walker = e.CreateObject("Walker")->AddComponent<Walker>();
    walker->calls = &calls;  // set before it awakes, as a designer's field would be
  });
  EXPECT_EQ(calls, std::vector<std::string>{"Awake"});  // Start waits for the first frame

  Ref<GameObject> walker = engine->Find("Walker");
  ASSERT_TRUE(walker);
  StepSeconds(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"Awake", "Start"}));
  EXPECT_NEAR(walker->transform()->position().x, 1, 0.05);

  StepSeconds(1.5f);
  EXPECT_EQ(calls.back(), "OnDestroy");
  EXPECT_FALSE(walker);  // gone: the Ref reads null, it never dangles
  EXPECT_EQ(engine->Find("Walker"), nullptr);
}

}  // namespace
}  // namespace ws
