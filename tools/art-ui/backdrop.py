"""The menu backdrop of graphics/sand/ui/: sky, a row of clouds hanging from the top, the sun and a
wide foreground of dunes, pyramids and an oasis. Drawn at a quarter of the 4x size, 16 : 9.

The sky is stretched to the screen; clouds, sun and foreground are scaled to its width (the
foreground to 1.5 widths), all anchored at the bottom left, so the sun sits high enough to stay
in view on tall and wide screens alike.
"""
import random

from svgkit import Svg, circle, ellipse, poly, pt, f, OUTLINE

W, H = 960, 540


def sky(root):
    s = Svg(W, H, None, "Menu sky: stretched over the whole screen.")
    g = s.linear([(0, "#7fd3f7"), (0.55, "#b4e6fb"), (0.82, "#d8f3ff"), (1, "#fff2d9")])
    s.add(f'<rect width="{W}" height="{H}" fill="{g}"/>')
    s.write(f"{root}/graphics/sand/ui/sky-bg.svg")


def cloud_circles(x, y, scale, seed):
    rnd = random.Random(seed)
    puffs = [(-62, 8, 30), (-30, -10, 38), (8, -22, 44), (46, -6, 36), (74, 10, 26), (0, 12, 40), (-40, 16, 28),
             (40, 16, 30)]
    return [(x + dx * scale + rnd.uniform(-3, 3), y + dy * scale, r * scale) for dx, dy, r in puffs]


def clouds(root):
    h = 230
    s = Svg(W, h, None, "Menu clouds: a row hanging from the top edge; repeats side by side without a seam.")
    # (x, y, scale): large ones cut by the top edge, smaller ones floating below them.
    row = [(60, 18, 1.15), (300, 4, 1.35), (560, 26, 1.0), (790, 8, 1.25), (430, 150, 0.5), (690, 160, 0.5),
           (590, 200, 0.36), (900, 140, 0.42)]
    shapes = []
    for i, (x, y, sc) in enumerate(row):
        for shift in (-W, 0, W):
            cs = cloud_circles(x + shift, y, sc, i)
            if max(cx + r for cx, cy, r in cs) < -10 or min(cx - r for cx, cy, r in cs) > W + 10:
                continue
            shapes.append((cs, sc))
    for cs, sc in shapes:
        d = "".join(circle(cx, cy, r) for cx, cy, r in cs)
        clip = s.uid("c")
        s.define(f'<clipPath id="{clip}"><path d="{d}"/></clipPath>')
        ow = 3.2 * sc + 1
        bottom = max(cy + r for cx, cy, r in cs)
        s.add(f'<g><path d="{d}" fill="#8ccbe8" stroke="#8ccbe8" stroke-width="{f(2 * ow)}"/>'
              f'<path d="{d}" fill="#ffffff"/>'
              f'<g clip-path="url(#{clip})">'
              + "".join(f'<path d="{circle(cx + r * 0.12, cy + r * 0.35, r)}" fill="#d6effa"/>' for cx, cy, r in cs)
              + "".join(f'<path d="{circle(cx - r * 0.05, cy - r * 0.08, r * 0.93)}" fill="#ffffff"/>' for cx, cy, r in cs)
              + f'<rect x="-2000" y="{f(bottom - 14 * sc)}" width="5000" height="100" fill="#c4e6f6"/>'
              + "</g></g>")
    s.write(f"{root}/graphics/sand/ui/clouds.svg")


def sun(root):
    s = Svg(W, H, None, "Menu sun, high on the left where the light comes from; the rest is clear.")
    cx, cy, r = 190, 190, 47
    halo = s.radial([(0, "#fff6c4", 0.9), (0.4, "#fff1b0", 0.45), (1, "#fff1b0", 0)], cx=cx, cy=cy, r=186, user=True)
    s.add(f'<circle cx="{cx}" cy="{cy}" r="186" fill="{halo}"/>')
    rays = []
    for i in range(14):
        a = i * 360 / 14 - 8
        long = 122 if i % 2 == 0 else 92
        rays.append(poly([pt(cx, cy, r + 12, a - 5.5), pt(cx, cy, r + long, a), pt(cx, cy, r + 12, a + 5.5)]))
    ray_fill = s.radial([(0, "#fff3a0", 0.55), (1, "#fff3a0", 0)], cx=cx, cy=cy, r=r + 124, user=True)
    s.add(f'<path d="{"".join(rays)}" fill="{ray_fill}"/>')
    s.shape(circle(cx, cy, r), "#ffd23f", "#fff0a0", "#ffb52a", outline=3.5, outline_colour="#f0a020",
            shade=(-6, -7), lit=(4, 4))
    s.add(f'<path d="{ellipse(cx - 20, cy - 22, 16, 9)}" fill="#fff" opacity="0.7" '
          f'transform="rotate(-35 {cx - 20} {cy - 22})"/>')
    s.write(f"{root}/graphics/sand/ui/sun.svg")


