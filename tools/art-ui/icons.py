"""The interface icons, badges and nine-patch faces of graphics/common/."""

from svgkit import (Svg, circle, ellipse, rrect, poly, star, ring_arrow, pt, f, OUTLINE)

ORANGE = ("#ff8c1a", "#ffb04d", "#d9650b")
YELLOW = ("#ffd23f", "#ffe98a", "#e9a91c")
GOLD = ("#ffc928", "#ffe47a", "#e59a16")
GREEN = ("#63c93c", "#9be36f", "#3c9a2a")
BLUE = ("#58c7f0", "#b8f0ff", "#2f9ed0")
RED = ("#e8442e", "#ff7a3d", "#b82a1c")
GREY_STAR = ("#cdb89a", "#e3d5c0", "#a88f6e")
GLYPH_SHADE = "#f0d2a8"


def badge(svg, colours, cx=50, cy=50, r=43, ow=5):
    """A round button face: the colour with a darker lip below and a gloss above."""
    base, light, dark = colours
    svg.shape(circle(cx, cy, r), base, light, dark, outline=ow, shade=(0, -r * 0.16), lit=(r * 0.06, r * 0.09),
              gloss=ellipse(cx - r * 0.1, cy - r * 0.56, r * 0.62, r * 0.3))


def glyph(svg, d, ow=4, evenodd=False):
    """A white pictogram with a dark outline and the labels' dark red drop, for use on faces."""
    svg.shape(d, "#ffffff", None, GLYPH_SHADE, outline=ow, shade=(-ow * 0.5, -ow * 0.8), evenodd=evenodd,
              drop=(ow * 0.6, 0.45))


# --- pictogram outlines in a 100 x 100 box ------------------------------------------------------

def pause_d():
    return rrect(33, 30, 12, 40, 4) + rrect(55, 30, 12, 40, 4)


def cog_d(cx=50, cy=50, r_out=40, r_body=30, r_hole=12, teeth=8):
    pts = []
    step = 360 / teeth
    for i in range(teeth):
        c = -90 + i * step
        pts += [pt(cx, cy, r_body, c - step * 0.3), pt(cx, cy, r_out, c - step * 0.17),
                pt(cx, cy, r_out, c + step * 0.17), pt(cx, cy, r_body, c + step * 0.3)]
    return poly(pts) + circle(cx, cy, r_hole)


def update_d():
    return ring_arrow(50, 52, 36, 21, -35, 235, head=10, tip=34)


def menu_d():
    return rrect(17, 22, 66, 14, 6) + rrect(17, 43, 66, 14, 6) + rrect(17, 64, 66, 14, 6)


def arrow_d():
    return poly([(12, 38), (50, 38), (50, 16), (89, 50), (50, 84), (50, 62), (12, 62)])


def tick_points():
    return "M27 52L43 67L73 34"


def trophy_d(cx=50):
    bowl = (f"M{cx - 28} 16H{cx + 28}V32C{cx + 28} 50 {cx + 16} 60 {cx} 61C{cx - 16} 60 {cx - 28} 50 {cx - 28} 32Z")
    stem = rrect(cx - 6, 58, 12, 14, 2)
    base = rrect(cx - 20, 72, 40, 13, 4)
    return bowl + stem + base


def trophy_handles_d(cx=50):
    left = f"M{cx - 27} 22C{cx - 44} 20 {cx - 44} 44 {cx - 22} 46"
    right = f"M{cx + 27} 22C{cx + 44} 20 {cx + 44} 44 {cx + 22} 46"
    return left + right


def stopwatch_d():
    """A stopwatch: the round dial, the crown on top and the button at its shoulder."""
    dial = circle(50, 56, 31)
    crown = rrect(41, 12, 18, 9, 3) + rrect(46, 19, 8, 8, 1)
    button = poly([pt(50, 56, 31, -45 - 9), pt(50, 56, 40, -45 - 7), pt(50, 56, 40, -45 + 7), pt(50, 56, 31, -45 + 9)])
    return dial + crown + button


