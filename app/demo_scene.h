// A small station drawn straight in screen pixels, so that the window and screenshots show
// the renderer at work before the game's own scenes exist.
#pragma once

namespace ws {
class Engine;
class Scene;
}  // namespace ws

namespace ws::app {

void BuildDemoScene(Engine& engine, Scene& scene);

}  // namespace ws::app
