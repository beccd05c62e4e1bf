#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Measures what the window costs, under a private Xvfb, with the sun as
target and no parallel port (address 0):

- start to the main screen drawn (the median of several starts),
- resident memory and threads on the main screen and while tracking,
- processor time and wake-ups (context switches of all its threads) while
  waiting on the main screen and while tracking,
- with --bench-dir: one presented tracking frame (present_bench) and the
  Doppler pulse widths through the window (pulse_width_bench).

A measurement, not a test: it prints figures and the targets beside them.

    scripts/measure_window.py --program build/ky_pz --bench-dir build/bench
"""
import argparse
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from Xlib import X, display

SETTINGS = b'65.05,25.5,10,"SUN","nasa.all",435,145,0,0,180,0,90,0,360,2,10,2,0\r\n'


def linked_settings(rotator, radio):
    """The same station with the equipment enabled and both addresses."""
    return SETTINGS[:-3] + b'1,"%s","%s"\r\n' % (rotator.encode(), radio.encode())


class Daemons:
    """rotctld and rigctld -o with Hamlib's dummies on free loopback ports."""

    def __init__(self):
        self.processes, self.addresses = [], []
        for program, options in (("rotctld", []), ("rigctld", ["-o"])):
            port = free_port()
            self.processes.append(subprocess.Popen(
                ["/usr/bin/" + program, "-m", "1", "-T", "127.0.0.1", "-t", str(port), *options],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
            self.addresses.append("127.0.0.1:%d" % port)
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                try:
                    with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
                        s.sendall(b"q\n")
                    break
                except OSError:
                    time.sleep(0.05)

    def stop(self):
        for process in self.processes:
            process.terminate()
            process.wait(timeout=10)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]
WIDTH_PX, HEIGHT_PX = 640, 480
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--program", default="build/ky_pz")
    parser.add_argument("--bench-dir", help="folder with present_bench and pulse_width_bench")
    parser.add_argument("--starts", type=int, default=7, help="starts timed")
    parser.add_argument("--idle-seconds", type=float, default=20)
    parser.add_argument("--track-seconds", type=float, default=60)
    parser.add_argument("--pulse-seconds", type=float, default=60)
    parser.add_argument("--links", action="store_true",
                        help="track with a rotator and a radio on links (rotctld and rigctld -o with "
                             "Hamlib's dummies on free loopback ports, started and stopped here)")
    parser.add_argument("--pulse-fifo", action="store_true",
                        help="also time the pulses under chrt --fifo (needs the privilege): what the "
                             "program gives when other work on a busy machine cannot delay it")
    return parser.parse_args()


class Xvfb:
    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.name = ":" + number.decode().strip()
        self.x = display.Display(self.name)

    def stop(self):
        self.x.close()
        self.process.terminate()
        self.process.wait(timeout=10)


def find_window(x, name="Ky_PZ"):
    pending = [x.screen().root]
    while pending:
        window = pending.pop()
        try:
            if window.get_wm_name() == name:
                return window
            pending.extend(window.query_tree().children)
        except Exception:
            pass
    return None


def picture_strip(window):
    """One pixel row through the station block (text row 25), or None."""
    try:
        geometry = window.get_geometry()
        scale = max(1, min(geometry.width // WIDTH_PX, geometry.height // HEIGHT_PX))
        left = (geometry.width - WIDTH_PX * scale) // 2
        top = (geometry.height - HEIGHT_PX * scale) // 2
        return bytes(window.get_image(left, top + 390 * scale, WIDTH_PX * scale, 1, X.ZPixmap,
                                      0xFFFFFFFF).data)
    except Exception:
        return None


def wakeups(pid):
    """Context switches of all the process's threads so far: each is a wake-up."""
    total = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        total += int(line.split()[1])
        except OSError:
            pass  # a thread that ended meanwhile
    return total


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS_PER_SECOND


def status(pid):
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, value = line.partition(":")
            values[key] = value.strip()
    return "%.1f MB resident, %s threads" % (int(values["VmRSS"].split()[0]) / 1024,
                                              values["Threads"]), int(values["VmRSS"].split()[0]) / 1024


class Run:
    """ky_pz in a fresh folder with the sun as target and no port."""

    def __init__(self, program, xvfb, settings=SETTINGS):
        self.folder = tempfile.mkdtemp(prefix="ky_measure_")
        with open(os.path.join(self.folder, "ky_pz1.dat"), "wb") as f:
            f.write(settings)
        env = dict(os.environ, DISPLAY=xvfb.name, SDL_VIDEODRIVER="x11")
        env.pop("WAYLAND_DISPLAY", None)
        self.xvfb = xvfb
        self.started = time.monotonic()
        self.process = subprocess.Popen([os.path.abspath(program)], cwd=self.folder, env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def time_to_picture(self, settle_seconds=1.5):
        """Seconds from start until the window first showed its settled picture."""
        window, changes, deadline = None, [], time.monotonic() + 15
        while time.monotonic() < deadline:
            if window is None:
                window = find_window(self.xvfb.x)
                continue
            strip = picture_strip(window)
            now = time.monotonic()
            if strip is None:  # not shown yet, or made again (as for OpenGL)
                window = None
                continue
            if not changes or strip != changes[-1][1]:
                changes.append((now, strip))
            if any(strip) and now - changes[-1][0] > settle_seconds:
                break
        if not changes:
            raise RuntimeError("ky_pz showed no picture (status %s)" % self.process.poll())
        self.window = window
        return changes[-1][0] - self.started

    def key(self, name):
        env = dict(os.environ, DISPLAY=self.xvfb.name)
        wid = str(self.window.id)
        subprocess.run(["xdotool", "windowfocus", wid], env=env, check=False)
        subprocess.run(["xdotool", "key", name], env=env, check=True)

    def cpu_percent(self, seconds):
        """Processor time as a percentage of a core, and wake-ups a second."""
        pid = self.process.pid
        before, woken, start = cpu_seconds(pid), wakeups(pid), time.monotonic()
        time.sleep(seconds)
        elapsed = time.monotonic() - start
        return 100 * (cpu_seconds(pid) - before) / elapsed, (wakeups(pid) - woken) / elapsed

    def stop(self):
        self.process.kill()
        self.process.wait(timeout=10)
        shutil.rmtree(self.folder, ignore_errors=True)


def line(what, value, target):
    print("%-44s %-28s (target %s)" % (what, value, target))


def run_bench(path, xvfb, *args, extra_env=None, prefix=()):
    env = dict(os.environ, DISPLAY=xvfb.name, SDL_VIDEODRIVER="x11", **(extra_env or {}))
    result = subprocess.run([*prefix, path, *args], env=env, capture_output=True, text=True)
    return result.stdout + result.stderr


def main():
    a = arguments()
    xvfb = Xvfb()
    try:
        starts = []
        for _ in range(a.starts):
            run = Run(a.program, xvfb)
            try:
                starts.append(run.time_to_picture())
            finally:
                run.stop()
        starts.sort()
        line("start to main screen drawn", "%.0f ms median (%.0f..%.0f)" % (
            1000 * starts[len(starts) // 2], 1000 * starts[0], 1000 * starts[-1]), "<= 120 ms")

        daemons = Daemons() if a.links else None
        settings = linked_settings(*daemons.addresses) if daemons else SETTINGS
        links = ", rotator and radio links" if daemons else ""
        run = Run(a.program, xvfb, settings)
        try:
            run.time_to_picture()
            time.sleep(1)
            text, _ = status(run.process.pid)
            line("main screen: memory", text, "<= 30 MB")
            percent, woken = run.cpu_percent(a.idle_seconds)
            line("main screen: processor, %.0f s" % a.idle_seconds, "%.2f %% of a core" % percent, "<= 0.2 %")
            line("main screen: wake-ups", "%.1f a second" % woken, "-")
            run.key("F5")
            time.sleep(3)
            text, _ = status(run.process.pid)
            line("tracking: memory", text, "<= 30 MB")
            percent, woken = run.cpu_percent(a.track_seconds)
            line("tracking: processor, %.0f s, no port%s" % (a.track_seconds, links),
                 "%.2f %% of a core" % percent, "<= 0.7 %")
            line("tracking: wake-ups, no port%s" % links, "%.1f a second" % woken, "<= 8" if links else "<= 25")
            text, _ = status(run.process.pid)
            line("tracking: memory at the end", text, "<= 30 MB")
        finally:
            run.stop()
            if daemons:
                daemons.stop()

        if a.bench_dir:
            present = os.path.join(a.bench_dir, "present_bench")
            print(run_bench(present, xvfb, "--benchmark_filter=Tracking",
                            "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"))
            print("(target: one presented tracking frame at scale 2 <= 0.2 ms)")
            pulses = os.path.join(a.bench_dir, "pulse_width_bench")
            seconds = {"KY_PULSE_SECONDS": str(a.pulse_seconds)}
            print(run_bench(pulses, xvfb, extra_env=seconds))
            if a.pulse_fifo:
                print("Under chrt --fifo 50:")
                print(run_bench(pulses, xvfb, extra_env=seconds, prefix=("chrt", "--fifo", "50")))
            print("(target: no pulse over 1.5 ms on an idle machine)")
    finally:
        xvfb.stop()


if __name__ == "__main__":
    sys.exit(main())
