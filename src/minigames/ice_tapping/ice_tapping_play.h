// The play area of the ice-tapping scene, in world units from its root: the mixer (carrying the
// IceMinigame3, which punches it on every tap, and the animator that shakes its picture), the
// draining bar beside it with a mark at the win threshold, and the floating text's template.
// The scene adds the mixer button and the interface around it.
#pragma once

#include "minigames/ice_tapping/ice_tapping_content.h"

namespace ws {

class Engine;
class IceMinigame3;
class ProgressBar;
class Template;
class Transform;

struct IceTappingParts {
  IceMinigame3* tapping = nullptr;
  ProgressBar* bar = nullptr;
  Template* floatingText = nullptr;
};

/// Builds the play area under `root` (inside a scene builder). The floating text's template is
/// made once per engine and found again by name.
IceTappingParts BuildIceTappingPlay(Engine& engine, Transform* root, const IceTappingContent& content);

}  // namespace ws
