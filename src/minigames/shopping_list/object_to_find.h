// ObjectToFind: a candidate wanted item of the shopping list: the picture its list entry
// shows, and the template placed in the scene (it carries a 2D collider and a sprite
// renderer).
#pragma once

namespace ws {

class Template;
struct Sprite;

struct ObjectToFind {
  const Sprite* ObjectSprite = nullptr;
  Template* ObjectTemplate = nullptr;
};

}  // namespace ws
