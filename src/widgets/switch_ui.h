// SwitchUI: the sound-effects or music switch of the settings panel. It turns the game
// manager's flag (SFXOn, or BGMOn) on and off, mutes its own audio source with it, shows the
// state in its picture and knob, and writes the choice to the settings file at once (a crash
// right after keeps it) and again when the game quits.
#pragma once

#include <string>

#include "core/game_manager.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class Animator;
class AudioSource;
class Image;
struct Sprite;

class SwitchUI : public Component {
 public:
  /// The settings key: "SFX" for the sound-effects switch, "BGM" for the music switch (the keys
  /// the game manager reads at start).
  std::string ThisSettingName;
  /// The source the switch mutes: the music for the music switch.
  Ref<AudioSource> BGM;
  const Sprite* OnSprite = nullptr;
  const Sprite* OffSprite = nullptr;
  /// Shows OnSprite or OffSprite.
  Ref<Image> UIImage;
  /// Its bool "MusicOn" moves the knob.
  Ref<Animator> KnobAnimator;
  /// true: the sound-effects switch (SFXOn); false: the music switch (BGMOn).
  bool IsSFX = false;
  std::string settingsPath = GameManager::kSettingsFile;

  /// Bound to the switch's button: a switch not showing OnSprite turns on, else off.
  void Swap();
  /// The flag the switch drives (true without a game manager).
  bool isOn() const;

  void OnEnable() override;
  void OnApplicationQuit() override;

 private:
  void Turn(bool on);
  void Show(bool on);
  void Save(bool on);
  bool withoutGame_ = true;  // the flag when there is no game manager (a menu of its own)
};

}  // namespace ws
