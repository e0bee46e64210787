#include "app/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <string>

#include "app/output_file.h"
#include "platform/base/log.h"

namespace ws::app {

namespace {

// The GL_RENDERER string of the current OpenGL context; empty without one.
std::string CurrentGlRenderer() {
  if (!SDL_GL_GetCurrentContext()) return {};
  constexpr unsigned kGlRenderer = 0x1F01;
  using GetString = const unsigned char* (*)(unsigned);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = get ? get(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Window* OpenWindow(const DisplayConfig& config) {
  // Hidden until its renderer is made.
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (!config.offscreen) flags |= SDL_WINDOW_RESIZABLE;
  SDL_Window* w = SDL_CreateWindow(config.title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, flags);
  if (w && !config.offscreen) SDL_SetWindowMinimumSize(w, 640, 360);
  return w;
}

// What the accelerated renderer would be, asked in a child process: an OpenGL that draws on
// the CPU, once loaded, keeps tens of megabytes and a thread per core for the life of the
// process, even when it is not used. "gl:NAME" (NAME empty when the renderer is not OpenGL),
// "none:WHY", or empty when the child gave no answer in time.
std::string ProbeAcceleratedRenderer() {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return {};
  }
  if (pid == 0) {
    close(fds[0]);
    std::string answer = "none:";
    SDL_Window* w = nullptr;
    SDL_Renderer* r = nullptr;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && (w = SDL_CreateWindow("", 0, 0, 64, 64, SDL_WINDOW_HIDDEN)) &&
        (r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED))) {
      answer = "gl:" + CurrentGlRenderer();
    } else {
      answer += SDL_GetError();
    }
    [[maybe_unused]] const ssize_t n = write(fds[1], answer.data(), answer.size());
    _exit(0);  // nothing of the parent's to tidy up
  }
  close(fds[1]);
  std::string answer;
  char buffer[256];
  pollfd wait{fds[0], POLLIN, 0};
  constexpr int kTimeoutMs = 5000;
  while (poll(&wait, 1, kTimeoutMs) > 0) {
    const ssize_t n = read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<size_t>(n));
  }
  close(fds[0]);
  int status = 0;
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  return answer;
}

}  // namespace

bool IsSoftwareRasterizer(std::string_view glRenderer) {
  std::string lower(glRenderer);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

std::unique_ptr<Display> Display::Open(const DisplayConfig& config, std::string* error) {
  std::unique_ptr<Display> d(new Display());
  d->offscreen_ = config.offscreen;
  // We handle SIGINT / SIGTERM ourselves so that they quit through the game's hooks.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (config.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  RendererChoice choice = config.offscreen ? RendererChoice::Software : config.renderer;
  d->rendererReason_ = config.offscreen ? "offscreen" : "asked for";
  // Asked before video starts here: the child must not share this process's display connection.
  const bool probe = choice == RendererChoice::Automatic && !SDL_WasInit(SDL_INIT_VIDEO);
  if (probe) {
    const std::string answer = ProbeAcceleratedRenderer();
    const std::string gl = answer.rfind("gl:", 0) == 0 ? answer.substr(3) : std::string();
    if (answer.empty()) {
      d->rendererReason_ = "no answer from the accelerated renderer";
      choice = RendererChoice::Software;
    } else if (answer.rfind("none:", 0) == 0) {
      d->rendererReason_ = "no accelerated renderer: " + answer.substr(5);
      choice = RendererChoice::Software;
    } else if (IsSoftwareRasterizer(gl)) {
      d->rendererReason_ = "no GPU: OpenGL draws on the CPU (" + gl + ")";
      choice = RendererChoice::Software;
    } else {
      d->rendererReason_ = gl.empty() ? "accelerated" : "GPU: " + gl;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
    return nullptr;
  }
  d->videoStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere: a window nobody would see.
  if (!config.offscreen) {
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string driver = current ? current : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver.empty() || driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      if (error) *error = "there is no display to open a window on; set DISPLAY";
      return nullptr;
    }
  }
  d->window_ = OpenWindow(config);
  if (!d->window_) {
    if (error) *error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  if (choice != RendererChoice::Software) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    d->renderer_ = SDL_CreateRenderer(d->window_, -1, rflags);
    const std::string gl = d->renderer_ && !probe ? CurrentGlRenderer() : std::string();
    if (!d->renderer_) {
      d->rendererReason_ = std::string("no accelerated renderer: ") + SDL_GetError();
      Log::Warning("{}; drawing in software", d->rendererReason_);
    } else if (choice == RendererChoice::Automatic && IsSoftwareRasterizer(gl)) {
      // Not asked beforehand (video was already running): the driver stays loaded, unused.
      d->rendererReason_ = "no GPU: OpenGL draws on the CPU (" + gl + ")";
      SDL_DestroyRenderer(d->renderer_);
      d->renderer_ = nullptr;
    } else if (!probe && choice == RendererChoice::Automatic) {
      d->rendererReason_ = gl.empty() ? "accelerated" : "GPU: " + gl;
    }
  }
  if (!d->renderer_) {
    // The pixels go straight to the window (or stay in memory offscreen); otherwise SDL shows
    // them through an OpenGL texture, on the CPU too when there is no GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  if (!config.offscreen) SDL_ShowWindow(d->window_);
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
