// The window's renderer choice: which OpenGL renderers draw on the CPU.
#include <gtest/gtest.h>

#include "app/display.h"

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

}  // namespace
}  // namespace ws::app
