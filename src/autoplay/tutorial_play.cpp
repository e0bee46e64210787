/*
 * Works out the tutorial's current stage from what is on screen and answers it with one tap. Act
 * tries the stages in a fixed order: dialogue, captain, rewards, hire, decoration, train call. The
 * first stage that applies decides the result, even when its tap fails, so later ones aren't tried
 * in that call. Screen controls go through TapScreen; things standing in the world go through
 * TapWorld, which projects them with the main camera.
 */
#include "autoplay/tutorial_play.h"

#include "autoplay/screen_look.h"
#include "core/ticket_manager.h"
#include "minigames/kit/minigame_strategy.h"
#include "platform/media/camera.h"
#include "platform/objects/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "station/station_manager.h"
#include "tutorial/call_tutorial_train.h"
#include "tutorial/dialogue_manager.h"
#include "tutorial/train_conductor.h"
#include "tutorial/tutorial_manager.h"

namespace ws {

using namespace screen_look;

bool TutorialPlay::Running() {
  const TutorialManager* tutorial = TutorialManager::Instance;
  return tutorial && !tutorial->TutorialDone;
}

bool TutorialPlay::TapScreen(BotHands& hands, GameObject* element) const {
  Vector2 at;
  // ScreenOf fills in the position and can fail, so the tap is fed only after both checks pass.
  if (!Interactable(element) || !BotHands::ScreenOf(GetRectTransform(element), at)) return false;
  hands.Tap(at);
  return true;
}

bool TutorialPlay::TapWorld(BotHands& hands, Vector3 world) const {
  const Camera* camera = Camera::main();
  if (!camera) return false;
  const Vector2 at = BotHands::ScreenOf(*camera, world);
  // A point outside the camera's pixels gives false and no tap. On a view 1080 wide, x = 1080
  // still passes and x = 1081 doesn't.
  if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(camera->pixelWidth()) || at.y > static_cast<float>(camera->pixelHeight()))
    return false;
  hands.Tap(at);
  return true;
}

// For controls on a canvas in the world: the centre of the rectangle is taken as a world point at
// z = 0 and then projected by TapWorld.
bool TutorialPlay::TapWorldElement(BotHands& hands, GameObject* element) const {
  RectTransform* rect = GetRectTransform(element);
  if (!Interactable(element) || !Shown(element) || !rect) return false;
  const Vector2 c = rect->worldRect().center();
  return TapWorld(hands, {c.x, c.y, 0});
}

// A reader's pace: each sentence is read to its end, then the panel is tapped, once it has
// slid all the way in.
bool TutorialPlay::Talk(BotHands& hands, TutorialManager& tutorial) const {
  const DialogueManager* talk = DialogueManager::Instance;
  RectTransform* panel = tutorial.DialogueCanvas.get();
  if (!talk || !talk->dialogueRunning() || !panel || !Shown(tutorial.TutorialCanvas.get())) return false;
  // Returning true without a tap keeps the bot waiting. A panel at y = -40 is still sliding, while
  // one at y = -0.5 counts as arrived.
  if (!talk->sentenceTyped() || panel->anchoredPosition().y < -1) return true;  // reading, or the panel still slides
  return TapScreen(hands, Child(panel->gameObject(), {"Back"}));
}

bool TutorialPlay::Act(BotHands& hands) {
  TutorialManager* tutorial = TutorialManager::Instance;
  if (!tutorial || tutorial->TutorialDone) return false;
  // While a dialogue runs its answer is final: even a false from Talk doesn't lead on to the
  // stages below.
  if (DialogueManager* talk = DialogueManager::Instance; talk && talk->dialogueRunning()) return Talk(hands, *tutorial);

  // The captain waits for a tap on his bubble.
  if (!captain_ && tutorial->CurrentTutorialLevel == 0) captain_ = hands.engine().FindObjectOfType<TrainConductor>();
  // captain_ is searched for only at level 0 and kept afterwards, so later calls save the search
  // through the engine's objects.
  if (TrainConductor* captain = captain_.get(); captain && Shown(captain->CanvasConductor.get()))
    return TapWorldElement(hands, Child(captain->CanvasConductor.get(), {"Bubble"}));

  // Taps the first reward that still exists, so several rewards are picked up over several calls.
  for (const Ref<GameObject>& reward : tutorial->FirstRewards)
    if (GameObject* r = reward.get()) return TapWorld(hands, Child(r, {"Pick"})->transform()->position());

  if (GameObject* hire = tutorial->HandOnEmployeeButtonCanvas.get(); Shown(hire)) {
    // With the panel open, Hire is tried first; Close gets the tap only when Hire can't take one.
    if (GameObject* panel = hands.engine().Find("TutorialHirePanel"); Shown(panel))
      return TapScreen(hands, Child(panel, {"Panel", "ShopCard", "Hire"})) ||
             TapScreen(hands, Child(panel, {"Panel", "Close"}));
    return TapScreen(hands, Child(hire, {"Hire"}));
  }
  if (GameObject* hint = tutorial->OpenDecorationMenu.get(); Shown(hint)) {
    // Once the shop menu is open its first card is bought; until then the tap goes to Decorate,
    // which stands in the world.
    if (GameObject* menu = tutorial->ShopMenuUI.get(); Shown(menu)) return TapScreen(hands, Child(menu, {"Panel", "Card 1", "Buy"}));
    return TapWorldElement(hands, Child(hint, {"Decorate"}));
  }

  // The call panel: free the first time, a ticket the second.
  StationManager* station = StationManager::Instance;
  GameObject* panel = station ? station->StationTutorialCanvas.get() : nullptr;
  const CallTutorialTrain* call = panel ? panel->GetComponent<CallTutorialTrain>() : nullptr;
  const TicketManager* tickets = TicketManager::Instance;
  // FirstTutorial lets the call through without looking at tickets. Otherwise a TicketManager must
  // exist and hold at least one.
  if (Shown(panel) && call && (call->FirstTutorial || (tickets && tickets->CurrentTickets > 0)))
    return TapScreen(hands, Child(panel, {"CallTrain"}));
  return false;
}

}  // namespace ws
