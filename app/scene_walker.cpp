/*
 * Flattens the live scene into a DrawList, in which later items are meant to lie over earlier
 * ones. Build resolves the interface layout, collects the scene passes and particle systems, and
 * then emits the main world, camera targets, separate scenes and screen canvases in that order. A
 * pass joins a camera to a scene, or to null for whatever no scene pass owns, and OwnerOf decides
 * which pass an object falls into. It reads scenePasses_, so that list must be filled before
 * anything is emitted. Sprites, particles and images all become items through EmitSprite.
 */
#include "app/scene_walker.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/media/camera.h"
#include "platform/media/particle_system.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_text.h"

namespace ws::app {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// World units to screen pixels through a camera.
struct View {
  // Held by reference, so a View must not outlive its camera.
  const Camera& camera;
  float pixelsPerUnit;
  // orthographicSize is half the visible height: 720 pixels at size 5 give 720 / 10 = 72 pixels
  // per unit. The lower bound avoids dividing by zero.
  explicit View(const Camera& c)
      : camera(c), pixelsPerUnit(static_cast<float>(c.pixelHeight()) / std::max(1e-4f, 2 * c.orthographicSize)) {}
  // The centre goes through the camera and the size is only scaled. At 72 pixels per unit, a 2 by
  // 1 sprite centred on pixel (640, 360) becomes 144 by 72 at (568, 324).
  Rect ToScreen(Vector2 centre, Vector2 size) const {
    Vector3 s = camera.WorldToScreenPoint({centre.x, centre.y, 0});
    Vector2 px = size * pixelsPerUnit;
    return {s.x - px.x / 2, s.y - px.y / 2, px.x, px.y};
  }
  Rect ToScreen(const Rect& world) const { return ToScreen(world.center(), {world.width, world.height}); }
};

app::FillKind FillOf(ws::FillMethod m) {
  switch (m) {
    case ws::FillMethod::Horizontal: return app::FillKind::Horizontal;
    case ws::FillMethod::Vertical: return app::FillKind::Vertical;
    case ws::FillMethod::Radial90: return app::FillKind::Radial90;
    case ws::FillMethod::Radial180: return app::FillKind::Radial180;
    case ws::FillMethod::Radial360: return app::FillKind::Radial360;
  }
  // Reached by a value outside the enum; the picture is then drawn unfilled-in, as a whole.
  return app::FillKind::None;
}

/// The part of `box` a picture of `native` proportions takes, centred.
Rect FitAspect(const Rect& box, Vector2 native) {
  // Without positive sizes there are no proportions to keep, so the box is used as it is.
  if (native.x <= 0 || native.y <= 0 || box.width <= 0 || box.height <= 0) return box;
  // The tighter side decides: a 50 by 50 picture in a 200 by 100 box gets min(4, 2) = 2 and takes
  // the middle 100 by 100.
  float scale = std::min(box.width / native.x, box.height / native.y);
  Vector2 size = native * scale;
  Vector2 c = box.center();
  return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

}  // namespace

// Adds one item on every path. A null sprite becomes a plain rectangle in the placement's colour.
void EmitSprite(const Sprite* sprite, const SpritePlacement& at, DrawList& list) {
  // The reference points into the list, so it should be used up before the next Add.
  auto base = [&](DrawKind kind) -> DrawItem& {
    DrawItem& d = list.Add(kind);
    d.rect = at.rect;
    d.rotation = at.rotation;
    d.color = at.color;
    d.flipX = at.flipX;
    d.flipY = at.flipY;
    return d;
  };
  if (!sprite) {
    base(DrawKind::Shape).shape = ShapeKind::Rect;
    return;
  }
  if (sprite->placeholder) {  // a name missing from the catalogue: a tile with the name on it
    DrawItem& d = base(DrawKind::Emoji);
    d.label = sprite->name;
    return;
  }
  // Corner radius and thickness are fractions of the shorter side: 0.1 on a 200 by 80 box is 8
  // pixels. The absolute values keep this positive for a box of negative size.
  const float side = std::min(std::fabs(at.rect.width), std::fabs(at.rect.height));
  switch (sprite->kind) {
    case Sprite::Kind::Emoji: {
      DrawItem& d = base(DrawKind::Emoji);
      d.text = sprite->text;
      d.label = sprite->name;
      return;
    }
    case Sprite::Kind::Glyph: {
      DrawItem& d = base(DrawKind::Text);
      d.text = sprite->text;
      d.color = Multiply(sprite->color, at.color);
      d.fontPx = at.rect.height * 0.8f;
      d.wrap = false;
      return;
    }
    case Sprite::Kind::Shape:
      break;
  }
  // A line carries its rotation in its end points. With width 100, centre (50, 50) and 90 degrees,
  // `half` is (0, 50) and the line runs from (50, 0) to (50, 100).
  if (sprite->shape == Sprite::Shape::Line) {
    DrawItem& d = base(DrawKind::Line);
    d.color = Multiply(sprite->color, at.color);
    const Vector2 c = at.rect.center();
    const float a = at.rotation * kDeg2Rad;
    const Vector2 half = Vector2{std::cos(a), std::sin(a)} * (at.rect.width / 2);
    d.from = c - half;
    d.to = c + half;
    d.lineWidth = std::max(1.f, sprite->thickness * side);
    return;
  }
  DrawItem& d = base(DrawKind::Shape);
  d.color = Multiply(sprite->color, at.color);
  switch (sprite->shape) {
    case Sprite::Shape::Rect: d.shape = ShapeKind::Rect; break;
    case Sprite::Shape::RoundedRect: d.shape = ShapeKind::RoundedRect; break;
    case Sprite::Shape::Circle: d.shape = ShapeKind::Circle; break;
    case Sprite::Shape::Ring: d.shape = ShapeKind::Ring; break;
    case Sprite::Shape::Triangle: d.shape = ShapeKind::Triangle; break;
    case Sprite::Shape::Line: break;
  }
  d.cornerRadius = sprite->cornerRadius * side;
  // At least one pixel, so that a small ring keeps a visible rim.
  d.thickness = std::max(1.f, sprite->thickness * side);
}

void SceneWalker::Build(Engine& engine, DrawList& list) {
  list.Clear();
  UiLayout& ui = engine.Get<UiLayout>();
  ui.Resolve();
  Camera* camera = Camera::main();
  list.background = camera ? camera->backgroundColor : Color::Rgb(40, 44, 52);

  scenePasses_.clear();
  // Cameras with a target texture are left out here; EmitTargetPasses handles them.
  for (Camera* c : Camera::allCameras())
    if (c->ownSceneOnly && !c->targetTexture) scenePasses_.push_back({c, c->gameObject()->scene(), false});

  particles_.clear();
  overInterface_.clear();
  for (auto& object : engine.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (auto& c : object->components())
      if (auto* p = dynamic_cast<ParticleSystem*>(c.get()); p && p->isActiveAndEnabled() && p->particleCount() > 0)
        (p->aboveCanvasOrder ? overInterface_ : particles_).push_back(p);
  }
  // Stable, so that systems of equal order keep the order of their objects from frame to frame
  // instead of swapping places.
  std::stable_sort(particles_.begin(), particles_.end(),
                   [](const ParticleSystem* a, const ParticleSystem* b) { return a->sortingOrder < b->sortingOrder; });
  // Canvas order comes first because emitOver below walks this list once, front to back, and stops
  // at the first system that belongs higher up.
  std::stable_sort(overInterface_.begin(), overInterface_.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
    return *a->aboveCanvasOrder != *b->aboveCanvasOrder ? *a->aboveCanvasOrder < *b->aboveCanvasOrder
                                                        : a->sortingOrder < b->sortingOrder;
  });

