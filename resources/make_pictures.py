#!/usr/bin/env python3
"""Draws Quillory's pictures and writes them as PNG (embedded in the Linux
build), as 24-bit BMP and a multi-size ICO (compiled into the Windows
resource script), and the application icon for desktops and installers:
PNG at every usual size and SVG, in icons/.

Run it again after changing a drawing; the results are committed so that a
build needs no Python.  Standard library only."""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # supersampling factor for smooth edges


class Canvas:
    """Colours are (r, g, b) or, for a picture with transparency, (r, g, b, a)."""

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
                block = [self.px[y * SS + sy][x * SS + sx] for sy in range(SS) for sx in range(SS)]
                row.append(average(block))
            out.append(row)
        return out


def average(colours):
    """The mean of opaque colours; with transparency, weighted by opacity so
    that transparent subpixels lend an edge no colour of their own."""
    n = len(colours)
    if len(colours[0]) == 3:
        return tuple(round(sum(c[i] for c in colours) / n) for i in range(3))
    alpha = sum(c[3] for c in colours)
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(round(sum(c[i] * c[3] for c in colours) / alpha) for i in range(3)) + (round(alpha / n),)


def png_bytes(pixels):
    h, w = len(pixels), len(pixels[0])
    colour_type = 6 if len(pixels[0][0]) == 4 else 2  # RGBA or RGB
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0))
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


def ico_bytes(images):
    """An icon file holding each picture (RGBA) as its own image: 32-bit
    bitmaps for the small sizes, PNG for 256 x 256 as Windows expects."""
    entries = []
    for pixels in images:
        h, w = len(pixels), len(pixels[0])
        if w >= 256:
            entries.append((w, h, png_bytes(pixels)))
            continue
        xor = b"".join(bytes(v for p in row for v in (p[2], p[1], p[0], p[3])) for row in reversed(pixels))
        # The 1-bit mask marks the transparent pixels for programs that
        # ignore the alpha channel.
        mask_stride = ((w + 31) // 32) * 4
        mask = b""
        for row in reversed(pixels):
            bits = bytearray(mask_stride)
            for x, p in enumerate(row):
                if p[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
        header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        entries.append((w, h, header + xor + mask))
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for w, h, data in entries:
        directory += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    return directory + b"".join(data for _, _, data in entries)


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


def scale_shapes():
    """A bathroom scale seen from above: teal body, white dial, red needle.
    Shapes in painting order, in units of a 32 x 32 square."""
    shapes = [("round_rect", (1, 1, 31, 31, 6), (0, 121, 140)),
              ("circle", (16, 13, 9), (250, 250, 245))]
    for k in range(-2, 3):  # dial ticks
        a = math.radians(-90 + k * 30)
        shapes.append(("segment", (16 + 6.5 * math.cos(a), 13 + 6.5 * math.sin(a),
                                   16 + 8 * math.cos(a), 13 + 8 * math.sin(a), 0.6), (60, 60, 60)))
    shapes.append(("segment", (16, 14, 20.5, 6.5, 1.0), (214, 40, 40)))
    shapes.append(("round_rect", (7, 24, 25, 27.5, 1.5), (230, 240, 240)))
    return shapes


INSIDE = {"round_rect": in_round_rect, "circle": in_circle, "segment": in_segment}


def scale_icon(size, corners=(255, 255, 255)):
    """The scale at size x size pixels; corners=None leaves them transparent."""
    s = size / 32.0
    c = Canvas(size, size, corners or (0, 0, 0, 0))
    for kind, numbers, colour in scale_shapes():
        c.fill(INSIDE[kind](*(n * s for n in numbers)), colour + (() if corners else (255,)))
    return c.pixels()


def scale_svg():
    """The same shapes as a scalable picture."""
    def fmt(n):
        return ("%.3f" % n).rstrip("0").rstrip(".")
    lines = ['<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">']
    for kind, numbers, colour in scale_shapes():
        fill = "#%02x%02x%02x" % colour
        if kind == "round_rect":
            x0, y0, _, _, r = map(fmt, numbers)
            w, h = fmt(numbers[2] - numbers[0]), fmt(numbers[3] - numbers[1])
            lines.append(f'  <rect x="{x0}" y="{y0}" width="{w}" height="{h}" rx="{r}" fill="{fill}"/>')
        elif kind == "circle":
            cx, cy, r = map(fmt, numbers)
            lines.append(f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>')
        else:
            ax, ay, bx, by = map(fmt, numbers[:4])
            width = fmt(2 * numbers[4])
            lines.append(f'  <line x1="{ax}" y1="{ay}" x2="{bx}" y2="{by}" stroke="{fill}" '
                         f'stroke-width="{width}" stroke-linecap="round"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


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


# The application icon of the installed program at the sizes desktops ask
# for (resources/icons, installed into the hicolor theme), and in the
# Windows icon file: the executables' icon, the Start menu entry's and the
# installer's.
DESKTOP_ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
WINDOWS_ICON_SIZES = (16, 24, 32, 48, 256)


def write(path, data):
    with open(os.path.join(HERE, path), "wb") as f:
        f.write(data)


def main():
    pictures = {
        "programicon": scale_icon(16),
        # Shown near the top of the about box, on its background.
        "programiconbmp": scale_icon(32, about_colour(0.15)),
        "tessarin": quill_picture(),
        "aboutback": about_background(),
    }
    for name, pixels in pictures.items():
        write(name + ".png", png_bytes(pixels))
        if name != "programicon":
            write(name + ".bmp", bmp_bytes(pixels))

    icons = {size: scale_icon(size, None) for size in DESKTOP_ICON_SIZES}
    os.makedirs(os.path.join(HERE, "icons"), exist_ok=True)
    for size, pixels in icons.items():
        write(os.path.join("icons", "quillory-%d.png" % size), png_bytes(pixels))
    write(os.path.join("icons", "quillory.svg"), scale_svg().encode())
    write("programicon.ico", ico_bytes([icons[size] for size in WINDOWS_ICON_SIZES]))


if __name__ == "__main__":
    main()
