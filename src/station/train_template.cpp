/*
 * Assembles a complete train under the given root and returns its behaviour tree. The picture,
 * sounds, steam, carriages and clock come first, because the tree's settings point to the steam
 * and sounds, and the lookout must exist before its Wait member can be handed over. Afterwards the
 * tree's tasks drive the root, and the lookout adjusts the parts to that movement.
 */
#include "station/train_template.h"

#include <string>

#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "station/train_lookout.h"
#include "ui_kit/world.h"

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
  // The offset is local to the root, so the steam travels with the train.
  vfx->transform()->SetLocalPosition({-0.3f, 0.6f, 0});
  auto* steam = vfx->AddComponent<ParticleSystem>();
  steam->main.startLifetime = 0.8f;
  steam->main.startSpeed = 0.6f;
  steam->main.startSize = 0.3f;
  // At 16 particles a second living 0.8 s, about 13 are alive at once, well below this cap.
  steam->main.maxParticles = 32;
  steam->emission.rateOverTime = 16;
  // Hidden until a driving task's OnStart shows it.
  vfx->SetActive(false);

  // The carriages, and the clock that shows the time left at the platform.
  auto* lookout = root.AddComponent<TrainLookout>();
  lookout->Locomotive = body;
  for (int i = 1; i <= look.carriages; ++i) {
    GameObject* car = root.engine().CreateObject("Carriage " + std::to_string(i), root.transform());
    // These places suit a train driving right with a spacing of 1; the lookout's Start sets them
    // again from its own Spacing.
    car->transform()->SetLocalPosition({-1.0f * static_cast<float>(i), 0, 0});
    auto* r = car->AddComponent<SpriteRenderer>();
    r->sprite = look.carriage ? look.carriage : Sprites::Emoji("🚃");
    r->sortingLayer = SpriteRenderer::kObjectsLayer;
    r->sortingOrder = 5;
    // The order of this list matters: the lookout derives each carriage's distance from its index,
    // so the nearest must be added first.
    lookout->Carriages.push_back(car->transform());
  }
  Canvas* clock = kit::WorldCanvas(root.engine(), root.transform(), {.name = "WaitClock", .position = {0.98f, 0.05f, 0},
                                                                     .sortingOrder = 12});
  clock->rectTransform()->SetSizeDelta({0.95f, 0.38f});
  kit::Picture(clock->transform(), {.name = "Back", .size = {0.95f, 0.38f}, .sprite = Sprites::Get("panel_dark"),
                                    .stretch = true});
  kit::Picture(clock->transform(), {.name = "Icon", .position = {-0.3f, 0}, .size = {0.3f, 0.3f},
                                    .sprite = Sprites::Get("hourglass")});
  lookout->ClockText = kit::Label(clock->transform(), {.name = "Seconds", .position = {0.12f, 0}, .size = {0.55f, 0.34f},
                                                       .text = kit::Literal("0"), .fontSize = 0.26f,
                                                       .color = Color::white(), .bold = true});
  // The lookout hides this object in its Start and shows it only while the wait task runs with
  // time left.
  lookout->Clock = clock->gameObject();

  TrainTreeSettings settings;
  settings.arrivalSpeed = look.arrivalSpeed;
  settings.departureSpeed = look.departureSpeed;
  settings.spawnInterval = look.spawnInterval;
  settings.tutorialTrain = look.tutorialTrain;
  settings.trainVFX = vfx;
  settings.arriveSound = arrive;
  settings.returnSound = leave;
  // Only the default builder is given the address of the lookout's Wait. With a custom tree, Wait
  // stays null unless that function sets it through the root, and the clock then stays hidden.
  return look.tree ? look.tree(root, settings) : BuildTrainTree(root, settings, &lookout->Wait);
}

}  // namespace ws
