// Popups and cards of the interface kit: each builder hands back the parts it made, so the
// scene binds them without looking anything up by name.
#pragma once

#include <string>

#include "ui_kit/kit.h"

namespace ws {

class GameObject;

namespace kit {

/// A dimmed full-screen popup with a panel, a title, an optional message and an optional
/// close button that hides the popup. Starts hidden.
struct PopupDef {
  std::string name;
  Words title;
  Words message;  ///< none when empty
  Vector2 panelSize{560, 320};
  bool closeButton = true;
  Words closeLabel = Key("button.ok");
  ButtonStyle closeStyle = ButtonStyle::Blue;
  Vector2 closePosition{0, 24};  ///< from the middle of the panel's bottom edge
  /// The close button hides the popup at once; off, whoever builds the popup closes it (a
  /// panel that shrinks away first).
  bool closeHides = true;
};
struct PopupParts {
  GameObject* root = nullptr;     ///< shown and hidden as the popup
  RectTransform* panel = nullptr; ///< for more content
  Text* title = nullptr;
  Text* message = nullptr;        ///< null without a message
  Button* close = nullptr;        ///< null without a close button
};
PopupParts Popup(Transform* parent, const PopupDef& def);

/// A shop card: a picture, a title, an optional line under it, a buy button with a price, a
/// hidden cover for "done" and, if asked, a hidden cover with a padlock. The covers lie over
/// the button only, so the picture and the name stay readable, and they take the taps the
/// button would get. Offsets in canvas units from the card's top and bottom edges.
struct CardDef {
  std::string name;
  Vector2 position;  ///< from the middle of the parent
  Vector2 size{210, 290};
  const Sprite* picture = nullptr;
  float pictureTop = 14;
  Words title;
  float titleTop = 128;
  float titleSize = 24;
  Words subtitle;  ///< none when empty
  Color subtitleColor = kInk;
  std::string buttonName = "Buy";
  Words price;
  const Sprite* priceIcon = nullptr;
  Vector2 buttonSize{180, 58};
  float buttonBottom = 14;
  std::string doneName = "Bought";
  Words doneText;  ///< no "done" cover when empty
  bool lockable = false;
  std::string lockedName = "Locked";
  Words lockedText;  ///< beside the padlock; none when empty
};
struct CardParts {
  Image* back = nullptr;
  Text* title = nullptr;
  Button* button = nullptr;
  Image* price = nullptr;        ///< the button's back, for a look that follows the purse
  Text* priceText = nullptr;
  GameObject* done = nullptr;    ///< hidden; null without doneText
  GameObject* locked = nullptr;  ///< hidden; null unless lockable
  GameObject* lock = nullptr;    ///< "Lock" on `locked`: the padlock and its words, shown
};
CardParts Card(Transform* parent, const CardDef& def);

}  // namespace kit
}  // namespace ws
