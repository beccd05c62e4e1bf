// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ky {

// SDL wakes its own wait for events with an event that a second X connection
// of its sends to the window, for every key or close read while it waits. One
// sent just before the program leaves may reach the X server after the window
// is gone; the BadWindow that earns is read only when SDL closes that
// connection at the very end, and Xlib's default handler then ends the
// process with status 1, whatever the program was about to return. This
// handler drops exactly that error (a sent event to a window that is gone)
// and leaves every other to the handler that was in place. Installed before
// SDL starts its X11 driver, which keeps it as the one to call.
void dropSendEventsToGoneWindows();

}  // namespace ky
