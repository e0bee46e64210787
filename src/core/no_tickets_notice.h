// NoTicketsNotice: tells the player why no train came. It answers the ticket manager's failure
// event by showing the out-of-tickets popup, whose line counts down to the next ticket while it
// is open (hidden while tickets do not regenerate, as in the tutorial). Sits on the interface
// that holds the call button, beside CallTrain.
#pragma once

#include <string>

#include "platform/base/event.h"
#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class Text;

class NoTicketsNotice : public Component {
 public:
  /// The out-of-tickets popup.
  Ref<GameObject> Popup;
  /// The popup's countdown to the next ticket.
  Ref<Text> NextTicketText;

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Subscribe();
  void Show();
  void Refresh();
  Event<>::Subscription failure_;
  std::string _countdown;  // what the line shows, so it is written only when it changes
};

}  // namespace ws
