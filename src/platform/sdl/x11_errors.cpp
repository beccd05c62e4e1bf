// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace ky {
namespace {

XErrorHandler previousHandler = nullptr;

int onX11Error(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler ? previousHandler(display, error) : 0;
}

}  // namespace

void dropSendEventsToGoneWindows() {
  if (previousHandler != nullptr) return;  // once: never its own previous one
  previousHandler = XSetErrorHandler(onX11Error);
}

}  // namespace ky
