// The train template's recipe: the train, its running effect, its sounds and its tree.
#pragma once

#include <functional>

#include "station/train_tree.h"

namespace ws {

class GameObject;
struct Sprite;

struct TrainLook {
  const Sprite* body = nullptr;
  /// Pace of the approach and of the departure, in 1/s.
  float arrivalSpeed = 1;
  float departureSpeed = 1;
  /// Seconds between two spawn attempts while the customers come out.
  float spawnInterval = 1;
  bool tutorialTrain = false;
  /// Carriages behind the locomotive, one local unit apart.
  int carriages = 0;
  const Sprite* carriage = nullptr;
  /// Builds the train's tree in place of the ordinary one (the tutorial's trains have their own).
  std::function<BehaviorTree*(GameObject& train, const TrainTreeSettings& settings)> tree;
};

/// Builds a train on the root of a template. Returns its tree.
BehaviorTree* BuildTrain(GameObject& root, const TrainLook& look);

}  // namespace ws
