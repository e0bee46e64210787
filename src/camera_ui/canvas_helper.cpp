/*
 * Fits the SafeArea child of each canvas to the screen's safe area and raises one shared event
 * when the screen turns or is resized. Helpers join a common list in Awake and leave it in
 * OnDestroy. That list, the last seen screen and the event sit in an engine subsystem, so the
 * canvases of one engine share them. The helper at the front of the list does the per-frame
 * comparison for the rest and refits them through ApplySafeArea.
 */
#include "camera_ui/canvas_helper.h"

#include <algorithm>

#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ws {
namespace {

class SharedState final : public Subsystem {
 public:
  explicit SharedState(Engine&) {}
  CanvasHelper::Shared state;
};

Vector2 Resolution(const Screen& s) { return {static_cast<float>(s.widthPx), static_cast<float>(s.heightPx)}; }
CanvasHelper::Shared& SharedOf(Engine& engine) { return engine.Get<SharedState>().state; }

}  // namespace

CanvasHelper::Shared& CanvasHelper::shared() { return SharedOf(*Engine::Current()); }

void CanvasHelper::Awake() {
  Shared& s = SharedOf(gameObject()->engine());
  if (std::find(s.helpers.begin(), s.helpers.end(), this) == s.helpers.end()) s.helpers.push_back(this);
  canvas = GetComponent<Canvas>();
  rectTransform = GetRectTransform(gameObject());
  Transform* child = transform()->Find("SafeArea");
  safeAreaTransform = child ? GetRectTransform(child->gameObject()) : nullptr;
  // Only the first helper to awake records the screen; a later one overwriting it could hide a
  // change that Update has not yet noticed.
  if (!s.screenChangeVarsInitialized) {
    const Screen& screen = gameObject()->engine().Get<Screen>();
    s.lastOrientation = screen.orientationValue;
    s.lastResolution = Resolution(screen);
    s.lastSafeArea = screen.safeAreaPx;
    s.screenChangeVarsInitialized = true;
  }
  ApplySafeArea();
}

void CanvasHelper::ApplySafeArea() {
  RectTransform* area = safeAreaTransform.get();
  if (!area) return;
  const Rect pixels = canvas ? canvas->pixelRect() : Rect{};
  const Rect safe = gameObject()->engine().Get<Screen>().safeAreaPx;
  // A minimised window has no pixels to divide by; its last layout stays until it comes back.
  if (pixels.width <= 0 || pixels.height <= 0 || safe.width <= 0 || safe.height <= 0) return;
  // With a canvas 2000 pixels wide and a safe area from 100 to 1900, the anchors become 0.05 and
  // 0.95; the clamp holds a safe area reaching past the canvas at its edge.
  auto fraction = [](float v, float of) { return std::clamp(v / of, 0.0f, 1.0f); };
  area->SetAnchors({fraction(safe.x, pixels.width), fraction(safe.y, pixels.height)},
                   {fraction(safe.xMax(), pixels.width), fraction(safe.yMax(), pixels.height)});
}

RectTransform* CanvasHelper::AddWithSafeArea(Canvas& canvas) {
  GameObject* child = CreateUiObject(canvas.gameObject()->engine(), "SafeArea", canvas.transform());
  RectTransform* area = GetRectTransform(child);
  area->Stretch();
  // The child must exist before the helper is added, because Awake looks it up by name and nothing
  // here looks again.
  canvas.gameObject()->AddComponent<CanvasHelper>();
  return area;
}

void CanvasHelper::Update() {
  Shared& s = SharedOf(gameObject()->engine());
  if (s.helpers.empty() || s.helpers.front() != this) return;
  const Screen& screen = gameObject()->engine().Get<Screen>();
  if (screen.orientationValue != s.lastOrientation) {
    s.lastOrientation = screen.orientationValue;
    // Storing the new resolution here as well keeps the check further down from raising the event
    // a second time for the same turn.
    s.lastResolution = Resolution(screen);
    s.OnResolutionOrOrientationChanged.Raise();
  }
  if (screen.safeAreaPx != s.lastSafeArea) {
    s.lastSafeArea = screen.safeAreaPx;
    // Looping over a copy keeps the iteration valid if the list changes during a refit.
    for (CanvasHelper* helper : std::vector<CanvasHelper*>(s.helpers)) helper->ApplySafeArea();
  }
  if (Resolution(screen) != s.lastResolution) {
    s.lastResolution = Resolution(screen);
    s.OnResolutionOrOrientationChanged.Raise();
  }
}

// When the front helper leaves, the next one in the list takes over watching the screen.
void CanvasHelper::OnDestroy() { std::erase(SharedOf(gameObject()->engine()).helpers, this); }

}  // namespace ws
