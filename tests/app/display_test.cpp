// The window: which OpenGL renderers draw on the CPU, and no window where there is no display.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/app_main.h"
#include "app/display.h"
#include "platform/base/log.h"
#include "support/engine_fixture.h"

namespace ws::app {
namespace {

TEST(DisplayTest, OpenGlThatRunsOnTheCpuIsToldFromAGpu) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa X11 swrast", true},
      {"Software Rasterizer", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.7, DRM 3.49, 6.1.0)", false},  // LLVM compiles shaders for the GPU
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

// A window asked for where there is no display: said so, and a failed run, rather than a game
// running where nobody sees it.
TEST(DisplayTest, AWindowWithoutADisplaySaysSoAndTheRunFails) {
  struct Unset {
    std::vector<std::pair<std::string, std::string>> kept;
    Unset() {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
        if (const char* v = std::getenv(name)) kept.emplace_back(name, v);
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    }
    ~Unset() {
      for (auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    }
  } unset;
  ws::testing::TempDir dir;
  const std::string saves = dir.path().string();
  const char* argv[] = {"whistlestop", "--seconds", "1", "--save-dir", saves.c_str()};
  std::ostringstream out, err;
  ws::LogCapture quiet;
  Log::SetEcho(false);
  std::streambuf* cerr = std::cerr.rdbuf(err.rdbuf());  // the run mode reports on the standard error
  const int status = Main(5, argv, out, err);
  std::cerr.rdbuf(cerr);
  Log::SetEcho(true);
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace ws::app
