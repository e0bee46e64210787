/*
 * Turns the registered canvases, sprite renderers and masks into flat lists and answers hit tests
 * on the interface items. ResolveCanvases walks each root canvas depth first, laying out a
 * rectangle before its children and appending an item for each graphic met, with its final colour,
 * size and map to canvas space. The hit tests scan that list backwards, so what is drawn last is
 * hit first. They see what the last ResolveCanvases left, and LayOutCanvases empties it.
 * ResolveSprites rebuilds the sprite and mask lists independently.
 */
#include "platform/ui/ui_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws {

// ---------------------------------------------------------------- Affine2

bool Affine2::ApplyInverse(Vector2 p, Vector2& out) const {
  // The determinant is the map's area scale: 6 for a scale of 2 by 3, and 0 when either axis is
  // flattened, in which case out is left untouched.
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float x = p.x - tx, y = p.y - ty;
  out = {(d * x - c * y) / det, (-b * x + a * y) / det};
  return true;
}

Affine2 Affine2::operator*(const Affine2& o) const {
  // The offset of o passes through this map before this map's own is added: a parent scaled by 2
  // at x 10 puts a child at x 5 at 20.
  return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
          a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::FromTransform(Vector3 p, float degrees, Vector3 s) {
  float cs = 1, sn = 0;
  // Skipping the trigonometry at 0 degrees keeps b and c exactly zero, which Emit's shortcuts test
  // for.
  if (degrees != 0) {
    float r = degrees * kDeg2Rad;
    cs = std::cos(r);
    sn = std::sin(r);
  }
  // Scale applies first, then rotation, then the offset. (a, b) is where the x axis lands and (c,
  // d) the y axis: 90 degrees with scale (2, 3) gives about (0, 2) and (-3, 0).
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine2 Affine2::WorldOf(const Transform& t) {
  Affine2 local = FromTransform(t.localPosition(), t.localEulerZ(), t.localScale());
  // Recurses up to the topmost parent; the parent's map stands on the left so that the local one
  // applies first.
  return t.parent() ? WorldOf(*t.parent()) * local : local;
}

// ---------------------------------------------------------------- items

const Image* UiDrawItem::image() const {
  return kind == GraphicKind::Image ? static_cast<const Image*>(graphic) : nullptr;
}
const RawImage* UiDrawItem::rawImage() const {
  return kind == GraphicKind::RawImage ? static_cast<const RawImage*>(graphic) : nullptr;
}
const Text* UiDrawItem::text() const {
  return kind == GraphicKind::Text ? static_cast<const Text*>(graphic) : nullptr;
}
bool UiDrawItem::Contains(Vector2 p) const {
  Vector2 l;
  return toCanvas.ApplyInverse(p, l) && local.Contains(l);
}

// ---------------------------------------------------------------- canvases

void UiLayout::CollectRoots() {
  roots_.clear();
  for (Canvas* c : canvasRegistry_)
    if (c->isActiveAndEnabled() && c->rectTransform() && c->isRootCanvas()) roots_.push_back(c);
  // World-space canvases first (they draw with the world), then screen space; each by order.
  std::sort(roots_.begin(), roots_.end(), [](const Canvas* x, const Canvas* y) {
    // HitScreen stops at the first world-space item it meets, so it depends on this grouping.
    if (x->isScreenSpace() != y->isScreenSpace()) return !x->isScreenSpace();
    if (x->sortingOrder != y->sortingOrder) return x->sortingOrder < y->sortingOrder;
    // std::sort may reorder equal elements; the instance id keeps canvases of equal order from
    // swapping between frames.
    return x->GetInstanceID() < y->GetInstanceID();
  });
}

void UiLayout::LayOutCanvases() {
  CollectRoots();
  canvasDraws_.clear();
  items_.clear();
  for (Canvas* c : roots_) {
    RectTransform& rt = *c->rectTransform();
    LayOut(&rt, rt.CurrentParentFrame());
  }
}

// The layout alone, in the order Walk takes: what ResolveCanvases does but for the item list.
void UiLayout::LayOut(Transform* t, const RectTransform::ParentFrame& up) {
  const GameObject* g = t->gameObject();
  // An inactive or dying object drops its whole subtree.
  if (!g->activeSelf() || g->destroyRequested()) return;
  RectTransform::ParentFrame self;  // a plain transform holds an empty rectangle
  if (RectTransform* rt = AsRect(t)) self = {rt->Layout(up), rt->pivot()};
  for (Transform* child : t->children()) LayOut(child, self);
}

void UiLayout::ResolveCanvases() {
  CollectRoots();
  canvasDraws_.clear();
  items_.clear();
  for (Canvas* c : roots_) {
    RectTransform& rt = *c->rectTransform();
    UiCanvasDraw d;
    d.canvas = c;
    d.worldSpace = !c->isScreenSpace();
    d.sortingOrder = c->sortingOrder;
    d.scaleFactor = c->scaleFactor();
    // The range is kept as indices because items_ may reallocate while it grows.
    d.first = static_cast<uint32_t>(items_.size());
    // The root lays out in whatever holds it; its map to canvas space includes those holders.
    RectTransform::ParentFrame frame = rt.CurrentParentFrame();
    WalkContext up;
    // Holders above the root contribute position, rotation and scale, but no CanvasGroup: alpha
    // starts at 1 and blocks at true.
    up.world = rt.parent() ? Affine2::WorldOf(*rt.parent()) : Affine2{};
    up.size = frame.size;
    up.pivot = frame.pivot;
    up.alpha = 1;
    up.blocks = true;
    up.screenSpace = c->isScreenSpace();
    Walk(&rt, up);
    d.count = static_cast<uint32_t>(items_.size()) - d.first;
    canvasDraws_.push_back(d);
  }
}

void UiLayout::Walk(Transform* t, const WalkContext& up) {
  GameObject* g = t->gameObject();
  if (!g->activeSelf() || g->destroyRequested()) return;
  WalkContext self = up;
  RectTransform* rt = AsRect(t);
  Vector2 size;
  if (rt) {
    // Layout comes before localPosition is read below, since laying out may move the rectangle.
    size = rt->Layout({up.size, up.pivot});
    self.pivot = rt->pivot();
  } else {
    self.pivot = Vector2::zero();  // a plain transform (a template's root) holds an empty rectangle
  }
  self.world = up.world * Affine2::FromTransform(t->localPosition(), t->localEulerZ(), t->localScale());
  self.size = size;
  if (rt) {
    if (const CanvasGroup* cg = rt->group_) {
      // A group at 0.5 inside another at 0.5 gives 0.25; with ignoreParentGroups it starts afresh
      // at 0.5.
      self.alpha = cg->ignoreParentGroups ? cg->alpha : up.alpha * cg->alpha;
      self.blocks = cg->ignoreParentGroups ? cg->blocksRaycasts : up.blocks && cg->blocksRaycasts;
    }
    // Emitted before the children, so they come later in the list and draw on top.
    if (Graphic* gr = rt->graphic_) Emit(*rt, *gr, self, size);
  }
  for (Transform* child : t->children()) Walk(child, self);
}

void UiLayout::Emit(RectTransform& rt, Graphic& g, const WalkContext& self, Vector2 size) {
  UiDrawItem it;
  it.kind = g.kind();
  it.graphic = &g;
  it.object = g.gameObject();
  // Local space has its origin at the pivot: a 100 by 40 element with pivot (0.5, 0.5) starts at
  // (-50, -20).
  it.local = {-rt.pivot().x * size.x, -rt.pivot().y * size.y, size.x, size.y};
  it.toCanvas = self.world;
  const Affine2& m = self.world;
  Vector2 centre = m.Apply(it.local.center());
  // Most of the interface is neither rotated nor sheared: the same figures without hypot and
  // atan2 (hypot of x and 0 is |x| exactly).
  float sx = m.b == 0 ? std::fabs(m.a) : std::hypot(m.a, m.b);
  float sy = m.c == 0 ? std::fabs(m.d) : std::hypot(m.c, m.d);
  // A negative a with b at zero is a half turn, not 0, so it must go through atan2.
  it.rotation = m.b == 0 && m.a > 0 ? 0.0f : std::atan2(m.b, m.a) * kRad2Deg;
  // Rotation follows the x axis, so any mirroring is expressed as flipY: an x scale of -1 becomes
  // 180 degrees plus flipY, the same picture as a horizontal flip.
  it.flipY = m.a * m.d - m.b * m.c < 0;
  float w = size.x * sx, h = size.y * sy;
  it.rect = {centre.x - w / 2, centre.y - h / 2, w, h};
  it.screenSpace = self.screenSpace;
  it.hittable = g.raycastTarget && self.blocks;

  Color tint = Color::white();
  if (const Button* b = g.tintedBy_) {
    tint = b->CurrentTint();
    it.pressed = b->isPressed();
  }
  it.color = {g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a * self.alpha};
  switch (it.kind) {
    case GraphicKind::Image: {
      auto& img = static_cast<Image&>(g);
      it.sprite = img.sprite;
      // pressed is set only where tintedBy_ is non-null, so the pointer can be used here.
      if (it.pressed && g.tintedBy_->pressedSprite) it.sprite = g.tintedBy_->pressedSprite;
      break;
    }
    case GraphicKind::RawImage:
      it.sprite = static_cast<RawImage&>(g).texture;
      break;
    case GraphicKind::Text:
      // Text follows the vertical scale alone: size 20 at sy 1.5 becomes 30.
      it.fontSize = static_cast<Text&>(g).fontSize * sy;
      break;
  }
  items_.push_back(it);
}

const UiDrawItem* UiLayout::HitScreen(Vector2 p) const {
  for (size_t i = items_.size(); i-- > 0;) {
    const UiDrawItem& it = items_[i];
    if (!it.screenSpace) break;  // world-space canvases come first in the list
    if (it.hittable && it.Contains(p)) return &it;
  }
  return nullptr;
}

const UiDrawItem* UiLayout::HitCanvas(const UiCanvasDraw& canvas, Vector2 p) const {
  // The canvas entry must come from the current canvases(), as its range indexes the present
  // items_.
  const auto items = ItemsOf(canvas);
  for (size_t i = items.size(); i-- > 0;)
    if (items[i].hittable && items[i].Contains(p)) return &items[i];
  return nullptr;
}

const UiDrawItem* UiLayout::HitWorld(Vector2 p) const {
  for (size_t i = items_.size(); i-- > 0;) {
    const UiDrawItem& it = items_[i];
    // Screen-space items fill the end of the list, so they are skipped instead of ending the scan.
    if (!it.screenSpace && it.hittable && it.Contains(p)) return &it;
  }
  return nullptr;
}

// ---------------------------------------------------------------- world sprites

void UiLayout::ResolveSprites() {
  sprites_.clear();
  for (SpriteRenderer* r : renderers_) {
    if (!r->sprite || !r->isActiveAndEnabled()) continue;
    const Transform& t = *r->transform();
    Vector3 p = t.position(), s = t.lossyScale();
    Vector2 base = r->size();
    SpriteDrawItem it;
    it.renderer = r;
    it.sprite = r->sprite;
    it.position = p.xy();
    it.z = p.z;
    it.size = {base.x * std::fabs(s.x), base.y * std::fabs(s.y)};
    it.rotation = t.eulerZ();
    it.color = r->color;
    // The size above drops the scale's sign, so it is carried here: flipX together with a negative
    // x scale cancels out.
    it.flipX = r->flipX != (s.x < 0);
    it.flipY = r->flipY != (s.y < 0);
    it.sortingLayer = r->sortingLayer;
    it.sortingOrder = r->sortingOrder;
    it.maskInteraction = r->maskInteraction;
    sprites_.push_back(it);
  }
  std::sort(sprites_.begin(), sprites_.end(), [](const SpriteDrawItem& x, const SpriteDrawItem& y) {
    if (x.sortingLayer != y.sortingLayer) return x.sortingLayer < y.sortingLayer;
    if (x.sortingOrder != y.sortingOrder) return x.sortingOrder < y.sortingOrder;
    // Larger z counts as farther and is drawn first.
    if (x.z != y.z) return x.z > y.z;
    return x.renderer->GetInstanceID() < y.renderer->GetInstanceID();
  });
  // Masks stay in registration order, and the sign of their scale is dropped.
  masks_.clear();
  for (SpriteMask* m : maskRegistry_) {
    if (!m->sprite || !m->isActiveAndEnabled()) continue;
    const Transform& t = *m->transform();
    Vector3 s = t.lossyScale();
    Vector2 base = m->size();
    masks_.push_back({m, m->sprite, t.position().xy(), {base.x * std::fabs(s.x), base.y * std::fabs(s.y)}, t.eulerZ()});
  }
}

}  // namespace ws
