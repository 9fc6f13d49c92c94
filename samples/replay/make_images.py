#!/usr/bin/env python3
"""Makes the small grey PNG images that the replay sample board plays back: four frames for each
of four inputs, each input a different moving shape. Run once; the images are kept in the
repository. Needs nothing beyond the standard library."""

import math
import os
import struct
import zlib

WIDTH, HEIGHT, FRAMES = 320, 240, 4


def png(path, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 8, 0, 0, 0, 0)  # 8-bit grey
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def level(kind, frame, x, y):
    if kind == 0:  # a bright disc moving right
        cx, cy = 60 + frame * 60, 120
        return 230 if (x - cx) ** 2 + (y - cy) ** 2 < 40 ** 2 else 40
    if kind == 1:  # a bar moving down
        top = 30 + frame * 50
        return 210 if top <= y < top + 30 else 60
    if kind == 2:  # a square that brightens
        inside = 110 <= x < 210 and 70 <= y < 170
        return 80 + frame * 50 if inside else 20
    # rings that widen
    r = math.hypot(x - 160, y - 120)
    return 200 if int(r / (12 + frame * 4)) % 2 == 0 else 50


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for kind in range(4):
        folder = os.path.join(here, f"ch{kind}")
        os.makedirs(folder, exist_ok=True)
        for frame in range(FRAMES):
            rows = [[level(kind, frame, x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
            png(os.path.join(folder, f"frame{frame}.png"), rows)


if __name__ == "__main__":
    main()
