/*
 * Joins SDL to one engine for the length of a run. Open builds the parts in the order they depend
 * on each other; after that a frame is PumpEvents, the engine's step, Draw and, in a window,
 * Present. An event is either dealt with here or goes on to the input mapper, and Draw gathers
 * scenes, notches and overlay into one draw list that the renderer paints.
 */
#include "app/frontend.h"

#include <SDL.h>

#include "app/notch.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/objects/engine.h"
#include "platform/ui/screen.h"

namespace ws::app {

std::unique_ptr<Frontend> Frontend::Open(Engine& engine, const FrontendConfig& config, std::string* error) {
  std::unique_ptr<Frontend> f(new Frontend(engine));
  f->display_ = Display::Open(config.display, error);
  if (!f->display_) return nullptr;
  f->renderer_ = std::make_unique<Renderer>(f->display_->renderer(), config.fonts);
  CheckEmojiCatalogue(f->renderer_->fonts());
  Input& input = engine.Get<Input>();
  f->input_ = std::make_unique<InputMapper>(input);
  input.SetMousePresent(!config.display.offscreen);
  if (config.audio) f->audio_ = AudioOut::Open();
  f->sink_ = std::make_unique<AudioSink>(engine, f->audio_.get());
  f->overlay_.visible = config.overlay;
  // Set only once a display exists, so a failed Open leaves the flag as it was.
  engine.headless = false;
  f->SyncScreen();
  Log::Info("display: {} renderer{} ({})", f->display_->rendererName(), f->display_->vsync() ? ", vsync" : "",
            f->display_->rendererReason());
  return f;
}

Frontend::~Frontend() {
  // The sink was given a raw pointer to the audio output, and the renderer the display's SDL
  // renderer, so each user goes before what it uses.
  sink_.reset();
  audio_.reset();
  renderer_.reset();
  display_.reset();
}

void Frontend::SyncScreen() {
  int w = 0, h = 0;
  display_->OutputSize(w, h);
  Screen& screen = engine_.Get<Screen>();
  // A zero size is ignored, so the screen and the mapper keep the last usable one.
  if (w > 0 && h > 0 && (w != screen.widthPx || h != screen.heightPx)) screen.SetSize(w, h);
  screen.dpiValue = display_->Dpi() * display_->PixelRatio();
  input_->SetScreen(screen.widthPx, screen.heightPx, display_->PixelRatio());
}

void Frontend::PumpEvents() {
  input_->BeginFrame();
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Frontend::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.Quit();
      return;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen, maybe another pixel density
          SyncScreen();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          // Focus and restore events can both arrive for one return; focused_ lets only the first
          // unpause.
          if (!focused_) engine_.SetPaused(false);
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          // Releases made while another window has the focus may not arrive here, and held keys
          // would stick.
          input_->ReleaseAll();
          if (focused_) engine_.SetPaused(true);
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_CLOSE:
          engine_.Quit();
          break;
        default:
          break;
      }
      return;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Log::Info("render device reset: rebuilding textures");
      renderer_->DeviceReset();
      return;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F3 && !e.key.repeat) {
        overlay_.Toggle();
        return;
      }
      break;
    default:
      break;
  }
  input_->Handle(e);
}

void Frontend::Draw() {
  sink_->Update();
  walker_.Build(engine_, list_);
  const Screen& screen = engine_.Get<Screen>();
  EmitNotches(screen, list_);
  // Emitted before this frame is drawn, so the stats it shows can't include this draw.
  overlay_.Emit(engine_, renderer_->stats(), screen.widthPx, screen.heightPx, list_);
  renderer_->Draw(list_);
}

void Frontend::Present() { display_->Present(); }

}  // namespace ws::app
