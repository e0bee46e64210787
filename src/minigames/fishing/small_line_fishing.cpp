/*
 * Moves the marker by frame time while _moveLine is set, and turns a pull into the manager's win
 * or loss. Start picks the target's height, MoveUpAndDown lets the sweep begin, and
 * StopMoveUpAndDown freezes it and compares the two local heights.
 */
#include "minigames/fishing/small_line_fishing.h"

#include <cmath>

#include "minigames/fishing/fish_manager.h"
#include "platform/base/random.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"

namespace ws {

void SmallLineFishing::Start() {
  if (GameObject* target = TargetBarPos.get()) {
    Vector3 p = target->transform()->localPosition();
    target->transform()->SetLocalPosition({p.x, Random::Range(kTargetMinY, kTargetMaxY), 0});
  }
}

void SmallLineFishing::Update() {
  if (!_moveLine) return;
  Vector3 p = transform()->localPosition();
  p.y += (changeDir ? YVelocity : -YVelocity) * Time::deltaTime();
  transform()->SetLocalPosition(p);
  // Checked after the step, so the marker may pass a limit by one step before it turns.
  if (p.y >= MaxY) changeDir = false;
  // The direction is set outright rather than flipped, so a marker still past the limit after a
  // shorter frame keeps heading back.
  if (p.y <= MinY) changeDir = true;
}

void SmallLineFishing::StopMoveUpAndDown() {
  _moveLine = false;
  FishManager* manager = FishManager::Instance;
  if (!manager) return;
  manager->StopTimeCounter = true;
  const GameObject* target = TargetBarPos.get();
  const float targetY = target ? target->transform()->localPosition().y : 0;
  manager->EndMinigame(std::fabs(transform()->localPosition().y - targetY) <= MinYDistance);
}

}  // namespace ws
