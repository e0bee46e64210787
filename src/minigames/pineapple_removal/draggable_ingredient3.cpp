/*
 * Moves the piece with the pointer and, on release, marks it removed, fades it, then reports it to
 * the controller and hides it.
 */
#include "minigames/pineapple_removal/draggable_ingredient3.h"

#include "core/game_manager.h"
#include "minigames/pineapple_removal/pizza_minigame3.h"
#include "platform/media/audio_source.h"
#include "platform/objects/game_object.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_ui.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"

namespace ws {

bool DraggableIngredient3::OnBeginDrag(PointerEventData&) { return !_removed; }

bool DraggableIngredient3::OnDrag(PointerEventData& eventData) {
  if (_removed) return true;
  const Vector3 at = transform()->position();
  transform()->SetPosition({eventData.position.x, eventData.position.y, at.z});
  return true;
}

bool DraggableIngredient3::OnEndDrag(PointerEventData&) {
  if (_removed) return true;
  // Set before the fade rather than in `done`: drag events during the 0.3 s then change nothing,
  // and the controller is told once.
  _removed = true;
  GameManager* game = GameManager::Instance;
  if (game && game->SFXOn && SoundFeedback) SoundFeedback->Play();
  // Looks the controller up when the fade ends; without a canvas group this runs at once, so the
  // piece still counts.
  auto done = [this] {
    if (PizzaMinigame3* controller = PizzaMinigame3::Instance) controller->DecreaseTotalIngredients();
    gameObject()->SetActive(false);
  };
  if (ws::CanvasGroup* group = CanvasGroup.get())
    DOFade(group, 0, kFadeSeconds).OnComplete(done);
  else
    done();
  return true;
}

}  // namespace ws
