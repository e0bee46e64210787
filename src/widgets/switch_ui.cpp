/*
 * A press runs from Swap into Turn, which sets the flag, then the source's mute, the picture and
 * knob, and last the file. Opening the panel and quitting start from isOn instead, so there the
 * flag decides and not the picture.
 */
#include "widgets/switch_ui.h"

#include "platform/media/animator.h"
#include "platform/media/audio_source.h"
#include "platform/save/key_file.h"
#include "platform/ui/ui_image.h"

namespace ws {

bool SwitchUI::isOn() const {
  if (const GameManager* game = GameManager::Instance) return IsSFX ? game->SFXOn : game->BGMOn;
  return withoutGame_;
}

void SwitchUI::OnEnable() { Show(isOn()); }

void SwitchUI::Swap() {
  const Image* image = UIImage.get();
  // Without an image there is no picture to compare, so a press turns the switch on.
  Turn(!image || image->sprite != OnSprite);
}

void SwitchUI::Turn(bool on) {
  if (GameManager* game = GameManager::Instance)
    (IsSFX ? game->SFXOn : game->BGMOn) = on;
  else
    withoutGame_ = on;
  if (AudioSource* source = BGM.get()) source->mute = !on;
  Show(on);
  Save(on);
}

void SwitchUI::Show(bool on) {
  if (Animator* knob = KnobAnimator.get()) knob->SetBool("MusicOn", on);
  if (Image* image = UIImage.get()) image->sprite = on ? OnSprite : OffSprite;
}

void SwitchUI::Save(bool on) {
  if (ThisSettingName.empty()) return;
  KeyFile(settingsPath).Save(ThisSettingName, on);
}

void SwitchUI::OnApplicationQuit() { Save(isOn()); }

}  // namespace ws
