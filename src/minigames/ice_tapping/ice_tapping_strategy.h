// How the autoplay bot plays ice tapping: it presses the mixer button in quick bursts, fast
// enough to outrun the drain, until the bar is full. At the mistake rate it dawdles through a
// visit, one press at a time, too slowly to win.
#pragma once

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class IceMinigame3;
class RectTransform;

class IceTappingStrategy : public MinigameStrategy {
 public:
  /// Presses in one burst; with the bot's rest between bursts, about six a second.
  static constexpr int kBurst = 2;

  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;

 private:
  Ref<IceMinigame3> tapping_;
  Ref<RectTransform> button_;
  bool decided_ = false;
  bool slow_ = false;
};

}  // namespace ws
