#!/usr/bin/env python3
"""Draws the pictures of the level world as SVG sources: the ball skins, the level objects and
the scenery bands and clouds behind a level.

All of them share a few parts so that they look like one game: the palette, the dark warm
outline of one relative width (3/64 of a block, the width the tiles use), light from the top
left with a lighter tone there and a warm darker tone at the bottom right, and a small white
gloss on everything that is meant to be picked up.

Objects and skins are drawn in block units (viewBox) and given the pixel size they are shown at
on a 1080-pixel screen (135 pixels a block); skins are 128 x 128 (one ball). Scenery frames are
drawn at the 1x sheet's 64 units a block, 683 units (10.67 blocks) wide, and repeat seamlessly.

Run it after changing a drawing; it rewrites the files it lists under assets/graphics/:
    tools/art-level/make_level_art.py [--assets DIR]
"""
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "art-common"))

from artkit import OUTLINE, SAND, STONE, SvgParts, assets_folder, number, write_if_changed  # noqa: E402

GRAPHICS = assets_folder() / "graphics"

BLOCK_PX = 135          # one block on a 1080-pixel screen (visible height / 8)
W = 3 / 64              # outline width in blocks, as on the tiles
HAZARD = ("#ff7a3d", "#e8442e", "#b92a1c")
PICKUP = ("#b8f0ff", "#58c7f0", "#2f93c9")
GOLD = ("#ffe48a", "#ffc928", "#e59a16")
GREY = ("#f0f0f0", "#cfcfcf", "#9a9a9a")
BALL = ("#ffd07a", "#ff9a2e", "#e8701c")
PUPIL = "#2b1a10"
MOUTH = "#7a2a14"


def f(v):
    return number(v, 4)


def pts(points):
    return " ".join(f"{f(x)},{f(y)}" for x, y in points)


class Svg(SvgParts):
    """One drawing: its size in blocks, its pixel size and the pieces added to it."""

    def __init__(self, w, h, px_w=None, px_h=None):
        super().__init__()
        self.w, self.h = w, h
        self.px_w = px_w or round(w * BLOCK_PX)
        self.px_h = px_h or round(h * BLOCK_PX)

    def clip(self, shape):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return cid

    def gradient(self, kind, stops, **attrs):
        gid = self.uid("g")
        a = " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in attrs.items())
        s = "".join(f'<stop offset="{o}" stop-color="{c}"' + (f' stop-opacity="{op}"' if op != 1 else "") + "/>"
                    for o, c, op in stops)
        self.defs.append(f'<{kind} id="{gid}" {a}>{s}</{kind}>')
        return gid

    def text(self):
        defs = f'  <defs>{"".join(self.defs)}</defs>\n' if self.defs else ""
        body = "\n  ".join(self.body)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.px_w}" height="{self.px_h}" '
                f'viewBox="0 0 {f(self.w)} {f(self.h)}" preserveAspectRatio="none">\n{defs}  {body}\n</svg>\n')


def outline(shape, width=W):
    """The shape's outline alone; `shape` is an element, with or without its brackets."""
    shape_attrs = shape.strip().lstrip("<").rstrip("/>").strip()
    return f'<{shape_attrs} fill="none" stroke="{OUTLINE}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"/>'


def shaded(svg, shape, bbox, tones, gloss=True, shade=0.16, width=W):
    """A closed shape in two tones: the base, a warm darker crescent at the bottom right and a
    lighter patch at the top left, clipped to the shape; then its outline."""
    light, base, dark = tones
    x, y, w, h = bbox
    cid = svg.clip(shape)
    svg.add(shape.replace("/>", f' fill="{dark}"/>', 1))
    d = shade * min(w, h)
    svg.add(f'<g clip-path="url(#{cid})"><g transform="translate({f(-d)},{f(-d)})">'
            + shape.replace("/>", f' fill="{base}"/>', 1) + "</g>"
            + f'<ellipse cx="{f(x + w * 0.3)}" cy="{f(y + h * 0.27)}" rx="{f(w * 0.3)}" ry="{f(h * 0.2)}" '
              f'fill="{light}" opacity="0.85" transform="rotate(-30 {f(x + w * 0.3)} {f(y + h * 0.27)})"/></g>')
    if gloss:
        gx, gy = x + w * 0.26, y + h * 0.2
        svg.add(f'<ellipse cx="{f(gx)}" cy="{f(gy)}" rx="{f(w * 0.12)}" ry="{f(h * 0.06)}" fill="#ffffff" '
                f'opacity="0.9" transform="rotate(-35 {f(gx)} {f(gy)})"/>')
    svg.add(outline(shape.rstrip("/>").rstrip(), width))


def circle(cx, cy, r):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"/>'


def ellipse(cx, cy, rx, ry):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}"/>'


def path(d):
    return f'<path d="{d}"/>'


def rrect(x, y, w, h, r):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(r)}"/>'


def sphere(svg, cx, cy, r, tones, gloss=True):
    shaded(svg, circle(cx, cy, r), (cx - r, cy - r, 2 * r, 2 * r), tones, gloss)


# ---------------------------------------------------------------------------------- the ball

def face(svg, sad):
    """The zazi's face on a ball of diameter 1 centred at (0.5, 0.5): big eyes, a wide smile;
    when sad, raised brows, small pupils and an open, wobbling mouth."""
    w = W * 0.8
    eyes = ((0.36, 0.42), (0.64, 0.42))
    for i, (ex, ey) in enumerate(eyes):
        rx, ry = (0.105, 0.13) if not sad else (0.11, 0.14)
        svg.add(ellipse(ex, ey, rx, ry).replace("/>", ' fill="#ffffff"/>'))
        svg.add(f'<ellipse cx="{f(ex)}" cy="{f(ey + ry * 0.55)}" rx="{f(rx * 0.8)}" ry="{f(ry * 0.35)}" fill="#d9e6f2" opacity="0.8"/>')
        if sad:
            px, py, pr = ex + (0.012 if i == 0 else -0.012), ey + 0.025, 0.045
        else:
            px, py, pr = ex + 0.03, ey + 0.01, 0.062
        svg.add(circle(px, py, pr).replace("/>", f' fill="{PUPIL}"/>'))
        svg.add(circle(px - pr * 0.4, py - pr * 0.45, pr * 0.38).replace("/>", ' fill="#ffffff"/>'))
        svg.add(outline(ellipse(ex, ey, rx, ry).rstrip("/>"), w))
        side = -1 if i == 0 else 1
        if sad:
            # Brows up and slanted, inner ends higher: dismay.
            svg.add(outline(path(f"M{f(ex + side * 0.09)},{f(ey - 0.19)} Q{f(ex)},{f(ey - 0.23)} {f(ex - side * 0.07)},{f(ey - 0.27)}").rstrip("/>"), W * 0.9))
        else:
            svg.add(outline(path(f"M{f(ex - 0.07)},{f(ey - 0.19)} Q{f(ex)},{f(ey - 0.245)} {f(ex + 0.07)},{f(ey - 0.19)}").rstrip("/>"), W * 0.9))
    for cx in (0.22, 0.78):
        svg.add(f'<ellipse cx="{f(cx)}" cy="{f(0.62)}" rx="0.07" ry="0.04" fill="#ff5a4a" opacity="0.35"/>')
    if sad:
        mouth = "M0.41,0.8 Q0.41,0.63 0.5,0.63 Q0.59,0.63 0.59,0.8 Q0.545,0.76 0.5,0.785 Q0.455,0.81 0.41,0.8Z"
        cid = svg.clip(path(mouth))
        svg.add(path(mouth).replace("/>", f' fill="{MOUTH}"/>'))
        svg.add(f'<g clip-path="url(#{cid})"><ellipse cx="0.5" cy="0.8" rx="0.07" ry="0.05" fill="#e8605a"/></g>')
        svg.add(outline(path(mouth).rstrip("/>"), w))
        # A drop of sweat on the brow.
        drop = "M0.83,0.2 Q0.87,0.28 0.87,0.31 A0.04,0.04 0 1 1 0.79,0.31 Q0.79,0.28 0.83,0.2Z"
        svg.add(path(drop).replace("/>", f' fill="{PICKUP[1]}"/>'))
        svg.add('<ellipse cx="0.815" cy="0.305" rx="0.012" ry="0.02" fill="#ffffff"/>')
        svg.add(outline(path(drop).rstrip("/>"), w * 0.8))
    else:
        mouth = "M0.33,0.62 Q0.5,0.66 0.67,0.62 Q0.65,0.84 0.5,0.84 Q0.35,0.84 0.33,0.62Z"
        cid = svg.clip(path(mouth))
        svg.add(path(mouth).replace("/>", f' fill="{MOUTH}"/>'))
        svg.add(f'<g clip-path="url(#{cid})"><ellipse cx="0.52" cy="0.86" rx="0.11" ry="0.08" fill="#e8605a"/>'
                f'<rect x="0.36" y="0.58" width="0.28" height="0.1" rx="0.03" fill="#ffffff"/></g>')
        svg.add(outline(path(mouth).rstrip("/>"), w))


