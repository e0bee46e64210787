// SpriteLine: a straight line between two world points, drawn by stretching and turning the
// sprite of the SpriteRenderer on its object (a plain rectangle). Its object should be a root
// of the scene, so that its transform is the line's.
#pragma once

#include "platform/base/math.h"
#include "platform/objects/component.h"

namespace ws {

class SpriteRenderer;

class SpriteLine : public Component {
 public:
  /// Thickness, world units.
  float width = 0.1f;

  /// Point 0 or 1 of the line, world units.
  void SetPosition(int index, Vector3 position);
  Vector3 GetPosition(int index) const { return points_[index == 0 ? 0 : 1]; }

  void Awake() override;

 private:
  void Apply();
  SpriteRenderer* renderer_ = nullptr;
  Vector3 points_[2];
};

}  // namespace ws
