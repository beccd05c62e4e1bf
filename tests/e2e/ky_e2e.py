# SPDX-License-Identifier: GPL-3.0-or-later
"""Driving the real ky_pz in a private Xvfb display.

A Session starts its own X server and the program in a temporary folder,
finds the window, sends keys with xdotool, reads the screen back (as
pixels, as PNG screenshots, and as text by matching the 8x16 cells against
the program's console font), asks the window to close as its close button
does, and waits for the exit status. Everything it starts is stopped again,
and every wait is bounded.

    with Session(program, artifacts) as s:
        s.start()
        s.wait_text("***  Datfile  not  found! ***")
        s.key("Return")
        s.screenshot("main")
        s.key("F7")
        assert s.wait_exit() == 0
"""

import argparse
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

from Xlib import X, Xatom, display, protocol

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts"))
from embed_font import CP437, read_font  # noqa: E402

DEFAULT_FONT = "/usr/share/consolefonts/Uni2-VGA16.psf.gz"
DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "e2e")


def data_file(name):
    """A fixture of tests/data/e2e."""
    return os.path.join(DATA, name)
WIDTH_PX, HEIGHT_PX, ROWS, COLUMNS = 640, 480, 30, 80


class E2EFailure(AssertionError):
    pass


def arguments(description=""):
    """The options every test script takes (CMake passes them)."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--program", required=True, help="the ky_pz executable")
    parser.add_argument("--artifacts", required=True, help="folder for screenshots and logs")
    parser.add_argument("--font", default=DEFAULT_FONT, help="the console font ky_pz embeds")
    return parser.parse_args()


def write_png(path, width, height, rgb_rows):
    """Writes 8-bit RGB rows (bytes of 3 * width each) as a PNG file."""
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + row for row in rgb_rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        f.write(chunk(b"IEND", b""))


class Frame:
    """One capture of the window: the 640 x 480 picture the program drew
    (the window's whole-number scale and letterbox taken off)."""

    def __init__(self, pixels, glyphs):
        self.pixels = pixels  # list of rows of 0xRRGGBB ints, 640 x 480
        self._glyphs = glyphs

    def pixel(self, column, row):
        return self.pixels[row][column]

    def cell_text(self, row, column):
        """The character in a text cell (rows and columns from 1), or "?"."""
        top, left = (row - 1) * 16, (column - 1) * 8
        cell = [self.pixels[top + y][left:left + 8] for y in range(16)]
        colours = {p for line in cell for p in line}
        if len(colours) == 1:
            return " "
        if len(colours) != 2:
            return "?"
        for background in colours:  # the text colour is whichever is not the background
            bits = bytes(sum(0x80 >> x for x in range(8) if line[x] != background) for line in cell)
            found = self._glyphs.get(bits)
            if found is not None:
                return found
        return "?"

    def row_text(self, row):
        return "".join(self.cell_text(row, column) for column in range(1, COLUMNS + 1))

    def text(self):
        return "\n".join(self.row_text(row) for row in range(1, ROWS + 1))

    def write_png(self, path):
        rows = [b"".join(struct.pack(">I", p)[1:] for p in line) for line in self.pixels]
        write_png(path, WIDTH_PX, HEIGHT_PX, rows)


def load_glyphs(font_path):
    """Bitmap -> character for the printable ASCII glyphs of the font, the
    page's letters beyond ASCII (codes 128 to 165: "\u00e4", "\u00d6", ...), the
    two marks of a value cut to its field ("\u00ab" and "\u00bb", codes 174
    and 175), the degree sign and the replacement mark ("\u25a0", 254)."""
    glyphs, mapping = read_font(font_path)
    table = {}
    for code in [*range(33, 127), *range(128, 166), 174, 175, 248, 254]:
        index = mapping.get(ord(CP437[code]), code) if mapping else code
        table.setdefault(bytes(glyphs[index]), CP437[code])
    return table


def _terminate(process):
    """Asks a process it started to end, and kills it if it does not."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=10)


class Session:
    def __init__(self, program, artifacts, font=DEFAULT_FONT, workdir=None, faketime=None,
                 screen="1280x1024x24", workarea=None, window_manager=None):
        self.program = os.path.abspath(program)
        self.artifacts = os.path.abspath(artifacts)
        self.faketime = faketime  # e.g. "@2026-06-21 10:00:00" (needs faketime)
        self.screen = screen
        self.workarea = workarea  # (x, y, width, height): the desktop without its panels
        self.window_manager = window_manager  # a command, e.g. ["openbox", "--sm-disable"]
        self.wm = None
        self._own_workdir = workdir is None
        self.workdir = workdir or tempfile.mkdtemp(prefix="ky_pz_e2e_")
        self._glyphs = load_glyphs(font)
        self.xvfb = None
        self.process = None
        self.display_name = None
        self.x = None
        self.window = None
        self.returncode = None
        os.makedirs(self.artifacts, exist_ok=True)

    # --- life cycle -------------------------------------------------------

    def put_file(self, name, source=None, data=None):
        """Copies a file (or writes bytes) into the work folder before start."""
        target = os.path.join(self.workdir, name)
        if source is not None:
            shutil.copyfile(source, target)
        else:
            with open(target, "wb") as f:
                f.write(data)

    def __enter__(self):
        return self

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            try:
                self.screenshot("failure")
            except Exception:
                pass
        self.stop()
        return False

    def _start_xvfb(self, timeout=15):
        read_end, write_end = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.artifacts, "xvfb.log"), "wb"))
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline or self.xvfb.poll() is not None:
                os.close(read_end)
                raise E2EFailure("Xvfb did not start")
            try:
                data = os.read(read_end, 16)
            except BlockingIOError:
                time.sleep(0.05)
                continue
            if not data:
                time.sleep(0.05)
            number += data
        os.close(read_end)
        self.display_name = ":" + number.decode().strip()
        self.x = display.Display(self.display_name)
        if self.workarea:
            # What a window manager with a panel announces on the root window.
            root = self.x.screen().root
            root.change_property(self.x.intern_atom("_NET_WORKAREA"), Xatom.CARDINAL, 32,
                                 list(self.workarea))
            self.x.sync()
        if self.window_manager:
            self._start_window_manager(timeout)

    def _start_window_manager(self, timeout):
        """Starts the window manager and waits until it has taken the screen."""
        self.wm = subprocess.Popen(self.window_manager, env=dict(os.environ, DISPLAY=self.display_name),
                                   stdout=subprocess.DEVNULL,
                                   stderr=open(os.path.join(self.artifacts, "wm.log"), "wb"))
        check_atom = self.x.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = time.monotonic() + timeout
        while self.x.screen().root.get_full_property(check_atom, Xatom.WINDOW) is None:
            if time.monotonic() > deadline or self.wm.poll() is not None:
                raise E2EFailure("the window manager %r did not start" % self.window_manager)
            time.sleep(0.05)

    def start(self, args=(), timeout=20):
        """Starts Xvfb and ky_pz in the work folder; returns once the window
        is mapped and focused."""
        self._start_xvfb()
        env = dict(os.environ, DISPLAY=self.display_name, SDL_VIDEODRIVER="x11")
        env.pop("WAYLAND_DISPLAY", None)
        command = [self.program, *args]
        if self.faketime:
            command = ["faketime", "-f", self.faketime, *command]
            # Only the calendar clock is shifted: a shifted monotonic clock
            # reaches the kernel's timed waits unshifted, and the link
            # threads' waits would then never end.
            env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        self.stdout = open(os.path.join(self.artifacts, "stdout.log"), "wb")
        self.stderr_path = os.path.join(self.artifacts, "stderr.log")
        self.stderr = open(self.stderr_path, "wb")
        self.process = subprocess.Popen(command, cwd=self.workdir, env=env, stdout=self.stdout,
                                        stderr=self.stderr)
        deadline = time.monotonic() + timeout
        while self.window is None:
            if self.process.poll() is not None:
                raise E2EFailure("ky_pz ended at start with status %d: %s"
                                 % (self.process.returncode, self.stderr_text()))
            if time.monotonic() > deadline:
                raise E2EFailure("no window named Ky_PZ appeared")
            found = self._xdotool("search", "--name", "^Ky_PZ$", check=False).split()
            if found:
                self.window = int(found[0])
            else:
                time.sleep(0.1)
        self._xdotool("windowfocus", "--sync", str(self.window), check=False)
        self.wait_until(lambda: self.frame(quiet=True) is not None, timeout=10, what="a picture")
        return self

    def stop(self):
        """Ends whatever is still running: the program, the window manager,
        then the X server."""
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait(timeout=10)
        _terminate(self.wm)
        if self.x is not None:
            try:
                self.x.close()
            except Exception:
                pass
            self.x = None
        _terminate(self.xvfb)
        for f in ("stdout", "stderr"):
            if hasattr(self, f):
                getattr(self, f).close()
        if self._own_workdir and os.path.isdir(self.workdir):
            keep = os.path.join(self.artifacts, "workdir")
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(self.workdir, keep)
            shutil.rmtree(self.workdir, ignore_errors=True)

    # --- input ------------------------------------------------------------

    def _xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.display_name),
                                capture_output=True, text=True, timeout=15)
        if check and result.returncode != 0:
            raise E2EFailure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def key(self, *names, delay_ms=30):
        """Presses keys by X keysym name: "F7", "Return", "Escape", "a", "shift+a"."""
        self._xdotool("windowfocus", str(self.window), check=False)
        self._xdotool("key", "--delay", str(delay_ms), *names)

    def type(self, text, delay_ms=30):
        self._xdotool("windowfocus", str(self.window), check=False)
        self._xdotool("type", "--delay", str(delay_ms), text)

    def close(self):
        """Asks the window to close, as the window manager's close button does
        (WM_DELETE_WINDOW; xdotool windowclose would destroy the window)."""
        window = self.x.create_resource_object("window", self.window)
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.x.flush()

    def signal(self, number=signal.SIGTERM):
        self.process.send_signal(number)

    def window_size(self):
        """The window's width and height in pixels."""
        geometry = self.x.create_resource_object("window", self.window).get_geometry()
        return geometry.width, geometry.height

    def window_extent(self):
        """Where the window and its frame reach on the screen: left, top,
        right and bottom edges in pixels (right and bottom exclusive)."""
        window = self.x.create_resource_object("window", self.window)
        geometry = window.get_geometry()
        origin = window.translate_coords(self.x.screen().root, 0, 0)
        extents = window.get_full_property(self.x.intern_atom("_NET_FRAME_EXTENTS"), Xatom.CARDINAL)
        left, right, top, bottom = extents.value if extents else (0, 0, 0, 0)
        x, y = -origin.x, -origin.y
        return x - left, y - top, x + geometry.width + right, y + geometry.height + bottom

    # --- output -----------------------------------------------------------

    def frame(self, quiet=False):
        """Captures the window's picture, or None (quiet) when it cannot."""
        try:
            window = self.x.create_resource_object("window", self.window)
            geometry = window.get_geometry()
            width, height = geometry.width, geometry.height
            scale = min(width // WIDTH_PX, height // HEIGHT_PX)
            if scale < 1:
                raise E2EFailure("window smaller than 640 x 480: %dx%d" % (width, height))
            left = (width - WIDTH_PX * scale) // 2
            top = (height - HEIGHT_PX * scale) // 2
            image = window.get_image(left, top, WIDTH_PX * scale, HEIGHT_PX * scale, X.ZPixmap,
                                     0xFFFFFFFF)
        except Exception:
            if quiet:
                return None
            raise
        data = image.data
        stride = len(data) // (HEIGHT_PX * scale)
        pixels = []
        for row in range(HEIGHT_PX):
            base = row * scale * stride
            line = [struct.unpack_from("<I", data, base + column * scale * 4)[0] & 0xFFFFFF
                    for column in range(WIDTH_PX)]
            pixels.append(line)
        return Frame(pixels, self._glyphs)

    def screenshot(self, name):
        """Writes <artifacts>/<name>.png and <name>.txt (the screen as text)."""
        frame = self.frame()
        frame.write_png(os.path.join(self.artifacts, name + ".png"))
        with open(os.path.join(self.artifacts, name + ".txt"), "w") as f:
            f.write(frame.text() + "\n")
        return frame

    def wait_until(self, predicate, timeout=10.0, what="the condition"):
        deadline = time.monotonic() + timeout
        while True:
            if predicate():
                return
            if self.process and self.process.poll() is not None:
                raise E2EFailure("ky_pz ended (status %d) while waiting for %s"
                                 % (self.process.returncode, what))
            if time.monotonic() > deadline:
                raise E2EFailure("timed out waiting for " + what)
            time.sleep(0.1)

    def wait_text(self, text, timeout=10.0):
        """Waits until `text` shows somewhere on the screen; returns the frame."""
        found = []

        def shows():
            frame = self.frame(quiet=True)
            if frame is not None and text in frame.text():
                found.append(frame)
                return True
            return False

        try:
            self.wait_until(shows, timeout, repr(text))
        except E2EFailure:
            self.screenshot("missing_text")
            raise
        return found[0]

    def sleep(self, seconds):
        time.sleep(seconds)

    def wait_exit(self, timeout=15.0):
        """Waits for the program to end; returns its exit status."""
        try:
            self.returncode = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise E2EFailure("ky_pz did not end within %.0f s" % timeout)
        return self.returncode

    def leave_with_f7(self, timeout=15.0):
        """F7, as the operator leaves: the program must end with status 0;
        returns the settings file it wrote."""
        self.key("F7")
        status = self.wait_exit(timeout)
        if status != 0:
            raise E2EFailure("F7 ended with status %d: %s" % (status, self.stderr_text()))
        return self.file_bytes("ky_pz1.dat")

    def stderr_text(self):
        self.stderr.flush()
        with open(self.stderr_path, "rb") as f:
            return f.read().decode(errors="replace")

    def file_bytes(self, name):
        with open(os.path.join(self.workdir, name), "rb") as f:
            return f.read()


def check(condition, message):
    if not condition:
        raise E2EFailure(message)
