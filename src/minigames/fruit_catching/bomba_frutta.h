// BombaFrutta: a falling bomb. It falls like a fruit (7 units a second) and destroys itself 10 s
// after it starts; in the basket it runs its kill callback and is destroyed, on the ground it is
// simply destroyed.
#pragma once

#include <functional>

#include "platform/objects/component.h"

namespace ws {

class BombaFrutta : public Component {
 public:
  using Action = std::function<void(BombaFrutta&)>;

  void Init(Action killAction);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(Collider2D& other) override;

 private:
  Action _killAction;
};

}  // namespace ws
