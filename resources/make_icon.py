#!/usr/bin/env python3
"""Writes resources/QuilmPlayer.ico: the tray icon, one 32 x 32 image in 16
colours (4 bits per pixel) with a transparency mask, drawn from the shapes
below. Run it again after changing the picture; the build uses the .ico."""
import math
import os
import struct

SIZE = 32

# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
NAVY, TEAL, BLUE, CYAN, YELLOW, WHITE = 4, 6, 12, 14, 11, 15


def inside_triangle(x, y, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])
    s1, s2, s3 = side(a, b), side(b, c), side(c, a)
    return (s1 >= 0 and s2 >= 0 and s3 >= 0) or (s1 <= 0 and s2 <= 0 and s3 <= 0)


def pixel(x, y):
    """Colour index of a pixel, or None where the icon is transparent."""
    cx = cy = 15.5
    px, py = x + 0.5, y + 0.5
    r = math.hypot(px - cx, py - cy)
    if r > 15.2:
        return None
    # A play triangle with a one-pixel shadow, on a blue disc with a navy rim.
    play = ((11.0, 8.0), (11.0, 24.0), (24.0, 16.0))
    shadow = tuple((ax + 1.0, ay + 1.0) for ax, ay in play)
    if inside_triangle(px, py, *play):
        return WHITE
    if inside_triangle(px, py, *shadow):
        return TEAL
    if r > 13.2:
        return NAVY
    # A crescent of light on the upper left of the disc.
    if math.hypot(px - 18.0, py - 18.0) > 12.0 and px < cx and py < cy:
        return CYAN
    # The quill: a short yellow stroke on the lower right.
    if 18.0 <= px <= 26.0 and abs((py - 27.0) + (px - 18.0) * 0.75) < 0.9:
        return YELLOW
    return BLUE


def image_bytes():
    rows = []
    mask_rows = []
    for y in reversed(range(SIZE)):  # bitmaps are stored bottom-up
        row = bytearray()
        mask = bytearray(4)
        for x in range(0, SIZE, 2):
            left, right = pixel(x, y), pixel(x + 1, y)
            row.append(((left or 0) << 4) | (right or 0))
        for x in range(SIZE):
            if pixel(x, y) is None:
                mask[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
        mask_rows.append(bytes(mask))
    xor = b"".join(rows)
    and_mask = b"".join(mask_rows)
    # The height counts the colour bitmap and the mask together.
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(xor) + len(and_mask), 0, 0, 16, 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    return header + palette + xor + and_mask


def ico_bytes():
    image = image_bytes()
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "QuilmPlayer.ico")
    with open(out, "wb") as f:
        f.write(ico_bytes())
    print(out)