  if (camera) {
    const Pass main{camera, nullptr, false};
    EmitWorld(engine, main, list);
    EmitParticles(main, particles_, list);
    EmitTargetPasses(engine, list);
  } else if (!warnedNoCamera_ && scenePasses_.empty() && (!ui.sprites().empty() || !particles_.empty())) {
    warnedNoCamera_ = true;
    Log::Warning("no main camera: the world is not drawn");
  }

  const auto canvases = ui.canvases();
  // Finds the scene pass whose camera this screen canvas names. The pointer goes into
  // scenePasses_, which must not grow while it is in use.
  auto heldBy = [&](const UiCanvasDraw& c) -> Pass* {
    const Camera* held = c.worldSpace ? nullptr : c.canvas->worldCamera.get();
    for (Pass& p : scenePasses_)
      if (held && p.camera == held) return &p;
    return nullptr;
  };
  // Scenes that no canvas holds are drawn now, below the screen canvases; the others wait for
  // their canvas in the loop further down.
  for (Pass& p : scenePasses_) {
    bool held = false;
    for (const UiCanvasDraw& c : canvases) held = held || heldBy(c) == &p;
    if (held) continue;
    EmitWorld(engine, p, list);
    EmitParticles(p, particles_, list);
    p.drawn = true;
  }
  // Effects that fly to the interface: over the screen canvases up to their order.
  size_t over = 0;
  // Emits the systems from `over` on that `before` accepts, then moves `over` past them, so none
  // is drawn twice. With effect orders 5, 15 and 25 and canvases at 10 and 20, the calls emit 5,
  // then 15, and the last one 25. An effect of the same order as a canvas comes after it.
  auto emitOver = [&](auto before) {
    size_t end = over;
    while (end < overInterface_.size() && before(*overInterface_[end]->aboveCanvasOrder)) ++end;
    if (camera && end > over)
      EmitParticles({camera, nullptr, false}, std::span(overInterface_).subspan(over, end - over), list);
    over = end;
  };
  for (const UiCanvasDraw& canvas : canvases) {
    if (canvas.worldSpace) continue;
    emitOver([&](int order) { return order < canvas.sortingOrder; });
    Pass* pass = heldBy(canvas);
    // Canvases can share a camera: its world goes under the first of them, and later ones add only
    // their own items.
    if (pass && pass->drawn) pass = nullptr;
    if (pass) EmitWorld(engine, *pass, list);
    for (const UiDrawItem& item : ui.ItemsOf(canvas)) EmitUiItem(item, nullptr, list);
    if (pass) {
      // After the canvas's items, so this scene's particles show over its interface.
      EmitParticles(*pass, particles_, list);
      pass->drawn = true;
    }
  }
  emitOver([](int) { return true; });
}