def ball_body(svg, tones):
    sphere(svg, 0.5, 0.5, 0.5 - W / 2 - 0.004, tones, gloss=False)


def skin(name, layers):
    svg = Svg(1, 1, 128, 128)
    for layer in layers:
        layer(svg)
    write(f"yobas/{name}.svg", svg)


def rim(svg):
    svg.add(outline(circle(0.5, 0.5, 0.5 - W / 2 - 0.004).rstrip("/>")))


def gloss(svg):
    svg.add('<ellipse cx="0.27" cy="0.22" rx="0.1" ry="0.05" fill="#ffffff" opacity="0.85" transform="rotate(-35 0.27 0.22)"/>')


def crescent(svg, r, colour, opacity, shift=0.12):
    """Warm shade on the ball's lower right: the disc minus the same disc moved to the light."""
    d = (f"M{f(0.5 - r)},0.5 A{f(r)},{f(r)} 0 1 0 {f(0.5 + r)},0.5 A{f(r)},{f(r)} 0 1 0 {f(0.5 - r)},0.5Z "
         f"M{f(0.5 - r - shift)},{f(0.5 - shift)} A{f(r)},{f(r)} 0 1 0 {f(0.5 + r - shift)},{f(0.5 - shift)} "
         f"A{f(r)},{f(r)} 0 1 0 {f(0.5 - r - shift)},{f(0.5 - shift)}Z")
    cid = svg.clip(circle(0.5, 0.5, r))
    svg.add(f'<g clip-path="url(#{cid})"><path d="{d}" fill="{colour}" fill-rule="evenodd" opacity="{opacity}"/></g>')


def beach_ball(svg):
    """The textured ball under the face: a beach ball in the palette's colours, its pole tipped
    towards the viewer, lit from the top left; the game keeps it upright while the face rolls,
    so its light stays where it belongs."""
    r = 0.5 - W / 2 - 0.004
    tilt = math.radians(50)             # how far the pole leans towards the viewer
    turn = math.radians(-25)            # and the turn of the whole ball on screen

    def project(theta, phi):
        x, y, z = math.sin(theta) * math.cos(phi), math.sin(theta) * math.sin(phi), math.cos(theta)
        # Tip the pole (z) from straight up towards the viewer.
        y, z = y * math.cos(tilt) - z * math.sin(tilt), y * math.sin(tilt) + z * math.cos(tilt)
        sx, sy = x * math.cos(turn) - z * math.sin(turn), x * math.sin(turn) + z * math.cos(turn)
        return (0.5 + r * sx, 0.5 - r * sy), y

    def meridian(phi):
        """The visible part of one meridian, from the pole to where it meets the rim."""
        out = []
        for i in range(0, 181):
            (p, depth) = project(math.pi * i / 180, phi)
            if depth > 0.001 and i > 0:
                break
            out.append(p)
        return out

    colours = ("#ff9a2e", "#fff6e0", "#58c7f0", "#fff6e0", "#ffd23f", "#fff6e0")
    cid = svg.clip(circle(0.5, 0.5, r))
    gores = []
    for k, colour in enumerate(colours):
        a, b = 2 * math.pi * k / 6, 2 * math.pi * (k + 1) / 6
        rim_points = [meridian(a + (b - a) * j / 20)[-1] for j in range(21)]
        outline_points = meridian(a) + rim_points + list(reversed(meridian(b)))
        gores.append(f'<path d="M{pts(outline_points)}Z" fill="{colour}"/>')
    cap = [project(0.16, 2 * math.pi * j / 40)[0] for j in range(40)]
    svg.add(f'<g clip-path="url(#{cid})"><circle cx="0.5" cy="0.5" r="{f(r)}" fill="#fff6e0"/>{"".join(gores)}'
            f'<path d="M{pts(cap)}Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{f(W * 0.5)}"/></g>')
    crescent(svg, r, "#8a3a10", 0.3)
    gloss(svg)
    rim(svg)


def spiral(svg):
    """A two-armed spiral that the game spins; its shading is round so it turns cleanly."""
    r = 0.5 - W / 2 - 0.004
    cid = svg.clip(circle(0.5, 0.5, r))
    arms = []
    for arm in range(2):
        outer, inner = [], []
        for i in range(0, 121):
            t = i / 120 * 2.6 * math.pi
            rad = 0.02 + t / (2.6 * math.pi) * 0.56
            a0 = t + arm * math.pi
            outer.append((0.5 + rad * math.cos(a0), 0.5 + rad * math.sin(a0)))
            a1 = a0 + math.pi * 0.5
            inner.append((0.5 + rad * math.cos(a1), 0.5 + rad * math.sin(a1)))
        arms.append("M" + pts(outer) + " L" + pts(list(reversed(inner))) + "Z")
    grad = svg.gradient("radialGradient", [(0, "#000000", 0), (0.7, "#000000", 0), (1, "#3a1a5a", 0.45)],
                        cx="0.5", cy="0.5", r="0.5", gradientUnits="userSpaceOnUse")
    svg.add(f'<g clip-path="url(#{cid})"><circle cx="0.5" cy="0.5" r="0.5" fill="#f1e6ff"/>'
            + "".join(f'<path d="{d}" fill="#7a45d0"/>' for d in arms)
            + f'<circle cx="0.5" cy="0.5" r="0.5" fill="url(#{grad})"/></g>')
    rim(svg)


def neon_circle(svg):
    """Concentric rings in white and light greys: the game tints the layer through the colours
    of the rainbow, so it is drawn without colour of its own."""
    r = 0.5 - W / 2 - 0.004
    cid = svg.clip(circle(0.5, 0.5, r))
    rings = "".join(f'<circle cx="0.5" cy="0.5" r="{f(rr)}" fill="{c}"/>'
                    for rr, c in ((0.5, "#bdbdbd"), (0.42, "#ffffff"), (0.34, "#d6d6d6"), (0.26, "#ffffff"),
                                  (0.18, "#dedede"), (0.1, "#ffffff")))
    svg.add(f'<g clip-path="url(#{cid})">{rings}</g>')
    crescent(svg, r, "#6a6a6a", 0.3)
    gloss(svg)
    rim(svg)


def skins():
    skin("zazi", [lambda s: ball_body(s, BALL), gloss, lambda s: face(s, False)])
    skin("zazi-butthurt", [lambda s: ball_body(s, BALL), gloss, lambda s: face(s, True)])
    skin("zazi-transparent", [lambda s: face(s, False)])
    skin("zazi-butthurt-transparent", [lambda s: face(s, True)])
    skin("ball", [beach_ball])
    skin("spiral", [spiral])
    skin("circle", [neon_circle])
    lazy()


