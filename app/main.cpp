// Until the window exists, the game binary runs the engine headless for a few seconds and
// says what it did.
#include <cstdio>
#include <cstring>

#include "platform/engine.h"
#include "platform/log.h"

namespace {
class Spinner : public ws::Component {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    transform()->SetLocalEulerZ(transform()->localEulerZ() + 90.f * ws::Time::deltaTime());
  }
};
}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("whistlestop %s\n", WS_VERSION);
      return 0;
    }
  }
  ws::Engine engine;
  engine.RegisterScene("Main 1", [](ws::Engine& e, ws::Scene&) {
    for (int i = 0; i < 10; ++i) e.CreateObject("Spinner " + std::to_string(i))->AddComponent<Spinner>();
  });
  engine.LoadScene("Main 1");
  const float seconds = 3.0f;
  engine.StepSeconds(seconds);
  int updates = 0;
  for (auto* s : engine.FindObjectsOfType<Spinner>()) updates += s->updates;
  std::printf("Whistlestop ran the engine headless: scene \"%s\", %zu objects, %llu frames over %.1f s, %d updates.\n",
              engine.GetActiveScene()->name().c_str(), engine.objectCount(),
              static_cast<unsigned long long>(engine.time().frameCount), seconds, updates);
  return 0;
}
