// Everything SDL for one run: the display, the renderer, sound, input mapping and the debug
// overlay, joined to one engine. Window and screenshot modes drive it.
#pragma once

#include <memory>
#include <string>

#include "app/audio_out.h"
#include "app/audio_sink.h"
#include "app/debug_overlay.h"
#include "app/display.h"
#include "app/draw_list.h"
#include "app/fonts.h"
#include "app/input_mapper.h"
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

  /// Handles every pending SDL event; call once a frame, before the engine steps.
  void PumpEvents();
  /// For watching a replay: the engine gets nothing from the window (neither input nor its
  /// size); false once the window asks to close. F3 still shows the overlay.
  bool PumpEventsWatching();
  /// One event: input goes to the engine's input; window changes reach the engine's screen,
  /// pause and quit hooks; F3 toggles the overlay; device resets rebuild textures.
  void HandleEvent(const SDL_Event& event);
  /// Walks the live scenes and draws them (not presented yet); looping sounds follow their
  /// sources.
  void Draw();
  void Present();
  /// The drawable size in pixels, given to the engine's screen.
  void SyncScreen();

  Display& display() { return *display_; }
  Renderer& renderer() { return *renderer_; }
  DebugOverlay& overlay() { return overlay_; }
  InputMapper& input() { return *input_; }
  /// Null when there is no sound device.
  AudioOut* audio() { return audio_.get(); }
  const DrawList& lastFrame() const { return list_; }

 private:
  Frontend(Engine& engine) : engine_(engine) {}
  Engine& engine_;
  std::unique_ptr<Display> display_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<InputMapper> input_;
  std::unique_ptr<AudioOut> audio_;
  std::unique_ptr<AudioSink> sink_;
  SceneWalker walker_;
  DrawList list_;
  DebugOverlay overlay_;
  bool focused_ = true;
};

}  // namespace ws::app
