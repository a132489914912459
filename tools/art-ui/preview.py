#!/usr/bin/env python3
"""Lays rendered pictures out on one labelled sheet for a look: preview.py OUT.svg BG PNG...

The PNGs must lie in OUT.svg's folder or below it (librsvg loads no other files). Render the
sheet with rsvg-convert. For reviewing drawings only; the build does not use it.
"""
import os
import struct
import sys


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    return struct.unpack(">II", head[16:24])


def main():
    out, bg, files = sys.argv[1], sys.argv[2], sys.argv[3:]
    base = os.path.dirname(os.path.abspath(out))
    x = y = 10
    row_h = 0
    width = 1400
    items = []
    for p in files:
        w, h = png_size(p)
        if x + w > width - 10 and x > 10:
            x = 10
            y += row_h + 26
            row_h = 0
        items.append((os.path.relpath(os.path.abspath(p), base), x, y, w, h, os.path.basename(p)))
        x += max(w, 70) + 14
        row_h = max(row_h, h)
    height = y + row_h + 30
    with open(out, "w") as fh:
        fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                 f'width="{width}" height="{height}"><rect width="100%" height="100%" fill="{bg}"/>\n')
        for rel, ix, iy, w, h, name in items:
            fh.write(f'<image x="{ix}" y="{iy}" width="{w}" height="{h}" xlink:href="{rel}"/>'
                     f'<text x="{ix}" y="{iy + h + 14}" font-family="Lato" font-size="11">{name}</text>\n')
        fh.write("</svg>\n")


if __name__ == "__main__":
    main()