def dune(x0, x1, px, py, bottom=570):
    w = x1 - x0
    return (f"M{f(x0)} {f(bottom)}C{f(x0 + 0.3 * w)} {f(bottom - 20)} {f(px - 0.32 * w)} {f(py)} {f(px)} {f(py)}"
            f"C{f(px + 0.18 * w)} {f(py)} {f(x1 - 0.28 * w)} {f(bottom - 30)} {f(x1)} {f(bottom)}Z")


def pyramid(s, x, base_y, half, height, colours, outline):
    lit, base, dark = colours
    top = (x, base_y - height)
    s.add(f'<path d="{poly([top, (x + half, base_y), (x - half, base_y)])}" fill="{base}" stroke="{outline}" '
          f'stroke-width="2.5" stroke-linejoin="round"/>')
    s.add(f'<path d="{poly([top, (x + half * 0.18, base_y), (x - half, base_y)])}" fill="{lit}"/>')
    s.add(f'<path d="{poly([top, (x + half, base_y), (x + half * 0.18, base_y)])}" fill="{dark}"/>')
    for k in range(1, 6):
        y = base_y - height * k / 6
        hw = half * (1 - k / 6)
        s.add(f'<path d="M{f(x - hw)} {f(y)}H{f(x + hw)}" stroke="{dark}" stroke-width="1.4" opacity="0.45"/>')
    s.add(f'<path d="{poly([top, (x + half, base_y), (x - half, base_y)])}" fill="none" stroke="{outline}" '
          f'stroke-width="2.5" stroke-linejoin="round"/>')


def palm(s, x, y, height, lean):
    top = (x + lean, y - height)
    trunk = f"M{f(x)} {f(y)}Q{f(x + lean * 0.2)} {f(y - height * 0.6)} {f(top[0])} {f(top[1])}"
    s.add(f'<path d="{trunk}" fill="none" stroke="{OUTLINE}" stroke-width="13" stroke-linecap="round"/>'
          f'<path d="{trunk}" fill="none" stroke="#b97a45" stroke-width="7" stroke-linecap="round"/>'
          f'<path d="{trunk}" fill="none" stroke="#8a5530" stroke-width="7" stroke-linecap="round" '
          f'stroke-dasharray="3 7"/>')
    tx, ty = top
    for ang, length in ((-172, 58), (160, 50), (-140, 60), (-108, 46), (-72, 52), (-40, 62), (-8, 64), (26, 52)):
        ex, ey = pt(tx, ty, length, ang)
        ey += length * 0.22
        dx, dy = ex - tx, ey - ty
        norm = (dx * dx + dy * dy) ** 0.5
        nx, ny = -dy / norm, dx / norm
        if ny > 0:
            nx, ny = -nx, -ny
        w = length * 0.3
        c1 = (tx + dx * 0.5 + nx * w, ty + dy * 0.5 + ny * w)
        c2 = (tx + dx * 0.55 - nx * w * 0.55, ty + dy * 0.55 - ny * w * 0.55)
        leaf = (f"M{f(tx)} {f(ty)}Q{f(c1[0])} {f(c1[1])} {f(ex)} {f(ey)}Q{f(c2[0])} {f(c2[1])} {f(tx)} {f(ty)}Z")
        s.shape(leaf, "#62b33e", "#8fd45f", "#3f8a2c", outline=2.5, shade=(-2, -3), lit=(1.5, 2))
        rib = f"M{f(tx)} {f(ty)}Q{f(tx + dx * 0.5 + nx * w * 0.25)} {f(ty + dy * 0.5 + ny * w * 0.25)} {f(ex)} {f(ey)}"
        s.add(f'<path d="{rib}" fill="none" stroke="#3f8a2c" stroke-width="1.6" stroke-linecap="round"/>')
    s.add(f'<path d="{circle(tx - 4, ty + 4, 6) + circle(tx + 6, ty + 5, 6)}" fill="#8a5530" stroke="{OUTLINE}" '
          f'stroke-width="2.5"/>')


