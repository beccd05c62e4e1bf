// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/tones.h"

namespace ky {

SilentTones& silentTones() {
  static SilentTones none;
  return none;
}

}  // namespace ky
