// MinigameStrategy: how the autoplay bot plays one minigame, kept in the minigame's own folder
// and named in its registration. The bot makes one for each visit of the scene.
//
// A strategy plays as a player would: it reads what the screen shows and acts only through
// the engine's Input at screen positions (BotHands: taps, drags, holds), never by calling the
// game. Now and then, at the bot's mistake rate, it gets something wrong on purpose.
//
// Cost: Act runs after every frame in which the bot's hands are free, so it must stay tiny.
// Find every object once in Begin (FindInScene walks the scene's objects a single time) and
// keep references; no per-frame scans of all objects, no string comparisons over them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {

class Camera;
class MinigameSession;
class RectTransform;
class Scene;

/// The bot's hands and eyes for a strategy.
class BotHands {
 public:
  BotHands(Engine& engine, SeededRandom& random, float mistakeRate)
      : engine_(engine), random_(random), mistakeRate_(mistakeRate) {}

  Engine& engine() const { return engine_; }
  SeededRandom& random() const { return random_; }
  float mistakeRate() const { return mistakeRate_; }
  /// A draw at the mistake rate: true when this decision should go wrong.
  bool Mistake() const;

  // Gestures at screen pixels (origin bottom-left); each goes to the engine's Input and plays
  // out over the next frames. The bot waits until it has before it asks again.
  void Tap(Vector2 screen) const;
  /// Down at `from`, `steps` moves to `to`, up there.
  void Drag(Vector2 from, Vector2 to, int steps = 6) const;
  /// Down at `at`, held for `frames` frames, then up.
  void Hold(Vector2 at, int frames) const;

  /// The centre of an interface element on screen; false when it is not shown.
  static bool ScreenOf(const RectTransform* element, Vector2& screen);
  /// A world point through a camera (a minigame's scene camera) on screen.
  static Vector2 ScreenOf(const Camera& camera, Vector3 world);

 private:
  Engine& engine_;
  SeededRandom& random_;
  float mistakeRate_;
};

/// Components T of the objects of `scene`, shown or hidden, in creation order: one walk over
/// the engine's objects, for a strategy's Begin.
template <class T>
std::vector<T*> FindInScene(Engine& engine, const Scene& scene) {
  std::vector<T*> out;
  for (const auto& object : engine.objects())
    if (object->scene() == &scene) object->GetComponents<T>(out);
  return out;
}

class MinigameStrategy {
 public:
  virtual ~MinigameStrategy() = default;
  /// The scene has just been built and awakened (Start has not run yet, so read its state in
  /// Act): find and keep what the strategy needs. `session` is the scene's MinigameSession.
  virtual void Begin(Engine& engine, Scene& scene, MinigameSession& session) = 0;
  /// After a frame, with the hands free and the minigame not ended: feeds at most one
  /// gesture; true when it did (the bot then rests a moment).
  virtual bool Act(BotHands& hands) = 0;
  /// Once, when the bot first sees the visit ended (the scene is still there after a result;
  /// gone when the leave control ended it): adds what the minigame paid into the purse itself,
  /// by kind ("coins": 25), for the report. Most pay nothing of their own.
  virtual void Tally(std::map<std::string, int64_t>& /*paid*/) const {}
};

}  // namespace ws
