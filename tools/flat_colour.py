#!/usr/bin/env python3
"""Reports how much of each picture one flat colour covers: the share of the pixels that fall
in the commonest colour bin (each channel cut into 16 steps). A picture in which a single
surface hides the race (a cloud round the camera, a wall against the lens) has one bin holding
most of it; a race in view never does.

    python3 tools/flat_colour.py [--max SHARE] PICTURE.png...

Prints "SHARE PICTURE" per picture; with --max, exits 1 naming each picture above SHARE.
Reads 8-bit RGB and RGBA PNG files with the standard library alone.
"""
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    with open(path, "rb") as f:
        return decode_png(f.read(), path)


def decode_png(data, path="the picture"):
    """Width, height, channels and rows of bytes of an 8-bit RGB(A) PNG that is not interlaced;
    ValueError naming path when it is anything else."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    pos, idat, width = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError("%s: only 8-bit RGB or RGBA, not interlaced" % path)
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    if width is None:
        raise ValueError("%s: no IHDR chunk" % path)
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, channels, rows


def flat_share(path):
    width, height, channels, rows = read_png(path)
    bins = Counter()
    for line in rows:
        for i in range(0, len(line), channels * 2):  # every other pixel is plenty
            bins[(line[i] >> 4, line[i + 1] >> 4, line[i + 2] >> 4)] += 1
    return bins.most_common(1)[0][1] / sum(bins.values())


def main(argv):
    limit = None
    if argv[:1] == ["--max"]:
        limit, argv = float(argv[1]), argv[2:]
    bad = []
    for path in argv:
        share = flat_share(path)
        print("%.2f %s" % (share, path))
        if limit is not None and share > limit:
            bad.append(path)
    for path in bad:
        print("one flat colour covers %s of the picture above %.0f%%" % (path, limit * 100), file=sys.stderr)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
