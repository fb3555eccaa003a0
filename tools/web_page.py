#!/usr/bin/env python3
"""Writes the browser build's page around the built game: index.html, the web app manifest, the
icons and the service worker, whose cache is named after a digest of every file it keeps (a new
build, a new cache). Each file the server sends compressed gets a gzip copy beside it.

Usage: web_page.py SOURCE_WEB_DIR BUILD_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import sys

# What the page needs to start, in the order the service worker fetches it.
GAME_FILES = ["stiltstride.js", "stiltstride.wasm", "stiltstride.data"]
PAGE_FILES = ["index.html", "manifest.webmanifest"]
ICONS = ["icon-192.png", "icon-512.png", "icon-maskable-512.png", "favicon.ico"]
COMPRESSED = ["index.html", "manifest.webmanifest", "sw.js"]


def write_gzip(path):
    with open(path, "rb") as f:
        data = f.read()
    # mtime 0: the same file gives the same bytes, so an unchanged build keeps its validators.
    with open(path + ".gz", "wb") as out:
        out.write(gzip.compress(data, 9, mtime=0))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: web_page.py SOURCE_WEB_DIR BUILD_DIR")
    source, build = sys.argv[1], sys.argv[2]
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(source, name), os.path.join(build, name))
    for name in ICONS:
        shutil.copyfile(os.path.join(source, "icons", name), os.path.join(build, name))
    kept = PAGE_FILES + GAME_FILES + ICONS
    digest = hashlib.sha256()
    for name in kept:
        with open(os.path.join(build, name), "rb") as f:
            digest.update(name.encode() + b"\0" + f.read())
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16])
    worker = worker.replace("@FILES@", json.dumps(kept))
    with open(os.path.join(build, "sw.js"), "w", encoding="utf-8") as f:
        f.write(worker)
    for name in COMPRESSED:
        write_gzip(os.path.join(build, name))


if __name__ == "__main__":
    main()
