#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window opens at the largest whole-number scale for which it fits the
display's usable area with its frame. On a 1280 x 960 screen the doubled
window fits only a bare X server: with a window manager's title bar
(openbox), or with a panel of 40 px (as a window manager announces it in
_NET_WORKAREA), it would be cut, so it opens at 640 x 480; a 1400 x 1100
screen has room for the doubled window and its frame, a 2000 x 1500 one
for three times the picture (no upper bound at 2). Every window and its
frame lie inside the usable area."""
import os
import shutil
import signal

from ky_e2e import Session, arguments, check

OPENBOX = ["openbox", "--sm-disable"]
CASES = [
    # name, screen, _NET_WORKAREA, window manager, window size
    ("bare_1280x960", "1280x960x24", None, None, (1280, 960)),
    ("panel_of_40_px", "1280x960x24", (0, 40, 1280, 920), None, (640, 480)),
    ("openbox_1280x960", "1280x960x24", None, OPENBOX, (640, 480)),
    ("openbox_1400x1100", "1400x1100x24", None, OPENBOX, (1280, 960)),
    ("bare_2000x1500", "2000x1500x24", None, None, (1920, 1440)),
]

args = arguments(__doc__)
check(shutil.which("openbox") is not None, "openbox is not installed (scripts/setup.sh installs it)")
for name, screen, workarea, wm, expected in CASES:
    with Session(args.program, os.path.join(args.artifacts, name), args.font, screen=screen,
                 workarea=workarea, window_manager=wm) as s:
        s.start()
        s.wait_text("***  Datfile  not  found! ***")
        size = s.window_size()
        check(size == expected, "%s: the window is %dx%d, not %dx%d" % (name, *size, *expected))
        width, height = (int(n) for n in screen.split("x")[:2])
        area = workarea or (0, 0, width, height)
        left, top, right, bottom = s.window_extent()
        check(left >= area[0] and top >= area[1] and right <= area[0] + area[2] and bottom <= area[1] + area[3],
              "%s: the window reaches %r outside %r" % (name, (left, top, right, bottom), area))
        s.screenshot("first_page")
        s.signal(signal.SIGTERM)
        check(s.wait_exit() == 0, "%s: SIGTERM ended it with status %d" % (name, s.returncode))
print("ok")
