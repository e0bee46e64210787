// MiniMapClick: a minimap picture (a raw image showing a minimap camera's render target) that
// names, in the debug log, the object under the tapped point. It does not move the view.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Camera;

class MiniMapClick : public Component {
 public:
  Ref<Camera> miniMapCam;

  bool OnPointerClick(PointerEventData& e) override;
};

}  // namespace ws
