// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include "platform/clock.h"
#include "platform/event_host.h"
#include "platform/framebuffer.h"
#include "platform/port.h"
#include "platform/tones.h"

namespace ky {

// The services the program runs on, passed explicitly to every screen.
struct Platform {
  Framebuffer& screen;
  EventHost& host;
  Clock& clock;
  Port& port;
  // The pass tones; a platform that names none plays them nowhere.
  Tones& tones = silentTones();
};

}  // namespace ky
