// Frutta: a falling fruit. It falls at 7 world units a second and destroys itself 10 s after
// it starts. In the basket it runs its kill callback and then goes out of play; on the ground
// it goes out of play and then runs its fall callback.
#pragma once

#include <functional>

#include "platform/objects/component.h"

namespace ws {

class Frutta : public Component {
 public:
  using Action = std::function<void(Frutta&)>;

  static constexpr float kFallSpeed = 7;  ///< world units per second
  static constexpr float kLifeSeconds = 10;

  /// The callbacks of the controller that spawned it.
  void Init(Action killAction, Action fallAction);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Action _killAction;
  Action _fruttaFallAction;
};

}  // namespace ws
