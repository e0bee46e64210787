// A small station made of the engine's own pieces (camera, sprites, particles, a canvas with
// images, texts, a button, a fading group and a sound), so that the window and screenshots
// show every kind of drawing before the game's own scenes exist.
#pragma once

namespace ws {
class Engine;
class Scene;
}  // namespace ws

namespace ws::app {

void BuildDemoScene(Engine& engine, Scene& scene);

}  // namespace ws::app