def lazy():
    """The ball that never moved: half-closed eyes and a snore."""
    svg = Svg(1, 1)
    ball_body(svg, BALL)
    gloss(svg)
    for ex in (0.36, 0.64):
        lid = f"M{f(ex - 0.1)},0.47 Q{f(ex)},0.55 {f(ex + 0.1)},0.47Z"
        svg.add(path(lid).replace("/>", ' fill="#ffffff"/>'))
        svg.add(circle(ex + 0.02, 0.49, 0.035).replace("/>", f' fill="{PUPIL}"/>'))
        svg.add(f'<path d="M{f(ex - 0.11)},0.465 L{f(ex + 0.11)},0.465" stroke="{OUTLINE}" stroke-width="{f(W)}" stroke-linecap="round"/>')
        svg.add(outline(path(f"M{f(ex - 0.1)},0.47 Q{f(ex)},0.55 {f(ex + 0.1)},0.47").rstrip("/>"), W * 0.8))
    svg.add(outline(path("M0.43,0.7 Q0.5,0.66 0.57,0.7").rstrip("/>")))
    for x, y, s in ((0.72, 0.27, 0.09), (0.83, 0.13, 0.07)):
        z = f"M{f(x)},{f(y)} L{f(x + s)},{f(y)} L{f(x)},{f(y + s)} L{f(x + s)},{f(y + s)}"
        svg.add(f'<path d="{z}" fill="none" stroke="{OUTLINE}" stroke-width="{f(W * 2)}" stroke-linejoin="round" stroke-linecap="round"/>')
        svg.add(f'<path d="{z}" fill="none" stroke="#ffffff" stroke-width="{f(W * 0.8)}" stroke-linejoin="round" stroke-linecap="round"/>')
    write("yobas/lazy.svg", svg)


# ---------------------------------------------------------------------------------- rings

def ring_half(name, first, spec, tones):
    """One half of a ring seen a little from the side: the back half (first) is the far arc, in
    shade; the front half the near arc, lit. Each image spans its half's width around its own
    centre, which lies `offset` from the ring's centre; the halves meet on the ring's axis."""
    width = spec["first"] if first else spec["second"]
    offset, length = spec["offset"], spec["length"]
    svg = Svg(width, length)
    centre = width / 2 + offset if first else width / 2 - offset   # the ring's axis in the image
    # Both halves draw the same ellipse, as wide as the narrower half lets it be.
    reach = offset + min(spec["first"], spec["second"]) / 2
    ao = reach - W / 2 - 0.006
    bo = length / 2 - W / 2 - 0.006
    band = 0.1 * length
    ai, bi = ao - band * 0.8, bo - band
    cy = length / 2
    light, base, dark = tones
    ring = (f"M{f(centre)},{f(cy - bo)} A{f(ao)},{f(bo)} 0 1 0 {f(centre)},{f(cy + bo)} "
            f"A{f(ao)},{f(bo)} 0 1 0 {f(centre)},{f(cy - bo)}Z "
            f"M{f(centre)},{f(cy - bi)} A{f(ai)},{f(bi)} 0 1 1 {f(centre)},{f(cy + bi)} "
            f"A{f(ai)},{f(bi)} 0 1 1 {f(centre)},{f(cy - bi)}Z")
    # The back half ends just past the axis so the front half covers the joint.
    keep = (f'<rect x="0" y="0" width="{f(centre + 0.02)}" height="{f(length)}"/>' if first else
            f'<rect x="{f(centre)}" y="0" width="{f(width)}" height="{f(length)}"/>')
    cid = svg.clip(keep)
    g = [f'<g clip-path="url(#{cid})">']
    if first:
        g.append(f'<path d="{ring}" fill="{dark}" fill-rule="evenodd"/>')
        g.append(f'<path d="{ring}" fill="{base}" fill-rule="evenodd" opacity="0.55" transform="translate(0 {f(-band * 0.25)})"/>')
    else:
        g.append(f'<path d="{ring}" fill="{base}" fill-rule="evenodd"/>')
        inner = svg.clip(f'<path d="{ring}" clip-rule="evenodd"/>')
        g.append(f'<g clip-path="url(#{inner})">'
                 f'<ellipse cx="{f(centre - band * 0.5)}" cy="{f(cy + band * 0.55)}" rx="{f(ao)}" ry="{f(bo)}" fill="none" '
                 f'stroke="{dark}" stroke-width="{f(band * 0.9)}" transform="translate({f(band * 0.3)} {f(band * 0.1)})"/>'
                 f'<ellipse cx="{f(centre)}" cy="{f(cy)}" rx="{f((ao + ai) / 2)}" ry="{f((bo + bi) / 2)}" fill="none" '
                 f'stroke="{light}" stroke-width="{f(band * 0.22)}" stroke-dasharray="{f(bo * 0.9)} {f(bo * 9)}" '
                 f'stroke-dashoffset="{f(bo * 1.9)}" stroke-linecap="round"/></g>')
        g.append(f'<ellipse cx="{f(centre + ao * 0.55)}" cy="{f(cy - bo * 0.62)}" rx="{f(band * 0.16)}" ry="{f(band * 0.5)}" '
                 f'fill="#ffffff" opacity="0.9" transform="rotate(25 {f(centre + ao * 0.55)} {f(cy - bo * 0.62)})"/>')
    g.append(f'<path d="{ring}" fill="none" stroke="{OUTLINE}" stroke-width="{f(W)}"/>')
    g.append("</g>")
    svg.add("".join(g))
    write(f"sand/{name}.svg", svg)


# The halves of a small and a big ring: their widths, their distance from the ring's axis and
# the ring's length, in blocks, as the game places them.
SMALL = dict(first=0.3036, second=0.2857, offset=0.1, length=1.5)
BIG = dict(first=0.445, second=0.425, offset=0.147, length=2.0)


def rings():
    for stem, spec in (("ring", SMALL), ("ring-big", BIG)):
        for suffix, tones in (("", GOLD), ("-bw", GREY)):
            ring_half(f"{stem}1st2{suffix}", True, spec, tones)
            ring_half(f"{stem}2nd2{suffix}", False, spec, tones)


# ---------------------------------------------------------------------------------- pick-ups

def plus(svg, cx, cy, s, minus=False):
    arms = [f"M{f(cx - s)},{f(cy)} L{f(cx + s)},{f(cy)}"]
    if not minus:
        arms.append(f"M{f(cx)},{f(cy - s)} L{f(cx)},{f(cy + s)}")
    d = " ".join(arms)
    svg.add(f'<path d="{d}" stroke="{OUTLINE}" stroke-width="{f(s * 0.62 + W * 1.6)}" stroke-linecap="round"/>')
    svg.add(f'<path d="{d}" stroke="#ffffff" stroke-width="{f(s * 0.62)}" stroke-linecap="round"/>')


def white_shape(svg, d, width=W):
    svg.add(f'<path d="{d}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{f(width)}" stroke-linejoin="round" paint-order="stroke"/>')


def inflater():
    """A tall glossy air capsule with a plus: it makes the ball big."""
    svg = Svg(0.5, 1)
    x, y, w, h = 0.05, 0.04, 0.4, 0.92
    shaded(svg, rrect(x, y, w, h, 0.2), (x, y, w, h), PICKUP)
    for sy in (0.16, 0.84):
        svg.add(f'<path d="M0.12,{f(sy)} L0.38,{f(sy)}" stroke="{PICKUP[2]}" stroke-width="0.03" stroke-linecap="round" opacity="0.7"/>')
    for dy in (-1, 1):
        tip = 0.5 + dy * 0.27
        white_shape(svg, f"M0.25,{f(tip)} L0.35,{f(tip - dy * 0.09)} L0.15,{f(tip - dy * 0.09)}Z", W * 0.8)
    plus(svg, 0.25, 0.5, 0.09)
    write("sand/inflater.svg", svg)


