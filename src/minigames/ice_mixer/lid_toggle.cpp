/*
 * Holds the lid's state as the player sees it and passes each change on to IceMinigame2.
 */
#include "minigames/ice_mixer/lid_toggle.h"

#include "core/game_manager.h"
#include "minigames/ice_mixer/ice_minigame2.h"
#include "platform/media/audio_source.h"
#include "platform/ui/ui_text.h"
#include "ui_kit/kit.h"

namespace ws {

void LidToggle::Start() { Say(); }

void LidToggle::Toggle() {
  IceMinigame2* mixer = Mixer.get();
  // Without a controller the tap ends before the flag flips, so the label cannot claim a lid
  // movement that never happened.
  if (!mixer) return;
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn) {
    if (AudioSource* tap = game->SFXCanvasAudio.get()) tap->Play();
  }
  _open = !_open;
  _open ? mixer->OpenMixer() : mixer->CloseMixer();
  Say();
}

void LidToggle::Say() {
  if (Text* label = Label.get()) kit::Say(*label, kit::Key(_open ? "mixer.close" : "mixer.open"));
}

}  // namespace ws
