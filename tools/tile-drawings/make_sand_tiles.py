#!/usr/bin/env python3
"""Draws the sand level tiles as SVG sources, one file per frame name of the tile sheet.

Every tile is 64 x 64 units (its size in the 1x sheet) and is built from the same few parts, so
that any two tiles the tile rule puts side by side meet exactly:
  - bricks: one running-bond pattern across the whole level, three courses a tile, so the
    courses of an odd row start half a brick later than those of an even row;
  - no outline on the straight edges: the tile rule gives one picture to many neighbourhoods
    (a plain brick inside the ground and on top of a one-wide column), so the level draws the
    outline itself over the tiles, from the outline pieces below (presentation/TileOutline);
    only a slope's sloping face, always open, carries its outline in the picture;
  - sand: a cap of the same depth and wave on every top surface, flat or diagonal, and the
    spill of a neighbour's cap into a corner;
  - bounce: a springy cushion on the open faces and a coiled spring plate on the face;
  - the outline pieces: a strip along each side and a square for each corner.

Run it after changing a template; it rewrites assets/graphics/sand/sprites/*.svg:
    tools/tile-drawings/make_sand_tiles.py [--assets DIR]
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "art-common"))

from artkit import OUTLINE, ROOT, SAND, STONE, assets_folder, number, write_if_changed  # noqa: E402

SIZE = 64
OUTLINE_WIDTH = 3
CAP_DEPTH = 16
CUSHION = ("#ffd23f", "#ff8c1a")

MANIFEST = ROOT / "assets/manifest/assets.txt"
OUTPUT = assets_folder() / "graphics/sand/sprites"


def wave(x):
    """The wavy lower edge of every sand cap; repeats twice a tile, so caps meet at any edge."""
    return 2.2 * math.sin(2 * math.pi * x / 32)


def fmt(v):
    return number(v, 2)


def band(top, depth, wavy=True, x0=-8, x1=SIZE + 8):
    """Polygon between the line y = top(x) and the same line `depth` lower (plus the wave)."""
    xs = [x0 + i * (x1 - x0) / 40 for i in range(41)]
    upper = [(x, top(x)) for x in xs]
    lower = [(x, top(x) + depth + (wave(x) if wavy else 0)) for x in reversed(xs)]
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in upper + lower) + "Z"


def polyline(points):
    return "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in points)


def pairs(text):
    return [text[i:i + 2] for i in range(0, len(text), 2)]


class Tile:
    """One frame: its solid shape and what is drawn on it."""

    def __init__(self, open_sides="", shape="full", cap=None, spills="", cushion="",
                 bounce=False, cap_end=""):
        self.open_sides = open_sides  # of T, R, B, L: faces lit or shaded as open ones
        self.shape = shape            # full, or the half block's filled corner: tl, tr, br, bl
        self.cap = cap                # None, "flat" or "slope": the sand on the top surface
        self.spills = pairs(spills)   # of tl, tr (a flat neighbour's cap), TL, TR (a slope's)
        self.cushion = cushion        # of T, B, D (diagonal): the bounce cushion's faces
        self.bounce = bounce
        self.cap_end = cap_end        # of l, r: where a flat cap stops short of the edge

    def outline_path(self):
        s = SIZE
        if self.shape == "full":
            return f"M0,0 L{s},0 L{s},{s} L0,{s}Z"
        corners = {"tl": [(0, 0), (s, 0), (0, s)], "tr": [(0, 0), (s, 0), (s, s)],
                   "br": [(s, 0), (s, s), (0, s)], "bl": [(0, 0), (s, s), (0, s)]}[self.shape]
        return polyline(corners) + "Z"

    def diagonal(self):
        """The half block's sloping face as a line y = a x + b, or None."""
        return {"bl": (1, 0), "br": (-1, SIZE), "tl": (-1, SIZE), "tr": (1, 0)}.get(self.shape)

    def svg(self, parity):
        parts = []
        add = parts.append
        add(f'<rect x="0" y="0" width="{SIZE}" height="{SIZE}" fill="{STONE[2]}"/>')
        add(bricks(parity))
        add(self.face_shading())
        if self.bounce:
            add(spring_plate(self.shape))
        add(self.cushions())
        add(self.sand())
        add(self.outlines())
        body = "\n    ".join(p for p in parts if p)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
                f'viewBox="0 0 {SIZE} {SIZE}">\n'
                f'  <defs><clipPath id="shape"><path d="{self.outline_path()}"/></clipPath></defs>\n'
                f'  <g clip-path="url(#shape)">\n    {body}\n  </g>\n</svg>\n')

    def face_shading(self):
        """Light from the top left: lit left and top faces, warm shadow on right and bottom."""
        out = []
        s, w = SIZE, OUTLINE_WIDTH
        if "L" in self.open_sides:
            out.append(f'<rect x="{w}" y="0" width="5" height="{s}" fill="{SAND[1]}" opacity="0.45"/>')
        if "R" in self.open_sides:
            out.append(f'<rect x="{s - w - 6}" y="0" width="6" height="{s}" fill="{STONE[2]}" opacity="0.5"/>')
        if "B" in self.open_sides:
            out.append(f'<rect x="0" y="{s - w - 6}" width="{s}" height="6" fill="{STONE[2]}" opacity="0.5"/>')
        if self.shape in ("tl", "tr"):
            a, b = self.diagonal()
            out.append(f'<path d="{band(lambda x: a * x + b - 8, 8, wavy=False)}" fill="{STONE[2]}" opacity="0.5"/>')
        return "\n    ".join(out)

    def sand(self):
        out = []
        if self.cap == "flat":
            x0 = 12 if "l" in self.cap_end else -8
            x1 = SIZE - 10 if "r" in self.cap_end else SIZE + 8
            out.append(sand_band(lambda x: 0, x0, x1, rounded_start="l" in self.cap_end,
                                 rounded_end="r" in self.cap_end))
        elif self.cap == "slope":
            a, b = self.diagonal()
            out.append(sand_band(lambda x: a * x + b))
        for spill in self.spills:
            if spill == "tl":
                out.append(sand_band(lambda x: 0, -8, 14, rounded_end=True))
            elif spill == "tr":
                out.append(sand_band(lambda x: 0, SIZE - 14, SIZE + 8, rounded_start=True))
            elif spill == "TL":
                out.append(sand_band(lambda x: -x))
            elif spill == "TR":
                out.append(sand_band(lambda x: x - SIZE))
        return "\n    ".join(out)

    def cushions(self):
        out = []
        for face in self.cushion:
            if face == "T":
                out.append(cushion_band(lambda x: 0, 0))
            elif face == "B":
                out.append(cushion_band(lambda x: SIZE, 1))
            elif face == "D":
                a, b = self.diagonal()
                out.append(cushion_band(lambda x: a * x + b, 1 if self.shape in ("tl", "tr") else 0))
        return "\n    ".join(out)

    def outlines(self):
        """The sloping face's outline, and the end of a neighbouring slope's where its cap runs on
        into this tile; the straight edges are outlined by the level (outline pieces)."""
        s, w = SIZE, OUTLINE_WIDTH
        out = []
        stroke = f'fill="none" stroke="{OUTLINE}" stroke-width="{2 * w}"'
        if self.shape != "full":
            a, b = self.diagonal()
            out.append(f'<path d="M-8,{fmt(a * -8 + b)} L{s + 8},{fmt(a * (s + 8) + b)}" {stroke}/>')
        for spill, (a, b) in (("TL", (-1, 0)), ("TR", (1, -SIZE))):
            if spill in self.spills:
                out.append(f'<path d="M-8,{fmt(a * -8 + b)} L{s + 8},{fmt(a * (s + 8) + b)}" {stroke}/>')
        return "\n    ".join(out)