def deflater():
    """A round glossy valve with a minus and arrows pointing in: it makes the ball small."""
    svg = Svg(1, 1)
    tones = ("#d3d8ff", "#7f8cf2", "#5060c8")
    sphere(svg, 0.5, 0.5, 0.4, tones)
    for a in (45, 135, 225, 315):
        rad = math.radians(a)
        ox, oy = 0.5 + 0.27 * math.cos(rad), 0.5 + 0.27 * math.sin(rad)
        ix, iy = 0.5 + 0.17 * math.cos(rad), 0.5 + 0.17 * math.sin(rad)
        px, py = -math.sin(rad) * 0.06, math.cos(rad) * 0.06
        white_shape(svg, f"M{f(ix)},{f(iy)} L{f(ox + px)},{f(oy + py)} L{f(ox - px)},{f(oy - py)}Z", W * 0.8)
    plus(svg, 0.5, 0.5, 0.1, minus=True)
    write("sand/deflater.svg", svg)


def helium():
    """A balloon pulling upwards: gravity turns round."""
    svg = Svg(0.8, 1)
    tones = ("#c6fff0", "#4fd9b8", "#2ea88f")
    body = "M0.4,0.05 C0.63,0.05 0.74,0.22 0.74,0.38 C0.74,0.58 0.52,0.72 0.43,0.74 L0.37,0.74 C0.28,0.72 0.06,0.58 0.06,0.38 C0.06,0.22 0.17,0.05 0.4,0.05Z"
    svg.add(f'<path d="M0.4,0.78 C0.33,0.84 0.47,0.88 0.4,0.96" fill="none" stroke="{OUTLINE}" stroke-width="{f(W * 0.8)}" stroke-linecap="round"/>')
    knot = "M0.4,0.72 L0.45,0.8 L0.35,0.8Z"
    svg.add(path(knot).replace("/>", f' fill="{tones[2]}" stroke="{OUTLINE}" stroke-width="{f(W * 0.8)}" stroke-linejoin="round"/>'))
    shaded(svg, path(body), (0.06, 0.05, 0.68, 0.69), tones)
    white_shape(svg, "M0.4,0.2 L0.53,0.36 L0.45,0.36 L0.45,0.52 L0.35,0.52 L0.35,0.36 L0.27,0.36Z", W * 0.8)
    write("sand/helium.svg", svg)


def levitation():
    """A glossy orb with wings: the ball may jump in mid-air."""
    svg = Svg(1, 1)
    tones = ("#e6dcff", "#a98cf5", "#7a5fd0")
    for side in (-1, 1):
        def wx(v):
            return 0.5 + side * v
        wing = (f"M{f(wx(0.2))},0.42 C{f(wx(0.3))},0.2 {f(wx(0.44))},0.16 {f(wx(0.48))},0.22 "
                f"C{f(wx(0.46))},0.3 {f(wx(0.42))},0.34 {f(wx(0.38))},0.36 "
                f"C{f(wx(0.43))},0.38 {f(wx(0.42))},0.44 {f(wx(0.36))},0.46 "
                f"C{f(wx(0.39))},0.5 {f(wx(0.36))},0.56 {f(wx(0.28))},0.56Z")
        svg.add(path(wing).replace("/>", f' fill="#ffffff" stroke="{OUTLINE}" stroke-width="{f(W)}" stroke-linejoin="round"/>'))
        svg.add(f'<path d="M{f(wx(0.3))},0.46 C{f(wx(0.34))},0.4 {f(wx(0.38))},0.36 {f(wx(0.4))},0.3" fill="none" stroke="#c9d6ff" stroke-width="0.025" stroke-linecap="round"/>')
    sphere(svg, 0.5, 0.52, 0.27, tones)
    white_shape(svg, "M0.5,0.36 L0.6,0.5 L0.54,0.5 L0.54,0.64 L0.46,0.64 L0.46,0.5 L0.4,0.5Z", W * 0.7)
    write("sand/levitation.svg", svg)


def speed():
    """A glossy orb with a lightning bolt: one and a half times the speed."""
    svg = Svg(1, 1)
    tones = ("#c2f4ff", "#3fb4f0", "#1f7fc0")
    sphere(svg, 0.5, 0.5, 0.4, tones)
    bolt = "M0.56,0.2 L0.33,0.54 L0.48,0.54 L0.42,0.8 L0.67,0.44 L0.52,0.44 L0.6,0.2Z"
    svg.add(path(bolt).replace("/>", f' fill="#fff3a0" stroke="{OUTLINE}" stroke-width="{f(W)}" stroke-linejoin="round"/>'))
    svg.add('<path d="M0.55,0.25 L0.39,0.5" stroke="#ffffff" stroke-width="0.03" stroke-linecap="round"/>')
    write("sand/speed.svg", svg)


def bubble():
    """An extra life: a clear glossy bubble with a heart in it."""
    svg = Svg(1, 1)
    g = svg.gradient("radialGradient", [(0, "#ffffff", 0.75), (0.45, PICKUP[0], 0.55), (1, PICKUP[1], 0.85)],
                     cx="0.4", cy="0.38", r="0.5", fx="0.36", fy="0.32", gradientUnits="userSpaceOnUse")
    svg.add(f'<circle cx="0.5" cy="0.5" r="0.42" fill="url(#{g})"/>')
    heart = "M0.5,0.66 C0.36,0.56 0.32,0.5 0.32,0.44 C0.32,0.37 0.37,0.34 0.42,0.34 C0.46,0.34 0.49,0.37 0.5,0.4 C0.51,0.37 0.54,0.34 0.58,0.34 C0.63,0.34 0.68,0.37 0.68,0.44 C0.68,0.5 0.64,0.56 0.5,0.66Z"
    shaded(svg, path(heart), (0.32, 0.34, 0.36, 0.32), ("#ffd0d8", "#ff6f7d", "#d9465a"), gloss=False, width=W * 0.8)
    svg.add('<path d="M0.2,0.42 A0.31,0.31 0 0 1 0.42,0.19" fill="none" stroke="#ffffff" stroke-width="0.045" stroke-linecap="round"/>')
    svg.add('<circle cx="0.7" cy="0.74" r="0.025" fill="#ffffff" opacity="0.8"/>')
    svg.add(outline(circle(0.5, 0.5, 0.42).rstrip("/>")))
    write("common/bubble.svg", svg)


