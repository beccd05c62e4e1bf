// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/framebuffer.h"

namespace ky {

// Writes the framebuffer with its palette as a PNG (or BMP when `path` ends
// in ".bmp"). Returns false when the file cannot be written.
bool writeScreenshot(const Framebuffer& screen, const std::string& path);

}  // namespace ky
