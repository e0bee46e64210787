// TrainGoToEndPosition: the last train task — count the train for the advertisement cadence,
// start the end-of-train summary, drive out, reset the station and remove the train.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class AudioSource;
class GameObject;

class TrainGoToEndPosition : public Action {
 public:
  /// Pace of the departure, in 1/s.
  float Speed = 0;
  /// The running effect; shown at departure, put away near the end point.
  GameObject* TrainVFX = nullptr;
  /// Played once when the train starts to leave; may be absent.
  AudioSource* SoundOnTrainReturn = nullptr;
  /// The tutorial train: no summary of its own, only through a due advertisement.
  bool TutorialTrain = false;

  void OnStart() override;
  TaskStatus OnUpdate() override;
  void OnEnd() override;

  bool showInterstitialAd() const { return _showInterstitialAd; }

 private:
  bool _showInterstitialAd = false;
};

}  // namespace ws
