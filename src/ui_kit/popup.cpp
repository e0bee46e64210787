#include "ui_kit/popup.h"

#include "platform/media/sprite.h"
#include "platform/objects/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace ws::kit {

PopupParts Popup(Transform* parent, const PopupDef& def) {
  PopupParts parts;
  Image* dim = Backdrop(parent, {.name = def.name, .sprite = Sprites::Get("overlay")});
  parts.root = dim->gameObject();
  const Vector2 size = def.panelSize;
  Image* panel = Picture(dim->transform(),
                         {.name = "Panel", .size = size, .sprite = Sprites::Get("panel"), .raycastTarget = true});
  parts.panel = panel->rectTransform();
  parts.title = Label(parts.panel, {.name = "Title", .anchor = kTop, .position = {0, -20}, .size = {size.x - 40, 56},
                                    .text = def.title, .fontSize = 38, .bold = true});
  if (!def.message.empty())
    parts.message = Label(parts.panel, {.name = "Message", .position = {0, 10}, .size = {size.x - 60, size.y - 180},
                                        .text = def.message});
  if (def.closeButton) {
    parts.close = MakeButton(parts.panel, {.name = "Close", .anchor = kBottom, .position = def.closePosition,
                                           .size = {200, 64}, .label = def.closeLabel, .style = ButtonStyle::Green})
                      .button;
    GameObject* popup = parts.root;
    parts.close->onClick.Subscribe([popup] { popup->SetActive(false); });
  }
  parts.root->SetActive(false);
  return parts;
}

CardParts Card(Transform* parent, const CardDef& def) {
  CardParts parts;
  const Vector2 size = def.size;
  parts.back = Picture(parent, {.name = def.name, .position = def.position, .size = size,
                                .sprite = Sprites::Get("panel_dark")});
  Transform* card = parts.back->transform();
  Picture(card, {.name = "Picture", .anchor = kTop, .position = {0, -def.pictureTop}, .size = {110, 110},
                 .sprite = def.picture});
  parts.title = Label(card, {.name = "Name", .anchor = kTop, .position = {0, -def.titleTop}, .size = {size.x - 10, 40},
                             .text = def.title, .fontSize = def.titleSize, .color = Color::white(), .bold = true});
  if (!def.subtitle.empty())
    Label(card, {.name = "Revenue", .anchor = kTop, .position = {0, -def.titleTop - 38}, .size = {size.x - 10, 32},
                 .text = def.subtitle, .fontSize = 20, .color = def.subtitleColor});
  parts.button = MakeButton(card, {.name = def.buttonName, .anchor = kBottom, .position = {0, def.buttonBottom},
                                   .size = def.buttonSize, .label = def.price, .icon = def.priceIcon,
                                   .style = ButtonStyle::Green})
                     .button;
  Image* done = Picture(card, {.name = def.doneName, .size = size, .sprite = Sprites::Get("overlay")});
  Label(done->transform(), {.name = "Text", .size = {size.x - 10, 60}, .text = def.doneText, .fontSize = 30,
                            .color = Color::white()});
  parts.done = done->gameObject();
  parts.done->SetActive(false);
  if (def.lockable) {
    Image* locked = Picture(card, {.name = "Locked", .size = size, .sprite = Sprites::Get("overlay")});
    Picture(locked->transform(), {.name = "Lock", .position = {0, 10}, .size = {80, 80}, .sprite = Sprites::Get("lock")});
    parts.locked = locked->gameObject();
    parts.locked->SetActive(false);
  }
  return parts;
}

}  // namespace ws::kit
