"""The game's name: "Tavrino" in Lato Black with the ball as its last letter, in the title style of
the menus (yellow to orange letters, a dark outline and a wide white rim), a white version for
the credits, and the splash picture.
"""
import os
import re
import subprocess
import tempfile

from svgkit import Svg, circle, ellipse, poly, pt, f, OUTLINE
from characters import ball_body, happy_face

FONT_SIZE = 200
# Letter, rotation in degrees, rise in pixels: a light bounce along the word.
LETTERS = [("T", -6, 4), ("a", 4, -6), ("v", -3, 6), ("r", 5, -4), ("i", -4, 4), ("n", 3, -6)]
SPACING = 2


def glyph_outline(char):
    """Lato Black's outline of one letter at FONT_SIZE, baseline at y 0, as path data."""
    with tempfile.TemporaryDirectory() as tmp:
        src = os.path.join(tmp, "g.svg")
        with open(src, "w") as fh:
            fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><text x="0" y="250" '
                     f'font-family="Lato" font-weight="900" font-size="{FONT_SIZE}">{char}</text></svg>')
        out = subprocess.run(["rsvg-convert", "-f", "svg", src], check=True, capture_output=True, text=True).stdout
    d = re.search(r' d="([^"]+)"', out).group(1)
    tokens = d.split()
    coords = []
    res = []
    for t in tokens:
        if re.fullmatch(r"[-0-9.]+", t):
            coords.append(float(t))
            v = float(t) - (250 if len(coords) % 2 == 0 else 0)
            res.append(f(v))
        else:
            res.append(t)
    xs = coords[0::2]
    ys = [y - 250 for y in coords[1::2]]
    path = " ".join(res)
    path = re.sub(r" ?([MCLZ]) ?", r"\1", path)
    return path, (min(xs), min(ys), max(xs), max(ys))


def layout():
    """Letters placed side by side: (path, bbox, x offset, rotation, rise), and the ball's spot."""
    placed = []
    x = 0.0
    for char, rot, rise in LETTERS:
        d, (x0, y0, x1, y1) = glyph_outline(char)
        placed.append((d, (x0, y0, x1, y1), x - x0, rot, rise))
        x += (x1 - x0) + SPACING + 16
    ball_r = 60
    ball = (x + ball_r - 2, -ball_r + 2, ball_r)
    return placed, ball


def word(svg, white=False, rim=True):
    placed, (bx, by, br) = layout()
    ow = 9
    groups = []
    for d, (x0, y0, x1, y1), dx, rot, rise in placed:
        groups.append((d, f"translate({f(dx)} {f(rise)}) rotate({rot} {f((x0 + x1) / 2)} {f((y0 + y1) / 2)})"))
    rim_w = 2 * (ow + 9)
    if rim:
        for d, tr in groups:
            svg.add(f'<path d="{d}" transform="translate(0 7) {tr}" fill="#951e02" stroke="#951e02" '
                    f'stroke-width="{rim_w}" stroke-linejoin="round" opacity="0.35"/>')
        svg.add(f'<path d="{circle(bx, by + 7, br + ow + 9)}" fill="#951e02" opacity="0.35"/>')
        for d, tr in groups:
            svg.add(f'<path d="{d}" transform="{tr}" fill="#fff" stroke="#fff" stroke-width="{rim_w}" '
                    f'stroke-linejoin="round"/>')
        svg.add(f'<path d="{circle(bx, by, br + ow + 9)}" fill="#fff"/>')
    else:
        for d, tr in groups:
            svg.add(f'<path d="{d}" transform="translate(0 6) {tr}" fill="#000" stroke="#000" '
                    f'stroke-width="{2 * ow}" stroke-linejoin="round" opacity="0.25"/>')
    face = svg.linear([(0, "#fff27a"), (0.5, "#ffd23f"), (1, "#ff9a1a")]) if not white else "#ffffff"
    for d, tr in groups:
        svg.add(f'<g transform="{tr}">')
        svg.shape(d, face, None if white else "#fff7b8", "#f0d2a8" if white else "#f07e10", outline=ow,
                  shade=(-5, -7), lit=(3, 4))
        svg.add("</g>")
    svg.add(f'<path d="{circle(bx, by, br + ow * 0.5)}" fill="{OUTLINE}"/>')
    ball_body(svg, bx, by, br)
    happy_face(svg, bx, by, br)


def bounds():
    placed, (bx, by, br) = layout()
    top = min(y0 + rise for d, (x0, y0, x1, y1), dx, rot, rise in placed)
    return -30, top - 40, bx + br + 30, 40


def write_all(root):
    x0, y0, x1, y1 = bounds()
    w, h = x1 - x0, y1 - y0
    s = Svg(900, round(900 * h / w), (x0, y0, w, h), "The game's name, as the intro shows it.")
    word(s)
    s.write(f"{root}/graphics/common/logo.svg")

    s = Svg(round(192 * w / h), 192, (x0, y0, w, h), "The game's name in white, for the end of the credits.")
    word(s, white=True, rim=False)
    s.write(f"{root}/graphics/common/logo-white.svg")

    splash(root)


def splash(root):
    s = Svg(1080, 1080, None, "Splash picture, shown on white while the game loads.")
    cx, cy, r = 540, 500, 330
    clip = s.uid("c")
    s.define(f'<clipPath id="{clip}"><path d="{circle(cx, cy, r)}"/></clipPath>')
    sky = s.linear([(0, "#7fd3f7"), (0.7, "#d8f3ff"), (1, "#fff2d9")])
    s.add(f'<path d="{circle(cx, cy + 14, r + 14)}" fill="#4a2a17" opacity="0.12"/>')
    s.add(f'<path d="{circle(cx, cy, r + 14)}" fill="{OUTLINE}"/>')
    s.add(f'<g clip-path="url(#{clip})"><rect x="{cx - r}" y="{cy - r}" width="{2 * r}" height="{2 * r}" fill="{sky}"/>')
    rays = "".join(poly([(cx, cy - 40), pt(cx, cy - 40, 600, a - 7), pt(cx, cy - 40, 600, a + 7)])
                   for a in range(0, 360, 30))
    s.add(f'<path d="{rays}" fill="#ffffff" opacity="0.25"/>')
    s.shape(f"M{cx - r - 20} {cy + 200}C{cx - 200} {cy + 120} {cx - 60} {cy + 150} {cx + 40} {cy + 190}"
            f"C{cx + 160} {cy + 140} {cx + 260} {cy + 130} {cx + r + 20} {cy + 170}V{cy + r + 40}H{cx - r - 20}Z",
            "#f6d38b", "#fce6b4", "#e9b864", outline=6, shade=(-16, -10), lit=(10, 6))
    s.add(f'<path d="{ellipse(cx, cy + 215, 130, 22)}" fill="#c98f43" opacity="0.45"/>')
    s.add("</g>")
    s.add(f'<path d="{circle(cx, cy, r + 7)}" fill="none" stroke="#ffc928" stroke-width="10"/>')
    ball_body(s, cx, cy - 10, 190)
    happy_face(s, cx, cy - 10, 190)
    x0, y0, x1, y1 = bounds()
    scale = 640 / (x1 - x0)
    s.add(f'<g transform="translate({f(cx - 320)} {f(cy + r + 110)}) scale({f(scale)}) translate({f(-x0)} {f(-y1 + 40)})">')
    word(s)
    s.add("</g>")
    s.write(f"{root}/graphics/common/splash.svg")