def outline_piece(name):
    """An outline piece: a strip along one side of the tile or a square in one corner, as wide
    as the outline, on a transparent tile."""
    s, w = SIZE, OUTLINE_WIDTH
    x, y, width, height = {
        "top": (0, 0, s, w), "right": (s - w, 0, w, s), "bottom": (0, s - w, s, w), "left": (0, 0, w, s),
        "corner-topleft": (0, 0, w, w), "corner-topright": (s - w, 0, w, w),
        "corner-bottomright": (s - w, s - w, w, w), "corner-bottomleft": (0, s - w, w, w)}[name]
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{s}" height="{s}" viewBox="0 0 {s} {s}">\n'
            f'  <rect x="{x}" y="{y}" width="{width}" height="{height}" fill="{OUTLINE}"/>\n</svg>\n')


def bricks(parity):
    h = SIZE / 3
    out = []
    for course in range(3):
        top = course * h
        offset = 16 if (parity + course) % 2 else 0
        for j in range(-1, 3):
            x = offset + 32 * j
            out.append(f'<rect x="{fmt(x + 1)}" y="{fmt(top + 1)}" width="30" height="{fmt(h - 2)}" rx="3" fill="{STONE[1]}"/>')
            out.append(f'<rect x="{fmt(x + 1)}" y="{fmt(top + 1)}" width="27.5" height="{fmt(h - 4.5)}" rx="3" fill="{STONE[0]}"/>')
            out.append(f'<rect x="{fmt(x + 3)}" y="{fmt(top + 2.5)}" width="20" height="2" rx="1" fill="{SAND[1]}" opacity="0.6"/>')
    return "\n    ".join(out)


