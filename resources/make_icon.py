#!/usr/bin/env python3
"""Writes resources/QuilmPlayer.ico: the tray icon. One picture (a white play
triangle on a blue disc with a navy rim, a crescent of light and a yellow
quill), in two forms: a 32 x 32 image in 16 colours (4 bits per pixel) with
a transparency mask, for displays of 256 colours or fewer, and images of 32
bits with alpha at 16, 20, 24, 28, 32, 40, 48, 56 and 64 px, each drawn for
its size (the tray shows 16 at 100 %, 20 at 125 %, 24 at 150 %, 28 at 175 %,
32 at 200 %; the About box 56 at 175 %). A light
outline round the navy rim keeps the disc apart from a dark taskbar as the
rim does from a light one. Run it again after changing the picture; the
build uses the .ico."""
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


ALPHA_SIZES = (16, 20, 24, 28, 32, 40, 48, 56, 64)


def alpha_sample(u, v, size):
    """(red, green, blue, alpha) of the picture at (u, v) in the 32-unit
    square of the 16-colour image, for an image of `size` pixels: lines are
    kept at least one pixel wide, and the small sizes leave out the details
    that would only blur."""
    px = 32.0 / size  # one pixel, in picture units
    cx = cy = 16.0
    r = math.hypot(u - cx, v - cy)
    outline = max(1.0, size / 24.0) * px
    disc = 16.0 - outline
    rim = max(2.0, 1.4 * px) if size >= 24 else 1.2 * px
    if r > disc + outline:
        return None
    if r > disc:
        return (255, 255, 255, 210)  # the light outline, for dark taskbars
    play = ((11.5, 8.5), (11.5, 23.5), (24.5, 16.0))
    shadow = tuple((ax + max(1.0, px), ay + max(1.0, px)) for ax, ay in play)
    if inside_triangle(u, v, *play):
        return (255, 255, 255, 255)
    if size >= 24 and inside_triangle(u, v, *shadow):
        return (0, 96, 128, 255)
    if r > disc - rim:
        return (0, 0, 96, 255)  # the navy rim, for light taskbars
    if size >= 20 and math.hypot(u - 18.5, v - 18.5) > 12.0 and u < cx and v < cy:
        return (64, 200, 255, 255)
    if size >= 32 and 18.0 <= u <= 26.0 and abs((v - 27.0) + (u - 18.0) * 0.75) < max(0.9, px * 0.6):
        return (255, 224, 0, 255)
    # The disc, lighter toward the upper left.
    shade = max(0.0, min(1.0, 0.5 + ((cx - u) + (cy - v)) / 40.0))
    return (0, int(40 + 60 * shade), int(190 + 65 * shade), 255)


def alpha_pixel(x, y, size, samples=6):
    """One pixel as the average of samples x samples points, premultiplied."""
    red = green = blue = alpha = 0.0
    for i in range(samples):
        for j in range(samples):
            u = (x + (i + 0.5) / samples) * 32.0 / size
            v = (y + (j + 0.5) / samples) * 32.0 / size
            colour = alpha_sample(u, v, size)
            if colour is None:
                continue
            a = colour[3] / 255.0
            red += colour[0] * a
            green += colour[1] * a
            blue += colour[2] * a
            alpha += a
    n = samples * samples
    if alpha == 0:
        return (0, 0, 0, 0)
    return (round(red / alpha), round(green / alpha), round(blue / alpha), round(255 * alpha / n))


def alpha_image_bytes(size):
    """A 32-bit image with alpha: BGRA rows bottom-up, then the 1-bit mask
    (set where fully transparent) that older systems draw with."""
    pixels = [[alpha_pixel(x, y, size) for x in range(size)] for y in range(size)]
    colour = bytearray()
    mask = bytearray()
    mask_row_bytes = ((size + 31) // 32) * 4
    for y in reversed(range(size)):
        row_mask = bytearray(mask_row_bytes)
        for x in range(size):
            r, g, b, a = pixels[y][x]
            colour += bytes((b, g, r, a))
            if a == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                         len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def ico_bytes():
    # (width, colour count, bit count, image): the 16-colour image first.
    images = [(SIZE, 16, 4, image_bytes())]
    images += [(size, 0, 32, alpha_image_bytes(size)) for size in ALPHA_SIZES]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for size, colours, bits, image in images:
        entries += struct.pack("<BBBBHHII", size, size, colours, 0, 1, bits, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(image for *_, image in images)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "QuilmPlayer.ico")
    with open(out, "wb") as f:
        f.write(ico_bytes())
    print(out)
