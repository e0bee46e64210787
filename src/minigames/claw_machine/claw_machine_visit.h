// ClawMachineVisit: the claw machine scene's part in ending the visit. The claw needs no start
// signal, so the minigame runs from the first frame; once the claw has paid its prize the visit
// counts as won, the prize shows, and the leave control goes (the claw ends the visit itself
// 1.3 s later, through ExitClawMinigame, without coins for the customer). A claw stranded
// empty ends nothing: the leave control does, as a loss.
#pragma once

#include "platform/objects/component.h"
#include "platform/objects/object.h"

namespace ws {

class GameObject;
class GancioClawMachine;
class Image;
class MinigameSession;
class Text;
struct Sprite;

class ClawMachineVisit : public Component {
 public:
  Ref<GancioClawMachine> Claw;
  Ref<MinigameSession> Session;
  /// The leave control, hidden once the prize is paid.
  Ref<GameObject> Leave;
  /// The prize as it is paid: a panel with its picture and amount, hidden until then.
  Ref<GameObject> PrizePanel;
  Ref<Image> PrizeIcon;
  Ref<Text> PrizeAmount;
  const Sprite* CoinSprite = nullptr;
  const Sprite* GemSprite = nullptr;
  const Sprite* TicketSprite = nullptr;

  void Start() override;
  void Update() override;

 private:
  bool _paid = false;
};

}  // namespace ws
