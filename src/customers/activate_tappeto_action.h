// ActivateTappetoAction: brings a basket and a carpet into view with a puff; nothing hides them.
#pragma once

#include "platform/bt/behavior_tree.h"

namespace ws {

class GameObject;

class ActivateTappetoAction : public Action {
 public:
  GameObject* CestoObject = nullptr;
  GameObject* TappetoObject = nullptr;
  GameObject* ParticlePuff = nullptr;

  void OnStart() override;
};

}  // namespace ws
