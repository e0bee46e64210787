#include "camera_ui/close_touch_screen_ui.h"

#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/event_system.h"

namespace ws {
namespace {

uint64_t nextShownOrder = 1;

// The frame whose back key a catcher has answered: the catcher it closes may reveal another,
// which must not answer the same key press.
class BackKeyClaim final : public Subsystem {
 public:
  explicit BackKeyClaim(Engine&) {}
  uint64_t frame = UINT64_MAX;
};

}  // namespace

void CloseTouchScreenUI::OnEnable() { shownOrder_ = nextShownOrder++; }

void CloseTouchScreenUI::Update() {
  if (!Input::GetKeyUp(KeyCode::Escape)) return;
  Engine& engine = gameObject()->engine();
  BackKeyClaim& claim = engine.Get<BackKeyClaim>();
  const uint64_t frame = engine.time().frameCount;
  if (claim.frame == frame) return;
  CloseTouchScreenUI* top = this;
  for (CloseTouchScreenUI* other : engine.FindObjectsOfType<CloseTouchScreenUI>())
    if (other->isActiveAndEnabled() && other->shownOrder_ > top->shownOrder_) top = other;
  claim.frame = frame;
  top->OnTouch.Raise();
}

bool CloseTouchScreenUI::OnPointerClick(PointerEventData& e) {
  // A tap on the panel in front bubbles up to here; only one on the layer itself closes.
  if (e.pointerPressRaycast.gameObject != gameObject() || e.pointerCurrentRaycast.gameObject != gameObject())
    return false;
  OnTouch.Raise();
  return true;
}

}  // namespace ws
