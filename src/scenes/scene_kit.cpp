/*
 * Turns short calls into ready interface and world objects. Rect and Fill place an empty
 * rectangle, Picture and Label put one graphic on a Rect, and buttons, bars and popups are
 * composed from those. Graphics start out ignoring taps, and a builder that needs them switches
 * raycastTarget on afterwards. The world builders size a sprite by measuring it first and then
 * scaling its object, while WorldLabel reuses the canvas builders on a small canvas of its own.
 */
#include "scenes/scene_kit.h"

#include "platform/media/sprite.h"
#include "platform/media/sprite_renderer.h"
#include "platform/objects/engine.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_text.h"

namespace ws::kit {

// Both anchors are the same point, so the size delta is the actual size and does not follow the
// parent's. As the pivot is there too, positions are measured edge to edge: kTop with {0, -20}
// puts the top edge 20 below the parent's top.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  GameObject* g = CreateUiObject(name, parent);
  auto* rt = GetRectTransform(g);
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

RectTransform* Fill(Transform* parent, const std::string& name) {
  GameObject* g = CreateUiObject(name, parent);
  auto* rt = GetRectTransform(g);
  rt->Stretch();
  return rt;
}

// A null sprite is accepted and leaves preserveAspect off. Emoji keep their proportions inside the
// rectangle; other sprites stretch to fill it.
Image* Picture(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               const Sprite* sprite, Color color) {
  RectTransform* rt = Rect(parent, name, anchor, position, size);
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = sprite;
  image->color = color;
  image->preserveAspect = sprite && sprite->kind == Sprite::Kind::Emoji;
  image->raycastTarget = false;
  return image;
}

Text* Label(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float fontSize, Color color) {
  RectTransform* rt = Rect(parent, name, anchor, position, size);
  auto* t = rt->gameObject()->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  // Lets a tap on the words reach the button underneath.
  t->raycastTarget = false;
  return t;
}

// Everything inside is derived from the height. At 200 by 64 with an icon, the icon is 44.8 wide
// and starts 12.8 from the left, textLeft is 35.84, and the label is 152.16 wide with its centre
// moved 17.92 to the right. Without an icon the label is centred and 188 wide.
Button* MakeButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& label, const Sprite* icon, const char* shape) {
  Image* back = Picture(parent, name, anchor, position, size, Sprites::Get(shape));
  // The shape has to cover the whole rectangle, even if its sprite is an emoji.
  back->preserveAspect = false;
  back->raycastTarget = true;
  auto* button = back->gameObject()->AddComponent<Button>();
  const float iconSize = size.y * 0.7f;
  float textLeft = 0;
  if (icon) {
    Picture(back->transform(), "Icon", kLeft, {size.y * 0.2f, 0}, {iconSize, iconSize}, icon);
    textLeft = iconSize * 0.8f;
  }
  if (!label.empty()) {
    Text* t = Label(back->transform(), "Label", kCenter, {textLeft / 2, 0}, {size.x - textLeft - 12, size.y},
                    label, size.y * 0.42f, Color::white());
    t->fontStyle = FontStyle::Bold;
    t->wrap = false;
  }
  return button;
}

// The fill lives in an area inset by 4 on each side, so a bar of 200 by 24 has 192 by 16 to fill
// and its frame stays visible.
Slider* Bar(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  Image* back = Picture(parent, name, anchor, position, size, Sprites::Get("bar_back"));
  back->preserveAspect = false;
  RectTransform* area = Fill(back->transform(), "Fill Area");
  area->SetOffsetMin({4, 4});
  area->SetOffsetMax({-4, -4});
  Image* fill = Picture(area, "Fill", kLeft, {}, {10, 10}, Sprites::Get("bar_fill"));
  fill->preserveAspect = false;
  auto* slider = back->gameObject()->AddComponent<Slider>();
  slider->interactable = false;
  slider->fillRect = fill->rectTransform();
  // Set after fillRect, and without notifying, so building a bar triggers no value handlers.
  slider->SetValueWithoutNotify(0);
  return slider;
}

