// Grabbbling: the fishing line, drawn every frame from the rod's tip to the hook. The rod is an
// interface element: a tip on a screen-space canvas is taken where it shows in the world of the
// canvas's camera (the main camera when the canvas names none).
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class SpriteLine;

class Grabbbling : public Component {
 public:
  /// The rod's tip.
  Ref<GameObject> gunTip;
  /// The hook.
  Ref<GameObject> Target;

  SpriteLine* line() const { return _lineRenderer; }

  void Awake() override;
  void Update() override;

 private:
  SpriteLine* _lineRenderer = nullptr;
};

}  // namespace ws