def key_d(x=0, y=0, s=1.0):
    """A key lying to the right: a round bow with a hole, the shank and two bits."""
    def P(px, py):
        return f"{f(x + px * s)} {f(y + py * s)}"
    body = (f"M{P(44, 40)}L{P(140, 40)}L{P(150, 50)}L{P(140, 60)}L{P(128, 60)}L{P(128, 76)}L{P(114, 76)}"
            f"L{P(114, 60)}L{P(104, 60)}L{P(104, 72)}L{P(90, 72)}L{P(90, 60)}L{P(44, 60)}Z")
    bow = circle(x + 34 * s, y + 50 * s, 28 * s)
    hole = circle(x + 28 * s, y + 50 * s, 10 * s)
    return body + bow + hole


def note_d():
    """Two beamed eighth notes."""
    heads = ellipse(30, 72, 13, 10) + ellipse(70, 64, 13, 10)
    stems = poly([(37, 70), (37, 26), (83, 16), (83, 62), (77, 62), (77, 32), (43, 39), (43, 70)])
    return heads + stems


def speaker_d():
    return poly([(14, 38), (32, 38), (54, 18), (54, 82), (32, 62), (14, 62)])


def heart_d(cx, cy, r):
    return (f"M{f(cx)} {f(cy + r)}C{f(cx - r * 1.6)} {f(cy - r * 0.1)} {f(cx - r * 0.9)} {f(cy - r * 1.25)} "
            f"{f(cx)} {f(cy - r * 0.45)}C{f(cx + r * 0.9)} {f(cy - r * 1.25)} {f(cx + r * 1.6)} {f(cy - r * 0.1)} "
            f"{f(cx)} {f(cy + r)}Z")


def triangle(cx, cy, r, deg):
    return poly([pt(cx, cy, r, deg), pt(cx, cy, r, deg + 120), pt(cx, cy, r, deg + 240)])


# --- pictures ------------------------------------------------------------------------------------

def slash(svg, ow=4):
    svg.stroke_glyph("M22 80L80 20", 12, RED[0], outline=ow, drop=(2.5, 0.45))


