"""Pictures with the ball in them: the sly ball of the lose screen and the skin store's icon.

The ball is drawn as the skins draw it (graphics/yobas/zazi.svg): a warm orange body with a
darker lower right, a pale highlight, big white eyes with dark pupils.
"""
from svgkit import Svg, circle, ellipse, rrect, f, OUTLINE
from icons import GOLD

BODY = "#ff9a2e"
BODY_DARK = "#e8701c"
BODY_LIGHT = "#ffd07a"
PUPIL = "#2b1a10"


def ball_body(svg, cx, cy, r):
    """The ball without a face; returns the outline width used, so faces can match it."""
    ow = r * 0.1
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><path d="{circle(cx, cy, r)}"/></clipPath>')
    svg.add(f'<path d="{circle(cx, cy, r)}" fill="{BODY_DARK}"/>')
    svg.add(f'<g clip-path="url(#{clip})"><path d="{circle(cx - r * 0.32, cy - r * 0.32, r)}" fill="{BODY}"/>'
            f'<path d="{ellipse(cx - r * 0.4, cy - r * 0.46, r * 0.6, r * 0.4)}" fill="{BODY_LIGHT}" opacity="0.85" '
            f'transform="rotate(-30 {f(cx - r * 0.4)} {f(cy - r * 0.46)})"/></g>')
    svg.add(f'<path d="{circle(cx, cy, r)}" fill="none" stroke="{OUTLINE}" stroke-width="{f(ow)}"/>')
    svg.add(f'<path d="{ellipse(cx - r * 0.49, cy - r * 0.59, r * 0.21, r * 0.105)}" fill="#fff" opacity="0.85" '
            f'transform="rotate(-35 {f(cx - r * 0.49)} {f(cy - r * 0.59)})"/>')
    return ow


def line(svg, d, width, colour=OUTLINE):
    svg.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{f(width)}" '
            f'stroke-linejoin="round" stroke-linecap="round"/>')


def eye(svg, cx, cy, r, look=(0.3, 0.05), lid=0.0, ow=None):
    """A white eye of radius r; `lid` (0 to 1) is how far the orange upper lid comes down."""
    rx, ry = r * 0.81, r
    ow = ow or r * 0.29
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><path d="{ellipse(cx, cy, rx, ry)}"/></clipPath>')
    svg.add(f'<path d="{ellipse(cx, cy, rx, ry)}" fill="#fff"/>')
    inner = (f'<path d="{ellipse(cx, cy + ry * 0.55, rx * 0.8, ry * 0.35)}" fill="#d9e6f2" opacity="0.8"/>'
             f'<path d="{circle(cx + rx * look[0], cy + ry * look[1], r * 0.48)}" fill="{PUPIL}"/>'
             f'<path d="{circle(cx + rx * look[0] - r * 0.2, cy + ry * look[1] - r * 0.22, r * 0.18)}" fill="#fff"/>')
    if lid > 0:
        edge = cy - ry + 2 * ry * lid
        inner += (f'<path d="M{f(cx - rx * 1.2)} {f(cy - ry * 1.2)}H{f(cx + rx * 1.2)}V{f(edge - ry * 0.08)}'
                  f'Q{f(cx)} {f(edge + ry * 0.12)} {f(cx - rx * 1.2)} {f(edge)}Z" fill="{BODY}"/>')
    svg.add(f'<g clip-path="url(#{clip})">{inner}</g>')
    if lid > 0:
        edge = cy - ry + 2 * ry * lid
        line(svg, f"M{f(cx - rx)} {f(edge)}Q{f(cx)} {f(edge + ry * 0.12)} {f(cx + rx)} {f(edge - ry * 0.08)}", ow)
    svg.add(f'<path d="{ellipse(cx, cy, rx, ry)}" fill="none" stroke="{OUTLINE}" stroke-width="{f(ow)}"/>')


def happy_face(svg, cx, cy, r):
    u = r / 47.26
    eye(svg, cx - 14 * u, cy - 8 * u, 13 * u)
    eye(svg, cx + 14 * u, cy - 8 * u, 13 * u)
    line(svg, f"M{f(cx - 21 * u)} {f(cy - 27 * u)}Q{f(cx - 14 * u)} {f(cy - 32.5 * u)} {f(cx - 7 * u)} {f(cy - 27 * u)}", 4.2 * u)
    line(svg, f"M{f(cx + 7 * u)} {f(cy - 27 * u)}Q{f(cx + 14 * u)} {f(cy - 32.5 * u)} {f(cx + 21 * u)} {f(cy - 27 * u)}", 4.2 * u)
    for sx in (-1, 1):
        svg.add(f'<path d="{ellipse(cx + sx * 28 * u, cy + 12 * u, 7 * u, 4 * u)}" fill="#ff5a4a" opacity="0.35"/>')
    mouth = (f"M{f(cx - 17 * u)} {f(cy + 12 * u)}Q{f(cx)} {f(cy + 16 * u)} {f(cx + 17 * u)} {f(cy + 12 * u)}"
             f"Q{f(cx + 15 * u)} {f(cy + 34 * u)} {f(cx)} {f(cy + 34 * u)}Q{f(cx - 15 * u)} {f(cy + 34 * u)} "
             f"{f(cx - 17 * u)} {f(cy + 12 * u)}Z")
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><path d="{mouth}"/></clipPath>')
    svg.add(f'<path d="{mouth}" fill="#7a2a14"/>')
    svg.add(f'<g clip-path="url(#{clip})"><path d="{ellipse(cx + 2 * u, cy + 36 * u, 11 * u, 8 * u)}" fill="#e8605a"/>'
            f'<path d="{rrect(cx - 12 * u, cy + 10 * u, 24 * u, 5.5 * u, 2 * u)}" fill="#fff"/></g>')
    svg.add(f'<path d="{mouth}" fill="none" stroke="{OUTLINE}" stroke-width="{f(3.75 * u)}" stroke-linejoin="round"/>')


