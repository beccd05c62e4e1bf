// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <string>

#include "platform/clock.h"

namespace ky {

// "mm-dd-yyyy" and "hh:mm:ss", the clock's own date and time texts.
std::string dateText(const ClockReading& reading);
std::string timeText(const ClockReading& reading);

}  // namespace ky