GameObject* Popup(Transform* parent, const std::string& name, const std::string& title, const std::string& message,
                  Vector2 panelSize, RectTransform** panelOut) {
  RectTransform* root = Fill(parent, name);
  auto* dim = root->gameObject()->AddComponent<Image>();
  dim->sprite = Sprites::Get("overlay");
  dim->raycastTarget = true;  // keeps taps off what lies beneath
  Image* panel = Picture(root, "Panel", kCenter, {}, panelSize, Sprites::Get("panel"));
  panel->preserveAspect = false;
  panel->raycastTarget = true;
  Text* t = Label(panel->transform(), "Title", kTop, {0, -20}, {panelSize.x - 40, 56}, title, 38);
  t->fontStyle = FontStyle::Bold;
  // The height leaves 180 for the title and button. In the default 320 panel the message spans 100
  // to 240 from the bottom, between the button's top at 88 and the title's lower edge at 244. The
  // panel must be taller than 180 for a message to have room.
  if (!message.empty()) Label(panel->transform(), "Message", kCenter, {0, 10}, {panelSize.x - 60, panelSize.y - 180}, message, 28);
  GameObject* popup = root->gameObject();
  Button* close = MakeButton(panel->transform(), "Close", kBottom, {0, 24}, {200, 64}, "OK", nullptr, "button_green");
  // Closing only hides the popup, so it can be shown again with its content intact.
  close->onClick.Subscribe([popup] { popup->SetActive(false); });
  if (panelOut) *panelOut = panel->rectTransform();
  popup->SetActive(false);
  return popup;
}

// Only the height is matched; the width follows the sprite's proportions. A sprite 2 wide and 4
// tall at size 3 gets scale 0.75 and ends up 1.5 by 3. With no native height, size itself becomes
// the scale, which avoids dividing by zero.
SpriteRenderer* WorldPicture(Engine& e, Transform* parent, const std::string& name, const Sprite* sprite,
                             Vector2 position, float size, int sortingOrder) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetPosition({position.x, position.y, 0});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = SpriteRenderer::kObjectsLayer;
  r->sortingOrder = sortingOrder;
  // Measured after the sprite is set and before the object is scaled.
  const Vector2 native = r->size();
  const float scale = native.y > 0 ? size / native.y : size;
  g->transform()->SetLocalScale({scale, scale, 1});
  return r;
}

SpriteRenderer* WorldShape(Engine& e, Transform* parent, const std::string& name, const Sprite* sprite, Vector2 center,
                           Vector2 size, int sortingOrder) {
  GameObject* g = e.CreateObject(name, parent);
  g->transform()->SetPosition({center.x, center.y, 1});
  auto* r = g->AddComponent<SpriteRenderer>();
  r->sprite = sprite;
  r->sortingLayer = SpriteRenderer::kGroundLayer;
  r->sortingOrder = sortingOrder;
  // Each axis gets its own scale, so the shape may distort: 4 by 2 stretched to 20 by 1 scales by
  // 5 and 0.5. The sprite needs a width and height above zero, as both are divisors.
  const Vector2 native = r->size();
  g->transform()->SetLocalScale({size.x / native.x, size.y / native.y, 1});
  return r;
}

Text* WorldLabel(Engine& e, Transform* parent, const std::string& text, Vector2 offset, float height, Color color) {
  Canvas* canvas = CreateCanvas(e, "Label", 5, RenderMode::WorldSpace, parent);
  auto* rt = canvas->rectTransform();
  // The parent's scale would scale the text too; the label keeps world units.
  const Vector3 s = parent ? parent->lossyScale() : Vector3{1, 1, 1};
  rt->SetLocalScale({1 / s.x, 1 / s.y, 1});
  // Estimates the width from the byte count: five plain letters at height 1.1 give 4.41 by 1.43.
  // Multi-byte characters count more than once and widen the plate.
  rt->SetSizeDelta({static_cast<float>(text.size()) * height * 0.62f + 1.0f, height * 1.3f});
  rt->SetPosition({(parent ? parent->position().x : 0) + offset.x, (parent ? parent->position().y : 0) + offset.y, 0});
  Image* back = Picture(rt, "Back", kCenter, {}, rt->sizeDelta(), Sprites::Get("panel"), Color{1, 1, 1, 0.85f});
  back->preserveAspect = false;
  Text* t = Label(rt, "Text", kCenter, {}, rt->sizeDelta(), text, height, color);
  t->fontStyle = FontStyle::Bold;
  // The width is an estimate, so the text may run past it but does not break into a second line.
  t->wrap = false;
  return t;
}

}  // namespace ws::kit
