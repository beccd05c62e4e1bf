// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/renderer_choice.h"

#include <algorithm>
#include <cctype>

namespace ky {

namespace {

// Decides from names alone, opening nothing itself, whether the window is drawn through a
// renderer. firstWindowDrawing looks at the device nodes before a renderer is opened, and
// keepRenderer judges the one that was. In both, a non-empty hint from the user is looked at first
// and settles the answer.
std::string lowered(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

// substr stops at the end of `text`, so a text shorter than `head` simply compares unequal.
bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// A DRM render node (what Mesa's hardware drivers render through) or the
// NVIDIA driver's own device.
bool isGraphicsProcessorDevice(std::string_view name) {
  // The prefix is 11 characters long: "dri/renderD128" leaves "128" and passes, while "nvidiactl"
  // below leaves "ctl" and does not.
  if (startsWith(name, "dri/renderD")) return isDigits(name.substr(11));
  if (startsWith(name, "nvidia")) return isDigits(name.substr(6));
  return false;
}

}  // namespace

WindowDrawing firstWindowDrawing(std::string_view renderDriverHint, std::string_view videoDriver,
                                 const std::vector<std::string>& deviceNames) {
  if (!renderDriverHint.empty()) return WindowDrawing::OpenRenderer;
  const std::string video = lowered(videoDriver);
  if (video == "dummy" || video == "offscreen") return WindowDrawing::Framebuffer;
  if (std::any_of(deviceNames.begin(), deviceNames.end(), isGraphicsProcessorDevice))
    return WindowDrawing::OpenRenderer;
  return WindowDrawing::Framebuffer;
}

bool keepRenderer(std::string_view renderDriverHint, std::string_view rendererName,
                  std::string_view glRendererName) {
  // A named renderer is kept even when it is software; only an empty name refuses it.
  if (!renderDriverHint.empty()) return !rendererName.empty();
  const std::string renderer = lowered(rendererName);
  if (renderer.empty() || renderer == "software") return false;
  const std::string gl = lowered(glRendererName);
  // An empty OpenGL text matches none of these, so an unknown renderer is kept.
  for (std::string_view rasteriser : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                                      "swiftshader", "basic render driver", "gdi generic",
                                      "apple software renderer"})
    if (gl.find(rasteriser) != std::string::npos) return false;
  return true;
}

}  // namespace ky
