// The shared interface sound (the game manager's SFXCanvasAudio), played on every press of the
// minigame's controls while sound effects are on.
#pragma once

#include "core/game_manager.h"
#include "platform/media/audio_source.h"

namespace ws {

inline void PlayInterfaceSound() {
  GameManager* game = GameManager::Instance;
  if (!game || !game->SFXOn) return;
  if (AudioSource* tap = game->SFXCanvasAudio.get()) tap->Play();
}

}  // namespace ws
