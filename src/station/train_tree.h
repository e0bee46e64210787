// The train's behaviour tree: drive in, let the customers out, wait, drive out — in that order.
#pragma once

namespace ws {

class AudioSource;
class BehaviorTree;
class GameObject;

struct TrainTreeSettings {
  /// Pace of the approach and of the departure, in 1/s.
  float arrivalSpeed = 1;
  float departureSpeed = 1;
  /// Seconds between two spawn attempts while the customers come out.
  float spawnInterval = 1;
  /// The tutorial train: its departure starts the summary only through a due advertisement.
  bool tutorialTrain = false;
  /// The train's running effect (a child of the train).
  GameObject* trainVFX = nullptr;
  /// May be absent.
  AudioSource* arriveSound = nullptr;
  AudioSource* returnSound = nullptr;
};

class TrainWait;

/// Adds the train's tree to `train` (the root of a train template) and returns it; `wait`, when
/// given, receives its waiting task (for the clock that shows its time left).
BehaviorTree* BuildTrainTree(GameObject& train, const TrainTreeSettings& settings, TrainWait** wait = nullptr);

}  // namespace ws