// Gives null both for no object and for a scene without a pass, which is what the main pass
// compares against. An object in a scene of its own is thus kept out of the main view.
const Scene* SceneWalker::OwnerOf(const GameObject* object) const {
  const Scene* scene = object ? object->scene() : nullptr;
  for (const Pass& p : scenePasses_)
    if (p.scene == scene) return scene;
  return nullptr;
}

// Merges sprites with world-space canvases, sharing `next` as the position in the sprite list. For
// a canvas of order 5, sprites of the objects layer up to and including 5 come first, then the
// canvas, then sprites from 6 on.
void SceneWalker::EmitWorld(Engine& engine, const Pass& pass, DrawList& list) {
  UiLayout& ui = engine.Get<UiLayout>();
  size_t next = 0;
  for (const UiCanvasDraw& canvas : ui.canvases()) {
    if (!canvas.worldSpace || OwnerOf(canvas.canvas->gameObject()) != pass.scene) continue;
    EmitWorldSprites(engine, pass, Place{SpriteRenderer::kObjectsLayer, canvas.sortingOrder}, next, list);
    for (const UiDrawItem& item : ui.ItemsOf(canvas)) EmitUiItem(item, pass.camera, list);
  }
  EmitWorldSprites(engine, pass, std::nullopt, next, list);
}

void SceneWalker::EmitTargetPasses(Engine& engine, DrawList& list) {
  for (Camera* camera : Camera::allCameras()) {
    const std::shared_ptr<RenderTarget>& target = camera->targetTexture;
    if (!target || !camera->isActiveAndEnabled()) continue;
    // Slots from earlier frames are used again and targetCount says how many are valid now, so the
    // vector grows only when more cameras need one.
    if (list.targetCount == list.targets.size()) list.targets.emplace_back();
    TargetPass& pass = list.targets[list.targetCount++];
    // A plain pointer: the camera's shared_ptr has to keep the target alive until the list is
    // drawn.
    pass.target = target.get();
    pass.width = target->width;
    pass.height = target->height;
    pass.list.Clear();
    pass.list.background = camera->backgroundColor;
    size_t next = 0;
    // Sprites alone go into a target's picture, without canvases or particles.
    EmitWorldSprites(engine, {camera, nullptr, false}, std::nullopt, next, pass.list);
  }
}

