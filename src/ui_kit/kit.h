// The interface kit: rectangles, pictures, labels, buttons and bars on a canvas, each made from
// a definition with defaults and handing back what it built. Labels say words through text
// keys of data/lang (they follow a language change); numbers are literals. Units: canvas units
// (reference pixels of 1280×720). Depends on the engine only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/ui/ui_text.h"

namespace ws {

class Button;
class Image;
class RectTransform;
class Slider;
class Transform;
struct Sprite;

namespace kit {

/// Anchor points of the parent, as fractions.
inline constexpr Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

inline const Color kInk = Color::Rgb(45, 40, 38);
inline const Color kCream = Color::Rgb(250, 246, 236);

/// What a label says: a text key of data/lang with the arguments of its {0}, {1}, …, or a
/// literal (numbers, symbols). Empty says nothing.
struct Words {
  std::string key;
  std::vector<TextArg> args;
  std::string literal;
  bool empty() const { return key.empty() && literal.empty(); }
};
inline Words Key(std::string key, std::vector<TextArg> args = {}) { return {std::move(key), std::move(args), {}}; }
inline Words Literal(std::string text) { return {{}, {}, std::move(text)}; }
/// Shows `words` in `text`: a key through the current language, a literal as it is.
void Say(Text& text, const Words& words);

/// A rectangle pinned at `anchor` of its parent, its pivot there too.
struct RectDef {
  std::string name;
  Vector2 anchor = kCenter;
  Vector2 position;  ///< from the anchor
  Vector2 size{100, 100};
};
RectTransform* Rect(Transform* parent, const RectDef& def);
/// An empty rectangle that fills its parent.
RectTransform* Fill(Transform* parent, const std::string& name);

struct PictureDef {
  std::string name;
  Vector2 anchor = kCenter;
  Vector2 position;
  Vector2 size{100, 100};
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool stretch = false;        ///< fill the rectangle; otherwise an emoji keeps its own aspect
  bool raycastTarget = false;  ///< takes taps (controls, and panels that keep taps off what lies beneath)
};
Image* Picture(Transform* parent, const PictureDef& def);

/// A picture that fills its parent (backgrounds, the dimming behind a popup).
struct BackdropDef {
  std::string name;
  const Sprite* sprite = nullptr;
  bool raycastTarget = true;  ///< keeps taps off what lies beneath
};
Image* Backdrop(Transform* parent, const BackdropDef& def);

struct LabelDef {
  std::string name;
  Vector2 anchor = kCenter;
  Vector2 position;
  Vector2 size{100, 40};
  Words text;
  float fontSize = 28;
  Color color = kInk;
  bool bold = false;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool shrinkToFit = false;  ///< one line drawn smaller when the words are too wide (another language)
};
Text* Label(Transform* parent, const LabelDef& def);

/// What a button does shows in its colour: Blue goes somewhere or acknowledges (OK, open a
/// panel), Green spends (buy, hire, call a train), Gold takes a reward (collect), Purple plays
/// an advertisement, Grey goes back without doing anything, Red refuses or skips.
enum class ButtonStyle { Blue, Green, Gold, Purple, Grey, Red };
/// A rounded button with a label, and an optional picture left of it.
struct ButtonDef {
  std::string name;
  Vector2 anchor = kCenter;
  Vector2 position;
  Vector2 size{200, 64};
  Words label;                   ///< none when empty
  const Sprite* icon = nullptr;  ///< none when null
  ButtonStyle style = ButtonStyle::Blue;
};
struct ButtonParts {
  Button* button = nullptr;
  Image* back = nullptr;
  Image* icon = nullptr;   ///< null without an icon
  Text* label = nullptr;   ///< null without a label
};
ButtonParts MakeButton(Transform* parent, const ButtonDef& def);

/// A bar 0–1 made of a back, a fill area and a fill; not draggable.
Slider* Bar(Transform* parent, const RectDef& def);

}  // namespace kit
}  // namespace ws
