// The window (or the offscreen surface of a screenshot run) and its SDL renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace ws::app {

/// Which SDL renderer draws a window.
enum class RendererChoice : uint8_t {
  /// The accelerated one on a GPU; on a machine without one (no accelerated renderer, or one
  /// that rasterises on the CPU: llvmpipe, softpipe, swrast) the software renderer, which
  /// writes the window's pixels directly instead of through a software OpenGL.
  Automatic,
  Software,
  Accelerated,
};

struct DisplayConfig {
  int width = 1280;  ///< window points (the drawable may hold more pixels on high-DPI screens)
  int height = 720;
  bool offscreen = false;  ///< SDL's offscreen video driver and the software renderer
  RendererChoice renderer = RendererChoice::Automatic;  ///< in a window
  bool vsync = true;
  const char* title = "Whistlestop";
};

/// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool IsSoftwareRasterizer(std::string_view glRenderer);

class Display {
 public:
  /// Null, with `error` set, when SDL video or the renderer cannot start.
  static std::unique_ptr<Display> Open(const DisplayConfig& config, std::string* error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  SDL_Window* window() const { return window_; }
  SDL_Renderer* renderer() const { return renderer_; }
  /// Drawable size in pixels.
  void OutputSize(int& w, int& h) const;
  /// Drawable pixels per window point (2 on a doubled high-DPI screen).
  float PixelRatio() const;
  float Dpi() const;
  bool vsync() const { return vsync_; }
  bool software() const { return software_; }
  bool offscreen() const { return offscreen_; }
  const std::string& rendererName() const { return rendererName_; }
  /// Why this renderer: "asked for", "GPU", or what made the choice fall to software.
  const std::string& rendererReason() const { return rendererReason_; }
  void Present();
  /// Reads back what has been drawn since the last present and writes it as a PNG.
  bool SavePng(const std::string& path, std::string* error) const;

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  bool vsync_ = false;
  bool software_ = false;
  bool offscreen_ = false;
  bool videoStarted_ = false;
  std::string rendererName_;
  std::string rendererReason_;
};

}  // namespace ws::app