def sand_band(top, x0=-8, x1=SIZE + 8, rounded_start=False, rounded_end=False):
    """A sand cap under the surface line y = top(x), from x0 to x1, ending in a round heap
    where it stops inside the tile."""
    def shape(depth):
        xs = [x0 + i * (x1 - x0) / 40 for i in range(41)]
        upper = [(x, top(x) - 1) for x in xs]
        lower = [(x, top(x) + depth + wave(x)) for x in reversed(xs)]
        d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in upper)
        if rounded_end:
            d += f" Q{fmt(x1 + depth * 0.6)},{fmt(top(x1) + depth * 0.5)} {fmt(lower[0][0])},{fmt(lower[0][1])}"
        d += " L" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in lower)
        if rounded_start:
            d += f" Q{fmt(x0 - depth * 0.6)},{fmt(top(x0) + depth * 0.5)} {fmt(upper[0][0])},{fmt(upper[0][1])}"
        return d + "Z"
    return (f'<path d="{shape(CAP_DEPTH)}" fill="{SAND[2]}"/>\n    '
            f'<path d="{shape(CAP_DEPTH - 1.5)}" fill="{SAND[1]}"/>\n    '
            f'<path d="{shape(CAP_DEPTH - 6)}" fill="{SAND[0]}"/>')


def cushion_band(surface, below):
    """The bounce cushion along a face: a rubbery band with a darker stripe inside it."""
    depth = 11
    if below:
        outer = band(lambda x: surface(x) - depth, depth, wavy=False)
        inner = band(lambda x: surface(x) - depth, 4, wavy=False)
    else:
        outer = band(surface, depth, wavy=False)
        inner = band(lambda x: surface(x) + depth - 4, 4, wavy=False)
    return (f'<path d="{outer}" fill="{CUSHION[0]}"/>\n    <path d="{inner}" fill="{CUSHION[1]}"/>')


def spring_plate(shape):
    """A coiled spring on a plate, in the middle of the solid part of the tile."""
    cx, cy, width = {"full": (32, 34, 40), "tl": (20, 20, 22), "tr": (44, 20, 22),
                     "br": (44, 44, 22), "bl": (20, 44, 22)}[shape]
    height = 16 if shape == "full" else 12
    x, y = cx - width / 2, cy - height / 2
    turns = 5 if shape == "full" else 3
    zig = [(x + 4 + i * (width - 8) / (2 * turns), y + (3 if i % 2 else height - 3)) for i in range(2 * turns + 1)]
    return (f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{width}" height="{height}" rx="4" fill="{CUSHION[0]}" '
            f'stroke="{OUTLINE}" stroke-width="2"/>\n    '
            f'<path d="{polyline(zig)}" fill="none" stroke="{CUSHION[1]}" stroke-width="2.5" '
            f'stroke-linejoin="round" stroke-linecap="round"/>')


