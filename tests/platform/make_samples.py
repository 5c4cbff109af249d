#!/usr/bin/env python3
"""Writes the small pictures the platform tests read: a 4 x 2 24-bit BMP and a 32 x 32 icon."""
import struct
import sys
from pathlib import Path

out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)

# Rows from the top, (red, green, blue).
rows = [
    [(255, 0, 0), (0, 128, 0), (0, 0, 255), (255, 255, 255)],
    [(0, 0, 0), (10, 20, 30), (200, 100, 50), (128, 128, 128)],
]
pixels = b""
for row in reversed(rows):  # BMP files keep the bottom row first
    pixels += b"".join(bytes([b, g, r]) for r, g, b in row)
info = struct.pack("<IiiHHIIiiII", 40, 4, 2, 1, 24, 0, len(pixels), 0, 0, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
(out / "sample.bmp").write_bytes(header + info + pixels)

# An opaque red 32 x 32 icon with an alpha channel.
xor = bytes([0, 0, 255, 255]) * (32 * 32)
mask = bytes(4 * 32)
image = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0) + xor + mask
icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(image), 22) + image
(out / "sample.ico").write_bytes(icon)
