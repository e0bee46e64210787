#include "minigames/ice_mixer/landing_mark.h"

#include "minigames/ice_mixer/ice_ball.h"
#include "minigames/ice_mixer/ice_bomb.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"

namespace ws {

// The zone hears the contact in the same step as the throw, which ends the minigame there.
void LandingMark::OnTriggerEnter2D(Collider2D& other) {
  IceMinigame2* mixer = Mixer.get();
  GameObject* mark = Mark.get();
  if (!mixer || !mark || (!mixer->judging() && !mixer->StopSpawn)) return;
  const bool wrong = Inside ? other.GetComponent<IceBomb>() != nullptr : other.GetComponent<IceBall>() != nullptr;
  if (!wrong) return;
  const Vector3 at = other.transform()->position();
  mark->transform()->SetPosition({at.x, at.y, mark->transform()->position().z});
  mark->SetActive(true);
}

}  // namespace ws
