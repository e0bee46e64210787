/*
 * Moves an object by the player's axes in the fixed step and turns contact with a tagged trigger
 * into a set of switched effects. Steering does not depend on contact, so the player can leave
 * again at will. The enter and exit handlers mirror each other: what one shows, stops or starts
 * repeating, the other hides, releases or cancels.
 */
#include "minigames/fishing/test_move_sprite.h"

#include <algorithm>

#include "core/game_manager.h"
#include "minigames/fishing/fish.h"
#include "minigames/fishing/fish_manager.h"
#include "minigames/fishing/small_line_fishing.h"
#include "platform/input/input.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/hold_button.h"
#include "platform/ui/rect_transform.h"

namespace ws {

namespace {
// A push this small still counts as a direction: the hook goes at full speed or not at all.
constexpr float kDeadLength = 0.00001f;
}  // namespace

void TestMoveSprite::FixedUpdate() {
  if (!Input::isReady()) return;
  if (!_player) _player = &gameObject()->engine().Get<Input>().GetPlayer(0);
  _movementDirection = {_player->GetAxis("Horizontal"), _player->GetAxis("Vertical"), 0};
  const float length = _movementDirection.magnitude();
  // Dividing by the length gives diagonal and partial pushes the same speed: (0.3, 0.4) has length
  // 0.5 and becomes (0.6, 0.8).
  _movementDirection = length > kDeadLength ? _movementDirection / length : Vector3{};
  Vector3 p = transform()->localPosition() + _movementDirection * HorizontalSpeed * Time::deltaTime();
  // std::clamp needs each lower limit to be no greater than its upper one.
  p.x = std::clamp(p.x, MinX, MaxX);
  p.y = std::clamp(p.y, MinY, MaxY);
  transform()->SetLocalPosition(p);
}

void TestMoveSprite::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag(kFishTag)) return;
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && SoundFeedback) SoundFeedback->Play();
  if (EnterFishParticle) EnterFishParticle->Play();
  // The repeating call first fires after kShakeEverySeconds, so this direct call gives the shake
  // at the moment of contact.
  ShakeCanna();
  InvokeRepeating("ShakeCanna", kShakeEverySeconds, kShakeEverySeconds, [this] { ShakeCanna(); });
  if (Fish* f = fish.get()) f->FishCanMove = false;
  if (PickFishButton) PickFishButton->gameObject()->SetActive(true);
  if (FishingBar) FishingBar->SetActive(true);
  if (SmallLineFishing* line = SmallLine.get()) line->MoveUpAndDown();
}

void TestMoveSprite::OnTriggerExit2D(Collider2D& other) {
  if (!other.CompareTag(kFishTag)) return;
  // Cancels by the name given to InvokeRepeating, so the two strings must match.
  CancelInvoke("ShakeCanna");
  if (Fish* f = fish.get()) f->FishCanMove = true;
  if (PickFishButton) PickFishButton->gameObject()->SetActive(false);
  if (FishingBar) FishingBar->SetActive(false);
}

void TestMoveSprite::ShakeCanna() {
  // Ending the old shake comes before the check below, so the rod is at rest even when no new
  // shake follows, and offsets cannot add up.
  _shakeTween.Kill(true);
  FishManager* manager = FishManager::Instance;
  if (manager && manager->StopTimeCounter) return;
  _shakeTween = DOShakeAnchorPos(Canna.get(), kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true);
}

}  // namespace ws