def tiles():
    t = {}
    t["brick-clear-default"] = Tile()
    # The rule gives these three also to blocks whose "open" side faces a slope's solid part,
    # so they carry no light or shade on that side: it would show as a stripe inside a hill.
    t["wall-right"] = Tile()
    t["wall-left"] = Tile()
    t["ceiling-default"] = Tile()
    t["topleft-corner"] = Tile()
    t["topright-corner"] = Tile()
    t["bottomleft-inside-corner"] = Tile(open_sides="LB")
    t["bottomright-inside-corner"] = Tile(open_sides="RB")
    t["bottomright-corner"] = Tile()
    t["bottomleft-corner"] = Tile()
    t["bottomright-sand-default-corner"] = Tile(spills="tl")
    t["bottomleft-sand-default-corner"] = Tile(spills="tr")
    t["topleft-inside-corner"] = Tile(open_sides="TL", cap="flat", cap_end="r")
    t["topleft-sand-default-inside-corner"] = Tile(open_sides="TL", cap="flat")
    t["topright-inside-corner"] = Tile(open_sides="TR", cap="flat", cap_end="l")
    t["topright-sand-default-inside-corner"] = Tile(open_sides="TR", cap="flat")
    t["half-brick-bottomleft-begin"] = Tile(spills="TR")
    t["half-brick-bottomright-begin"] = Tile(spills="TL")
    t["half-brick-bottomright-sand-under"] = Tile(spills="TL")
    t["half-brick-bottomleft-sand-under"] = Tile(spills="TR")
    t["brick-sand-empty-end-left"] = Tile(open_sides="TL", cap="flat")
    t["brick-sand-empty-end-right"] = Tile(open_sides="TR", cap="flat")
    t["brick-sand-double-end"] = Tile(spills="tltr")
    for name in ("brick-sand-center", "brick-sand-center-left", "brick-sand-center-right", "brick-sand-default"):
        t[name] = Tile(open_sides="T", cap="flat")

    for face, cushion in (("both", "TB"), ("top", "T")):
        for name, spills in (("brick-sand-jump-{}-double-end", "tltr"), ("brick-sand-jump-{}-left", "tl"),
                             ("brick-sand-jump-{}-right", "tr"), ("jump-brick-{}", "")):
            t[name.format(face)] = Tile(open_sides=cushion, bounce=True, cushion=cushion, spills=spills)
    t["jump-brick-bottom"] = Tile(open_sides="B", bounce=True, cushion="B")

    for corner, name in (("bl", "bottomleft"), ("br", "bottomright")):
        for variant in ("", "-sand", "-peak"):
            t[f"half-brick-{name}{variant}"] = Tile(shape=corner, cap="slope")
        t[f"half-brick-jump-{name}"] = Tile(shape=corner, bounce=True, cushion="D")
    for corner, name, spill in (("tl", "topleft", "TL"), ("tr", "topright", "TR")):
        t[f"half-brick-{name}"] = Tile(shape=corner)
        t[f"half-brick-jump-{name}"] = Tile(shape=corner, bounce=True, cushion="D")
        for variant in ("-sand", "-begin"):
            t[f"half-brick-{name}{variant}"] = Tile(shape=corner, spills=spill)
            t[f"half-brick-jump-{name}{variant}"] = Tile(shape=corner, bounce=True, cushion="D", spills=spill)
    return t


def listed_frames():
    names = []
    for line in MANIFEST.read_text().splitlines():
        fields = line.split("#")[0].split()
        if len(fields) == 3 and fields[0] == "frame" and fields[1] == "tiles":
            names.append(fields[2])
    return names


def main():
    drawings = tiles()
    OUTPUT.mkdir(parents=True, exist_ok=True)
    missing = []
    for frame in listed_frames():
        drawing = OUTPUT / (frame[:-len(".png")] + ".svg")
        if frame.startswith("outline-"):
            write_if_changed(drawing, outline_piece(frame[len("outline-"):-len(".png")]))
            continue
        parity_word, _, rest = frame.partition("-")
        tile = drawings.get(rest[:-len(".png")])
        if tile is None:
            missing.append(frame)
            continue
        write_if_changed(drawing, tile.svg(0 if parity_word == "even" else 1))
    if missing:
        sys.exit("make_sand_tiles.py: no template for " + ", ".join(missing))


if __name__ == "__main__":
    main()
