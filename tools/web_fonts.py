#!/usr/bin/env python3
"""Cuts a font down to the characters the game's texts use, for the browser build's download.

Usage: web_fonts.py SOURCE_FONT OUT_FONT FOLDER...

Every character outside ASCII found in the .cpp, .h and .json files under the folders is kept,
with all of printable ASCII. The first face of a collection is the one written (a plain
TrueType file, which the engine's font loader reads as a collection's first face too). Without
fontTools the font is copied whole.
"""
import logging
import os
import shutil
import sys


def used_characters(folders):
    chars = set(chr(c) for c in range(0x20, 0x7F))
    for folder in folders:
        for base, _, files in os.walk(folder):
            for name in files:
                if not name.endswith((".cpp", ".h", ".json")):
                    continue
                with open(os.path.join(base, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ch for ch in f.read() if ord(ch) > 0x7F)
    return chars


def main():
    if len(sys.argv) < 4:
        sys.exit("usage: web_fonts.py SOURCE_FONT OUT_FONT FOLDER...")
    source, out, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    try:
        from fontTools import subset
        from fontTools.ttLib import TTCollection, TTFont
    except ImportError:
        shutil.copyfile(source, out)
        return
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it cannot cut are dropped
    font = TTCollection(source).fonts[0] if source.endswith(".ttc") else TTFont(source)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in used_characters(folders)])
    subsetter.subset(font)
    tmp = out + ".tmp"
    font.save(tmp)
    os.replace(tmp, out)


if __name__ == "__main__":
    main()
