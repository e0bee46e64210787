/*
 * Sizes and places canvases and registers them with the interface services while they are enabled.
 * In screen space the figures come from the engine's Screen, and ApplyScreen writes them into the
 * RectTransform; in world space they are read from the RectTransform itself. OnEnable records the
 * canvas in its RectTransform's canvas_ slot, which isRootCanvas later looks for on the ancestors,
 * and OnDisable undoes this.
 */
#include "platform/ui/canvas.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_layout.h"

namespace ws {

RectTransform* Canvas::rectTransform() const { return AsRect(transform()); }

float Canvas::scaleFactor() const {
  if (renderMode == RenderMode::WorldSpace) return 1;
  const Screen& s = gameObject()->engine().Get<Screen>();
  // The smaller ratio wins: a 2400×1080 screen against 1280×720 gives min(1.875, 1.5) = 1.5, and
  // sizeInUnits then yields 1600×720.
  float k = std::min(static_cast<float>(s.widthPx) / referenceResolution.x,
                     static_cast<float>(s.heightPx) / referenceResolution.y);
  // A screen with a zero side would give 0, and sizeInUnits divides by this factor.
  return k > 0 ? k : 1;
}

Vector2 Canvas::sizeInUnits() const {
  if (renderMode == RenderMode::WorldSpace) {
    RectTransform* rt = rectTransform();
    return rt ? rt->sizeDelta() : Vector2{};
  }
  const Screen& s = gameObject()->engine().Get<Screen>();
  float k = scaleFactor();
  return {static_cast<float>(s.widthPx) / k, static_cast<float>(s.heightPx) / k};
}

Rect Canvas::pixelRect() const {
  if (renderMode == RenderMode::WorldSpace) {
    RectTransform* rt = rectTransform();
    return rt ? rt->worldRect() : Rect{};
  }
  const Screen& s = gameObject()->engine().Get<Screen>();
  return {0, 0, static_cast<float>(s.widthPx), static_cast<float>(s.heightPx)};
}

bool Canvas::isRootCanvas() const {
  // Starts at the parent, so a canvas does not count itself. Ancestors without a RectTransform are
  // passed over, not treated as the end of the tree.
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (const RectTransform* rt = AsRect(t); rt && rt->canvas_) return false;
  return true;
}

void Canvas::ApplyScreen(RectTransform& rt) const {
  const Screen& s = gameObject()->engine().Get<Screen>();
  float k = scaleFactor();
  rt.anchorMin_ = rt.anchorMax_ = rt.pivot_ = {0.5f, 0.5f};
  rt.sizeDelta_ = sizeInUnits();
  Vector3 parentScale = rt.parent() ? rt.parent()->lossyScale() : Vector3::one();
  // Divides out the parent's scale so the world scale comes to k: with k = 1.5 under a parent
  // scaled by 2, the local scale is 0.75. A zero parent scale falls back to k to avoid dividing by
  // zero.
  Vector3 want{parentScale.x != 0 ? k / parentScale.x : k, parentScale.y != 0 ? k / parentScale.y : k, 1};
  if (rt.localScale() != want) rt.SetLocalScale(want);
  // The pivot was set to the middle, so the position is the screen's centre; z is carried over
  // unchanged.
  Vector3 p = rt.position();
  Vector3 centre{static_cast<float>(s.widthPx) * 0.5f, static_cast<float>(s.heightPx) * 0.5f, p.z};
  if (p != centre) rt.SetPosition(centre);
}

void Canvas::Awake() {
  if (!rectTransform() && !warned_) {
    warned_ = true;
    Log::Warning("Canvas on \"{}\" has no RectTransform; make it with CreateUiObject", name());
  }
}

void Canvas::OnEnable() {
  Engine& e = gameObject()->engine();
  if (RectTransform* rt = rectTransform()) {
    rt->canvas_ = this;
    rt->RefreshChain();  // placed over the screen before anyone reads a position
  }
  e.Get<UiLayout>().Add(this);
  e.Get<EventSystem>();  // an interface on screen takes taps
}

void Canvas::OnDisable() {
  // The slot is cleared only if it still holds this canvas, so another canvas's entry survives.
  if (RectTransform* rt = rectTransform(); rt && rt->canvas_ == this) rt->canvas_ = nullptr;
  if (auto* ui = gameObject()->engine().TryGet<UiLayout>()) ui->Remove(this);
}

Canvas* CreateCanvas(Engine& engine, std::string name, int sortingOrder, RenderMode mode, Transform* parent) {
  GameObject* g = CreateUiObject(engine, std::move(name), parent);
  auto* c = g->AddComponent<Canvas>();
  c->sortingOrder = sortingOrder;
  c->renderMode = mode;
  return c;
}

}  // namespace ws
