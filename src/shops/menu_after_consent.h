// MenuAfterConsent: on a first start the menu stays hidden until the consent question has been
// answered, so that the Play button is not there to be tapped in the second before the
// question appears. Once answered (now or on an earlier start) the menu shows.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;

class MenuAfterConsent : public Component {
 public:
  Ref<GameObject> Menu;
  /// The consent popup the Loading component shows.
  Ref<GameObject> Popup;

  void Start() override;
  void Update() override;

 private:
  bool _asked = false;  // the popup has been seen open
};

}  // namespace ws
