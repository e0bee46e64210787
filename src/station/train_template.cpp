#include "station/train_template.h"

#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"

namespace ws {

BehaviorTree* BuildTrain(GameObject& root, const TrainLook& look) {
  auto* body = root.AddComponent<SpriteRenderer>();
  body->sprite = look.body ? look.body : Sprites::Emoji("🚂");
  body->sortingLayer = SpriteRenderer::kObjectsLayer;
  body->sortingOrder = 6;  // in front of its carriages
  auto* arrive = root.AddComponent<AudioSource>();
  arrive->clip = "Whistle";
  auto* leave = root.AddComponent<AudioSource>();
  leave->clip = "Whistle";

  // Steam from the chimney while the train runs.
  GameObject* vfx = root.engine().CreateObject("TrainVFX", root.transform());
  vfx->transform()->SetLocalPosition({-0.3f, 0.6f, 0});
  auto* steam = vfx->AddComponent<ParticleSystem>();
  steam->main.startLifetime = 0.8f;
  steam->main.startSpeed = 0.6f;
  steam->main.startSize = 0.3f;
  steam->main.maxParticles = 32;
  steam->emission.rateOverTime = 16;
  vfx->SetActive(false);

  TrainTreeSettings settings;
  settings.arrivalSpeed = look.arrivalSpeed;
  settings.departureSpeed = look.departureSpeed;
  settings.spawnInterval = look.spawnInterval;
  settings.tutorialTrain = look.tutorialTrain;
  settings.trainVFX = vfx;
  settings.arriveSound = arrive;
  settings.returnSound = leave;
  return look.tree ? look.tree(root, settings) : BuildTrainTree(root, settings);
}

}  // namespace ws
