// Everything SDL for one run: the display, the renderer, sound, input mapping and the debug
// overlay, joined to one engine. Window and screenshot modes drive it.
#pragma once

#include <memory>
#include <string>

#include "app/debug_overlay.h"
#include "app/display.h"
#include "app/draw_list.h"
#include "app/fonts.h"
#include "app/renderer.h"
#include "app/scene_walker.h"

union SDL_Event;

namespace ws {
class Engine;
}

namespace ws::app {

struct FrontendConfig {
  DisplayConfig display;
  bool audio = true;     ///< open an audio device (silent without one)
  bool overlay = false;  ///< debug overlay shown from the start
  FontPaths fonts;
};

class Frontend {
 public:
  /// Null, with `error` set, when there is no display to draw on.
  static std::unique_ptr<Frontend> Open(Engine& engine, const FrontendConfig& config, std::string* error);
  ~Frontend();
  Frontend(const Frontend&) = delete;
  Frontend& operator=(const Frontend&) = delete;

  /// Handles every pending SDL event.
  void PumpEvents();
  /// One event: window changes reach the engine's screen, pause and quit hooks; F3 toggles
  /// the overlay; device resets rebuild textures.
  void HandleEvent(const SDL_Event& event);
  /// Walks the live scenes and draws them (not presented yet).
  void Draw();
  void Present();
  /// The drawable size in pixels, given to the engine's screen.
  void SyncScreen();

  Display& display() { return *display_; }
  Renderer& renderer() { return *renderer_; }
  DebugOverlay& overlay() { return overlay_; }
  const DrawList& lastFrame() const { return list_; }

 private:
  Frontend(Engine& engine) : engine_(engine) {}
  Engine& engine_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Renderer> renderer_;
  SceneWalker walker_;
  DrawList list_;
  DebugOverlay overlay_;
  bool focused_ = true;
};

}  // namespace ws::app
