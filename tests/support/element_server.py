#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A small HTTP(S) server on 127.0.0.1 that plays the good and the bad
element-file servers for the download tests.

    element_server.py --file FILE [--tls CERT KEY] [--lifetime SECONDS]

It binds a free port, prints "port N" on a line of its own, and serves until
it is stopped by its process id (or its lifetime ends):

    /good            FILE, with its length
    /good-no-length  FILE, without a length (the connection end closes it)
    /slow            FILE in small pieces over about --slow-seconds, with its length
    /missing         404
    /html            an HTML page
    /truncated       half of FILE, though the length says all of it
    /cut-no-length   FILE cut inside its last element line, no length
    /stall           the first bytes of FILE, then nothing
    /loop            a redirect to itself
    /redirect        a redirect to /good
    /large?bytes=N   N bytes of text without a length
    /large-length?bytes=N  the same with the length told first
    /reversed        FILE with its sets in the opposite order (a second good file)
    /pre             FILE inside an HTML page's <pre> tags
    /bad-checksum    FILE with a digit of the middle set's line 1 changed
    /zero-names      FILE with "0 " before every name line
    /dated?at=T      FILE, last changed at the Unix time T; 304 to a request
                     with If-Modified-Since at or after T (with &ignore=1 the
                     question is ignored: always FILE)
    /garbage-date    FILE with a Last-Modified that is no date
    /status?code=N&text=T  status N with the text T as its body (with
                     &retry=R a Retry-After: R)
    /broken-deflate  a deflate-encoded body that is not deflate data
    /not-http        bytes that are no HTTP reply, then the connection closed
    /reset           a status line and part of the head, then the connection
                     reset (RST)

