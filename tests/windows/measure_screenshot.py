#!/usr/bin/env python3
"""Measures colours on screenshots of the program's windows.

  measure_screenshot.py values IMAGE OX OY QUERY...
      prints one answer per query
  measure_screenshot.py check IMAGE OX OY < TABLE
      TABLE lines: "what | QUERY | OP NUMBER" (OP one of >= <= == > <);
      prints each failed line and exits 1 if any failed

Boxes are given relative to the window at OX,OY in IMAGE. Queries:
  count X Y W H KIND   pixels of KIND in the box
  lines X Y W H KIND   runs of rows holding KIND (text lines)
  bands X Y W H KIND   those runs, "top bottom" each, comma-separated
  bbox X Y W H KIND    "x0 y0 x1 y1" of KIND pixels (box-relative, ends
                       exclusive) or "none"
  width X Y W H KIND   x1 - x0 of that, 0 when none
  right X Y W H KIND   x1 of that, 0 when none
  same X1 Y1 X2 Y2 W H          pixels that differ between two boxes here
  diff X Y W H OTHER OX2 OY2    pixels that differ between the box here and
                                the same box of the window at OX2,OY2 in OTHER

The image is read once, through ImageMagick's `convert`, so any format it
reads will do. KIND is one of the colour classes below.
"""
import subprocess
import sys

KINDS = {
    "red": lambda r, g, b: r >= 180 and g < 100 and b < 100,
    "yellow": lambda r, g, b: r >= 180 and g >= 180 and b < 100,
    "orange": lambda r, g, b: r >= 200 and 100 <= g < 180 and b < 80,  # raid mode's name
    "light": lambda r, g, b: min(r, g, b) >= 200,
    "gray": lambda r, g, b: 70 <= r < 200 and abs(r - g) < 16 and abs(g - b) < 16,
    "blue": lambda r, g, b: b >= 150 and r < 120,  # a selected list item
    "black": lambda r, g, b: max(r, g, b) < 24,
    "ink": lambda r, g, b: max(r, g, b) >= 48,
}


class Image:
    def __init__(self, path):
        ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                             stdout=subprocess.PIPE).stdout
        fields, rest = [], ppm
        while len(fields) < 4:  # "P6", width, height, maximum
            rest = rest.lstrip()
            end = min(i for i in (rest.find(b" "), rest.find(b"\n")) if i >= 0)
            fields.append(rest[:end])
            rest = rest[end:]
        self.width, self.height = int(fields[1]), int(fields[2])
        self.data = rest[1:]
        self.path = path

    def box(self, x, y, w, h):
        """Rows of (r, g, b) tuples; fails when the box leaves the image."""
        if x < 0 or y < 0 or w <= 0 or h <= 0 or x + w > self.width or y + h > self.height:
            raise SystemExit(f"box {w}x{h}+{x}+{y} is not inside {self.path}")
        rows = []
        for row in range(y, y + h):
            line = self.data[(row * self.width + x) * 3:(row * self.width + x + w) * 3]
            rows.append(list(zip(line[0::3], line[1::3], line[2::3])))
        return rows


def bbox(hits):
    points = [(col, row) for row, line in enumerate(hits) for col, hit in enumerate(line) if hit]
    if not points:
        return None
    cols, rows = [p[0] for p in points], [p[1] for p in points]
    return min(cols), min(rows), max(cols) + 1, max(rows) + 1


def bands(hits):
    found, top = [], None
    for row, line in enumerate(hits + [[False]]):
        if any(line) and top is None:
            top = row
        elif not any(line) and top is not None:
            found.append((top, row))
            top = None
    return found


def differing(first, second):
    return sum(a != b for row1, row2 in zip(first, second) for a, b in zip(row1, row2))


def answer(image, ox, oy, query):
    verb, *args = query.split()
    if verb == "same":
        x1, y1, x2, y2, w, h = map(int, args)
        return differing(image.box(ox + x1, oy + y1, w, h), image.box(ox + x2, oy + y2, w, h))
    if verb == "diff":
        x, y, w, h = map(int, args[:4])
        other, ox2, oy2 = Image(args[4]), int(args[5]), int(args[6])
        return differing(image.box(ox + x, oy + y, w, h), other.box(ox2 + x, oy2 + y, w, h))
    x, y, w, h = map(int, args[:4])
    match = KINDS[args[4]]
    hits = [[match(*pixel) for pixel in row] for row in image.box(ox + x, oy + y, w, h)]
    if verb == "count":
        return sum(map(sum, hits))
    if verb == "lines":
        return len(bands(hits))
    if verb == "bands":
        return ",".join(f"{top} {bottom}" for top, bottom in bands(hits))
    box = bbox(hits)
    if verb == "bbox":
        return " ".join(map(str, box)) if box else "none"
    if verb == "width":
        return box[2] - box[0] if box else 0
    if verb == "right":
        return box[2] if box else 0
    raise SystemExit(f"unknown query {query!r}")


OPERATORS = {">=": int.__ge__, "<=": int.__le__, "==": int.__eq__, ">": int.__gt__,
             "<": int.__lt__}


def main(args):
    verb, image, ox, oy = args[0], Image(args[1]), int(args[2]), int(args[3])
    if verb == "values":
        for query in args[4:]:
            print(answer(image, ox, oy, query))
        return 0
    if verb != "check":
        raise SystemExit(f"unknown verb {verb}")
    failed = 0
    for line in sys.stdin:
        if not line.strip():
            continue
        what, query, expected = (part.strip() for part in line.split("|"))
        operator, number = expected.split()
        value = answer(image, ox, oy, query)
        if not OPERATORS[operator](int(value), int(number)):
            print(f"{what}: {value} (expected {expected}) [{query}]")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
