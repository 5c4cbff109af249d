#!/usr/bin/env python3
"""Writes the picture of an X display's frame buffer file (the XWD file an Xvfb started with
-fbdir keeps up to date) as a PNG file, cut to a rectangle if one is given.
    xwd-to-png.py <Xvfb_screen0> <out.png> [left top width height]"""
import struct
import sys
import zlib


def read_xwd(path):
    data = open(path, 'rb').read()
    h = struct.unpack('>25I', data[:100])
    header_size, width, height = h[0], h[4], h[5]
    bits_per_pixel, bytes_per_line, ncolors = h[11], h[12], h[19]
    if bits_per_pixel != 32:
        raise SystemExit('xwd-to-png: %d bits per pixel is not read here' % bits_per_pixel)
    start = header_size + ncolors * 12
    return data, start, width, height, bytes_per_line, h[7]  # h[7]: byte order


def main():
    src, out = sys.argv[1], sys.argv[2]
    data, start, w, h, stride, order = read_xwd(src)
    left, top, cw, ch = (int(v) for v in sys.argv[3:7]) if len(sys.argv) >= 7 else (0, 0, w, h)
    left, top = max(0, left), max(0, top)
    cw, ch = min(cw, w - left), min(ch, h - top)
    rows = []
    for y in range(top, top + ch):
        row = bytearray([0])
        base = start + y * stride
        for x in range(left, left + cw):
            p = data[base + 4 * x: base + 4 * x + 4]
            b, g, r = (p[0], p[1], p[2]) if order == 0 else (p[3], p[2], p[1])
            row += bytes((r, g, b))
        rows.append(bytes(row))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', cw, ch, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    open(out, 'wb').write(png)


main()
