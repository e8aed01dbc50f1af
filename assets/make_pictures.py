#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the companion's two pictures, backpic.png (the character) and talk.png (the speech
bubble), from the shapes below. Pure green (0, 255, 0) is the see-through colour: every pixel
that lies mostly outside the shapes is exactly pure green, so the outline has no green fringe;
inside, edges are smoothed by sampling each pixel 4 x 4 times.

Run: python3 assets/make_pictures.py [output folder]   (default: the folder of this script)
"""

import math
import os
import struct
import sys
import zlib

GREEN = (0, 255, 0)
SAMPLES = 4


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0


def ring(cx, cy, rx, ry, width):
    outer, inner = ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - width, ry - width)
    return lambda x, y: outer(x, y) and not inner(x, y)


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        if not (left <= x <= right and top <= y <= bottom):
            return False
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2
    return inside


def polygon(points):
    def inside(x, y):
        crossings = False
        for (x1, y1), (x2, y2) in zip(points, points[1:] + points[:1]):
            if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
                crossings = not crossings
        return crossings
    return inside


def arc(cx, cy, r, width, start_deg, end_deg):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return start_deg <= angle <= end_deg
    return inside


def grown(shape, by):
    """The shape and a band of `by` pixels around it (for outlines drawn below a fill)."""
    offsets = [(by * math.cos(a * math.pi / 8), by * math.sin(a * math.pi / 8)) for a in range(16)]
    return lambda x, y: shape(x, y) or any(shape(x + dx, y + dy) for dx, dy in offsets)


def render(width, height, layers):
    """layers: (shape, colour) from the bottom up. Returns rows of RGB tuples."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            inside, total = 0, [0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES
                    y = py + (sy + 0.5) / SAMPLES
                    colour = None
                    for shape, fill in reversed(layers):
                        if shape(x, y):
                            colour = fill
                            break
                    if colour is not None:
                        inside += 1
                        for i in range(3):
                            total[i] += colour[i]
            if inside * 2 < SAMPLES * SAMPLES:
                row.append(GREEN)
            else:
                pixel = tuple(round(c / inside) for c in total)
                row.append((pixel[0], 254, pixel[2]) if pixel == GREEN else pixel)
        rows.append(row)
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


INK = (70, 46, 32)


def speech_bubble():
    """360 x 160: a cream bubble with room for the reading, the word and the meaning, its tail
    pointing right, to the character standing beside it."""
    body = rounded_rect(3, 3, 328, 156, 20)
    tail = polygon([(310, 36), (357, 22), (318, 78)])
    outline = grown(lambda x, y: body(x, y) or tail(x, y), 3)
    cream = (255, 252, 238)
    return render(360, 160, [(outline, INK), (body, cream), (tail, cream),
                             (rounded_rect(314, 40, 328, 70, 2), cream)])


def character():
    """120 x 160: a round, smiling study buddy with a little book."""
    fur, belly, cheek, book = (247, 176, 92), (255, 231, 196), (245, 134, 128), (86, 128, 201)
    head = ellipse(60, 62, 46, 42)
    ears = [polygon([(22, 40), (30, 6), (50, 26)]), polygon([(98, 40), (90, 6), (70, 26)])]
    inner_ears = [polygon([(29, 34), (33, 15), (45, 27)]), polygon([(91, 34), (87, 15), (75, 27)])]
    body = ellipse(60, 124, 38, 33)
    feet = [ellipse(40, 153, 14, 6), ellipse(80, 153, 14, 6)]
    silhouette = lambda x, y: (head(x, y) or body(x, y) or any(e(x, y) for e in ears)
                               or any(f(x, y) for f in feet))
    layers = [(grown(silhouette, 2.5), INK)]
    layers += [(e, fur) for e in ears] + [(e, cheek) for e in inner_ears]
    layers += [(body, fur), (ellipse(60, 128, 26, 24), belly)] + [(f, fur) for f in feet]
    layers += [(head, fur), (ellipse(60, 74, 30, 22), belly)]
    layers += [(ellipse(43, 58, 6, 8), INK), (ellipse(77, 58, 6, 8), INK)]
    layers += [(ellipse(45, 55, 2, 2.5), (255, 255, 255)), (ellipse(79, 55, 2, 2.5), (255, 255, 255))]
    layers += [(ellipse(32, 74, 7, 4.5), cheek), (ellipse(88, 74, 7, 4.5), cheek)]
    layers += [(arc(60, 72, 9, 2.6, 20, 160), INK), (ellipse(60, 69, 3.5, 2.5), INK)]
    pages = polygon([(34, 112), (60, 118), (86, 112), (86, 140), (60, 146), (34, 140)])
    layers += [(grown(pages, 2), INK), (pages, book)]
    layers += [(polygon([(38, 116), (58, 121), (58, 141), (38, 136)]), (250, 250, 246)),
               (polygon([(82, 116), (62, 121), (62, 141), (82, 136)]), (250, 250, 246))]
    layers += [(ellipse(28, 122, 8, 8), fur), (ellipse(92, 122, 8, 8), fur)]
    return render(120, 160, layers)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    write_png(os.path.join(folder, "talk.png"), speech_bubble())
    write_png(os.path.join(folder, "backpic.png"), character())


if __name__ == "__main__":
    main()