def write_all(root):
    out = {}

    def save(name, svg):
        svg.write(f"{root}/graphics/common/{name}.svg")
        out[name] = svg

    # Round buttons that are the whole button: pause, preferences, achievements, synchronisation.
    s = Svg(80, 80, (0, 0, 100, 100), "The pause button of the heads-up display.")
    badge(s, ORANGE)
    glyph(s, pause_d(), 4)
    save("pause", s)

    s = Svg(84, 84, (0, 0, 100, 100), "The main menu's preferences button.")
    badge(s, ORANGE)
    glyph(s, cog_d(50, 50, 32, 24, 9), 4, evenodd=True)
    save("cogwheel", s)

    s = Svg(84, 84, (0, 0, 100, 100), "The main menu's achievements button.")
    badge(s, ORANGE)
    s.add('<g transform="translate(50 52) scale(0.78) translate(-50 -50)">')
    s.stroke_glyph(trophy_handles_d(), 7, "#ffffff", outline=5, drop=(3, 0.45))
    glyph(s, trophy_d(), 5)
    s.add(f'<path d="{star(50, 35, 11, 5)}" fill="{ORANGE[0]}"/>')
    s.add("</g>")
    save("cup", s)

    s = Svg(84, 84, (0, 0, 100, 100), "The main menu's records button: a stopwatch.")
    badge(s, ORANGE)
    s.add('<g transform="translate(50 50) scale(0.8) translate(-50 -50)">')
    glyph(s, stopwatch_d(), 5)
    s.stroke_glyph("M50 56L50 36M50 56L63 64", 6, ORANGE[2], outline=0)
    s.add("</g>")
    save("records", s)

    s = Svg(84, 84, (0, 0, 100, 100), "The main menu's synchronisation button: two arrows chasing each other.")
    badge(s, ORANGE)
    glyph(s, ring_arrow(50, 50, 30, 19, 200, 320, head=8, tip=30) + ring_arrow(50, 50, 30, 19, 20, 140, head=8, tip=30), 4)
    save("sync", s)

    s = Svg(84, 84, (0, 0, 100, 100), "The main menu's button to the player's own levels: a flag on a block.")
    badge(s, ORANGE)
    glyph(s, rrect(24, 64, 52, 14, 4) + rrect(36, 18, 8, 50, 3) + poly([(44, 20), (74, 31), (44, 43)]), 4)
    save("mylevels", s)

    # Pictograms laid on button faces: white with an outline.
    s = Svg(60, 60, (0, 0, 100, 100), "Cogwheel on the pause screen's preferences button.")
    glyph(s, cog_d(50, 50, 42, 31, 12), 6, evenodd=True)
    save("cogwheel-menu", s)

    s = Svg(90, 90, (0, 0, 100, 100), "Replay: a circular arrow.")
    glyph(s, update_d(), 6)
    save("update", s)

    s = Svg(76, 76, (0, 0, 100, 100), "Back to the menu.")
    glyph(s, menu_d(), 6)
    save("menu", s)

    s = Svg(90, 90, (0, 0, 100, 100), "Next level.")
    glyph(s, arrow_d(), 6)
    save("arrow", s)

    s = Svg(96, 60, (0, 0, 160, 100), "The key on the lose screen's skip button.")
    glyph(s, key_d(2, 0, 1.0), 6, evenodd=True)
    save("key-button", s)

    s = Svg(135, 45, (0, 0, 300, 100), "The on-screen controls, on the preference buttons that change them.")
    for cx, deg in ((50, 180), (130, 0), (250, -90)):
        glyph(s, triangle(cx, 52 if deg != -90 else 56, 36, deg), 7)
    save("buttons", s)

    s = Svg(90, 90, (0, 0, 100, 100), "Music is on.")
    glyph(s, note_d(), 6)
    save("music-on", s)
    s = Svg(90, 90, (0, 0, 100, 100), "Music is off.")
    glyph(s, note_d(), 6)
    slash(s, 5)
    save("music-off", s)

    def speaker(svg, waves):
        glyph(svg, speaker_d(), 6)
        if waves:
            svg.stroke_glyph("M66 36C72 42 72 58 66 64", 8, "#ffffff", outline=5, drop=(3, 0.45))
            svg.stroke_glyph("M77 25C89 38 89 62 77 75", 8, "#ffffff", outline=5, drop=(3, 0.45))
    s = Svg(90, 90, (0, 0, 100, 100), "Sounds are on.")
    speaker(s, True)
    save("sound-on", s)
    s = Svg(90, 90, (0, 0, 100, 100), "Sounds are off.")
    speaker(s, False)
    s.stroke_glyph("M66 38L88 62M88 38L66 62", 10, RED[0], outline=5, drop=(3, 0.45))
    save("sound-off", s)

    s = Svg(40, 40, (0, 0, 100, 100), "The decline link's arrow, in the link's yellow.")
    s.stroke_glyph("M18 22L42 50L18 78M52 22L76 50L52 78", 17, "#ffe600", outline=9, drop=(5, 0.5))
    save("skip-arrow", s)

    s = Svg(40, 40, (0, 0, 100, 100), "The plus beside the key count.")
    s.shape(circle(50, 50, 40), GREEN[0], GREEN[1], GREEN[2], outline=8, shade=(0, -7), lit=(4, 5))
    glyph(s, poly([(42, 24), (58, 24), (58, 42), (76, 42), (76, 58), (58, 58), (58, 76), (42, 76), (42, 58),
                   (24, 58), (24, 42), (42, 42)]), 6)
    save("add", s)

    s = Svg(48, 48, (0, 0, 100, 100), "The tick of a done thing: all rings passed, a skin chosen, an achievement got.")
    s.shape(circle(50, 50, 42), GREEN[0], GREEN[1], GREEN[2], outline=6, shade=(0, -7), lit=(3, 4),
            gloss=ellipse(45, 24, 26, 12))
    s.stroke_glyph(tick_points(), 13, "#ffffff", outline=6, drop=(3, 0.45))
    save("ok", s)

    # Pictures of things.
    s = Svg(90, 90, (0, 0, 100, 100), "A bubble: one more life.")
    bub = s.radial([(0, "#e4fbff"), (0.55, BLUE[1]), (1, BLUE[0])], cx=0.38, cy=0.35, r=0.7)
    s.shape(circle(50, 52, 42), bub, None, BLUE[2], outline=5, shade=(-5, -6))
    s.add(f'<path d="{ellipse(36, 34, 13, 8)}" fill="#fff" opacity="0.9" transform="rotate(-35 36 34)"/>')
    s.shape(heart_d(52, 56, 19), "#ff6f7d", "#ffd0d8", "#d9465a", outline=3.5, shade=(-2.5, -3), lit=(2, 2))
    s.add(f'<path d="{circle(68, 74, 4)}" fill="#fff" opacity="0.7"/>')
    save("bubble-ui", s)

    s = Svg(90, 90, (0, 0, 100, 100), "A ring, as counted in the heads-up display.")
    s.shape(ellipse(50, 50, 42, 42) + ellipse(50, 50, 24, 24), GOLD[0], GOLD[1], GOLD[2], outline=5, evenodd=True,
            shade=(-6, -6), lit=(4, 4))
    s.add(f'<path d="{ellipse(30, 28, 9, 5)}" fill="#fff" opacity="0.75" transform="rotate(-40 30 28)"/>')
    save("ring", s)

    s = Svg(112, 112, (0, 0, 100, 100), "The ring that empties around a timed effect's badge.")
    s.shape(circle(50, 50, 46) + circle(50, 50, 37), YELLOW[0], YELLOW[1], YELLOW[2], outline=3, evenodd=True,
            shade=(-3, -3), lit=(2, 2))
    save("circle-counter", s)

    s = Svg(304, 304, (0, 0, 100, 100), "The countdown ring around the rewarded-video button.")
    s.shape(circle(50, 50, 48) + circle(50, 50, 36), YELLOW[0], YELLOW[1], YELLOW[2], outline=1.6, evenodd=True,
            shade=(-2, -2), lit=(1.2, 1.2))
    save("film-ring", s)

    s = Svg(176, 176, (0, 0, 100, 100), "The rewarded-video button: a film frame with a play mark.")
    badge(s, ORANGE, r=44, ow=3.5)
    film = rrect(22, 30, 56, 40, 6)
    glyph(s, film, 3.5)
    holes = "".join(rrect(x, 33.5, 5, 4.5, 1.2) + rrect(x, 62, 5, 4.5, 1.2) for x in (27, 36, 45, 54, 63, 70))
    s.add(f'<path d="{holes}" fill="{OUTLINE}"/>')
    s.shape(triangle(52, 50, 11, 0), ORANGE[0], ORANGE[1], ORANGE[2], outline=2.5)
    save("film", s)

    s = Svg(112, 112, (0, 0, 100, 100), "A coin of the game's money, stamped with a pyramid.")
    s.shape(circle(50, 52, 40), "#c97a10", None, None, outline=5)
    s.shape(circle(50, 46, 40), GOLD[0], GOLD[1], GOLD[2], outline=5, shade=(-4, -5), lit=(3, 3))
    s.shape(circle(50, 46, 29), "#f2b21e", None, "#ffe47a", outline=0, shade=(-3, -3))
    s.shape(poly([(50, 27), (70, 60), (30, 60)]), GOLD[2], "#ffdb6a", "#c97a10", outline=2.5, shade=(-2.5, -2),
            lit=(2, 1))
    s.add(f'<path d="M50 27L57.5 60H42.5Z" fill="#ffdb6a" opacity="0.55"/>')
    s.add(f'<path d="{ellipse(32, 27, 10, 5)}" fill="#fff" opacity="0.8" transform="rotate(-40 32 27)"/>')
    save("coin-ui", s)

    s = Svg(90, 90, (0, 0, 100, 100), "A key, held in the status bar.")
    s.add('<g transform="rotate(-35 50 50)">')
    s.shape(key_d(-2, 17, 0.66), BLUE[0], BLUE[1], BLUE[2], outline=4.5, evenodd=True, shade=(-3, -3), lit=(2, 2))
    s.add("</g>")
    save("key-ui", s)

    s = Svg(112, 112, (0, 0, 100, 100), "A gold cup: an achievement.")
    s.stroke_glyph(trophy_handles_d(), 7, GOLD[0], outline=4.5)
    s.shape(rrect(28, 72, 44, 15, 4), "#b97a45", "#d9a066", "#8a5530", outline=4.5, shade=(-2, -3), lit=(2, 2))
    s.shape(rrect(43, 57, 14, 17, 2), GOLD[2], None, "#c97a10", outline=4.5, shade=(-3, 0))
    s.shape("M22 12H78V30C78 50 64 61 50 62C36 61 22 50 22 30Z", GOLD[0], GOLD[1], GOLD[2], outline=4.5,
            shade=(-6, -5), lit=(3, 3), gloss=ellipse(36, 22, 8, 14))
    s.shape(star(50, 34, 12, 5.4), "#fff3b0", None, GOLD[2], outline=0, shade=(-1.5, -1.5))
    save("cup-ui", s)

    s = Svg(112, 112, (0, 0, 100, 100), "A gold stopwatch with a tick on its face: the maker's time beaten.")
    s.shape(rrect(42, 6, 16, 12, 3), GOLD[2], None, "#c97a10", outline=3.5, shade=(-2, -2))
    s.stroke_glyph("M72 20L80 12", 6, GOLD[2], outline=3.5)
    s.shape(circle(50, 56, 38), GOLD[0], GOLD[1], GOLD[2], outline=4.5, shade=(-5, -5), lit=(3, 3))
    s.shape(circle(50, 56, 28), "#fff8e1", None, "#f2dfae", outline=2.5, shade=(-3, -3),
            gloss=ellipse(38, 40, 12, 7))
    for x, y in ((50, 33), (73, 56), (50, 79), (27, 56)):
        s.add(f'<path d="{circle(x, y, 2.5)}" fill="#4a2a17"/>')
    s.stroke_glyph("M37 57L46 66L64 46", 7, GREEN[0], outline=3.5)
    save("makers-mark", s)

    s = Svg(128, 128, (0, 0, 100, 100), "The magnifier perk: it zooms the camera out.")
    s.shape(poly([(60, 66), (68, 58), (92, 82), (84, 90)]), "#b97a45", "#d9a066", "#8a5530", outline=4.5,
            shade=(-2, -3), lit=(2, 2))
    s.shape(circle(40, 40, 32) + circle(40, 40, 22), ORANGE[0], ORANGE[1], ORANGE[2], outline=4.5, evenodd=True,
            shade=(-4, -4), lit=(3, 3))
    lens = s.radial([(0, "#ffffff"), (0.5, "#dff8ff"), (1, BLUE[1])], cx=0.35, cy=0.35, r=0.75)
    s.shape(circle(40, 40, 22), lens, None, None, outline=0)
    s.add(f'<path d="{ellipse(32, 30, 9, 5)}" fill="#fff" transform="rotate(-40 32 30)"/>')
    save("magnifier", s)

    for name, colours, size, note in (
            ("star-active", GOLD, (203, 195), "A star earned, on the win screen."),
            ("star-inactive", GREY_STAR, (203, 195), "A star not earned, on the win screen."),
            ("star-m2-active", GOLD, (94, 90), "A star earned, under a level of the menu."),
            ("star-m2-inactive", GREY_STAR, (94, 90), "A star not earned, under a level of the menu.")):
        small = name.startswith("star-m2")
        ow = 4.5 if small else 3.2
        s = Svg(size[0], size[1], (0, 0, 104, 100), note)
        d = star(52, 54, 46, 22)
        gloss = ellipse(40, 30, 16, 9) if colours is GOLD else None
        s.shape(d, colours[0], colours[1], colours[2], outline=ow, shade=(-5, -6), lit=(3, 3.5), gloss=gloss)
        save(name, s)

    # On-screen controls: big translucent discs so the level stays visible under them.
    for name, deg, note in (("button-left", 180, "Roll left."), ("button-right", 0, "Roll right."),
                            ("button-top", -90, "Jump.")):
        s = Svg(210, 210, (0, 0, 100, 100), f"On-screen control: {note}")
        s.shape(circle(50, 50, 45), YELLOW[0], YELLOW[1], YELLOW[2], outline=3, opacity=0.82,
                shade=(0, -6), lit=(2.5, 3.5), gloss=ellipse(46, 22, 28, 12))
        cy = 53 if deg == -90 else 50
        cx = 50 + (-3 if deg == 0 else 3 if deg == 180 else 0)
        glyph(s, triangle(cx, cy, 25, deg), 4)
        save(name, s)

    # Nine-patch faces. Their corners must fit in the cap insets the kit cuts them with.
    for name, colours, note in (("button-yellow9", YELLOW, "Yellow button face"),
                                ("button-orange9", ORANGE, "Orange button face")):
        base, light, dark = colours
        s = Svg(59, 59, None, f"{note}: a nine-patch cut at 29 pixels; the middle row and column stretch.")
        s.add(f'<path d="{rrect(1, 1, 57, 57, 27)}" fill="{OUTLINE}"/>')
        s.add(f'<path d="{rrect(4.5, 4.5, 50, 50, 23.5)}" fill="{dark}"/>')
        face = s.linear([(0, light), (0.5, base), (1, base)])
        s.add(f'<path d="{rrect(4.5, 4.5, 50, 43, 23.5)}" fill="{face}"/>')
        s.add(f'<path d="{rrect(13, 8, 33, 10, 5)}" fill="#fff" opacity="0.5"/>')
        save(name, s)

    s = Svg(35, 35, None, "Window panel: a nine-patch cut at 17 pixels.")
    s.add(f'<path d="{rrect(1, 1, 33, 33, 14)}" fill="{OUTLINE}"/>')
    s.add(f'<path d="{rrect(3.5, 3.5, 28, 28, 11.5)}" fill="#f6d38b"/>')
    s.add(f'<path d="{rrect(6, 6, 23, 23, 9)}" fill="#fff9ec"/>')
    save("window-bg", s)

    s = Svg(31, 31, None, "List cell frame: a nine-patch cut at 15 pixels.")
    s.add(f'<path d="{rrect(1, 1, 29, 29, 11)}" fill="#d9b78a"/>')
    s.add(f'<path d="{rrect(3, 3, 25, 25, 9)}" fill="#fffdf8"/>')
    save("abstract-border9", s)

    s = Svg(31, 31, None, "List cell frame of something got: a nine-patch cut at 15 pixels.")
    s.add(f'<path d="{rrect(0.5, 0.5, 30, 30, 12)}" fill="#e59a16"/>')
    s.add(f'<path d="{rrect(2, 2, 27, 27, 10.5)}" fill="#ffd23f"/>')
    s.add(f'<path d="{rrect(4.5, 4.5, 22, 22, 8)}" fill="#fffbe6"/>')
    save("abstract-border-yellow9", s)

    return out
