#include "shops/decoration.h"

#include "core/game_manager.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/game_object.h"
#include "platform/particle_system.h"
#include "platform/save_store.h"

namespace ws {

Decoration::Decoration() : _purchasedHash(Animator::StringToHash("Purchased")) {}

void Decoration::DeclareSaved(SaveSchema& schema) { schema.Field("PlaySound", PlaySound); }

void Decoration::PlayOnSpawn() {
  GameManager* game = GameManager::Instance;
  if (PlaySound && game && game->SFXOn && SpawnAudio) SpawnAudio->Play();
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
