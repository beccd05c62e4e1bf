// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace ky {
namespace {

// Checks, as tables of inputs and results, the two decisions behind how a window is drawn.
// firstWindowDrawing judges from the hint, video driver and device names whether a renderer is
// worth opening, and keepRenderer judges an opened one by its name and its GL description. A hint
// from the user wins in both tables, except where no renderer could be opened. Both functions take
// plain values, so no window or graphics hardware is needed.
TEST(RendererChoice, ARendererIsOnlyTriedWithAGraphicsProcessorOrWhenTheUserNamesOne) {
  struct Case {
    const char* hint;
    const char* video;
    // A numbered dri/renderD or nvidia entry counts as a graphics processor. dri/card0, nvidiactl,
    // nvidia-modeset and dri/renderDx do not, so a match on the prefix alone would be too wide.
    // The dummy and offscreen drivers get the framebuffer even with a render node present.
    std::vector<std::string> devices;
    WindowDrawing expected;
  } cases[] = {
      {"", "x11", {}, WindowDrawing::Framebuffer},
      {"", "x11", {"dri/card0"}, WindowDrawing::Framebuffer},  // a display controller alone (simpledrm)
      {"", "x11", {"dri/card0", "dri/renderD128"}, WindowDrawing::OpenRenderer},
      {"", "wayland", {"dri/renderD129"}, WindowDrawing::OpenRenderer},
      {"", "x11", {"nvidia0", "nvidiactl"}, WindowDrawing::OpenRenderer},
      {"", "x11", {"nvidiactl", "nvidia-modeset", "dri/renderDx"}, WindowDrawing::Framebuffer},
      {"", "dummy", {"dri/renderD128"}, WindowDrawing::Framebuffer},
      {"", "offscreen", {"dri/renderD128"}, WindowDrawing::Framebuffer},
      {"opengl", "x11", {}, WindowDrawing::OpenRenderer},
      {"software", "dummy", {}, WindowDrawing::OpenRenderer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(firstWindowDrawing(c.hint, c.video, c.devices), c.expected)
        << "hint '" << c.hint << "', video " << c.video << ", " << c.devices.size() << " devices";
}

TEST(RendererChoice, RasterisersOnTheProcessorAreLeftForTheWindowFramebuffer) {
  struct Case {
    const char* hint;
    const char* renderer;
    // The rasteriser's name may sit inside a longer text, as llvmpipe does within the zink row.
    // "LLVM" alone must not count: the Radeon row contains it and is kept.
    const char* gl;
    // An empty GL text does not reject a renderer by itself. "software" is turned down by its
    // renderer name, and an empty renderer name is never kept, even with a hint.
    bool kept;
  } cases[] = {
      {"", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", false},
      {"", "opengles2", "llvmpipe (LLVM 12.0.0, 128 bits)", false},
      {"", "opengl", "softpipe", false},
      {"", "opengl", "Software Rasterizer", false},
      {"", "opengl", "Mesa X11 swrast", false},
      {"", "opengl", "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))", false},
      {"", "opengl", "zink Vulkan 1.3(lavapipe)", false},
      {"", "opengles2", "Google SwiftShader", false},
      {"", "opengl", "D3D12 (Microsoft Basic Render Driver)", false},
      {"", "software", "", false},
      {"", "", "", false},  // no accelerated renderer offered
      {"", "opengl", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", true},
      {"", "opengl", "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", true},
      {"", "opengl", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true},
      {"", "opengles2", "V3D 4.2", true},  // a Raspberry Pi
      {"", "opengl", "virgl (Mesa Intel(R) Xe Graphics)", true},
      {"", "opengl", "", true},  // nothing known against it
      {"opengl", "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)", true},  // asked for
      {"software", "software", "", true},
      {"opengl", "", "", false},  // asked for, but nothing could be opened
  };
  for (const Case& c : cases)
    EXPECT_EQ(keepRenderer(c.hint, c.renderer, c.gl), c.kept)
        << "hint '" << c.hint << "', " << c.renderer << ", '" << c.gl << "'";
}

}  // namespace
}  // namespace ky
