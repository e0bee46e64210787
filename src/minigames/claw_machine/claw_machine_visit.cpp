/*
 * Begins the session at the start, then polls the claw until it reports a payment, ends the
 * session as won and pops up the prize panel.
 */
#include "minigames/claw_machine/claw_machine_visit.h"

#include <string>

#include "minigames/claw_machine/clawmachine_reward.h"
#include "minigames/claw_machine/gancio_claw_machine.h"
#include "minigames/minigame_session.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween_transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

void ClawMachineVisit::Start() {
  if (MinigameSession* session = Session.get()) session->Begin();
}

void ClawMachineVisit::Update() {
  GancioClawMachine* claw = Claw.get();
  // _paid makes the rest run once, although the claw may go on reporting the payment in later
  // frames.
  if (_paid || !claw || !claw->paid()) return;
  _paid = true;
  // Done before the prize and panel are looked up, so the win counts even if there is nothing to
  // show.
  if (MinigameSession* session = Session.get()) session->End(true);
  // The claw ends the visit itself in a moment; leaving now would end it a second way.
  if (GameObject* leave = Leave.get()) leave->SetActive(false);
  const ClawmachineReward* prize = claw->paidBall();
  GameObject* panel = PrizePanel.get();
  if (!prize || !panel) return;
  if (Image* icon = PrizeIcon.get()) {
    switch (prize->rewardType) {
      case BallRewardType::Coins: icon->sprite = CoinSprite; break;
      case BallRewardType::Gems: icon->sprite = GemSprite; break;
      case BallRewardType::Tickets: icon->sprite = TicketSprite; break;
    }
  }
  if (Text* amount = PrizeAmount.get()) amount->text = "+" + std::to_string(prize->BallReward);
  panel->SetActive(true);
  // Set before the tween, which grows the panel from its current scale, 0.2, to 1.
  panel->transform()->SetLocalScale({0.2f, 0.2f, 1});
  DOScale(panel->transform(), 1.0f, 0.35f).SetEase(Ease::OutBack);
}

}  // namespace ws
