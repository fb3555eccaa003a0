#!/usr/bin/env python3
"""Serves the browser build of the game on this machine.

Usage: serve_web.py BUILD_DIR [--port N] [--host ADDRESS]

Only the page's own files are served (index.html, stiltstride.js, .wasm, .data, the manifest,
icons and service worker), never the rest of the build folder; each goes out gzip-compressed when
the browser accepts it and the build wrote a .gz copy. Every answer carries a validator (an ETag
from the bytes sent) and asks the browser to check it before use: a file the browser already
holds costs a 304 and no body, and a new build is seen at once. The address is printed on the first line once the server listens. Port 0
picks a free port. The host defaults to 127.0.0.1 (this machine only); give --host 0.0.0.0 to
reach it from a phone on the same network.
"""
import argparse
import hashlib
import http.server
import os
import sys

FILES = {
    "/": ("index.html", "text/html; charset=utf-8"),
    "/index.html": ("index.html", "text/html; charset=utf-8"),
    "/stiltstride.js": ("stiltstride.js", "text/javascript"),
    "/stiltstride.wasm": ("stiltstride.wasm", "application/wasm"),
    "/stiltstride.data": ("stiltstride.data", "application/octet-stream"),
    "/sw.js": ("sw.js", "text/javascript"),
    "/manifest.webmanifest": ("manifest.webmanifest", "application/manifest+json"),
    "/icon-192.png": ("icon-192.png", "image/png"),
    "/icon-512.png": ("icon-512.png", "image/png"),
    "/icon-maskable-512.png": ("icon-maskable-512.png", "image/png"),
    "/favicon.ico": ("favicon.ico", "image/x-icon"),
}


def entity_tag(path):
    """A strong validator of the file's bytes, remembered while the file is unchanged."""
    stat = os.stat(path)
    key = (path, stat.st_mtime_ns, stat.st_size)
    tag = TAGS.get(key)
    if tag is None:
        digest = hashlib.sha256()
        with open(path, "rb") as f:
            for block in iter(lambda: f.read(1 << 20), b""):
                digest.update(block)
        tag = '"' + digest.hexdigest()[:32] + '"'
        TAGS[key] = tag
    return tag


TAGS = {}


def make_handler(folder):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, fmt, *args):
            pass  # a quiet server: the address line is what a player needs

        def do_HEAD(self):
            self.respond(send_body=False)

        def do_GET(self):
            self.respond(send_body=True)

        def respond(self, send_body):
            path = self.path.split("?", 1)[0].split("#", 1)[0]
            entry = FILES.get(path)
            if entry is None:
                self.send_error(404, "Not found")
                return
            name, mime = entry
            plain = os.path.join(folder, name)
            packed = plain + ".gz"
            accepts_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
            use_gzip = (accepts_gzip and os.path.isfile(packed)
                        and os.path.getmtime(packed) >= os.path.getmtime(plain))
            chosen = packed if use_gzip else plain
            try:
                tag = entity_tag(chosen)
                if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
                    self.send_response(304)
                    self.send_header("ETag", tag)
                    self.send_header("Cache-Control", "no-cache")
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return
                with open(chosen, "rb") as f:
                    body = f.read()
            except OSError:
                self.send_error(404, "Not built yet")
                return
            self.send_response(200)
            self.send_header("Content-Type", mime)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("ETag", tag)
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("X-Content-Type-Options", "nosniff")
            if use_gzip:
                self.send_header("Content-Encoding", "gzip")
            self.end_headers()
            if send_body:
                self.wfile.write(body)

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Serves the browser build of Stiltstride.")
    parser.add_argument("folder", help="the build folder (build-web)")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    options = parser.parse_args()
    folder = os.path.abspath(options.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve_web.py: no index.html in {folder}; build the web target first")
    if not 0 <= options.port <= 65535:
        sys.exit(f"serve_web.py: --port {options.port} is not a port number")
    server = http.server.ThreadingHTTPServer((options.host, options.port), make_handler(folder))
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
    print(f"Stiltstride is served at http://{shown}:{port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
