// TrainLookout: how a train looks on its way. The locomotive faces the way it drives, with its
// carriages behind it, and while it waits at the platform a clock over it counts the seconds it
// has left before it calls its customers back.
#pragma once

#include <vector>

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class SpriteRenderer;
class Text;
class TrainWait;
class Transform;

class TrainLookout : public Component {
 public:
  /// The locomotive's picture.
  Ref<SpriteRenderer> Locomotive;
  /// Whether the picture, unflipped, faces left.
  bool PictureFacesLeft = true;
  /// The carriages, nearest first, `Spacing` local units apart behind the locomotive.
  std::vector<Ref<Transform>> Carriages;
  float Spacing = 1;
  /// The train's waiting task, whose time left the clock shows.
  TrainWait* Wait = nullptr;
  /// The clock over the train, shown while it waits; its seconds.
  Ref<GameObject> Clock;
  Ref<Text> ClockText;

  void Start() override;
  void LateUpdate() override;

 private:
  void Face(float direction);
  float _lastX = 0;
  float _direction = 0;
  int _shownSeconds = -1;
};

}  // namespace ws
