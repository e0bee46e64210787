/*
 * Creates world objects in two ways: sprite renderers scaled to a wanted size, and small
 * world-space canvases that hold the kit's ordinary pictures and labels. A label is sized once
 * while it is built, and gets a helper component to resize it later only if its words can change
 * with the language.
 */
#include "ui_kit/world.h"

#include "platform/base/localization.h"
#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "ui_kit/world_label_fit.h"

namespace ws::kit {

SpriteRenderer* WorldPicture(Engine& e, Transform* parent, const WorldPictureDef& def) {
  GameObject* g = e.CreateObject(def.name, parent);
  if (def.local)
    g->transform()->SetLocalPosition({def.position.x, def.position.y, 0});
  else
    g->transform()->SetPosition({def.position.x, def.position.y, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = def.sprite;
  r->sortingLayer = SpriteRenderer::kObjectsLayer;
  r->sortingOrder = def.sortingOrder;
  // The scale is uniform and set by height: a picture 2 units tall with size 3 is scaled by 1.5.
  // One without height takes the size itself as its scale, which avoids dividing by zero.
  if (def.size > 0) {
    const Vector2 native = r->size();
    const float scale = native.y > 0 ? def.size / native.y : def.size;
    g->transform()->SetLocalScale({scale, scale, 1});
  }
  return r;
}

SpriteRenderer* WorldShape(Engine& e, Transform* parent, const WorldShapeDef& def) {
  GameObject* g = e.CreateObject(def.name, parent);
  g->transform()->SetPosition({def.center.x, def.center.y, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = def.sprite;
  r->sortingLayer = SpriteRenderer::kGroundLayer;
  r->sortingOrder = def.sortingOrder;
  const Vector2 native = r->size();
  // The axes scale separately, so a 2×2 sprite stretched to 10×4 gets scales 5 and 2.
  g->transform()->SetLocalScale({def.size.x / native.x, def.size.y / native.y, 1});
  return r;
}

Text* WorldLabel(Engine& e, Transform* parent, const WorldLabelDef& def) {
  const float height = def.height;
  // Sized to the words in the language they are built in; a keyed label follows a change.
  const bool fitted = def.width <= 0;
  float width = def.width;
  if (fitted) {
    const Words& w = def.text;
    // Ten one-byte characters at height 1.1 give 10 × 1.1 × 0.62 + 1 = 7.82 units. A key is
    // formatted first, so the shown words are measured and not the key.
    width = WorldLabelFit::WidthFor(w.key.empty() ? w.literal : e.Get<Localization>().Format(w.key, w.args), height);
  }
  Canvas* canvas = CreateCanvas(e, "Label", 5, RenderMode::WorldSpace, parent);
  auto* rt = canvas->rectTransform();
  // The parent's scale would scale the text too; the label keeps world units.
  const Vector3 s = parent ? parent->lossyScale() : Vector3{1, 1, 1};
  rt->SetLocalScale({1 / s.x, 1 / s.y, 1});
  rt->SetSizeDelta({width, height * 1.3f});
  // Set in world space, so the parent's scale does not multiply the offset.
  rt->SetPosition({(parent ? parent->position().x : 0) + def.offset.x, (parent ? parent->position().y : 0) + def.offset.y, 0});
  Image* back = Picture(rt, {.name = "Back", .size = rt->sizeDelta(), .sprite = Sprites::Get("panel"), .color = Color{1, 1, 1, 0.85f}});
  Text* text = Label(rt, {.name = "Text", .size = rt->sizeDelta(), .text = def.text, .fontSize = height, .color = def.color,
                          .bold = true, .wrap = false});
  // A literal never changes with the language, and an explicit width is kept as given, so neither
  // needs the helper.
  if (fitted && !def.text.key.empty()) {
    auto* fit = canvas->gameObject()->AddComponent<WorldLabelFit>();
    fit->Label = text;
    fit->Back = back->rectTransform();
    fit->Frame = rt;
    fit->Height = height;
    // Comes after Label has set the key, since the resize has to run after the text has switched
    // language.
    fit->Follow();
  }
  return text;
}

Canvas* WorldCanvas(Engine& e, Transform* parent, const WorldCanvasDef& def) {
  Canvas* canvas = CreateCanvas(e, def.name, def.sortingOrder, RenderMode::WorldSpace, parent);
  // Unlike a label's offset, this position is local and so follows the parent's scale and
  // rotation.
  canvas->transform()->SetLocalPosition(def.position);
  return canvas;
}

}  // namespace ws::kit