def column(s, x, y, w, h):
    s.shape(f"M{f(x)} {f(y)}V{f(y - h)}L{f(x + w * 0.3)} {f(y - h - 8)}L{f(x + w * 0.55)} {f(y - h + 4)}"
            f"L{f(x + w)} {f(y - h - 4)}V{f(y)}Z", "#d9a066", "#ecc08a", "#b97a45", outline=2.5,
            shade=(-5, 0), lit=(4, 0))
    for k in (0.3, 0.62):
        s.add(f'<path d="M{f(x + w * k)} {f(y - h + 6)}V{f(y)}" stroke="#b97a45" stroke-width="2"/>')
    s.shape(f"M{f(x - 6)} {f(y)}V{f(y - 12)}H{f(x + w + 6)}V{f(y)}Z", "#d9a066", "#ecc08a", "#b97a45", outline=2.5,
            shade=(-3, 0), lit=(2, 0))


def foreground(root):
    fw = 1440
    s = Svg(fw, H, None, "Menu foreground: dunes, pyramids and an oasis, 1.5 screens wide; it slides "
                        "as the level strip scrolls.")
    haze = s.linear([(0, "#fbe6c4", 0.0), (0.45, "#fbe6c4", 0.5), (1, "#fbe6c4", 0.5)])
    # Far: hazy pyramids and dunes.
    far = ("#f6d4a0", "#efc187", "#e2a86a")
    for x, half, height in ((300, 120, 200), (455, 88, 156), (1010, 145, 230), (1195, 100, 170)):
        pyramid(s, x, 440, half, height, far, "#d99a5c")
    for x0, x1, px, py in ((-100, 420, 160, 345), (150, 640, 400, 368), (260, 820, 560, 352), (700, 1180, 900, 342), (1060, 1560, 1330, 348)):
        s.shape(dune(x0, x1, px, py), "#f3c98c", "#f8dcae", "#eab77a", outline=2,
                outline_colour="#dea86c", shade=(-10, -6), lit=(6, 4))
    s.add(f'<rect y="200" width="{fw}" height="340" fill="{haze}"/>')
    # Middle: dunes with an oasis and a ruin.
    for x0, x1, px, py in ((-120, 520, 230, 392), (380, 1000, 700, 405), (860, 1480, 1180, 385)):
        s.shape(dune(x0, x1, px, py), "#e9b864", "#f4cf88", "#c98f43", outline=2.5, outline_colour="#a8702f",
                shade=(-14, -8), lit=(8, 5))
    pond = ellipse(760, 430, 88, 14)
    s.shape(pond, "#58c7f0", "#b8f0ff", "#2f9ed0", outline=2.5, shade=(0, -4), lit=(0, 4))
    s.add(f'<path d="M712 428h34M778 433h40" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    palm(s, 700, 428, 120, -22)
    palm(s, 820, 432, 96, 20)
    column(s, 1240, 400, 30, 70)
    column(s, 1290, 404, 30, 42)
    # Near: the dunes the level strip floats over.
    for x0, x1, px, py in ((-160, 560, 170, 462), (330, 1060, 640, 478), (900, 1620, 1220, 456)):
        s.shape(dune(x0, x1, px, py), "#f6d38b", "#fce6b4", "#e9b864", outline=3, shade=(-18, -10), lit=(10, 6))
    ripples = ("M60 500q40 -10 80 0", "M120 522q50 -12 100 0", "M480 512q45 -10 90 0", "M560 530q40 -8 80 0",
               "M1080 500q40 -10 80 0", "M1180 522q60 -12 120 0", "M880 526q40 -8 80 0")
    for r in ripples:
        s.add(f'<path d="{r}" fill="none" stroke="#e2a95a" stroke-width="3" stroke-linecap="round" opacity="0.8"/>')
    s.write(f"{root}/graphics/sand/ui/fg.svg")


def write_all(root):
    sky(root)
    clouds(root)
    sun(root)
    foreground(root)