def sly_face(svg, cx, cy, r):
    """Half-shut eyes glancing aside, one brow up, a lopsided grin: the ball teasing the player."""
    u = r / 47.26
    eye(svg, cx - 14 * u, cy - 6 * u, 13 * u, look=(0.42, 0.3), lid=0.5)
    eye(svg, cx + 15 * u, cy - 7 * u, 13 * u, look=(0.42, 0.3), lid=0.42)
    line(svg, f"M{f(cx - 24 * u)} {f(cy - 22 * u)}Q{f(cx - 15 * u)} {f(cy - 20 * u)} {f(cx - 5 * u)} {f(cy - 24 * u)}", 4.4 * u)
    line(svg, f"M{f(cx + 6 * u)} {f(cy - 30 * u)}Q{f(cx + 15 * u)} {f(cy - 38 * u)} {f(cx + 25 * u)} {f(cy - 31 * u)}", 4.4 * u)
    for sx in (-1, 1):
        svg.add(f'<path d="{ellipse(cx + sx * 29 * u, cy + 12 * u, 7 * u, 4 * u)}" fill="#ff5a4a" opacity="0.4"/>')
    grin = (f"M{f(cx - 18 * u)} {f(cy + 17 * u)}Q{f(cx + 2 * u)} {f(cy + 20 * u)} {f(cx + 22 * u)} {f(cy + 9 * u)}"
            f"Q{f(cx + 19 * u)} {f(cy + 28 * u)} {f(cx + 2 * u)} {f(cy + 29 * u)}Q{f(cx - 11 * u)} {f(cy + 28 * u)} "
            f"{f(cx - 18 * u)} {f(cy + 17 * u)}Z")
    clip = svg.uid("c")
    svg.define(f'<clipPath id="{clip}"><path d="{grin}"/></clipPath>')
    svg.add(f'<path d="{grin}" fill="#7a2a14"/>')
    svg.add(f'<g clip-path="url(#{clip})"><path d="M{f(cx - 20 * u)} {f(cy + 13 * u)}L{f(cx + 24 * u)} {f(cy + 6 * u)}'
            f'L{f(cx + 24 * u)} {f(cy + 14.5 * u)}L{f(cx - 20 * u)} {f(cy + 21 * u)}Z" fill="#fff"/></g>')
    svg.add(f'<path d="{grin}" fill="none" stroke="{OUTLINE}" stroke-width="{f(3.75 * u)}" stroke-linejoin="round"/>')
    line(svg, f"M{f(cx - 20.5 * u)} {f(cy + 18.5 * u)}L{f(cx - 16 * u)} {f(cy + 15.5 * u)}", 3.5 * u)


def write_all(root):
    s = Svg(375, 375, (0, 0, 100, 100), "The lose screen's picture: the ball, smug about how that went.")
    s.add(f'<path d="{ellipse(50, 93, 30, 4.5)}" fill="#8a5530" opacity="0.25"/>')
    ball_body(s, 50, 49, 42)
    sly_face(s, 50, 49, 42)
    s.write(f"{root}/graphics/common/ehidniy.svg")

    s = Svg(150, 150, (0, 0, 100, 100), "The skin store: the ball sitting in a shopping basket.")
    handle = "M17 56C15 -8 85 -8 83 56"
    s.add(f'<path d="{handle}" fill="none" stroke="{OUTLINE}" stroke-width="10" stroke-linecap="round"/>'
          f'<path d="{handle}" fill="none" stroke="#d9a066" stroke-width="4" stroke-linecap="round"/>')
    ball_body(s, 50, 38, 27)
    happy_face(s, 50, 38, 27)
    bag = "M17 52H83L88 90Q88 94 84 94H16Q12 94 12 90Z"
    s.shape(bag, "#d9a066", "#ecc08a", "#b97a45", outline=3.2, shade=(-4, -3), lit=(3, 0))
    s.add(f'<path d="M17 52H83L84 60H16Z" fill="#b97a45"/>')
    weave = s.uid("c")
    s.define(f'<clipPath id="{weave}"><path d="{bag}"/></clipPath>')
    s.add(f'<g clip-path="url(#{weave})" stroke-width="3" fill="none">'
          f'<path d="M10 69H90M10 84H90" stroke="#ecc08a"/>'
          + "".join(f'<path d="M{x} 62V94" stroke="#8a5530" stroke-width="2.2"/>' for x in (24, 36, 64, 76)) + "</g>")
    s.add(f'<path d="M17 52H83" stroke="{OUTLINE}" stroke-width="3.2" stroke-linecap="round"/>')
    s.shape(circle(50, 77, 11), GOLD[0], GOLD[1], GOLD[2], outline=2.8, shade=(-2, -2), lit=(1.5, 1.5))
    s.add(f'<path d="M50 70L55.5 82H44.5Z" fill="{GOLD[2]}" stroke="{OUTLINE}" stroke-width="1.6" stroke-linejoin="round"/>')
    s.write(f"{root}/graphics/common/yobastore-icon.svg")
