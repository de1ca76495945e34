#!/usr/bin/env python3
"""Writes src/ui/vornic.ico: a 32 x 32, 256-colour icon, a red V on black."""
import struct
import sys

SIZE = 32
palette = [(0, 0, 0), (255, 0, 0), (128, 0, 0), (192, 192, 192)] + [(0, 0, 0)] * 252


def pixel(x, y):
    # A thick V from the top corners to the bottom middle, with a dark edge.
    centre = (SIZE - 1) / 2
    depth = y / (SIZE - 4)
    for side in (-1, 1):
        arm = centre + side * (centre - 2) * (1 - depth)
        distance = abs(x - arm)
        if y <= SIZE - 4 and distance < 2.2:
            return 1
        if y <= SIZE - 3 and distance < 3.2:
            return 2
    if x in (0, SIZE - 1) or y in (0, SIZE - 1):
        return 3
    return 0


rows = []
for y in reversed(range(SIZE)):  # bitmaps run bottom-up
    rows.append(bytes(pixel(x, y) for x in range(SIZE)))
xor = b"".join(rows)
mask = bytes(SIZE * SIZE // 8)  # every pixel opaque
header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 8, 0, len(xor) + len(mask), 0, 0, 256, 0)
colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
image = header + colours + xor + mask
icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 8, len(image), 22) + image
with open(sys.argv[1] if len(sys.argv) > 1 else "src/ui/vornic.ico", "wb") as out:
    out.write(icon)
