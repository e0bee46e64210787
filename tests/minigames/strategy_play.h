// Plays an open minigame scene with its registered strategy, as the autoplay bot does: after
// each frame, with the hands free, one gesture at most, then a rest of a quarter second.
#pragma once

#include <memory>
#include <string>

#include "minigames/kit/minigame_strategy.h"
#include "minigames/kit/shipped_minigames.h"
#include "minigames/minigame_session.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"

namespace ws::testing {

/// True when the session ended with a win; plays at most `seconds` of game time.
inline bool PlayWithStrategy(Engine& engine, const std::string& scene, MinigameSession& session, float mistakeRate,
                             uint32_t seed, float seconds = 60) {
  const MinigameRegistration* minigame = ShippedMinigames().Find(scene);
  Scene* loaded = engine.GetSceneByName(scene);
  if (!minigame || !loaded) return false;
  std::unique_ptr<MinigameStrategy> strategy = minigame->strategy();
  strategy->Begin(engine, *loaded, session);
  SeededRandom random(seed);
  BotHands hands(engine, random, mistakeRate);
  double restUntil = 0;
  const double end = engine.time().time + seconds;
  while (!session.ended() && engine.time().time < end) {
    engine.Step(1.0f / 60.0f);
    if (session.ended() || engine.Get<Input>().pendingEvents() > 0 || engine.time().time < restUntil) continue;
    if (strategy->Act(hands)) restUntil = engine.time().time + 0.25;
  }
  return session.won();
}

}  // namespace ws::testing