void SceneWalker::EmitWorldSprites(Engine& engine, const Pass& pass, std::optional<Place> upTo, size_t& next,
                                   DrawList& list) {
  const View view(*pass.camera);
  const auto sprites = engine.Get<UiLayout>().sprites();
  const auto masks = engine.Get<UiLayout>().masks();
  for (; next < sprites.size(); ++next) {
    const SpriteDrawItem& s = sprites[next];
    // Returns without advancing, so the next call resumes at this sprite. This relies on the
    // sprites being sorted by layer, then order.
    if (upTo && (s.sortingLayer > upTo->layer || (s.sortingLayer == upTo->layer && s.sortingOrder > upTo->order))) return;
    if (s.color.a <= 0 || OwnerOf(s.renderer->gameObject()) != pass.scene) continue;
    SpritePlacement at{view.ToScreen(s.position, s.size), s.rotation, s.color, s.flipX, s.flipY};
    const size_t before = list.items.size();
    EmitSprite(s.sprite, at, list);
    if (s.maskInteraction == SpriteMaskInteraction::None) continue;
    // Masks clip by their bounding boxes: the first mask over the sprite decides.
    const Rect mine{s.position.x - s.size.x / 2, s.position.y - s.size.y / 2, s.size.x, s.size.y};
    const SpriteMaskItem* over = nullptr;
    for (const SpriteMaskItem& m : masks) {
      const Rect theirs{m.position.x - m.size.x / 2, m.position.y - m.size.y / 2, m.size.x, m.size.y};
      // Compared in world units with strict tests, so boxes that merely touch do not overlap.
      if (theirs.x < mine.xMax() && mine.x < theirs.xMax() && theirs.y < mine.yMax() && mine.y < theirs.yMax()) {
        over = &m;
        break;
      }
    }
    const bool inside = s.maskInteraction == SpriteMaskInteraction::VisibleInsideMask;
    if (!over) {
      // Takes back what EmitSprite has just added. A sprite visible outside masks stays,
      // unclipped.
      if (inside) list.items.resize(before);  // no mask covers it: nothing shows
      continue;
    }
    for (size_t i = before; i < list.items.size(); ++i) {
      list.items[i].mask = inside ? MaskMode::VisibleInside : MaskMode::VisibleOutside;
      list.items[i].maskRect = view.ToScreen(over->position, over->size);
    }
  }
}

void SceneWalker::EmitParticles(const Pass& pass, std::span<ParticleSystem* const> systems, DrawList& list) {
  const View view(*pass.camera);
  for (const ParticleSystem* ps : systems) {
    if (OwnerOf(ps->gameObject()) != pass.scene) continue;
    const Sprite* sprite = ps->sprite.empty() ? Sprites::Get("circle") : Sprites::Get(ps->sprite);
    for (const Particle& p : ps->particles()) {
      const float size = ps->SizeOf(p);
      const Color c = ps->ColorOf(p);
      if (size <= 0 || c.a <= 0) continue;
      EmitSprite(sprite, {view.ToScreen({p.position.x, p.position.y}, {size, size}), 0, c}, list);
    }
  }
}

// A null camera means that the rect is already in screen pixels; otherwise the rect and the font
// size are converted from world units.
void SceneWalker::EmitUiItem(const UiDrawItem& item, const Camera* camera, DrawList& list) {
  if (item.color.a <= 0) return;
  Rect rect = item.rect;
  float unit = 1;  // pixels per canvas unit of this item's rect
  if (camera) {
    const View view(*camera);
    rect = view.ToScreen(item.rect);
    unit = view.pixelsPerUnit;
  }
  const size_t before = list.items.size();
  if (const Text* text = item.text()) {
    DrawItem& d = list.Add(DrawKind::Text);
    d.rect = rect;
    d.rotation = item.rotation;
    d.color = item.color;
    d.text = text->text;
    d.fontPx = item.fontSize * unit;
    // Cast by number, so both alignment enums must list their values in the same order.
    d.anchor = static_cast<app::TextAlign>(static_cast<int>(text->alignment));
    d.bold = text->fontStyle == FontStyle::Bold;
    d.wrap = text->wrap;
    d.shrinkToFit = text->shrinkToFit;
    d.flipY = item.flipY;
    return;
  }
  if (const Image* image = item.image()) {
    if (image->preserveAspect && item.sprite) rect = FitAspect(rect, item.sprite->nativeSize);
    EmitSprite(item.sprite, {rect, item.rotation, item.color, false, item.flipY}, list);
    // A full image keeps the item's default fill. Otherwise the fill is set on what EmitSprite
    // added since `before`.
    if (image->fillAmount < 1)
      for (size_t i = before; i < list.items.size(); ++i) {
        DrawItem& d = list.items[i];
        d.fill = FillOf(image->fillMethod);
        d.fillAmount = std::clamp(image->fillAmount, 0.f, 1.f);
        // The mask keeps the origin within 0 to 3; a 5 becomes 1.
        d.fillOrigin = static_cast<FillOrigin>(image->fillOrigin & 3);
        d.fillClockwise = image->fillClockwise;
      }
    return;
  }
  if (const RawImage* raw = item.rawImage()) {
    if (raw->renderTarget) {  // a camera's picture, drawn into its pass of this list
      DrawItem& d = list.Add(DrawKind::Target);
      d.rect = rect;
      d.color = item.color;
      d.uv = raw->uvRect;
      d.target = raw->renderTarget.get();
      return;
    }
    EmitSprite(item.sprite, {rect, item.rotation, item.color, false, item.flipY}, list);
    for (size_t i = before; i < list.items.size(); ++i) list.items[i].uv = raw->uvRect;
  }
}

}  // namespace ws::app
