#!/usr/bin/env python3
"""Draws the browser build's app icons: a long-legged racer striding under a low sun, on the
game's night-blue, in the shapes an installed web app and a browser tab ask for.

Usage: web_icons.py OUT_DIR    (writes icon-192.png, icon-512.png, icon-maskable-512.png and
favicon.ico; the output is committed in web/icons/)

Pure Python (zlib and struct), so it runs anywhere the build does. Shapes are given in a unit
square and sampled 4x4 per pixel for smooth edges.
"""
import math
import os
import struct
import sys
import zlib

NIGHT = (0x1D, 0x2B, 0x3A)
SUN = (0xFF, 0xC9, 0x3C)
COAT = (0xF2, 0x9E, 0x38)
SPOTS = (0x8A, 0x4B, 0x1E)
GROUND = (0x4C, 0xB0, 0x50)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


# The racer: body, neck, head and four legs as thick segments (x right, y down, unit square).
LIMBS = [
    # (ax, ay, bx, by, half-width)
    (0.36, 0.50, 0.60, 0.47, 0.075),  # body
    (0.58, 0.47, 0.70, 0.20, 0.035),  # neck
    (0.68, 0.20, 0.78, 0.22, 0.040),  # head
    (0.40, 0.53, 0.30, 0.80, 0.020),  # back leg, reaching back
    (0.42, 0.53, 0.46, 0.80, 0.020),  # back leg, under the body
    (0.56, 0.52, 0.52, 0.80, 0.020),  # front leg, under the body
    (0.58, 0.51, 0.72, 0.78, 0.020),  # front leg, reaching ahead
]
SPOT_CENTRES = [(0.44, 0.49), (0.52, 0.46), (0.50, 0.52), (0.62, 0.38), (0.66, 0.28)]


def colour_at(x, y, inset):
    # Maskable icons keep what matters inside the middle 80%: the picture is drawn smaller.
    x = 0.5 + (x - 0.5) / inset
    y = 0.5 + (y - 0.5) / inset
    for ax, ay, bx, by, w in LIMBS:
        if segment_distance(x, y, ax, ay, bx, by) <= w:
            for sx, sy in SPOT_CENTRES:
                if math.hypot(x - sx, y - sy) < 0.022:
                    return SPOTS
            return COAT
    if y > 0.80:
        return GROUND if y < 0.86 else NIGHT
    if math.hypot(x - 0.30, y - 0.30) < 0.16:
        return SUN
    return NIGHT


def inside_round_square(x, y, radius):
    cx = min(max(x, radius), 1 - radius)
    cy = min(max(y, radius), 1 - radius)
    return math.hypot(x - cx, y - cy) <= radius


def draw(size, rounded, inset):
    rows = []
    n = 4
    for j in range(size):
        row = bytearray()
        for i in range(size):
            r = g = b = a = 0
            for sj in range(n):
                for si in range(n):
                    x = (i + (si + 0.5) / n) / size
                    y = (j + (sj + 0.5) / n) / size
                    if rounded and not inside_round_square(x, y, 0.18):
                        continue
                    c = colour_at(x, y, inset)
                    r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            k = n * n
            row += bytes([r // a, g // a, b // a] if a else [0, 0, 0]) + bytes([255 * a // k])
        rows.append(bytes(row))
    return rows


def png(size, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(png_data, size):
    # One image, stored as PNG (every browser reads PNG inside an ICO).
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(png_data), 6 + 16)
    return header + entry + png_data


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: web_icons.py OUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    outputs = {
        "icon-192.png": png(192, draw(192, True, 1.0)),
        "icon-512.png": png(512, draw(512, True, 1.0)),
        "icon-maskable-512.png": png(512, draw(512, False, 0.8)),
        "favicon.ico": ico(png(48, draw(48, True, 1.0)), 48),
    }
    for name, data in outputs.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
