/*
 * Runs a container from the player's choice to its catches. StartContaier begins a half-second
 * drop whose completion sets _beginMovement; until then Update returns at once. From there Update
 * compares the container with the order and moves it between the x limits, while OnTriggerEnter2D
 * takes rolls in through RollIce::DisableAnimator, which calls back into Fill. Awake must find the
 * two place renderers before Start can empty them, because Fill reads a null sprite as a free
 * place.
 */
#include "minigames/rolled_ice_cream/ice_container.h"

#include "core/game_manager.h"
#include "minigames/rolled_ice_cream/gelateria.h"
#include "minigames/rolled_ice_cream/ice_dispenser.h"
#include "minigames/rolled_ice_cream/interface_sound.h"
#include "minigames/rolled_ice_cream/roll_ice.h"
#include "platform/media/audio_source.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_transform.h"

namespace ws {

void IceContainer::Awake() {
  if (GameObject* place = FirstIce.get()) _firstSprite = place->GetComponent<SpriteRenderer>();
  if (GameObject* place = SecondIce.get()) _secondSprite = place->GetComponent<SpriteRenderer>();
}

void IceContainer::Start() {
  if (SpriteRenderer* r = _firstSprite.get()) r->sprite = nullptr;
  if (SpriteRenderer* r = _secondSprite.get()) r->sprite = nullptr;
}

void IceContainer::StartContaier() {
  PlayInterfaceSound();
  if (Animator* animator = BackConoOrCupAnim.get()) animator->SetTrigger(_startHash);
  DOMoveY(transform(), transform()->position().y - Y, kDescentSeconds).SetEase(ease).OnComplete([this] {
    _beginMovement = true;
    IceDispenser* dispenser = Dispenser.get();
    if (dispenser) dispenser->MoveUp();
    if (GameObject* other = OtherContainer.get()) {
      Transform* t = other->transform();
      // Uses the dispenser's own Y, so both rise by the same distance; without a dispenser the
      // other container keeps its height.
      DOMoveY(t, t->position().y + (dispenser ? dispenser->Y : 0), kOtherRiseSeconds);
    }
  });
  // The active mask also marks this container as the chosen one: OrderComparison looks for it.
  if (GameObject* mask = Mask.get()) mask->SetActive(true);
  if (SpriteRenderer* sprite = ContainerSprite.get()) sprite->maskInteraction = SpriteMaskInteraction::None;
}

void IceContainer::Update() {
  if (_stopMinigame || !_beginMovement) return;
  Gelateria* manager = GelateriaManager.get();
  if (manager && ContainerName != manager->OrderedBase()) {
    manager->EndMinigame(false);
    _stopMinigame = true;  // it still moves this frame
  }
  Vector3 p = transform()->position();
  p.x += (changeDir ? kSweepSpeed : -kSweepSpeed) * Time::deltaTime();
  transform()->SetPosition(p);
  // The direction is set outright, not flipped, so an overshoot cannot make it jitter: a 0.02 s
  // frame moves 0.106 units, and once past MaxX the container keeps going left until it reaches
  // MinX.
  if (p.x >= MaxX) changeDir = false;
  if (p.x <= MinX) changeDir = true;
}

void IceContainer::OnTriggerEnter2D(Collider2D& other) {
  if (!other.CompareTag("Ice")) return;
  if (ParticleSystem* particles = IceParticles.get()) particles->Play();
  GameManager* game = GameManager::Instance;
  if (AudioSource* sound = CatchSound.get(); sound && game && game->SFXOn) sound->Play();
  _punch.Kill(true);  // a punch still running would leave the container off its track
  _punch = DOPunchPosition(transform(), {0, -0.1f, 0}, kPunchSeconds, kPunchVibrato, kPunchElasticity);
  RollIce* roll = other.GetComponentInParent<RollIce>();
  if (!roll) return;
  const Sprite* picture = roll->RollSprite;
  roll->DisableAnimator([this, picture] { Fill(picture); });
  // Catch order matters: OrderComparison shows entries 0 and 1 as the first and second roll.
  if (Gelateria* manager = GelateriaManager.get()) manager->PlayerRolls.push_back(roll->RollName);
}

void IceContainer::Fill(const Sprite* roll) {
  SpriteRenderer* first = _firstSprite.get();
  SpriteRenderer* second = _secondSprite.get();
  if (!first) return;
  if (!first->sprite) {
    first->sprite = roll;
  } else if (second && !second->sprite) {
    second->sprite = roll;
  }
}

}  // namespace ws
