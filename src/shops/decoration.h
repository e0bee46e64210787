// Decoration: the component of every buyable object — a decoration, a hireable shop, a
// shop-keeper. Ownership is not a record of its own: the object is bought exactly when it is
// shown, and the auto-save keeps its shown state (the object carries SaveActiveState; see
// AddDecoration). The object starts hidden in the scene.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/objects/component.h"
#include "platform/objects/object.h"
#include "platform/save/saved_property.h"

namespace ws {

class Animator;
class AudioSource;
class GameObject;
class ParticleSystem;

class Decoration : public Component, public Saveable {
 public:
  /// Played when the object is bought; may be absent.
  Ref<ParticleSystem> SpawnParticle;
  /// Receives the trigger "Purchased" when the object is bought; may be absent.
  Ref<Animator> DecorationAnimator;
  /// Played when the object is bought; may be absent.
  Ref<AudioSource> SpawnAudio;

 private:
  int32_t _purchasedHash;

 public:
  /// Whether buying plays SpawnAudio. Saved.
  bool PlaySound = true;

  Decoration();

  /// The object has just been shown by a purchase (or the tutorial's first shop): sound and
  /// effects, then an auto-save, which records the object as bought.
  void PlayOnSpawn();

  std::string_view SaveName() const override { return "Decoration"; }
  void DeclareSaved(SaveSchema& schema) override;
};

/// Makes `object` buyable: a Decoration, and the mark that saves its shown state. Call while
/// building the scene, so the restore finds it even though the object starts hidden.
Decoration* AddDecoration(GameObject& object);

}  // namespace ws
