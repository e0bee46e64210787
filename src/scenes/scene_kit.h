// Small builders the scene recipes share: interface rectangles, pictures, labels, buttons and
// bars on a canvas, and pictures with labels in the world. Units: canvas units on a canvas
// (reference pixels of 1280×720), world units in the world.
#pragma once

#include <functional>
#include <string>

#include "platform/base/math.h"

namespace ws {

class Button;
class Engine;
class GameObject;
class Image;
class RectTransform;
class Slider;
class SpriteRenderer;
class Text;
class Transform;
struct Sprite;

namespace kit {

/// Anchor points of the parent, as fractions.
inline constexpr Vector2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomLeft{0, 0}, kBottomRight{1, 0}, kLeft{0, 0.5f}, kRight{1, 0.5f};

inline const Color kInk = Color::Rgb(45, 40, 38);
inline const Color kCream = Color::Rgb(250, 246, 236);

/// An empty rectangle pinned at `anchor` of its parent, its pivot there too.
RectTransform* Rect(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
/// A rectangle that fills its parent.
RectTransform* Fill(Transform* parent, const std::string& name);
Image* Picture(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
               const Sprite* sprite, Color color = Color::white());
Text* Label(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
            const std::string& text, float fontSize = 28, Color color = kInk);
/// A rounded button with a label (and an optional picture left of it).
Button* MakeButton(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   const std::string& label, const Sprite* icon = nullptr, const char* shape = "button");
/// A bar 0–1 made of a back, a fill area and a fill; not draggable.
Slider* Bar(Transform* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
/// A dimmed full-screen popup with a panel, a title, a message and a close button (the popup
/// hides itself). Starts hidden. `panel` receives the panel for more content.
GameObject* Popup(Transform* parent, const std::string& name, const std::string& title, const std::string& message,
                  Vector2 panelSize = {560, 320}, RectTransform** panel = nullptr);

/// A picture in the world, `size` world units tall and wide.
SpriteRenderer* WorldPicture(Engine& e, Transform* parent, const std::string& name, const Sprite* sprite,
                             Vector2 position, float size, int sortingOrder = 0);
/// A stretched rectangle of colour in the world (ground, rails), drawn under everything else.
SpriteRenderer* WorldShape(Engine& e, Transform* parent, const std::string& name, const Sprite* sprite,
                           Vector2 center, Vector2 size, int sortingOrder);
/// A label in the world on a small world-space canvas, centred at `offset` from the parent.
Text* WorldLabel(Engine& e, Transform* parent, const std::string& text, Vector2 offset, float height = 1.1f,
                 Color color = kInk);

}  // namespace kit
}  // namespace ws
