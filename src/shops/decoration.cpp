/*
 * Plays a bought object's sound and effects, then requests the auto-save. The caller must activate
 * the object first, because its shown state is what that save records as ownership.
 */
#include "shops/decoration.h"

#include "core/game_manager.h"
#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/objects/game_object.h"
#include "platform/save/save_store.h"

namespace ws {

Decoration::Decoration() : _purchasedHash(Animator::StringToHash("Purchased")) {}

void Decoration::DeclareSaved(SaveSchema& schema) { schema.Field("PlaySound", PlaySound); }

void Decoration::PlayOnSpawn() {
  GameManager* game = GameManager::Instance;
  if (PlaySound && game && game->SFXOn && SpawnAudio) SpawnAudio->Play();
  // Trigger and particles go together: if either reference is absent, neither plays.
  if (DecorationAnimator && SpawnParticle) {
    DecorationAnimator->SetTrigger(_purchasedHash);
    SpawnParticle->Play();
  }
  SaveStore::RequestAutoSave();
}

Decoration* AddDecoration(GameObject& object) {
  if (!object.GetComponent<SaveActiveState>()) object.AddComponent<SaveActiveState>();
  return object.AddComponent<Decoration>();
}

}  // namespace ws
