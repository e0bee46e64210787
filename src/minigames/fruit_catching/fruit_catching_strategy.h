// FruitCatchingStrategy: the autoplay bot at the fruit stand. It looks at what falls, tries
// short plans (wait a moment or not, then hold a steering button to go straight to a place)
// and takes the one that catches the fruit landing first, and the next ones if it can,
// without the basket meeting a bomb on the way or there. Now and then, at the bot's mistake
// rate, it lets one fruit fall: it keeps clear of it as of a bomb.
#pragma once

#include <array>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class CestoFrutta;
class Frutta;
class HoldButton;
class Transform;

class FruitCatchingStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  /// A fruit or bomb on its way down: where, and in how many seconds it reaches the basket.
  struct Falling {
    float x = 0;
    float lands = 0;
    bool bomb = false;
    bool first = false;  // the fruit that lands first
  };
  /// Where the basket should go (scene units), after how long a wait (seconds).
  struct Plan {
    float x = 0;
    float wait = 0;
  };
  /// What is falling now, at most kMaxFalling things; returns how many.
  int Look(float basketY);
  Plan Choose(float basketX) const;
  /// How good a plan is; below zero when the basket would meet a bomb. `firstLands`: when
  /// the first fruit lands (kMaxWait when none is falling).
  float Score(float from, const Plan& plan, float firstLands) const;

  static constexpr int kMaxFalling = 12;
  Ref<CestoFrutta> basket_;
  Ref<HoldButton> left_, right_;
  Ref<Transform> falling_;  // the spawned copies sit beside the spawn points
  float catchReach_ = 2;    // how far from its middle the basket still catches, scene units
  float catchTop_ = 0.5f;   // from the basket's middle to where a falling thing meets it
  std::array<Falling, kMaxFalling> seen_{};
  int seenCount_ = 0;
  bool decided_ = false;
  int letGo_ = -1;          // the fruit, counted in landing order, that is let go on purpose
  int fruitSeen_ = 0;
  Ref<Frutta> current_;     // the fruit that lands first
  Ref<Frutta> ignored_;
};

}  // namespace ws
