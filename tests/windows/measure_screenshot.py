#!/usr/bin/env python3
"""Measures colours on screenshots of the program's windows.

  measure_screenshot.py count IMAGE X Y W H KIND   pixels of KIND in the box
  measure_screenshot.py bbox  IMAGE X Y W H KIND   "x0 y0 x1 y1" (box-relative,
                                                   end exclusive) or "none"
  measure_screenshot.py bands IMAGE X Y W H KIND   one "top bottom" line per run
                                                   of rows holding KIND
  measure_screenshot.py diff  IMAGE1 X1 Y1 IMAGE2 X2 Y2 W H
                                                   pixels that differ between
                                                   two boxes of the same size

KIND is one of the colour classes below. Pixels come from ImageMagick's
`convert` as raw RGB, so any format it reads will do.
"""
import subprocess
import sys


def is_red(r, g, b):
    return r >= 180 and g < 100 and b < 100


def is_yellow(r, g, b):
    return r >= 180 and g >= 180 and b < 100


def is_light(r, g, b):
    return min(r, g, b) >= 200


def is_gray(r, g, b):
    return 70 <= r < 200 and abs(r - g) < 16 and abs(g - b) < 16


def is_blue(r, g, b):
    return b >= 150 and r < 120


def is_black(r, g, b):
    return max(r, g, b) < 24


def is_ink(r, g, b):
    return max(r, g, b) >= 48


KINDS = {"red": is_red, "yellow": is_yellow, "light": is_light, "gray": is_gray, "blue": is_blue,
         "black": is_black, "ink": is_ink}


def read_box(image, x, y, w, h):
    """Rows of (r, g, b) tuples for the box; fails when it leaves the image."""
    raw = subprocess.run(
        ["convert", image, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-depth", "8", "rgb:-"],
        check=True, stdout=subprocess.PIPE).stdout
    if len(raw) != w * h * 3:
        sys.exit(f"box {w}x{h}+{x}+{y} is not inside {image}")
    pixels = list(zip(raw[0::3], raw[1::3], raw[2::3]))
    return [pixels[row * w:(row + 1) * w] for row in range(h)]


def main(args):
    verb = args[0]
    if verb == "diff":
        image1, x1, y1, image2, x2, y2, w, h = args[1:9]
        w, h = int(w), int(h)
        first = read_box(image1, int(x1), int(y1), w, h)
        second = read_box(image2, int(x2), int(y2), w, h)
        print(sum(a != b for row1, row2 in zip(first, second) for a, b in zip(row1, row2)))
        return
    image, x, y, w, h, kind = args[1:7]
    match = KINDS[kind]
    box = read_box(image, int(x), int(y), int(w), int(h))
    hits = [[match(*pixel) for pixel in row] for row in box]
    if verb == "count":
        print(sum(map(sum, hits)))
    elif verb == "bbox":
        points = [(col, row) for row, line in enumerate(hits) for col, hit in enumerate(line) if hit]
        if not points:
            print("none")
        else:
            cols, rows = [p[0] for p in points], [p[1] for p in points]
            print(min(cols), min(rows), max(cols) + 1, max(rows) + 1)
    elif verb == "bands":
        top = None
        for row, line in enumerate(hits + [[False]]):
            if any(line) and top is None:
                top = row
            elif not any(line) and top is not None:
                print(top, row)
                top = None
    else:
        sys.exit(f"unknown verb {verb}")


if __name__ == "__main__":
    main(sys.argv[1:])
