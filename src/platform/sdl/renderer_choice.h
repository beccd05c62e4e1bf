// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the window draws: SDL's own window framebuffer, drawn on the processor,
// or an accelerated renderer on a graphics processor. A 640 x 480 indexed
// picture needs no graphics processor; a software OpenGL rasteriser
// (llvmpipe and the like) standing in for one costs a dozen threads, tens of
// megabytes and processor time for nothing, so it is never used unasked.
#include <string>
#include <string_view>
#include <vector>

namespace ky {

enum class WindowDrawing {
  Framebuffer,   // the window's framebuffer, only the changed rectangles sent
  OpenRenderer,  // open SDL's renderer and look at what it is
};

// The first step. `renderDriverHint` is SDL_RENDER_DRIVER as the user set
// it ("" when not): a renderer the user names is opened as asked. Otherwise
// a renderer is only tried when the video driver shows a real display
// (not "dummy" or "offscreen") and one of `deviceNames` (the graphics device
// nodes of the machine, as "dri/renderD128" or "nvidia0") belongs to a
// graphics processor's driver: without one, any OpenGL is a rasteriser on
// the processor, and finding that out by opening it costs as much as using it.
WindowDrawing firstWindowDrawing(std::string_view renderDriverHint, std::string_view videoDriver,
                                 const std::vector<std::string>& deviceNames);

// The second step, once SDL has opened its renderer: whether to keep it.
// `rendererName` is SDL's name for it ("opengl", "opengles2", "software"; ""
// when none could be opened) and `glRendererName` the OpenGL renderer text
// ("" when unknown). A renderer the user named is kept; otherwise a software
// renderer or an OpenGL rasteriser on the processor (llvmpipe, softpipe,
// swrast, lavapipe, SwiftShader, the Basic Render Driver, ...) is not.
bool keepRenderer(std::string_view renderDriverHint, std::string_view rendererName,
                  std::string_view glRendererName);

}  // namespace ky
