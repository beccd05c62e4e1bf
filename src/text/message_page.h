// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "platform/platform.h"

namespace ky {

// The three messages of the missing-file page.
inline constexpr char kDatfileNotFound[] = "***  Datfile  not  found! ***";
inline constexpr char kKeplerDataNotFound[] = "***  Kepler data  not  found! ***";
inline constexpr char kTextfileNotFound[] = "*** No   textfile   found! ***";

// The missing-file page: dark blue (palette 0 = 0, 0, 40), the message in
// yellow at row 13, "Continue: <enter>" at row 15 and a number prompt at
// row 17 whose reply is dropped; returns once a reply reads as a number
// (Enter alone does). The dark blue stays until the next screen sets its own.
void showFileMessage(Platform& platform, std::string_view text);

}  // namespace ky
