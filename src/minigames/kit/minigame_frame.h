// The standard minigame scene over the station, built in one call from a definition; it hands
// back the parts a minigame fills in and wires. Inside a scene builder:
//
//   MinigameFrame frame = BuildMinigameFrame(engine, {.name = "PizzaBoxes", .title = Key("boxes.title"),
//                                                     .hint = Key("boxes.hint"), .clock = true, .seconds = c.seconds});
//   // interface under frame.playArea, world objects under frame.world (scene units, seen by
//   // frame.camera), the controller's result screens = frame.victory / frame.lose, its
//   // launcher slides frame.banner and calls frame.session->Begin() as the clock starts.
//
// What it builds, back to front:
//   - "<name>Backdrop": a screen canvas filled with the backdrop colour that takes every tap
//     missing the minigame, so the station beneath is out of reach;
//   - the scene camera ("<name>Camera", ownSceneOnly) at kWorldOrigin, far from the station and
//     fixed in the scene's own units: the station camera's pan, zoom and lock never move it;
//     world objects go under `world` (sprites, colliders, particles), drawn over the backdrop.
//     An object belongs to its parent's scene, so what the minigame spawns later (Instantiate)
//     goes under `world` too; a root object would join the station and its camera;
//   - "<name>Canvas": the interface, holding the camera's world beneath it: the play area, the
//     clock (top left), the instruction banner (top, above the screen until the launcher slides
//     it to 0), the hand hint (hidden), the result screens "VictoryText" (UIVictory) and
//     "LoseImage" (MinigameLoseUI), hidden, and over them the leave control (top right);
//   - the scene's MinigameSession, which the result screens and the leave control end through.
// Positions are canvas units of the 1280×720 reference screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/math.h"
#include "platform/tween/ease.h"
#include "ui_kit/kit.h"

namespace ws {

class Button;
class Camera;
class Canvas;
class Engine;
class GameObject;
class Image;
class MinigameSession;
class ParticleSystem;
class RectTransform;
class Text;
class Transform;
class UnloadShopScene;

struct MinigameFrameDef {
  /// Prefix of the scene's root objects ("<name>Canvas", …).
  std::string name = "Minigame";
  /// Behind everything; it fills the screen.
  Color backdrop = Color::Rgb(255, 236, 204);
  /// Half the height of the scene camera's view, world units.
  float cameraSize = 5;
  /// The instruction banner's title and line; no banner without a title.
  kit::Words title;
  kit::Words hint;
  /// The banner waits above the screen for the launcher's slide; false: it is in place at once.
  bool slideBanner = true;
  /// The clock at the top left, showing `seconds` until the minigame writes it.
  bool clock = false;
  int32_t seconds = 0;
  /// A hand hint, hidden until the minigame shows it.
  bool hand = false;
  /// The leave control (ends the visit as a loss, or with the first result once there is one).
  bool leave = true;
  kit::Words victoryTitle = kit::Key("minigame.victory");
  kit::Words loseTitle = kit::Key("minigame.lose");
  Ease resultEase = Ease::OutBack;
};

struct MinigameFrame {
  /// Where the scene's world lies: far from the station, whose colliders it never meets.
  static constexpr Vector3 kWorldOrigin{0, -2000, 0};
  /// Where the banner waits above the screen before it slides to 0.
  static constexpr float kBannerStartY = 200;

  MinigameSession* session = nullptr;
  Camera* camera = nullptr;
  /// The root of the world objects, at kWorldOrigin.
  Transform* world = nullptr;
  Canvas* canvas = nullptr;
  /// Fills the canvas under the clock, banner, hand and result screens.
  RectTransform* playArea = nullptr;
  /// Null without a title.
  RectTransform* banner = nullptr;
  /// Null without a clock.
  Image* clockFill = nullptr;
  Text* clockText = nullptr;
  /// Null without a hand; hidden, not drawn over by anything but the result screens.
  Image* hand = nullptr;
  /// Null without a leave control.
  UnloadShopScene* leave = nullptr;
  Button* leaveButton = nullptr;
  /// The result screens, hidden; each ends the visit through the session 1.3 s after it shows.
  GameObject* victory = nullptr;
  GameObject* lose = nullptr;

  /// A world point of the scene camera's view given in fractions of the view (0..1 each way).
  Vector3 WorldAt(Vector2 viewport) const;
};

MinigameFrame BuildMinigameFrame(Engine& engine, const MinigameFrameDef& def);

/// Hands the frame's clock, result screens and session to a minigame's controller whose fields
/// carry the usual names (TimeText or TimerText, TimerImage, VictoryText, LoseImage, Session).
template <class Controller>
void ConnectFrame(Controller& controller, const MinigameFrame& frame) {
  if constexpr (requires { controller.TimerText; })
    controller.TimerText = frame.clockText;
  else
    controller.TimeText = frame.clockText;
  controller.TimerImage = frame.clockFill;
  controller.VictoryText = frame.victory;
  controller.LoseImage = frame.lose;
  controller.Session = frame.session;
}

/// A burst of `count` stars from a circle of `radius` world units, under `parent` in a
/// minigame's world, gone within a second: it bursts when it is shown (`onShow`) or each time
/// it is played.
ParticleSystem* MakeStarBurst(Engine& engine, const std::string& name, Transform* parent, int count, float radius,
                              bool onShow);

}  // namespace ws