def checkpoint(current):
    """A flag on a pole planted in the ground: lowered and pale until the ball reaches it, then
    raised, bright and glowing. The cell's floor lies 0.325 blocks above the picture's bottom."""
    size = 1.65
    svg = Svg(size, size)
    ground = 1.325
    if current:
        g = svg.gradient("radialGradient", [(0, "#ffffff", 0.9), (0.5, PICKUP[0], 0.45), (1, PICKUP[0], 0)],
                         cx="0.85", cy="0.55", r="0.62", gradientUnits="userSpaceOnUse")
        svg.add(f'<circle cx="0.85" cy="0.55" r="0.62" fill="url(#{g})"/>')
    px = 0.66
    svg.add(f'<rect x="{f(px - 0.035)}" y="0.2" width="0.07" height="{f(ground - 0.12)}" rx="0.03" fill="{STONE[1]}" '
            f'stroke="{OUTLINE}" stroke-width="{f(W)}"/>')
    svg.add(f'<rect x="{f(px - 0.018)}" y="0.24" width="0.018" height="{f(ground - 0.2)}" fill="{STONE[0]}"/>')
    top = 0.27 if current else 0.62
    tones = (PICKUP if current else ("#e4ecf2", "#a9bccb", "#7f95a8"))
    if current:
        flag = (f"M{f(px + 0.03)},{f(top)} C{f(px + 0.25)},{f(top - 0.07)} {f(px + 0.4)},{f(top + 0.07)} {f(px + 0.64)},{f(top)} "
                f"L{f(px + 0.56)},{f(top + 0.2)} L{f(px + 0.64)},{f(top + 0.4)} "
                f"C{f(px + 0.4)},{f(top + 0.47)} {f(px + 0.25)},{f(top + 0.33)} {f(px + 0.03)},{f(top + 0.4)}Z")
        shaded(svg, path(flag), (px, top, 0.64, 0.42), tones, gloss=False)
        star = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            r = 0.11 if i % 2 == 0 else 0.05
            star.append((px + 0.28 + r * math.cos(a), top + 0.2 + r * math.sin(a)))
        white_shape(svg, "M" + pts(star) + "Z", W * 0.8)
        for sx, sy, s in ((0.35, 0.3, 0.05), (1.4, 0.35, 0.04), (1.3, 0.95, 0.05)):
            svg.add(f'<path d="M{f(sx)},{f(sy - s)} Q{f(sx)},{f(sy)} {f(sx + s)},{f(sy)} Q{f(sx)},{f(sy)} {f(sx)},{f(sy + s)} '
                    f'Q{f(sx)},{f(sy)} {f(sx - s)},{f(sy)} Q{f(sx)},{f(sy)} {f(sx)},{f(sy - s)}Z" fill="#ffffff"/>')
    else:
        flag = (f"M{f(px + 0.03)},{f(top)} C{f(px + 0.15)},{f(top + 0.02)} {f(px + 0.3)},{f(top + 0.05)} {f(px + 0.42)},{f(top + 0.12)} "
                f"L{f(px + 0.36)},{f(top + 0.25)} L{f(px + 0.38)},{f(top + 0.4)} "
                f"C{f(px + 0.25)},{f(top + 0.36)} {f(px + 0.15)},{f(top + 0.36)} {f(px + 0.03)},{f(top + 0.36)}Z")
        shaded(svg, path(flag), (px, top, 0.42, 0.4), tones, gloss=False)
    svg.add(circle(px, 0.18, 0.07).replace("/>", f' fill="{GOLD[1]}" stroke="{OUTLINE}" stroke-width="{f(W)}"/>'))
    svg.add(circle(px - 0.02, 0.16, 0.022).replace("/>", ' fill="#ffffff"/>'))
    base = f"M{f(px - 0.22)},{f(ground + 0.06)} L{f(px - 0.16)},{f(ground - 0.1)} L{f(px + 0.16)},{f(ground - 0.1)} L{f(px + 0.22)},{f(ground + 0.06)}Z"
    shaded(svg, path(base), (px - 0.22, ground - 0.1, 0.44, 0.16), STONE, gloss=False)
    write(f"common/cp-{'current' if current else 'available'}.svg", svg)


# ---------------------------------------------------------------------------------- hazards

def spike():
    """One tall thorn on a stone foot, pointing up: sharp, saturated and unmistakably harmful."""
    svg = Svg(0.5, 1)
    thorn = "M0.25,0.03 C0.29,0.3 0.39,0.62 0.44,0.86 L0.06,0.86 C0.11,0.62 0.21,0.3 0.25,0.03Z"
    cid = svg.clip(path(thorn))
    svg.add(path(thorn).replace("/>", f' fill="{HAZARD[1]}"/>'))
    svg.add(f'<g clip-path="url(#{cid})"><path d="M0.25,0.03 C0.23,0.3 0.16,0.62 0.12,0.9 L0.04,0.9 L0.04,0 Z" fill="{HAZARD[0]}"/>'
            f'<path d="M0.25,0.03 C0.3,0.35 0.4,0.62 0.46,0.9 L0.36,0.9 C0.33,0.62 0.28,0.35 0.25,0.03Z" fill="{HAZARD[2]}"/>'
            '</g>')
    svg.add('<path d="M0.235,0.2 C0.22,0.35 0.19,0.5 0.17,0.62" fill="none" stroke="#ffd0a8" stroke-width="0.03" stroke-linecap="round"/>')
    svg.add(outline(path(thorn).rstrip("/>")))
    foot = "M0.02,0.97 L0.05,0.84 L0.45,0.84 L0.48,0.97Z"
    shaded(svg, path(foot), (0.02, 0.84, 0.46, 0.13), STONE, gloss=False)
    write("sand/spike.svg", svg)


def cactus():
    """A tall cactus bristling with red-orange thorns, a red flower on top."""
    svg = Svg(1, 2)
    tones = ("#a8d86a", "#6fae3c", "#4a8428")
    trunk = rrect(0.34, 0.22, 0.32, 1.72, 0.16)
    left = "M0.36,1.08 L0.22,1.08 C0.14,1.08 0.1,1.02 0.1,0.94 L0.1,0.62 C0.1,0.54 0.22,0.54 0.22,0.62 L0.22,0.94 L0.36,0.94Z"
    right = "M0.64,0.86 L0.78,0.86 L0.78,0.44 C0.78,0.36 0.9,0.36 0.9,0.44 L0.9,0.88 C0.9,0.96 0.86,1.0 0.78,1.0 L0.64,1.0Z"
    thorns = []
    for x, y, dx, dy in ((0.34, 0.5, -1, -0.4), (0.34, 0.8, -1, 0.2), (0.34, 1.3, -1, -0.3), (0.34, 1.6, -1, 0.3),
                         (0.66, 0.35, 1, -0.5), (0.66, 1.2, 1, 0.1), (0.66, 1.5, 1, -0.3), (0.66, 1.78, 1, 0.2),
                         (0.1, 0.7, -1, -0.2), (0.9, 0.55, 1, -0.3), (0.16, 0.56, -0.4, -1), (0.84, 0.38, 0.4, -1)):
        n = math.hypot(dx, dy)
        ux, uy = dx / n, dy / n
        l, b = 0.18, 0.05
        # Keep the thorn's tip inside the picture.
        if ux > 0:
            l = min(l, (0.98 - x) / ux)
        elif ux < 0:
            l = min(l, (x - 0.02) / -ux)
        thorns.append(f"M{f(x - uy * b)},{f(y + ux * b)} L{f(x + ux * l)},{f(y + uy * l)} L{f(x + uy * b)},{f(y - ux * b)}Z")
    for d in thorns:
        svg.add(f'<path d="{d}" fill="{HAZARD[0]}" stroke="{OUTLINE}" stroke-width="{f(W * 0.7)}" stroke-linejoin="round"/>')
    shaded(svg, path(left), (0.1, 0.55, 0.26, 0.53), tones, gloss=False)
    shaded(svg, path(right), (0.64, 0.36, 0.26, 0.64), tones, gloss=False)
    shaded(svg, trunk, (0.34, 0.22, 0.32, 1.72), tones, gloss=False, shade=0.3)
    for x in (0.45, 0.55):
        svg.add(f'<path d="M{f(x)},0.32 L{f(x)},1.86" stroke="{tones[2]}" stroke-width="0.02" stroke-linecap="round" opacity="0.7"/>')
    for x, y in ((0.4, 0.6), (0.6, 0.9), (0.4, 1.15), (0.6, 1.42), (0.4, 1.7), (0.5, 0.4), (0.16, 0.8), (0.84, 0.66)):
        svg.add(f'<path d="M{f(x - 0.035)},{f(y + 0.025)} L{f(x)},{f(y - 0.06)} L{f(x + 0.035)},{f(y + 0.025)}Z" fill="{HAZARD[0]}" '
                f'stroke="{OUTLINE}" stroke-width="{f(W * 0.5)}" stroke-linejoin="round"/>')
    petals = "".join(f'<ellipse cx="{f(0.5 + 0.07 * math.cos(math.radians(a)))}" cy="{f(0.2 + 0.05 * math.sin(math.radians(a)))}" '
                     f'rx="0.06" ry="0.04" transform="rotate({a} {f(0.5 + 0.07 * math.cos(math.radians(a)))} '
                     f'{f(0.2 + 0.05 * math.sin(math.radians(a)))})" fill="{HAZARD[1]}" stroke="{OUTLINE}" stroke-width="{f(W * 0.7)}"/>'
                     for a in (200, 250, 290, 340, 20, 160))
    svg.add(petals)
    svg.add(circle(0.5, 0.2, 0.035).replace("/>", f' fill="#ffd23f" stroke="{OUTLINE}" stroke-width="{f(W * 0.6)}"/>'))
    write("sand/cactus.svg", svg)


