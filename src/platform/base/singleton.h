// The managers' singleton rule, in one place: the first instance records itself in a static
// `Instance` when it awakes; a later one removes itself (or its whole object, when the
// manager asks for that) and leaves the first recorded; `Instance` is cleared when the
// recorded one is destroyed, so every test can build a fresh scene.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/engine.h"

namespace ws {

enum class DuplicatePolicy { RemoveComponent, RemoveObject };

template <class T, DuplicatePolicy Policy = DuplicatePolicy::RemoveComponent>
class Singleton : public Component {
 public:
  static inline T* Instance = nullptr;

 protected:
  /// Runs in place of Awake, for the recorded instance only.
  virtual void OnAwake() {}
  /// Runs in place of OnDestroy, for every instance.
  virtual void OnDestroyed() {}

  void Awake() final {
    if (Instance && Instance != this) {
      duplicate_ = true;
      if constexpr (Policy == DuplicatePolicy::RemoveObject)
        gameObject()->engine().Destroy(gameObject());
      else
        gameObject()->engine().Destroy(this);
      return;
    }
    Instance = static_cast<T*>(this);
    OnAwake();
  }
  void OnDestroy() final {
    if (Instance == this) Instance = nullptr;
    if (!duplicate_) OnDestroyed();
  }
  bool isDuplicate() const { return duplicate_; }

 private:
  bool duplicate_ = false;
};

}  // namespace ws
