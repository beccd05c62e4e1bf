// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string_view>

#include "platform/key_codes.h"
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

// The same page with `why` under the message at row 14 and `hint` under the
// prompt at row 19, each from column 25 (the caller fits them to the row).
void showFileMessage(Platform& platform, std::string_view text, std::string_view why, std::string_view hint);

// The element-set message page: kKeplerDataNotFound on the page above, with
// `why` under it at row 14 (which satellite, which file) and, under the
// prompt, the keys that lead on: F1 help, F4 the SAT and QTH data page
// (where "u" fetches elements and SUN tracks the sun), F7 quit. Returns the
// function key (F1, F4 or F7, as extended keys) that left the prompt, or an
// empty code once the prompt was answered (Enter, a number, Esc).
inline constexpr int kMissingWhyRow = 14;
inline constexpr int kMessageColumn = 25;
KeyCode showElementsMessage(Platform& platform, std::string_view why);

}  // namespace ky
