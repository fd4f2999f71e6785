#!/usr/bin/env python3
"""Draws Quillory's pictures and writes them as PNG (embedded in the Linux
build) and as 24-bit BMP / ICO (compiled into the Windows resource script).

Run it again after changing a drawing; the results are committed so that a
build needs no Python.  Standard library only."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor for smooth edges


class Canvas:
    def __init__(self, w, h, bg):
        self.w, self.h = w, h
        self.px = [[bg] * (w * SS) for _ in range(h * SS)]

    def fill(self, inside, colour):
        """Paints every subpixel whose centre (in picture units) is inside."""
        for y in range(self.h * SS):
            fy = (y + 0.5) / SS
            row = self.px[y]
            for x in range(self.w * SS):
                if inside((x + 0.5) / SS, fy):
                    row[x] = colour

    def pixels(self):
        out = []
        for y in range(self.h):
            row = []
            for x in range(self.w):
                acc = [0, 0, 0]
                for sy in range(SS):
                    for sx in range(SS):
                        c = self.px[y * SS + sy][x * SS + sx]
                        for i in range(3):
                            acc[i] += c[i]
                row.append(tuple(round(a / (SS * SS)) for a in acc))
            out.append(row)
        return out


def png_bytes(pixels):
    h, w = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def dib_rows(pixels):
    """Bottom-up BGR rows padded to four bytes, as BMP and ICO store them."""
    w = len(pixels[0])
    pad = (4 - (w * 3) % 4) % 4
    return b"".join(bytes(v for p in row for v in (p[2], p[1], p[0])) + b"\0" * pad
                    for row in reversed(pixels))


def bmp_bytes(pixels):
    h, w = len(pixels), len(pixels[0])
    data = dib_rows(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + 40 + len(data), 0, 0, 54) + header + data


def ico_bytes(pixels):
    h, w = len(pixels), len(pixels[0])
    xor = dib_rows(pixels)
    mask_stride = ((w + 31) // 32) * 4
    and_mask = b"\0" * (mask_stride * h)  # fully opaque
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 24, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
    image = header + xor + and_mask
    return (struct.pack("<HHH", 0, 1, 1)
            + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 6 + 16)
            + image)


def in_round_rect(x0, y0, x1, y1, r):
    def test(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return test


def in_circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def in_segment(ax, ay, bx, by, half_width):
    def test(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= half_width ** 2
    return test


# The about box background runs from TOP to BOTTOM; the pictures on it use
# the same colours around their drawings so that they show no box edge.
ABOUT_TOP, ABOUT_BOTTOM = (12, 20, 48), (46, 24, 70)


def about_colour(t):
    """The about background at height t (0 top, 1 bottom)."""
    return tuple(round(a + (b - a) * t) for a, b in zip(ABOUT_TOP, ABOUT_BOTTOM))


def scale_icon(size, corners=(255, 255, 255)):
    """A bathroom scale seen from above: teal body, white dial, red needle."""
    s = size / 32.0
    c = Canvas(size, size, corners)
    c.fill(in_round_rect(1 * s, 1 * s, 31 * s, 31 * s, 6 * s), (0, 121, 140))
    c.fill(in_circle(16 * s, 13 * s, 9 * s), (250, 250, 245))
    for k in range(-2, 3):  # dial ticks
        a = math.radians(-90 + k * 30)
        c.fill(in_segment(16 * s + 6.5 * s * math.cos(a), 13 * s + 6.5 * s * math.sin(a),
                          16 * s + 8 * s * math.cos(a), 13 * s + 8 * s * math.sin(a), 0.6 * s),
               (60, 60, 60))
    c.fill(in_segment(16 * s, 14 * s, 20.5 * s, 6.5 * s, 1.0 * s), (214, 40, 40))
    c.fill(in_round_rect(7 * s, 24 * s, 25 * s, 27.5 * s, 1.5 * s), (230, 240, 240))
    return c.pixels()


def quill_picture():
    """A quill feather over an ink pot, for the maker block of the about box."""
    c = Canvas(60, 62, (0, 0, 0))
    # It sits between about a third and a half of the way down the box.
    for y in range(62 * SS):
        c.px[y] = [about_colour(0.30 + 0.25 * y / (62 * SS - 1))] * (60 * SS)
    vane = lambda x, y: (lambda t: 0 <= t <= 1 and abs(
        (x - (14 + 32 * t)) * 0.8 + (y - (50 - 44 * t)) * 0.6) <= 9 * math.sin(math.pi * t) ** 0.8)(
        ((x - 14) * 32 + (y - 50) * -44) / (32 * 32 + 44 * 44))
    c.fill(vane, (235, 225, 190))
    c.fill(in_segment(8, 58, 46, 6, 0.9), (140, 110, 60))
    c.fill(in_round_rect(1, 47, 21, 62, 4), (90, 90, 120))  # rim light
    c.fill(in_round_rect(2, 48, 20, 61, 3), (10, 10, 20))
    c.fill(in_round_rect(6, 45, 16, 50, 1), (40, 40, 60))
    return c.pixels()


def about_background():
    """A vertical gradient from deep navy to dark violet."""
    return [[about_colour(y / 210)] * 33 for y in range(211)]


def main():
    pictures = {
        "programicon": scale_icon(16),
        # Shown near the top of the about box, on its background.
        "programiconbmp": scale_icon(32, about_colour(0.15)),
        "tessarin": quill_picture(),
        "aboutback": about_background(),
    }
    for name, pixels in pictures.items():
        with open(os.path.join(HERE, name + ".png"), "wb") as f:
            f.write(png_bytes(pixels))
        if name == "programicon":
            with open(os.path.join(HERE, name + ".ico"), "wb") as f:
                f.write(ico_bytes(pixels))
        else:
            with open(os.path.join(HERE, name + ".bmp"), "wb") as f:
                f.write(bmp_bytes(pixels))


if __name__ == "__main__":
    main()
