"""The main menu's level strip: carved sandstone tablets for opened levels (l1 to l6), the same
tablets weathered and padlocked for locked ones (lc1 to lc6), and the ropes between them.

The menu writes the level's number over a tablet in brown, so the middle of each tablet is a
pale, calm panel. A tablet is shown 150 units high and the ropes 140, starting under one tablet's
right edge and ending under the next one's left edge, one tablet higher or lower.
"""
import random

from svgkit import Svg, circle, ellipse, rrect, poly, star, f, OUTLINE

SIZE = 280
ACCENTS = [
    ("#58c7f0", "#b8f0ff", "#2f9ed0"),
    ("#ffc928", "#ffe47a", "#e59a16"),
    ("#ff7a3d", "#ffb07a", "#d9531e"),
    ("#63c93c", "#9be36f", "#3c9a2a"),
    ("#9b7be8", "#c9b5ff", "#6e4fc4"),
    ("#ff6f7d", "#ffc0c8", "#d9465a"),
]
GREY = ("#a9a39b", "#cfcac3", "#85807a")


def motif(index, cx, cy, r):
    """The emblem carved into the top of tablet `index`."""
    if index == 0:
        return circle(cx, cy, r * 0.8)
    if index == 1:
        return poly([(cx, cy - r), (cx + r * 0.8, cy), (cx, cy + r), (cx - r * 0.8, cy)])
    if index == 2:
        return poly([(cx, cy - r * 0.9), (cx + r, cy + r * 0.75), (cx - r, cy + r * 0.75)])
    if index == 3:
        return (f"M{f(cx)} {f(cy - r)}Q{f(cx + r * 1.1)} {f(cy - r * 0.2)} {f(cx)} {f(cy + r)}"
                f"Q{f(cx - r * 1.1)} {f(cy - r * 0.2)} {f(cx)} {f(cy - r)}Z")
    if index == 4:
        return star(cx, cy + r * 0.08, r * 1.05, r * 0.48)
    return (f"M{f(cx)} {f(cy + r * 0.85)}C{f(cx - r * 1.5)} {f(cy - r * 0.1)} {f(cx - r * 0.8)} {f(cy - r * 1.2)} "
            f"{f(cx)} {f(cy - r * 0.4)}C{f(cx + r * 0.8)} {f(cy - r * 1.2)} {f(cx + r * 1.5)} {f(cy - r * 0.1)} "
            f"{f(cx)} {f(cy + r * 0.85)}Z")


def tablet(index, locked):
    kind = "Locked level" if locked else "Opened level"
    s = Svg(SIZE, SIZE, None, f"{kind} tablet {index + 1} of the menu's level strip; the number is written over it.")
    if locked:
        stone = ("#cfbfa6", "#e2d6c3", "#a8947a")
        panel = ("#ddd1be", "#c4b49b", "#ece4d6")
        accent = GREY
    else:
        stone = ("#f0c47e", "#fbe2b0", "#d9a066")
        panel = ("#fcebc6", "#e6c089", "#fff7e4")
        accent = ACCENTS[index]
    # Soft shadow on the sky below the tablet.
    s.add(f'<path d="{rrect(18, 30, 246, 242, 40)}" fill="#4a2a17" opacity="0.18"/>')
    s.shape(rrect(12, 12, 256, 250, 40), stone[0], stone[1], stone[2], outline=6, shade=(-9, -11), lit=(6, 7))
    # Pores of the sandstone on the rim, scattered the same way on every build.
    rnd = random.Random(index)
    pores = []
    while len(pores) < 26:
        x, y = rnd.uniform(22, 258), rnd.uniform(22, 252)
        if 34 < x < 246 and 44 < y < 240:
            continue
        pores.append(circle(x, y, rnd.uniform(1.6, 3.2)))
    s.add(f'<path d="{"".join(pores)}" fill="{stone[2]}" opacity="0.55"/>')
    # The carved panel: lit from the top left, so its upper left rim lies in shadow.
    s.shape(rrect(40, 50, 200, 184, 24), panel[0], panel[2], panel[1], outline=0, shade=(7, 8), lit=(-5, -5))
    s.add(f'<path d="{rrect(40, 50, 200, 184, 24)}" fill="none" stroke="{stone[2]}" stroke-width="3"/>')
    for cx, cy in ((38, 30), (242, 30)):
        s.shape(circle(cx, cy, 9), accent[0], accent[1], accent[2], outline=3.5, shade=(-2.5, -2.5), lit=(2, 2))
    s.shape(motif(index, 140, 30, 15), accent[0], accent[1], accent[2], outline=4, shade=(-3, -3.5), lit=(2, 2.5))
    s.add(f'<path d="{ellipse(134, 24, 4, 2.5)}" fill="#fff" opacity="0.8"/>')
    # Sand drifted against the foot of the tablet.
    s.shape("M30 262C60 244 96 246 120 256C150 248 200 246 250 262Z", "#f6d38b", "#fce6b4", "#e9b864", outline=4,
            shade=(-3, -4), lit=(2, 3))
    if locked:
        for d in ("M52 96l18 16l-6 18l14 12", "M226 176l-16 10l4 16", "M200 64l-8 14l10 8"):
            s.add(f'<path d="{d}" fill="none" stroke="#a8947a" stroke-width="3.5" stroke-linecap="round" '
                  f'stroke-linejoin="round"/>')
        # Padlock hanging over the lower right corner.
        shackle = "M220 210V197C220 180 250 180 250 197V210"
        s.add(f'<path d="{shackle}" fill="none" stroke="{OUTLINE}" stroke-width="15" stroke-linecap="round"/>'
              f'<path d="{shackle}" fill="none" stroke="#cfcfcf" stroke-width="6" stroke-linecap="round"/>')
        s.shape(rrect(204, 204, 62, 50, 12), "#ffc928", "#ffe47a", "#e59a16", outline=5, shade=(-5, -6), lit=(3, 3))
        s.add(f'<path d="{circle(235, 223, 6.5)}M231 225h8l3 14h-14Z" fill="{OUTLINE}"/>')
    return s


def rope(rising):
    w, h = 272, 262
    s = Svg(w, h, None, "Rope between two tablets of the level strip, " + ("rising" if rising else "falling")
            + " to the right; its ends hide under the tablets.")
    y0, y1 = (208, 44) if rising else (44, 208)
    ctrl = (w * 0.42 if rising else w * 0.58, max(y0, y1) + 36)
    d = f"M6 {y0}Q{f(ctrl[0])} {f(ctrl[1])} {w - 6} {y1}"
    s.add(f'<path d="{d}" fill="none" stroke="#4a2a17" stroke-opacity="0.16" stroke-width="30" stroke-linecap="round" '
          f'transform="translate(4 10)"/>')
    s.add(f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="30" stroke-linecap="round"/>')
    s.add(f'<path d="{d}" fill="none" stroke="#c98f43" stroke-width="19" stroke-linecap="round"/>')
    s.add(f'<path d="{d}" fill="none" stroke="#8a5530" stroke-width="19" stroke-dasharray="5 9"/>')
    s.add(f'<path d="{d}" fill="none" stroke="#e9b864" stroke-width="5" stroke-linecap="round" '
          f'transform="translate(0 -5)" opacity="0.9"/>')
    return s


def write_all(root):
    folder = f"{root}/graphics/sand/ui/leveltiles/sprites"
    for i in range(6):
        tablet(i, False).write(f"{folder}/l{i + 1}.svg")
        tablet(i, True).write(f"{folder}/lc{i + 1}.svg")
    rope(True).write(f"{folder}/rope-odd.svg")
    rope(False).write(f"{folder}/rope-even.svg")
