// UiLayout: lays out every canvas and lists what there is to draw, for the front end and the
// event system. Read-only for everyone but the interface components that register with it.
//
// Drawing a frame (front end, after Engine::Step):
//
//   UiLayout& ui = engine.Get<UiLayout>();
//   ui.Resolve();  // lays out the canvases and lists the sprites; allocates nothing once warm
//   // 1. The world, through the main camera: ui.sprites() in draw order (sorting layer, then
//   //    order, then farther first). Each SpriteDrawItem has the sprite, world centre, world
//   //    size, rotation, colour, flips and mask interaction; ui.masks() are the active masks.
//   // 2. World-space canvases, then 3. screen-space canvases, in ui.canvases() order:
//   for (const UiCanvasDraw& c : ui.canvases())
//     for (const UiDrawItem& it : ui.ItemsOf(c)) { ... }
//
// A UiDrawItem is one graphic in draw order (parents before children, later siblings on top):
//   rect      the unrotated rectangle, already scaled: screen pixels (origin bottom-left, y up)
//             on a screen-space canvas, world units on a world-space one; draw it rotated by
//             `rotation` degrees counter-clockwise about rect.center(), mirrored if flipY;
//   color     final colour: the graphic's colour × a button's press tint × CanvasGroup alpha;
//   sprite    Image: its sprite (or the pressed sprite); RawImage: its texture; null: a plain
//             rectangle of `color`; Text: null;
//   details   it.image() (fillAmount, fillMethod, fillOrigin, fillClockwise, preserveAspect),
//             it.rawImage() (uvRect), it.text() (text, alignment, fontStyle, wrap) with
//             it.fontSize already scaled to the rect's units.
// Items with colour alpha 0 are listed (they can still take taps); skip drawing them.
// Spans and pointers stay valid until the next Resolve or the end of the frame.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_graphic.h"

namespace ws {

class Canvas;
class Image;
class RawImage;
class Text;
class Transform;
struct Sprite;

/// A 2D affine map: (x, y) → (a·x + c·y + tx, b·x + d·y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// False when the map is degenerate (a zero scale).
  bool ApplyInverse(Vector2 p, Vector2& out) const;
  Affine2 operator*(const Affine2& o) const;  // this after o
  static Affine2 FromTransform(Vector3 position, float degrees, Vector3 scale);
  static Affine2 WorldOf(const Transform& t);
};

struct UiDrawItem {
  GraphicKind kind = GraphicKind::Image;
  const Graphic* graphic = nullptr;
  GameObject* object = nullptr;
  Rect rect;
  float rotation = 0;
  bool flipY = false;
  Color color;
  const Sprite* sprite = nullptr;
  float fontSize = 0;
  bool pressed = false;   // a button's press look is showing
  bool screenSpace = true;
  bool hittable = false;  // pointer-hit flag on and no CanvasGroup above blocks it
  // For hit tests: the element's local rectangle and its map to canvas space.
  Rect local;
  Affine2 toCanvas;

  const Image* image() const;
  const RawImage* rawImage() const;
  const Text* text() const;
  /// Whether a point in canvas space (screen pixels / world units) lies on the rectangle.
  bool Contains(Vector2 p) const;
};

struct UiCanvasDraw {
  const Canvas* canvas = nullptr;
  bool worldSpace = false;
  int sortingOrder = 0;
  float scaleFactor = 1;
  uint32_t first = 0, count = 0;  // range in items()
};

struct SpriteDrawItem {
  const SpriteRenderer* renderer = nullptr;
  const Sprite* sprite = nullptr;
  Vector2 position;  // world centre
  float z = 0;
  Vector2 size;      // world units, after scale (positive; flips below)
  float rotation = 0;
  Color color;
  bool flipX = false, flipY = false;
  int sortingLayer = 0, sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
};

struct SpriteMaskItem {
  const SpriteMask* mask = nullptr;
  const Sprite* sprite = nullptr;
  Vector2 position, size;
  float rotation = 0;
};

class UiLayout final : public Subsystem {
 public:
  explicit UiLayout(Engine& engine) : engine_(engine) {}

  void Resolve() {
    ResolveCanvases();
    ResolveSprites();
  }
  /// Lays out every active canvas (rectangles follow the screen) and rebuilds the item list.
  void ResolveCanvases();
  /// Rebuilds the sorted world sprite and mask lists.
  void ResolveSprites();
  /// Lays out every active canvas without listing what there is to draw: the positions read
  /// by game code follow a resized screen, and the list is made where it is read (a draw, a
  /// pointer event). Until the next ResolveCanvases the list is empty.
  void LayOutCanvases();
  /// Every frame, so positions read by game code follow a resized screen.
  void LateFrame() override { LayOutCanvases(); }

  std::span<const UiCanvasDraw> canvases() const { return canvasDraws_; }
  std::span<const UiDrawItem> items() const { return items_; }
  std::span<const UiDrawItem> ItemsOf(const UiCanvasDraw& c) const {
    return std::span<const UiDrawItem>(items_).subspan(c.first, c.count);
  }
  std::span<const SpriteDrawItem> sprites() const { return sprites_; }
  std::span<const SpriteMaskItem> masks() const { return masks_; }

  /// The topmost hittable item of a screen-space canvas at a screen point (as of the last
  /// ResolveCanvases), or null.
  const UiDrawItem* HitScreen(Vector2 screenPx) const;
  /// The same over the world-space canvases, at a world point.
  const UiDrawItem* HitWorld(Vector2 worldPoint) const;
  /// The topmost hittable item of one canvas at a point of its space, or null.
  const UiDrawItem* HitCanvas(const UiCanvasDraw& canvas, Vector2 point) const;

  // ---- Registration, by the components while they are enabled ----
  void Add(Canvas* c) { canvasRegistry_.push_back(c); }
  void Remove(Canvas* c) { std::erase(canvasRegistry_, c); }
  void Add(SpriteRenderer* r) { renderers_.push_back(r); }
  void Remove(SpriteRenderer* r) { std::erase(renderers_, r); }
  void Add(SpriteMask* m) { maskRegistry_.push_back(m); }
  void Remove(SpriteMask* m) { std::erase(maskRegistry_, m); }

 private:
  struct WalkContext {
    Affine2 world;
    Vector2 size, pivot;
    float alpha;
    bool blocks;
    bool screenSpace;
  };
  void CollectRoots();
  void Walk(Transform* t, const WalkContext& parent);
  static void LayOut(Transform* t, const RectTransform::ParentFrame& parent);
  void Emit(RectTransform& rt, Graphic& g, const WalkContext& self, Vector2 size);

  Engine& engine_;
  std::vector<Canvas*> canvasRegistry_, roots_;
  std::vector<SpriteRenderer*> renderers_;
  std::vector<SpriteMask*> maskRegistry_;
  std::vector<UiCanvasDraw> canvasDraws_;
  std::vector<UiDrawItem> items_;
  std::vector<SpriteDrawItem> sprites_;
  std::vector<SpriteMaskItem> masks_;
};

}  // namespace ws
