"""Small helpers for writing the game's interface drawings as plain SVG.

Every shape is painted the same way, so all pictures share one look: a dark warm outline that
lies wholly outside the shape, a base colour, a darker crescent along the lower right and a
lighter one along the upper left (light falls from the top left), and where wanted a soft white
gloss. Shapes are defined once in <defs> and reused with <use>.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art-common"))

from artkit import OUTLINE, SHADOW, SvgParts, number, write_if_changed  # noqa: E402,F401


def f(v):
    """A number as short, stable SVG text."""
    return number(v, 2)


def pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def circle(cx, cy, r):
    return (f"M{f(cx - r)} {f(cy)}a{f(r)} {f(r)} 0 1 0 {f(2 * r)} 0"
            f"a{f(r)} {f(r)} 0 1 0 {f(-2 * r)} 0Z")


def ellipse(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0"
            f"a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}a{f(r)} {f(r)} 0 0 1 {f(r)} {f(r)}"
            f"V{f(y + h - r)}a{f(r)} {f(r)} 0 0 1 {f(-r)} {f(r)}H{f(x + r)}"
            f"a{f(r)} {f(r)} 0 0 1 {f(-r)} {f(-r)}V{f(y + r)}a{f(r)} {f(r)} 0 0 1 {f(r)} {f(-r)}Z")


def poly(points, close=True):
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in points)
    return d + ("Z" if close else "")


def star(cx, cy, outer, inner, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        pts.append(pt(cx, cy, outer if i % 2 == 0 else inner, rot + i * 180 / n))
    return poly(pts)


def ring_arrow(cx, cy, r_out, r_in, start, end, head=9, tip=28):
    """A thick arc from `start` to `end` degrees (clockwise on screen) ending in an arrowhead."""
    mid = (r_out + r_in) / 2
    large = 1 if (end - start) % 360 > 180 else 0
    p0 = pt(cx, cy, r_out, start)
    p1 = pt(cx, cy, r_out, end)
    h0 = pt(cx, cy, r_out + head, end)
    t = pt(cx, cy, mid, end + tip)
    h1 = pt(cx, cy, r_in - head, end)
    q1 = pt(cx, cy, r_in, end)
    q0 = pt(cx, cy, r_in, start)
    return (f"M{f(p0[0])} {f(p0[1])}A{f(r_out)} {f(r_out)} 0 {large} 1 {f(p1[0])} {f(p1[1])}"
            f"L{f(h0[0])} {f(h0[1])}L{f(t[0])} {f(t[1])}L{f(h1[0])} {f(h1[1])}L{f(q1[0])} {f(q1[1])}"
            f"A{f(r_in)} {f(r_in)} 0 {large} 0 {f(q0[0])} {f(q0[1])}Z")


class Svg(SvgParts):
    def __init__(self, width, height, view=None, comment=""):
        super().__init__()
        self.width = width
        self.height = height
        self.view = view or (0, 0, width, height)
        self.comment = comment

    def path_def(self, d, evenodd=False):
        pid = self.uid("p")
        rule = ' fill-rule="evenodd"' if evenodd else ""
        self.define(f'<path id="{pid}" d="{d}"{rule}/>')
        return pid

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        self.define(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=None):
        gid = self.uid("g")
        s = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' + (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
                    for o, c, a in [(st + (1,))[:3] for st in stops])
        focus = ""
        if fx is not None:
            focus = f' fx="{f(fx)}" fy="{f(fy)}"'
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        self.define(f'<radialGradient id="{gid}" cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}"{focus}{units}>{s}</radialGradient>')
        return f"url(#{gid})"

    def _crescent_mask(self, pid, dx, dy):
        mid = self.uid("m")
        x, y, w, h = self.view
        self.define(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="{f(x - w)}" y="{f(y - h)}" '
                    f'width="{f(3 * w)}" height="{f(3 * h)}">'
                    f'<use xlink:href="#{pid}" fill="#fff"/>'
                    f'<use xlink:href="#{pid}" fill="#000" transform="translate({f(dx)} {f(dy)})"/></mask>')
        return mid

    def shape(self, d, base, light=None, dark=None, outline=4, shade=None, lit=None,
              evenodd=False, gloss=None, opacity=None, drop=None, outline_colour=OUTLINE):
        """Paints one shape in the house style and returns its path id.

        shade: the (dx, dy) by which the shape is moved to cut the darker crescent out of it
        (default 0.9 outline widths up and left), lit: the same for the lighter crescent
        (default 0.6 outline widths down and right). gloss: path data of a white sheen.
        drop: (dy, opacity) of a dark red shadow under the outline, as the labels have.
        """
        pid = self.path_def(d, evenodd)
        s = outline * 0.9 if shade is None else None
        shade = shade or (-s, -s)
        lit = lit or (outline * 0.6, outline * 0.6)
        group = f'<g opacity="{f(opacity)}">' if opacity is not None else "<g>"
        parts = [group]
        if drop:
            parts.append(f'<use xlink:href="#{pid}" fill="{SHADOW}" stroke="{SHADOW}" stroke-width="{f(2 * outline)}" '
                         f'stroke-linejoin="round" opacity="{f(drop[1])}" transform="translate(0 {f(drop[0])})"/>')
        if outline:
            parts.append(f'<use xlink:href="#{pid}" fill="{outline_colour}" stroke="{outline_colour}" '
                         f'stroke-width="{f(2 * outline)}" stroke-linejoin="round"/>')
        parts.append(f'<use xlink:href="#{pid}" fill="{base}"/>')
        if dark:
            m = self._crescent_mask(pid, *shade)
            parts.append(f'<use xlink:href="#{pid}" fill="{dark}" mask="url(#{m})"/>')
        if light:
            m = self._crescent_mask(pid, *lit)
            parts.append(f'<use xlink:href="#{pid}" fill="{light}" mask="url(#{m})"/>')
        if gloss:
            clip = self.uid("c")
            self.define(f'<clipPath id="{clip}"><use xlink:href="#{pid}"/></clipPath>')
            parts.append(f'<path d="{gloss}" fill="#fff" opacity="0.45" clip-path="url(#{clip})"/>')
        parts.append("</g>")
        self.add("".join(parts))
        return pid

    def stroke_glyph(self, d, width, colour, outline=4, cap="round", drop=None, dark=None):
        """A glyph made of thick lines (chevrons, sound waves): an outline line under a colour line."""
        parts = ["<g fill=\"none\" stroke-linejoin=\"round\" stroke-linecap=\"%s\">" % cap]
        if drop:
            parts.append(f'<path d="{d}" stroke="{SHADOW}" stroke-width="{f(width + 2 * outline)}" '
                         f'opacity="{f(drop[1])}" transform="translate(0 {f(drop[0])})"/>')
        parts.append(f'<path d="{d}" stroke="{OUTLINE}" stroke-width="{f(width + 2 * outline)}"/>')
        parts.append(f'<path d="{d}" stroke="{colour}" stroke-width="{f(width)}"/>')
        if dark:
            parts.append(f'<path d="{d}" stroke="{dark}" stroke-width="{f(width * 0.35)}" '
                         f'transform="translate({f(width * 0.18)} {f(width * 0.2)})" opacity="0.9"/>')
            parts.append(f'<path d="{d}" stroke="{colour}" stroke-width="{f(width * 0.4)}" '
                         f'transform="translate({f(-width * 0.05)} {f(-width * 0.05)})"/>')
        parts.append("</g>")
        self.add("".join(parts))

    def text(self):
        x, y, w, h = self.view
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{f(self.width)}" height="{f(self.height)}" viewBox="{f(x)} {f(y)} {f(w)} {f(h)}">\n')
        out = [head]
        if self.comment:
            out.append(f"  <!-- {self.comment} -->\n")
        if self.defs:
            out.append("  <defs>\n" + "".join(f"    {d}\n" for d in self.defs) + "  </defs>\n")
        out.extend(f"  {b}\n" for b in self.body)
        out.append("</svg>\n")
        return "".join(out)

    def write(self, path):
        write_if_changed(path, self.text())
