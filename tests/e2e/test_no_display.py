#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Without a display the program says so in one line on standard error and
ends with status 1 at once (within 2 s), writing nothing: no X display, and
no Wayland one (XDG_RUNTIME_DIR unset, or a runtime folder without a
compositor in it). A video driver named in SDL_VIDEODRIVER is honoured: on
SDL's dummy driver it runs, and SIGTERM on its first page ends it."""
import os
import signal
import subprocess
import tempfile
import time

from ky_e2e import arguments, check

args = arguments(__doc__)
program = os.path.abspath(args.program)
os.makedirs(args.artifacts, exist_ok=True)
base = {k: v for k, v in os.environ.items()
        if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "XDG_RUNTIME_DIR")}

with tempfile.TemporaryDirectory(prefix="ky_pz_no_display_") as folder:
    runtime = os.path.join(folder, "runtime")
    os.mkdir(runtime, 0o700)
    work = os.path.join(folder, "work")
    os.mkdir(work)
    for name, env in [("no_runtime_folder", base), ("empty_runtime_folder", dict(base, XDG_RUNTIME_DIR=runtime))]:
        started = time.monotonic()
        result = subprocess.run([program], cwd=work, env=env, capture_output=True, text=True, timeout=10)
        took = time.monotonic() - started
        lines = result.stderr.splitlines()
        with open(os.path.join(args.artifacts, name + ".stderr"), "w") as f:
            f.write(result.stderr)
        check(result.returncode == 1, "%s: status %d" % (name, result.returncode))
        check(took < 2, "%s: took %.1f s" % (name, took))
        check(len(lines) == 1 and lines[0].startswith("ky_pz: no display: "),
              "%s: standard error %r" % (name, result.stderr))
        check("DISPLAY is not set" in lines[0], "%s: %r" % (name, lines[0]))
        check(os.listdir(work) == [], "%s: wrote %r" % (name, os.listdir(work)))

    # The user's choice of driver: the program runs on it until SIGTERM.
    process = subprocess.Popen([program], cwd=work, env=dict(base, SDL_VIDEODRIVER="dummy"),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        time.sleep(1.5)
        check(process.poll() is None, "on the dummy driver it ended with status %s" % process.poll())
        process.send_signal(signal.SIGTERM)
        status = process.wait(timeout=5)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()
    error = process.stderr.read()
    check(status == 0, "SIGTERM on the dummy driver: status %d, %r" % (status, error))
    check("no display" not in error, "on the dummy driver: %r" % error)
print("ok")
