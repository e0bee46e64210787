// How the autoplay bot plays the claw machine: once the control panel is up and the balls have
// settled, it picks one of the balls on top of the pile at random, holds the left or right
// button until the claw is over it (correcting when it overshoots) and presses the drop button.
// At the mistake rate it drops over the widest stretch of floor no ball covers. When the claw is
// stranded (an empty claw home, a drop that met nothing) it taps the leave control.
#pragma once

#include <vector>

#include "minigames/kit/minigame_strategy.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;
class ClawmachineReward;
class GancioClawMachine;
class RectTransform;

class ClawMachineStrategy : public MinigameStrategy {
 public:
  void Begin(Engine& engine, Scene& scene, MinigameSession& session) override;
  bool Act(BotHands& hands) override;
  /// The prize the claw paid, if any.
  void Tally(std::map<std::string, int64_t>& paid) const override;

 private:
  bool Settled() const;
  float PickTarget(BotHands& hands) const;

  Ref<GancioClawMachine> claw_;
  Ref<RectTransform> left_, right_, drop_, leave_, panel_;
  std::vector<Ref<ClawmachineReward>> balls_;
  double begunAt_ = 0;
  bool aimed_ = false;
  float target_ = 0;
};

}  // namespace ws
