#include "app/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "app/output_file.h"
#include "platform/base/log.h"

namespace ws::app {

std::unique_ptr<Display> Display::Open(const DisplayConfig& config, std::string* error) {
  std::unique_ptr<Display> d(new Display());
  d->offscreen_ = config.offscreen;
  // We handle SIGINT / SIGTERM ourselves so that they quit through the game's hooks.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (config.offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The window's pixels stay in memory: no GL context to copy them through.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  d->videoStarted_ = true;
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
  d->window_ = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                config.height, flags);
  if (!d->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  if (!config.offscreen) SDL_SetWindowMinimumSize(d->window_, 640, 360);
  bool software = config.offscreen || config.software;
  if (!software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, rflags);
    if (!d->renderer_) Log::Warning("no accelerated renderer ({}); drawing in software", SDL_GetError());
  }
  if (!d->renderer_) {
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
      if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
      return nullptr;
    }
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(d->renderer_, &info);
  d->rendererName_ = info.name ? info.name : "";
  d->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  d->vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  SDL_SetRenderDrawBlendMode(d->renderer_, SDL_BLENDMODE_BLEND);
  return d;
}

Display::~Display() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::OutputSize(int& w, int& h) const {
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0) SDL_GetWindowSize(window_, &w, &h);
}

float Display::PixelRatio() const {
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  OutputSize(pw, ph);
  return ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
}

float Display::Dpi() const {
  float ddpi = 0;
  int index = SDL_GetWindowDisplayIndex(window_);
  if (index < 0 || SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
  return ddpi;
}

void Display::Present() { SDL_RenderPresent(renderer_); }

bool Display::SavePng(const std::string& path, std::string* error) const {
  int w = 0, h = 0;
  OutputSize(w, h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  if (ok) {
    // Opaque: a screenshot is what the player sees, not a layer.
    SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
    auto* px = static_cast<Uint32*>(shot->pixels);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px[y * (shot->pitch / 4) + x] |= 0xFF000000u;
    // Encoded in memory, then written whole: a short write must not pass for a screenshot.
    std::string png;
    SDL_RWops* out = SDL_AllocRW();
    ok = out != nullptr;
    if (ok) {
      out->type = SDL_RWOPS_UNKNOWN;
      out->hidden.unknown.data1 = &png;
      out->size = [](SDL_RWops*) -> Sint64 { return -1; };
      out->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
      out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
      out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
      };
      out->close = [](SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
      };
      ok = IMG_SavePNG_RW(shot, out, /*freedst=*/1) == 0;
    }
    std::string why;
    if (!ok) why = SDL_GetError();
    else if (!WriteOutputFile(path, png, why)) ok = false;
    if (!ok && error) *error = "cannot write '" + path + "': " + why;
  } else if (error) {
    *error = "cannot read the picture back: " + std::string(SDL_GetError());
  }
  if (shot) SDL_FreeSurface(shot);
  return ok;
}

}  // namespace ws::app