def spider():
    """A round red-orange spider with spiky bent legs and an angry look, filling its 2 x 2
    blocks."""
    svg = Svg(2, 2)
    # Right-hand legs as hip, knee, foot; the left ones are their mirror images.
    right = (((1.3, 0.86), (1.66, 0.42), (1.93, 0.72)), ((1.36, 0.98), (1.8, 0.74), (1.97, 1.14)),
             ((1.36, 1.12), (1.78, 1.1), (1.9, 1.56)), ((1.28, 1.26), (1.6, 1.44), (1.72, 1.9)))
    right = tuple(tuple((1 + (x - 1) * 0.9, 1.02 + (y - 1.02) * 0.92) for x, y in leg) for leg in right)
    legs = [leg for leg in right] + [tuple((2 - x, y) for x, y in leg) for leg in right]
    for hip, knee, foot in legs:
        d = f"M{f(hip[0])},{f(hip[1])} L{f(knee[0])},{f(knee[1])} L{f(foot[0])},{f(foot[1])}"
        svg.add(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="0.17" stroke-linecap="round" stroke-linejoin="round"/>')
        svg.add(f'<path d="{d}" fill="none" stroke="#c2331f" stroke-width="{f(0.17 - 2 * W)}" stroke-linecap="round" stroke-linejoin="round"/>')
        # A thorn on every knee, pointing away from the body.
        kx, ky = knee
        ux, uy = kx - 1, ky - 1.02
        n = math.hypot(ux, uy)
        ux, uy = ux / n, uy / n
        svg.add(f'<path d="M{f(kx - uy * 0.05)},{f(ky + ux * 0.05)} L{f(kx + ux * 0.15)},{f(ky + uy * 0.15)} '
                f'L{f(kx + uy * 0.05)},{f(ky - ux * 0.05)}Z" fill="{HAZARD[0]}" stroke="{OUTLINE}" stroke-width="{f(W * 0.8)}" '
                f'stroke-linejoin="round"/>')
    # Spikes along the back.
    for a in range(-60, 61, 30):
        rad = math.radians(a - 90)
        bx, by = 1 + 0.5 * math.cos(rad), 1.02 + 0.5 * math.sin(rad)
        tx, ty = 1 + 0.68 * math.cos(rad), 1.02 + 0.68 * math.sin(rad)
        px, py = -math.sin(rad) * 0.07, math.cos(rad) * 0.07
        svg.add(f'<path d="M{f(bx + px)},{f(by + py)} L{f(tx)},{f(ty)} L{f(bx - px)},{f(by - py)}Z" fill="{HAZARD[1]}" '
                f'stroke="{OUTLINE}" stroke-width="{f(W)}" stroke-linejoin="round"/>')
    sphere(svg, 1, 1.02, 0.55, HAZARD)
    for side in (-1, 1):
        ex = 1 + side * 0.17
        svg.add(ellipse(ex, 1.05, 0.13, 0.14).replace("/>", ' fill="#ffffff"/>'))
        svg.add(circle(ex - side * 0.03, 1.09, 0.065).replace("/>", f' fill="{PUPIL}"/>'))
        svg.add(circle(ex - side * 0.03 - 0.025, 1.065, 0.022).replace("/>", ' fill="#ffffff"/>'))
        svg.add(outline(ellipse(ex, 1.05, 0.13, 0.14)))
        # Angry brows: outer ends up, inner ends down.
        brow = f"M{f(1 + side * 0.34)},{f(0.86)} L{f(1 + side * 0.06)},{f(0.97)}"
        svg.add(f'<path d="{brow}" stroke="{OUTLINE}" stroke-width="0.07" stroke-linecap="round"/>')
    for side in (-1, 1):
        fang = f"M{f(1 + side * 0.03)},1.3 L{f(1 + side * 0.13)},1.3 L{f(1 + side * 0.08)},1.44Z"
        svg.add(path(fang).replace("/>", f' fill="#ffffff" stroke="{OUTLINE}" stroke-width="{f(W * 0.8)}" stroke-linejoin="round"/>'))
    svg.add(outline(path("M0.86,1.28 Q1,1.34 1.14,1.28")))
    write("sand/spider.svg", svg)


# ---------------------------------------------------------------------------------- water

WATER = ("#8fe0fa", "#4fb6e8", "#2a86c2")


def water():
    """The body: stretched over any area, so only a smooth depth gradient."""
    svg = Svg(1, 1)
    g = svg.gradient("linearGradient", [(0, WATER[1], 1), (0.35, "#3fa2dc", 1), (1, WATER[2], 1)],
                     x1="0", y1="0", x2="0", y2="1", gradientUnits="userSpaceOnUse")
    svg.add(f'<rect x="0" y="0" width="1" height="1" fill="url(#{g})" opacity="0.92"/>')
    write("sand/water.svg", svg)


def wave_path(top, amp, phase, height, steps=48):
    xs = [i / steps for i in range(steps + 1)]
    upper = [(x, top - amp * math.cos(2 * math.pi * (x + phase))) for x in xs]
    return upper, "M" + pts(upper) + f" L1,{f(height)} L0,{f(height)}Z"


def water_background():
    """Waves behind the ball, just above the surface; one crest a block so they repeat."""
    h = 0.333
    svg = Svg(1, h)
    upper, d = wave_path(0.2, 0.06, 0, h)
    svg.add(f'<path d="{d}" fill="#3a9ed6"/>')
    svg.add(f'<path d="M{pts(upper)}" fill="none" stroke="{OUTLINE}" stroke-width="{f(W)}" stroke-linecap="butt"/>')
    svg.add(f'<path d="M{pts([(x, y + 0.045) for x, y in upper])}" fill="none" stroke="{WATER[0]}" stroke-width="0.02" opacity="0.7"/>')
    write("sand/water-background.svg", svg)


def water_foreground():
    """Waves in front of the ball, across the surface, with foam on the crests."""
    h = 0.27
    svg = Svg(1, h)
    upper, d = wave_path(0.085, 0.045, 0.5, h)
    g = svg.gradient("linearGradient", [(0, WATER[0], 1), (0.6, WATER[1], 1), (1, WATER[1], 0.7)],
                     x1="0", y1="0", x2="0", y2=f(h), gradientUnits="userSpaceOnUse")
    svg.add(f'<path d="{d}" fill="url(#{g})" opacity="0.9"/>')
    svg.add(f'<path d="M{pts(upper)}" fill="none" stroke="{OUTLINE}" stroke-width="{f(W)}"/>')
    foam = [(x, y + 0.03) for x, y in upper if 0.35 <= x <= 0.65]
    svg.add(f'<path d="M{pts(foam)}" fill="none" stroke="#ffffff" stroke-width="0.028" stroke-linecap="round"/>')
    svg.add('<circle cx="0.15" cy="0.17" r="0.015" fill="#ffffff" opacity="0.8"/><circle cx="0.82" cy="0.19" r="0.012" fill="#ffffff" opacity="0.8"/>')
    write("sand/water-foreground.svg", svg)


# ---------------------------------------------------------------------------------- the exit

def exit_open():
    """The open gateway: a stone frame around a warm glowing passage."""
    svg = Svg(2, 2)
    g = svg.gradient("radialGradient", [(0, "#fffbe8", 1), (0.45, "#ffe48a", 1), (1, "#e59a16", 1)],
                     cx="1", cy="1.1", r="0.95", gradientUnits="userSpaceOnUse")
    svg.add(f'<rect x="0.02" y="0.02" width="1.96" height="1.96" rx="0.12" fill="{STONE[1]}"/>')
    arch = "M0.32,1.98 L0.32,0.82 A0.68,0.62 0 0 1 1.68,0.82 L1.68,1.98Z"
    svg.add(path(arch).replace("/>", f' fill="url(#{g})"/>'))
    for i in range(7):
        a = math.radians(200 + i * 23)
        svg.add(f'<path d="M1,1.2 L{f(1 + 1.2 * math.cos(a - 0.06))},{f(1.2 + 1.2 * math.sin(a - 0.06))} '
                f'L{f(1 + 1.2 * math.cos(a + 0.06))},{f(1.2 + 1.2 * math.sin(a + 0.06))}Z" fill="#ffffff" opacity="0.35" '
                f'clip-path="url(#{svg.clip(path(arch))})"/>')
    svg.add(outline(path(arch).rstrip("/>")))
    # Frame: two pillars and a lintel, lit from the top left.
    for x in (0.02, 1.7):
        svg.add(f'<rect x="{f(x + 0.03)}" y="0.3" width="0.08" height="1.66" fill="{STONE[0]}" opacity="0.8"/>')
    svg.add(f'<rect x="0.02" y="0.02" width="1.96" height="0.24" rx="0.1" fill="{STONE[0]}"/>')
    svg.add(f'<rect x="0.02" y="0.2" width="1.96" height="0.06" fill="{STONE[2]}" opacity="0.6"/>')
    svg.add(outline('rect x="0.02" y="0.02" width="1.96" height="1.96" rx="0.12"'))
    write("sand/leavesite-open.svg", svg)


def exit_leaf(side):
    """One leaf of the closed gate: a carved sandstone slab with turquoise inlays; the two
    leaves close the 2 x 2 square and slide apart when the exit opens."""
    svg = Svg(1, 2)
    x0 = 0.02 if side == "left" else 0
    w = 0.98
    slab = rrect(x0, 0.02, w, 1.96, 0.08)
    shaded(svg, slab, (x0, 0.02, w, 1.96), ("#c98a50", "#a8683a", "#7a4826"), gloss=False, shade=0.05)
    inner_x = 0.14 if side == "left" else 0.08
    panel = rrect(inner_x, 0.16, 0.78, 1.68, 0.06)
    svg.add(panel.replace("/>", f' fill="{STONE[0]}" opacity="0.5"/>'))
    svg.add(outline(panel.rstrip("/>"), W * 0.7))
    # Inlaid zigzag bands and gold studs.
    for y in (0.36, 1.64):
        zig = " ".join(f"{f(inner_x + 0.06 + i * 0.11)},{f(y + (0.05 if i % 2 else -0.05))}" for i in range(7))
        svg.add(f'<polyline points="{zig}" fill="none" stroke="{OUTLINE}" stroke-width="0.08" stroke-linejoin="round" stroke-linecap="round"/>')
        svg.add(f'<polyline points="{zig}" fill="none" stroke="{PICKUP[1]}" stroke-width="0.04" stroke-linejoin="round" stroke-linecap="round"/>')
    edge = 1.0 if side == "left" else 0.0
    # Half a sun disc at the seam, around the counter.
    svg.add(f'<circle cx="{f(edge)}" cy="1" r="0.36" fill="{GOLD[2]}" stroke="{OUTLINE}" stroke-width="{f(W)}"/>')
    svg.add(f'<circle cx="{f(edge)}" cy="1" r="0.28" fill="{GOLD[1]}"/>')
    for i in range(5):
        a = math.radians(90 + i * 45) if side == "left" else math.radians(-90 + i * 45)
        svg.add(f'<path d="M{f(edge + 0.4 * math.cos(a))},{f(1 + 0.4 * math.sin(a))} L{f(edge + 0.52 * math.cos(a))},{f(1 + 0.52 * math.sin(a))}" '
                f'stroke="{GOLD[2]}" stroke-width="0.05" stroke-linecap="round"/>')
    for y in (0.6, 1.4):
        cx = inner_x + 0.39
        svg.add(circle(cx, y, 0.05).replace("/>", f' fill="{GOLD[1]}" stroke="{OUTLINE}" stroke-width="{f(W * 0.7)}"/>'))
    svg.add(outline(slab.rstrip("/>")))
    write(f"sand/leavesite-{side}.svg", svg)


def exit_circle():
    """The disc behind the count of rings still to pass."""
    s = 0.425
    svg = Svg(s, s)
    svg.add(circle(s / 2, s / 2, s / 2 - W / 2).replace("/>", f' fill="{GOLD[1]}"/>'))
    svg.add(circle(s / 2, s / 2, s / 2 - W * 1.6).replace("/>", f' fill="#6b3b1f"/>'))
    svg.add(circle(s / 2, s / 2, s / 2 - W * 1.6).replace("/>", f' fill="none" stroke="{OUTLINE}" stroke-width="{f(W * 0.6)}"/>'))
    svg.add(outline(circle(s / 2, s / 2, s / 2 - W / 2).rstrip("/>")))
    write("sand/leavesite-circle.svg", svg)


def jump_default():
    """A bounce block with an arrow up: the height of a jump."""
    svg = Svg(1, 1)
    body = rrect(0.1, 0.42, 0.8, 0.5, 0.08)
    shaded(svg, body, (0.1, 0.42, 0.8, 0.5), STONE, gloss=False)
    svg.add(f'<rect x="0.1" y="0.42" width="0.8" height="0.12" rx="0.06" fill="#ffd23f" stroke="{OUTLINE}" stroke-width="{f(W)}"/>')
    svg.add(f'<path d="M0.22,0.72 L0.34,0.64 L0.46,0.72 L0.58,0.64 L0.7,0.72 L0.78,0.66" fill="none" stroke="#ff8c1a" '
            f'stroke-width="0.05" stroke-linecap="round" stroke-linejoin="round"/>')
    white_shape(svg, "M0.5,0.06 L0.7,0.28 L0.58,0.28 L0.58,0.38 L0.42,0.38 L0.42,0.28 L0.3,0.28Z")
    write("sand/jump-default.svg", svg)


# ---------------------------------------------------------------------------------- scenery

SCENE_W = 683


def periodic(terms, x):
    """A sum of sines whose periods divide the frame's width, so the band repeats seamlessly."""
    return sum(a * math.sin(2 * math.pi * (k * x / SCENE_W) + p) for k, a, p in terms)


def silhouette(height, top, terms, steps=170):
    xs = [SCENE_W * i / steps for i in range(steps + 1)]
    upper = [(x, top + periodic(terms, x)) for x in xs]
    return upper, "M" + pts(upper) + f" L{SCENE_W},{height} L0,{height}Z"


def scene(name, height):
    svg = Svg(SCENE_W, height, SCENE_W, height)
    return svg


def shade_right_flanks(svg, terms, top, height, colour, opacity):
    """Warm shade on the lee side of every crest, away from the light: from the crest along the
    silhouette down to the next hollow, closed by a curve that sweeps from the crest down to
    the band's foot. Worked out a frame beyond each edge, so the shade repeats seamlessly."""
    xs = [-SCENE_W / 2 + i for i in range(2 * SCENE_W + 1)]
    ys = [top + periodic(terms, x) for x in xs]
    crests = [i for i in range(1, len(xs) - 1) if ys[i] < ys[i - 1] and ys[i] <= ys[i + 1]]
    hollows = [i for i in range(1, len(xs) - 1) if ys[i] > ys[i - 1] and ys[i] >= ys[i + 1]]
    polys = []
    for c in crests:
        after = [v for v in hollows if v > c]
        if not after:
            continue
        v = after[0]
        if ys[v] - ys[c] < 12:      # a ripple, not a crest
            continue
        xc, yc, xv = xs[c], ys[c], xs[v]
        run = xv - xc
        lee = [(xs[i], ys[i]) for i in range(c, v + 1, 4)] + [(xv, ys[v])]
        foot = xc + run * 0.55
        polys.append(f"M{pts(lee)} L{f(xv + run * 0.1)},{height + 1} L{f(foot)},{height + 1} "
                     f"Q{f(xc + run * 0.05)},{f((yc + height) / 2 + 10)} {f(xc)},{f(yc)}Z")
    upper, d = silhouette(height, top, terms)
    cid = svg.clip(path(d))
    svg.add(f'<g clip-path="url(#{cid})" opacity="{opacity}"><path d="{" ".join(polys)}" fill="{colour}"/></g>')


def far_hills():
    h = 144
    svg = scene("far-hills", h)
    terms = [(1, 14, 0.3), (2, 10, 1.7), (3, 12, 0.2), (5, 6, 2.2), (7, 3, 0.9)]
    upper, d = silhouette(h, 60, terms)
    svg.add(f'<path d="{d}" fill="#f2c27e" opacity="0.75"/>')
    shade_right_flanks(svg, terms, 60, h, "#e8ad6a", 0.8)
    write("sand/background/sprites/far-hills.svg", svg)


def hills():
    h = 169
    svg = scene("hills", h)
    terms = [(2, 16, 1.1), (3, 14, 2.5), (4, 8, 0.4), (6, 4, 1.3)]
    upper, d = silhouette(h, 78, terms)
    svg.add(f'<path d="{d}" fill="#eab36e" opacity="0.85"/>')
    shade_right_flanks(svg, terms, 78, h, "#d99a58", 0.8)
    svg.add(f'<path d="M{pts(upper)}" fill="none" stroke="#c98f43" stroke-width="1.5" opacity="0.6"/>')
    write("sand/background/sprites/hills.svg", svg)


def pyramids():
    """Three pyramids of old stone, lit faces on the left; their feet sink behind the dunes."""
    h = 178
    svg = scene("pyramids", h)
    for cx, top, half in ((162, 6, 150), (395, 62, 92), (566, 40, 108)):
        base = h + 20
        lit = f"M{cx},{top} L{cx - half},{base} L{cx + half * 0.12},{base}Z"
        dark = f"M{cx},{top} L{cx + half * 0.12},{base} L{cx + half},{base}Z"
        svg.add(f'<path d="{lit}" fill="{STONE[0]}"/>')
        svg.add(f'<path d="{dark}" fill="{STONE[1]}"/>')
        whole = f"M{cx},{top} L{cx - half},{base} L{cx + half},{base}Z"
        cid = svg.clip(path(whole))
        courses = "".join(f'<path d="M{cx - half},{f(y)} L{cx + half},{f(y)}" stroke="{STONE[2]}" stroke-width="1.2" opacity="0.35"/>'
                          for y in range(top + 18, h, 18))
        svg.add(f'<g clip-path="url(#{cid})">{courses}</g>')
        svg.add(f'<path d="M{cx - half},{base} L{cx},{top} L{cx + half},{base}" fill="none" stroke="{STONE[2]}" stroke-width="2" '
                f'stroke-linejoin="round" opacity="0.8"/>')
        svg.add(f'<path d="M{cx - 7},{top + 7} L{cx},{top} L{cx + 7},{top + 7}Z" fill="{GOLD[1]}"/>')
    # The sand they stand in, so no sky shows between their feet.
    terms = [(3, 4, 0.5), (5, 3, 1.4), (8, 1.5, 0.2)]
    upper, d = silhouette(h, h - 34, terms)
    svg.add(f'<path d="{d}" fill="#e8ad6a"/>')
    svg.add(f'<path d="M{pts(upper)}" fill="none" stroke="{SAND[2]}" stroke-width="1.5" opacity="0.7"/>')
    write("sand/background/sprites/pyramids.svg", svg)


def dunes(name, h, top, terms, tones, ripple_shift):
    svg = scene(name, h)
    light, base, dark = tones
    upper, d = silhouette(h, top, terms)
    svg.add(f'<path d="{d}" fill="{base}"/>')
    shade_right_flanks(svg, terms, top, h, dark, 0.45)
    cid = svg.clip(path(d))
    ripples = []
    for row in range(3):
        y0 = top + 26 + row * 24
        pts_row = [(x, y0 + 0.5 * periodic(terms, x + ripple_shift) + 3 * math.sin(2 * math.pi * 8 * x / SCENE_W))
                   for x in [SCENE_W * i / 120 for i in range(121)]]
        ripples.append(f'<path d="M{pts(pts_row)}" fill="none" stroke="{dark}" stroke-width="1.5" opacity="0.35"/>')
    svg.add(f'<g clip-path="url(#{cid})">{"".join(ripples)}'
            f'<path d="M{pts([(x, y + 4) for x, y in upper])}" fill="none" stroke="{light}" stroke-width="5" opacity="0.7"/></g>')
    svg.add(f'<path d="M{pts(upper)}" fill="none" stroke="{dark}" stroke-width="2"/>')
    write(f"sand/background/sprites/{name}.svg", svg)


def cloud(cx, cy, s, puffs):
    out = []
    for dx, dy, r in puffs:
        out.append((cx + dx * s, cy + dy * s, r * s))
    return out


def clouds(name, h, groups):
    """White puffy clouds with a soft sky-blue underside, kept inside the frame so the row
    repeats without cutting one."""
    svg = scene(name, h)
    for circles in groups:
        shape = "".join(circle(x, y, r) for x, y, r in circles)
        bottom = max(y + r for x, y, r in circles)
        left = min(x - r for x, y, r in circles)
        right = max(x + r for x, y, r in circles)
        flat = f'<rect x="{f(left)}" y="{f(bottom - h * 0.25)}" width="{f(right - left)}" height="{f(h * 0.25 - 1.5)}" rx="{f(h * 0.12)}"/>'
        cid = svg.clip(shape + flat)
        svg.add("".join(c.replace("/>", ' fill="none" stroke="#9fd0ec" stroke-width="3"/>') for c in (shape.replace("/><", "/>\n<").split("\n") + [flat])))
        svg.add(f'<g clip-path="url(#{cid})"><rect x="0" y="0" width="{SCENE_W}" height="{h}" fill="#ffffff"/>'
                f'<rect x="0" y="{f(bottom - h * 0.3)}" width="{SCENE_W}" height="{h}" fill="#dcf1fb"/></g>')
    write(f"sand/background/sprites/{name}.svg", svg)


def scenery():
    far_hills()
    hills()
    pyramids()
    dunes("sand3", 136, 62, [(1, 10, 2.0), (2, 12, 0.6), (4, 6, 1.9), (5, 3, 0.4)], SAND[::1] and ("#f2c680", "#e9b864", "#c98f43"), 40)
    dunes("sand2", 136, 48, [(1, 12, 0.9), (3, 10, 2.8), (4, 5, 1.2), (6, 2.5, 0.3)], ("#fbe2a8", "#f6d38b", "#d9a55a"), 90)
    clouds("cloud1", 35, [cloud(90, 20, 1, [(0, 0, 9), (14, -3, 11), (30, 0, 9), (42, 3, 6)]),
                         cloud(360, 19, 1, [(0, 1, 7), (12, -2, 10), (26, 0, 8)]),
                         cloud(560, 21, 1, [(0, 0, 8), (14, -4, 11), (30, -1, 9), (44, 2, 6)])])
    clouds("cloud2", 55, [cloud(170, 34, 1, [(0, 2, 12), (20, -6, 17), (42, -2, 15), (60, 4, 10)]),
                         cloud(470, 33, 1, [(0, 3, 11), (18, -5, 16), (38, -9, 18), (60, -2, 14), (78, 4, 9)])])


def write(relative, svg):
    write_if_changed(GRAPHICS / relative, svg.text())


def main():
    skins()
    rings()
    inflater()
    deflater()
    helium()
    levitation()
    speed()
    bubble()
    checkpoint(False)
    checkpoint(True)
    spike()
    cactus()
    spider()
    water()
    water_background()
    water_foreground()
    exit_open()
    exit_leaf("left")
    exit_leaf("right")
    exit_circle()
    jump_default()
    scenery()


if __name__ == "__main__":
    main()
