// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/elements_missing.h"

#include "screens/help_pages.h"
#include "text/message_page.h"

namespace ky {

// Shows the message anew on each pass of the loop, so F1 comes back to it; any key but F1 and F7
// leads to DataPage.
AfterMissing runElementsMissing(Platform& platform, std::string_view why) {
  for (;;) {
    const KeyCode key = showElementsMessage(platform, why);
    switch (lastCharOf(key)) {
      case scan::F1: runHelpPages(platform); break;
      case scan::F7: return AfterMissing::Quit;
      default: return AfterMissing::DataPage;  // Enter, Esc, F4
    }
  }
}

}  // namespace ky