Every If-Modified-Since asked is appended to --asked FILE, one line each
("-" for a request without one), when that is given.
"""

import email.utils

import argparse
import http.server
import socket
import socketserver
import ssl
import struct
import sys
import threading
import time
import urllib.parse


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("--file", required=True)
    parser.add_argument("--tls", nargs=2, metavar=("CERT", "KEY"))
    parser.add_argument("--lifetime", type=float, default=120.0)
    parser.add_argument("--slow-seconds", type=float, default=3.0)
    parser.add_argument("--asked")
    return parser.parse_args()


ARGS = arguments()
with open(ARGS.file, "rb") as f:
    BODY = f.read()
SETS = [b"".join(BODY.splitlines(keepends=True)[i:i + 3]) for i in range(0, len(BODY.splitlines()), 3)]


def middle_set_broken():
    lines = BODY.splitlines(keepends=True)
    middle = 3 * (len(lines) // 6) + 1
    line = bytearray(lines[middle])
    line[20] = ord("8") if line[20] == ord("9") else line[20] + 1
    lines[middle] = bytes(line)
    return b"".join(lines)


VARIANTS = {
    "/reversed": b"".join(reversed(SETS)),
    "/pre": b"<html><body><pre>\n" + BODY + b"</pre></body></html>\n",
    "/bad-checksum": middle_set_broken(),
    "/zero-names": b"".join(b"0 " + one for one in SETS),
}
HTML = b"<!DOCTYPE html>\n<html><head><title>Not here</title></head>\n<body><p>Moved.</p></body></html>\n"
STALL_SECONDS = 30  # far beyond any test's timeout; the handler ends by itself


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def head(self, status, length=None, extra=()):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        if length is not None:
            self.send_header("Content-Length", str(length))
        else:
            self.send_header("Connection", "close")
        for name, value in extra:
            self.send_header(name, value)
        self.end_headers()
        if length is None:
            self.close_connection = True

    def send(self, data):
        try:
            self.wfile.write(data)
            self.wfile.flush()
            return True
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            return False

    def reset(self):
        """Ends the connection with a reset instead of a close (the server
        closes it without the usual shutdown, which would send a FIN first)."""
        self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
        RESETS.add(self.connection)
        self.close_connection = True

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        path = url.path
        if ARGS.asked:
            with open(ARGS.asked, "a") as asked:
                asked.write(self.headers.get("If-Modified-Since", "-") + "\n")
        if path == "/good":
            self.head(200, len(BODY))
            self.send(BODY)
        elif path == "/good-no-length":
            self.head(200)
            self.send(BODY)
        elif path == "/slow":
            self.head(200, len(BODY))
            pieces = 20
            step = max(1, len(BODY) // pieces)
            for start in range(0, len(BODY), step):
                if not self.send(BODY[start:start + step]):
                    return
                time.sleep(ARGS.slow_seconds / pieces)
        elif path in VARIANTS:
            self.head(200, len(VARIANTS[path]))
            self.send(VARIANTS[path])
        elif path == "/dated":
            at = int(query.get("at", ["0"])[0])
            since = self.headers.get("If-Modified-Since")
            ignoring = query.get("ignore", ["0"])[0] == "1"
            if since and not ignoring and email.utils.parsedate_to_datetime(since).timestamp() >= at:
                self.head(304, 0)
                return
            self.head(200, len(BODY), [("Last-Modified", email.utils.formatdate(at, usegmt=True))])
            self.send(BODY)
        elif path == "/garbage-date":
            self.head(200, len(BODY), [("Last-Modified", "garbage")])
            self.send(BODY)
        elif path == "/status":
            text = query.get("text", [""])[0].encode()
            retry = [("Retry-After", query["retry"][0])] if "retry" in query else []
            self.head(int(query.get("code", ["500"])[0]), len(text), retry)
            self.send(text)
        elif path == "/not-http":
            self.send(b"SSH-2.0-OpenSSH_9.2p1 Debian-2\r\nProtocol mismatch.\r\n")
            self.close_connection = True
        elif path == "/reset":
            self.send(b"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Len")
            self.reset()
        elif path == "/broken-deflate":
            garbage = b"\x78\x9c this is not deflate data at all" * 8
            self.head(200, len(garbage), [("Content-Encoding", "deflate")])
            self.send(garbage)
        elif path == "/missing":
            self.head(404, 0)
        elif path == "/html":
            self.send_response(200)
            self.send_header("Content-Type", "text/html")
            self.send_header("Content-Length", str(len(HTML)))
            self.end_headers()
            self.send(HTML)
        elif path == "/truncated":
            self.head(200, len(BODY))
            self.send(BODY[:len(BODY) // 2])
            self.close_connection = True
        elif path == "/cut-no-length":
            self.head(200)
            self.send(BODY[:len(BODY) - 20])
        elif path == "/stall":
            self.head(200, len(BODY))
            self.send(BODY[:10])
            deadline = time.monotonic() + STALL_SECONDS
            while time.monotonic() < deadline:
                time.sleep(0.1)
            self.close_connection = True
        elif path == "/loop":
            self.head(302, 0, [("Location", "/loop")])
        elif path == "/redirect":
            self.head(302, 0, [("Location", "/good")])
        elif path in ("/large", "/large-length"):
            size = int(query.get("bytes", ["0"])[0])
            self.head(200, size if path == "/large-length" else None)
            line = b"X" * 79 + b"\n"
            sent = 0
            while sent < size:
                piece = line[:size - sent]
                if not self.send(piece):
                    return
                sent += len(piece)
        else:
            self.head(404, 0)


RESETS = set()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True

    def shutdown_request(self, request):
        if request in RESETS:
            RESETS.discard(request)
            self.close_request(request)
            return
        super().shutdown_request(request)


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if ARGS.tls:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(ARGS.tls[0], ARGS.tls[1])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("port %d" % server.server_address[1], flush=True)
    threading.Timer(ARGS.lifetime, server.shutdown).start()
    server.serve_forever()
    sys.exit(0)


if __name__ == "__main__":
    main()
