// The station's sounds: the music loop, the interface's click on every button, and the shared
// sources of the events that outlive their objects (a coin is gone before its sound ends).
#include "scenes/station_parts.h"

#include "core/game_manager.h"
#include "platform/media/audio_source.h"
#include "platform/objects/engine.h"
#include "platform/ui/button.h"

namespace ws::scenes::station_parts {

namespace {
AudioSource* Source(GameObject& on, const char* clip) {
  auto* source = on.AddComponent<AudioSource>();
  source->clip = clip;
  return source;
}
}  // namespace

Sounds BuildSounds(Engine& e, GameManager& game) {
  GameObject* g = e.CreateObject("Sounds", game.transform());
  AudioSource* music = Source(*g, "Music");
  music->loop = true;
  music->playOnAwake = true;
  music->volume = 0.6f;
  game.BGMAudio = music;
  Sounds sounds;
  sounds.click = Source(*g, "Click");
  game.SFXCanvasAudio = sounds.click;
  sounds.coin = Source(*g, "Coin");
  sounds.purchase = Source(*g, "Purchase");
  sounds.levelUp = Source(*g, "LevelUp");
  sounds.decoration = "Sparkle";
  return sounds;
}

void PlaySfx(AudioSource* sound) {
  if (const GameManager* game = GameManager::Instance; game && game->SFXOn && sound) sound->Play();
}

void ClickOnEveryButton(Engine& e) {
  for (Button* button : e.FindObjectsOfType<Button>(true))
    button->onClick.Subscribe([] {
      if (const GameManager* game = GameManager::Instance) PlaySfx(game->SFXCanvasAudio.get());
    });
}

}  // namespace ws::scenes::station_parts
