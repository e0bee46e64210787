/*
 * Assembles popups and shop cards from the kit's pictures, labels and buttons, placed by offsets
 * from the edges or middle of a panel or card. Optional pieces are built only when the definition
 * asks for them and their pointers otherwise stay null, so callers must test those before use.
 * Popups and card covers are switched off once built; showing them is left to the caller, as is
 * whatever a card's button does.
 */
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
  // The dimming backdrop is the root, so one switch shows or hides the panel and everything on it.
  parts.root = dim->gameObject();
  const Vector2 size = def.panelSize;
  Image* panel = Picture(dim->transform(),
                         {.name = "Panel", .size = size, .sprite = Sprites::Get("panel"), .raycastTarget = true});
  parts.panel = panel->rectTransform();
  parts.title = Label(parts.panel, {.name = "Title", .anchor = kTop, .position = {0, -20}, .size = {size.x - 40, 56},
                                    .text = def.title, .fontSize = 38, .bold = true});
  // On the default 560×320 panel the message is 140 high and spans 100 to 240 from the bottom,
  // between the top of the close button at 88 and the lower edge of the title at 244.
  if (!def.message.empty())
    parts.message = Label(parts.panel, {.name = "Message", .position = {0, 10}, .size = {size.x - 60, size.y - 180},
                                        .text = def.message});
  if (def.closeButton) {
    parts.close = MakeButton(parts.panel, {.name = "Close", .anchor = kBottom, .position = def.closePosition,
                                           .size = {200, 64}, .label = def.closeLabel, .style = def.closeStyle})
                      .button;
    // The handler copies the root pointer, because `parts` is a local that is gone by the time the
    // button is pressed.
    GameObject* popup = parts.root;
    if (def.closeHides) parts.close->onClick.Subscribe([popup] { popup->SetActive(false); });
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
  ButtonParts buy = MakeButton(card, {.name = def.buttonName, .anchor = kBottom, .position = {0, def.buttonBottom},
                                      .size = def.buttonSize, .label = def.price, .icon = def.priceIcon,
                                      .style = ButtonStyle::Green});
  parts.button = buy.button;
  parts.price = buy.back;
  parts.priceText = buy.label;
  // A cover in the button's place, a little larger so that no edge of the button shows.
  auto cover = [&](const std::string& name, const char* sprite) {
    // The pivot is at the bottom middle, so 4 lower and 8 larger gives a margin of 4 on every
    // side: a 180×58 button at 14 spans 14 to 72 in height, its cover 10 to 76.
    return Picture(card, {.name = name, .anchor = kBottom, .position = {0, def.buttonBottom - 4},
                          .size = def.buttonSize + Vector2{8, 8}, .sprite = Sprites::Get(sprite), .stretch = true,
                          .raycastTarget = true});
  };
  const Vector2 band = def.buttonSize;
  if (!def.doneText.empty()) {
    Image* done = cover(def.doneName, "cover_done");
    Label(done->transform(), {.name = "Text", .size = {band.x - 8, band.y}, .text = def.doneText,
                              .fontSize = band.y * 0.45f, .color = Color::white(), .bold = true, .wrap = false});
    parts.done = done->gameObject();
    parts.done->SetActive(false);
  }
  if (def.lockable) {
    Image* locked = cover(def.lockedName, "cover_locked");
    // The padlock and its words are one piece, which a hired card hides.
    RectTransform* lock = Fill(locked->transform(), "Lock");
    const float icon = band.y * 0.8f;
    const bool words = !def.lockedText.empty();
    Picture(lock, {.name = "Padlock", .anchor = words ? kLeft : kCenter, .position = {words ? 8.f : 0.f, 0},
                   .size = {icon, icon}, .sprite = Sprites::Get("lock")});
    // Keeps 8 units on both sides of the words. For a 180×58 button the cover is 188 wide, the
    // padlock spans 8 to 54.4 and the words 62.4 to 180.
    if (words)
      Label(lock, {.name = "Text", .position = {icon / 2 + 4, 0}, .size = {band.x - icon - 16, band.y},
                   .text = def.lockedText, .fontSize = band.y * 0.3f, .color = kCream});
    parts.locked = locked->gameObject();
    // Only the cover is switched off below. The lock stays active under it, so it appears together
    // with the cover and can also be hidden alone.
    parts.lock = lock->gameObject();
    parts.locked->SetActive(false);
  }
  return parts;
}

}  // namespace ws::kit
