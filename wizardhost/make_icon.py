#!/usr/bin/env python3
"""Draws the plug-in's "DefaultDLLIcon": a 32 x 32 icon of a small footprint (two rows of copper
pads on a green board inside a white outline with its pin-1 mark), written as a .ico file with
a 32-bit colour image and its mask. Standard library only.

    make_icon.py <out.ico>
"""
import struct
import sys

SIZE = 32
CLEAR = (0, 0, 0, 0)
BOARD = (0x1e, 0x5a, 0x2a, 0xff)      # RGBA
EDGE = (0x0f, 0x33, 0x16, 0xff)
COPPER = (0xd9, 0x9a, 0x3c, 0xff)
HOLE = (0x20, 0x20, 0x20, 0xff)
SILK = (0xf4, 0xf4, 0xf0, 0xff)


def draw():
    px = [[CLEAR] * SIZE for _ in range(SIZE)]

    def rect(x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                px[y][x] = colour

    rect(1, 1, 30, 30, EDGE)
    rect(2, 2, 29, 29, BOARD)
    # The outline between the pad rows, with a notch at pin 1.
    rect(9, 6, 22, 6, SILK)
    rect(9, 25, 22, 25, SILK)
    rect(9, 6, 9, 25, SILK)
    rect(22, 6, 22, 25, SILK)
    rect(14, 7, 17, 8, SILK)
    # Two rows of four pads; pin 1 square, the others round-cornered.
    for row, x in enumerate((4, 24)):
        for i in range(4):
            y = 6 + i * 6
            rect(x, y, x + 3, y + 3, COPPER)
            if not (row == 0 and i == 0):
                for cx, cy in ((x, y), (x + 3, y), (x, y + 3), (x + 3, y + 3)):
                    px[cy][cx] = BOARD
            px[y + 1][x + 1] = px[y + 1][x + 2] = px[y + 2][x + 1] = px[y + 2][x + 2] = HOLE
    return px


def ico(px):
    xor = bytearray()
    for y in range(SIZE - 1, -1, -1):           # bottom-up rows
        for r, g, b, a in px[y]:
            xor += bytes((b, g, r, a))
    mask = bytearray()
    for y in range(SIZE - 1, -1, -1):
        bits = 0
        for x in range(SIZE):
            if px[y][x][3] == 0:
                bits |= 1 << (31 - x)
        mask += struct.pack('>I', bits)
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 0, 0, 1, 32, len(image), 6 + 16)
    return directory + entry + image


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], 'wb') as f:
        f.write(ico(draw()))


if __name__ == '__main__':
    main()
