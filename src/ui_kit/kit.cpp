/*
 * Builds interface elements from two primitives, a rectangle pinned to a point of its parent and
 * one that fills it. Pictures and labels put a component on a pinned rectangle, backdrops on a
 * filling one, and buttons and bars are assembled from those pieces. The builders create their
 * objects under the given parent and hand back pointers to what they made; nothing here remembers
 * them afterwards.
 */
#include "ui_kit/kit.h"

#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_image.h"

namespace ws::kit {

// The key wins when both are set. Empty words take the literal branch and blank the text.
void Say(Text& text, const Words& words) {
  if (!words.key.empty())
    text.SetKey(words.key, words.args);
  else
    text.text = words.literal;
}

RectTransform* Rect(Transform* parent, const RectDef& def) {
  GameObject* g = CreateUiObject(def.name, parent);
  auto* rt = GetRectTransform(g);
  rt->SetAnchors(def.anchor, def.anchor);
  // With pivot and anchor at the same point, the position is measured from edge to edge: at kTop,
  // {0, -20} puts the element's top edge 20 units below the parent's.
  rt->SetPivot(def.anchor);
  rt->SetSizeDelta(def.size);
  rt->SetAnchoredPosition(def.position);
  return rt;
}

RectTransform* Fill(Transform* parent, const std::string& name) {
  GameObject* g = CreateUiObject(name, parent);
  auto* rt = GetRectTransform(g);
  rt->Stretch();
  return rt;
}

Image* Picture(Transform* parent, const PictureDef& def) {
  RectTransform* rt = Rect(parent, {def.name, def.anchor, def.position, def.size});
  auto* image = rt->gameObject()->AddComponent<Image>();
  image->sprite = def.sprite;
  image->color = def.color;
  // Stretch overrides the aspect rule, and the sprite is tested for null before its kind is read.
  image->preserveAspect = !def.stretch && def.sprite && def.sprite->kind == Sprite::Kind::Emoji;
  image->raycastTarget = def.raycastTarget;
  return image;
}

Image* Backdrop(Transform* parent, const BackdropDef& def) {
  auto* image = Fill(parent, def.name)->gameObject()->AddComponent<Image>();
  image->sprite = def.sprite;
  image->raycastTarget = def.raycastTarget;
  return image;
}

Text* Label(Transform* parent, const LabelDef& def) {
  RectTransform* rt = Rect(parent, {def.name, def.anchor, def.position, def.size});
  auto* t = rt->gameObject()->AddComponent<Text>();
  Say(*t, def.text);
  t->fontSize = def.fontSize;
  t->color = def.color;
  t->fontStyle = def.bold ? FontStyle::Bold : FontStyle::Normal;
  t->alignment = def.alignment;
  t->wrap = def.wrap;
  t->shrinkToFit = def.shrinkToFit;
  // Words take no taps, so a tap on a button's label is left to the back behind it.
  t->raycastTarget = false;
  return t;
}

namespace {
const char* BackOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Green: return "button_green";
    case ButtonStyle::Gold: return "button_gold";
    case ButtonStyle::Purple: return "button_purple";
    case ButtonStyle::Grey: return "button_grey";
    case ButtonStyle::Red: return "button_red";
    // Blue shares the plain back with any value outside the enum.
    case ButtonStyle::Blue: break;
  }
  return "button";
}
}  // namespace

ButtonParts MakeButton(Transform* parent, const ButtonDef& def) {
  ButtonParts parts;
  parts.back = Picture(parent, {.name = def.name, .anchor = def.anchor, .position = def.position, .size = def.size,
                                .sprite = Sprites::Get(BackOf(def.style)), .stretch = true, .raycastTarget = true});
  parts.button = parts.back->gameObject()->AddComponent<Button>();
  const Vector2 size = def.size;
  const float iconSize = size.y * 0.7f;
  const float pad = size.y * 0.15f;
  float textLeft = pad;  // the label lies between here and the right padding, clear of the icon
  if (def.icon) {
    const bool alone = def.label.empty();
    parts.icon = Picture(parts.back->transform(), {.name = "Icon", .anchor = alone ? kCenter : kLeft,
                                                   .position = {alone ? 0 : pad, 0}, .size = {iconSize, iconSize},
                                                   .sprite = def.icon});
    textLeft = pad + iconSize + pad * 0.5f;
  }
  // The label is anchored at the centre, so it shifts by half the difference between its margins.
  // A 200×64 button with an icon has pad 9.6 and textLeft 59.2: the label is 131.2 wide, shifted
  // by 24.8, and spans 59.2 to 190.4.
  if (!def.label.empty())
    parts.label = Label(parts.back->transform(), {.name = "Label", .position = {(textLeft - pad) / 2, 0},
                                                  .size = {size.x - textLeft - pad, size.y}, .text = def.label,
                                                  .fontSize = size.y * 0.42f, .color = Color::white(), .bold = true,
                                                  .wrap = false, .shrinkToFit = true});
  return parts;
}

Slider* Bar(Transform* parent, const RectDef& def) {
  Image* back = Picture(parent, {.name = def.name, .anchor = def.anchor, .position = def.position, .size = def.size,
                                 .sprite = Sprites::Get("bar_back")});
  RectTransform* area = Fill(back->transform(), "Fill Area");
  // Insets the fill area by 4 units on each side, which leaves a rim of the back around it.
  area->SetOffsetMin({4, 4});
  area->SetOffsetMax({-4, -4});
  Image* fill = Picture(area, {.name = "Fill", .anchor = kLeft, .size = {10, 10}, .sprite = Sprites::Get("bar_fill")});
  auto* slider = back->gameObject()->AddComponent<Slider>();
  slider->interactable = false;
  slider->fillRect = fill->rectTransform();
  slider->SetValueWithoutNotify(0);
  return slider;
}

}  // namespace ws::kit
