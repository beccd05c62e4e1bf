#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The radio link in the real window, behind a recording proxy in front of
rigctld with Hamlib's dummy radio (each started here on a free loopback port
and stopped by its process id), with and without -o: tracking tunes the
downlink and the uplink without ever choosing a VFO ("V"); with -o every
command names its VFO (the main one receives, the sub one sends, in the
satellite mode), without -o the radio is tuned in split. The F3 page says
which at row 18; F7 leaves the radio as it was found."""
import socket
import subprocess
import threading
import time

from ky_e2e import Session, arguments, check, data_file

VFO_COMMANDS = set("FfMmXxCcUuIiSs")


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_listening(port, timeout=10):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=1) as s:
                s.sendall(b"q\n")
            return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("rigctld does not listen on %d" % port)


class RecordingProxy:
    """Passes every byte on both ways, keeping each line a client sends."""

    def __init__(self, daemon_port):
        self.daemon_port = daemon_port
        self.lines = []
        self.lock = threading.Lock()
        self.listener = socket.socket()
        self.listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.port = self.listener.getsockname()[1]
        self.stopping = False
        threading.Thread(target=self.accept_all, daemon=True).start()

    def accept_all(self):
        self.listener.settimeout(0.2)
        while not self.stopping:
            try:
                client, _ = self.listener.accept()
            except OSError:
                continue
            daemon = socket.create_connection(("127.0.0.1", self.daemon_port))
            threading.Thread(target=self.pump, args=(daemon, client, None), daemon=True).start()
            threading.Thread(target=self.pump, args=(client, daemon, bytearray()), daemon=True).start()

    def pump(self, source, target, partial):
        try:
            while True:
                chunk = source.recv(4096)
                if not chunk:
                    break
                if partial is not None:
                    partial.extend(chunk)
                    while b"\n" in partial:
                        line, _, rest = bytes(partial).partition(b"\n")
                        partial[:] = rest
                        with self.lock:
                            self.lines.append(line.decode(errors="replace"))
                target.sendall(chunk)
        except OSError:
            pass
        for s in (source, target):
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass

    def recorded(self):
        with self.lock:
            return list(self.lines)

    def stop(self):
        self.stopping = True
        self.listener.close()


def ask(port, command, lines=1):
    with socket.create_connection(("127.0.0.1", port), timeout=5) as s:
        f = s.makefile("rb")
        s.sendall(command.encode() + b"\n")
        answer = [f.readline().decode().strip() for _ in range(lines)]
        s.sendall(b"q\n")
        return answer


def run(args, names_vfo):
    port = free_port()
    options = ["-o"] if names_vfo else []
    rigctld = subprocess.Popen(["/usr/bin/rigctld", "-m", "1", "-T", "127.0.0.1", "-t", str(port), *options],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proxy = None
    try:
        wait_listening(port)
        proxy = RecordingProxy(port)
        address = "127.0.0.1:%d" % proxy.port
        vfo = "Main " if names_vfo else ""
        with Session(args.program, args.artifacts, args.font, faketime="@2026-06-21 10:00:00") as s:
            # The equipment enabled, the radio at the proxy, downlink 435.3 and uplink 145.9.
            s.put_file("ky_pz1.dat", data=b'36,-28,10,"AO-40","nasa.all",435.3,145.9,0,4,8,0,10,0,20,2,10,10,1,'
                                          b'"","%s"\r\n' % address.encode())
            s.put_file("nasa.all", source=data_file("nasa.all"))
            s.start()
            s.wait_text("Main keys")
            s.key("F5")
            s.wait_text("Radio:")

            def tuned():
                recorded = proxy.recorded()
                receive = [line for line in recorded if line.startswith("F " + vfo)]
                transmit = [line for line in recorded if line.startswith("F Sub " if names_vfo else "I ")]
                return len(receive) >= 1 and len(transmit) >= 1

            s.wait_until(tuned, timeout=20, what="the radio tuned")
            frame = s.screenshot("tracking_radio_%s" % ("vfo_mode" if names_vfo else "split"))
            check(frame.row_text(21)[2:12] == " connected", "radio state: %r" % frame.row_text(21))
            check(frame.row_text(22)[3:5] == "RX" and frame.row_text(23)[3:5] == "TX",
                  "RX and TX rows: %r %r" % (frame.row_text(22), frame.row_text(23)))
            s.sleep(2)
            s.key("Escape")
            s.wait_text("Main keys")
            s.key("F3")
            way = "satellite mode" if names_vfo else "split: rigctld -o gives satellite mode"
            page = s.wait_text(way)
            check(page.row_text(18)[9:].rstrip() == way, "F3 row 18: %r" % page.row_text(18))
            s.key("Escape")
            s.wait_text("Main keys")
            s.leave_with_f7()

        recorded = proxy.recorded()
        check(recorded, "nothing was sent")
        named = 0
        for line in recorded:
            words = line.split()
            check(words and words[0] != "V", "a VFO was chosen: %r" % line)
            if names_vfo and words[0] in VFO_COMMANDS:
                check(len(words) >= 2 and words[1] in ("Main", "Sub"), "a command without its VFO: %r" % line)
                named += 1
        if names_vfo:
            check(named >= 4, "too few commands: %r" % recorded)
        else:
            check("S 1 TX" in recorded, "no split: %r" % recorded[:20])
        # F7 left the radio as it was found: no satellite mode, no split.
        satmode = ask(port, "u Main SATMODE" if names_vfo else "u SATMODE")
        split = ask(port, "s Main" if names_vfo else "s", lines=2)
        check(satmode == ["0"], "satellite mode left on: %r" % satmode)
        check(split[0] == "0", "split left on: %r" % split)
    finally:
        if proxy:
            proxy.stop()
        rigctld.terminate()
        rigctld.wait(timeout=10)


args = arguments(__doc__)
for names_vfo in (False, True):
    run(args, names_vfo)
print("ok")
