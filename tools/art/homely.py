"""The small things that make Ilse's flat lived in: lamps, switches and
sockets, radiators, rugs, shoes, jars, books, baskets, a cardigan over a
chair. Quiet, in the flat's own palette and a little paler than the things
that matter in play, each standing on a soft shadow; none looks like
something to take, a lock or a clue (no writing, no digits, no dials).

Each function draws at a place given in view pixels and returns a list of
SVG shapes, like the pieces in flat_common.py.
"""

import math

from flat_common import (CORAL, CORAL_DARK, CORAL_LIGHT, DARK, GREEN, GREEN_DARK, GREEN_LIGHT, METAL,
                         METAL_DARK, METAL_LIGHT, MUSTARD, MUSTARD_DARK, MUSTARD_LIGHT, NAVY, NAVY_LIGHT,
                         OFFWHITE, TEAL, TEAL_DARK, TEAL_LIGHT, WALL_SHADE, WOOD, WOOD_DARK, WOOD_LIGHT,
                         box_shadow, circle, ellipse, f, line, path, poly, rect, shadow)

CEILING = 40          # the foot of the cornice, where a lamp's cord starts
WARM_GLOW = "#FFE3A0"
CREAM = "#F1E6D2"     # the paper of a stack of magazines, a towel's pale stripe
RATTAN = "#C9A06A"
RATTAN_DARK = "#A98152"


# ---------------------------------------------------------------------------
# Light

def pendant(cx, drop, shade=MUSTARD, w=120, glow=0.07):
    """A pendant lamp hanging from the ceiling on a cord down to `drop`: a
    dome shade with a lit bulb under its rim and a faint warm pool of light
    around it."""
    out = [circle(cx, drop + 50, w * 0.9, MUSTARD_LIGHT, opacity=glow),
           line("M%s %s V%s" % (f(cx), f(CEILING), f(drop)), DARK, 4),
           rect(cx - 10, CEILING - 2, 20, 8, DARK, rx=3),
           ellipse(cx, drop + 50, w * 0.26, w * 0.12, WARM_GLOW),
           path("M%s %s Q%s %s %s %s Z" % (f(cx - w / 2.0), f(drop + 52), f(cx), f(drop - 40),
                                           f(cx + w / 2.0), f(drop + 52)), shade),
           rect(cx - w / 2.0, drop + 46, w, 10, "#000", rx=5, opacity=0.12),
           path("M%s %s Q%s %s %s %s" % (f(cx - w * 0.3), f(drop + 30), f(cx - w * 0.2), f(drop + 4),
                                          f(cx - w * 0.04), f(drop - 4)), "none",
                stroke="#FFFFFF", stroke_width=5, opacity=0.3, stroke_linecap="round"),
           rect(cx - 8, drop - 6, 16, 14, DARK, rx=4)]
    return out


def wall_light(cx, cy, colour=OFFWHITE):
    """A small glass wall light with its warm glow on the wall."""
    return [circle(cx, cy + 10, 80, MUSTARD_LIGHT, opacity=0.14),
            rect(cx - 10, cy - 34, 20, 30, METAL_DARK, rx=5),
            path("M%s %s h%s l%s %s h%s z" % (f(cx - 26), f(cy - 6), f(52), f(8), f(56), f(-68)), colour),
            ellipse(cx, cy + 50, 34, 8, WARM_GLOW)]


def window_light(x, y, w, h, floor_y=1080, reach=220, spread=60, opacity=0.16):
    """The daylight from a window at (x, y, w, h): a soft pale wash on the
    wall under it, fading as it goes, and a patch lying on the floor in front."""
    gid = "winlight%d_%d" % (x, y)
    return ['<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></linearGradient></defs>' % (gid, opacity),
            rect(x - 20, y + h, w + 40, max(0, floor_y - y - h), "url(#%s)" % gid),
            path("M%s %s H%s L%s %s H%s Z" % (f(x), f(floor_y), f(x + w), f(x + w + spread), f(floor_y + reach),
                                              f(x - spread)), "#FFFFFF", opacity=opacity * 0.9)]


# ---------------------------------------------------------------------------
# On the walls

def switch(x, y, double=False):
    """A light switch on the wall, its plate's top left at (x, y)."""
    w = 64 if double else 44
    out = [rect(x + 3, y + 4, w, 64, "#000", rx=6, opacity=0.1),
           rect(x, y, w, 64, OFFWHITE, rx=6),
           rect(x, y, w, 64, "none", rx=6, stroke=WALL_SHADE, stroke_width=2)]
    for i in range(2 if double else 1):
        rx = x + 10 + i * 24
        out.append(rect(rx, y + 14, 20 if double else 24, 36, "#EFE8DC", rx=4))
        out.append(rect(rx, y + 14, 20 if double else 24, 10, "#FFFFFF", rx=4, opacity=0.8))
    return out


def socket(x, y):
    """A wall socket, its plate's top left at (x, y)."""
    return [rect(x + 3, y + 4, 60, 60, "#000", rx=8, opacity=0.1),
            rect(x, y, 60, 60, OFFWHITE, rx=8),
            rect(x, y, 60, 60, "none", rx=8, stroke=WALL_SHADE, stroke_width=2),
            circle(x + 30, y + 30, 18, "#EFE8DC"),
            circle(x + 23, y + 30, 3.5, METAL_DARK), circle(x + 37, y + 30, 3.5, METAL_DARK)]


def radiator(x, y, w, h, colour=OFFWHITE):
    """A panel radiator standing on short feet, its top left at (x, y): the
    upright fins, the valve at one end and its shadow on the wall."""
    out = [box_shadow(x, y, w, h, 6, 8, 8, 0.1), rect(x, y, w, h, colour, rx=8)]
    fin = 26
    n = int((w - 16) // fin)
    d = []
    for i in range(1, n):
        fx = x + 8 + i * (w - 16) / float(n)
        d.append("M%s %sh3v%sh-3z" % (f(fx), f(y + 10), f(h - 20)))
    out.append(path("".join(d), "#000", opacity=0.08))
    out.append(rect(x, y, w, 8, "#FFFFFF", rx=4, opacity=0.6))
    out.append(rect(x, y + h - 10, w, 10, "#000", rx=4, opacity=0.06))
    # the valve and its pipe at the right, down to the floor
    out.append(rect(x + w, y + h - 40, 22, 14, METAL_LIGHT, rx=5))
    out.append(rect(x + w + 6, y + h - 54, 12, 16, METAL, rx=4))
    return out


def coat_scarf(hx, hy, colour=MUSTARD, stripe=CORAL_LIGHT):
    """A knitted scarf hanging from a hook at (hx, hy), its two ends loose,
    fringed, the nearer end a little longer."""
    out = [circle(hx, hy, 9, METAL_DARK)]
    out.append(path("M%s %s q-22 4 -24 40 l-6 200 h34 l4 -190 q4 -30 14 -34z" % (f(hx + 4), f(hy + 4)),
                    colour, opacity=0.92))
    out.append(path("M%s %s q20 6 20 44 l4 160 h-30 l-6 -150 q-2 -30 -6 -46z" % (f(hx - 2), f(hy + 6)),
                    colour))
    for dy in (150, 176):
        out.append(rect(hx - 30, hy + dy, 34, 10, stripe, opacity=0.9))
        out.append(rect(hx - 8, hy + dy - 36, 30, 10, stripe, opacity=0.9))
    for i in range(4):
        out.append(line("M%s %s v14" % (f(hx - 26 + i * 9), f(hy + 246)), colour, 4))
        out.append(line("M%s %s v14" % (f(hx - 6 + i * 8), f(hy + 216)), colour, 4))
    return out


def jar_shelf(x, y, w, jars=((TEAL_LIGHT, 60), (CORAL_LIGHT, 44), (MUSTARD_LIGHT, 52), (GREEN_LIGHT, 38))):
    """A small wall shelf on two brackets, its board's top at y, with a row
    of plain jars on it (no labels)."""
    out = [box_shadow(x, y, w, 14, 4, 8, 4, 0.12), rect(x, y, w, 14, WOOD_DARK, rx=4)]
    for bx in (x + 18, x + w - 30):
        out.append(path("M%s %s h12 v30 l-12 -16z" % (f(bx), f(y + 14)), WOOD_DARK))
    cx = x + 16
    for colour, h in jars:
        jw = 34 if h < 50 else 40
        if cx + jw > x + w - 10:
            break
        out.append(rect(cx, y - h, jw, h, colour, rx=8, opacity=0.85))
        out.append(rect(cx - 2, y - h - 10, jw + 4, 12, WOOD, rx=4))
        out.append(rect(cx + 6, y - h + 10, 6, h - 20, "#FFFFFF", rx=3, opacity=0.3))
        cx += jw + 12
    return out


def small_shelf(x, y, w):
    """A plain wall shelf on two brackets, its board's top at y."""
    out = [box_shadow(x, y, w, 14, 4, 8, 4, 0.12), rect(x, y, w, 14, WOOD_DARK, rx=4)]
    for bx in (x + 18, x + w - 30):
        out.append(path("M%s %s h12 v30 l-12 -16z" % (f(bx), f(y + 14)), WOOD_DARK))
    return out


# ---------------------------------------------------------------------------
# On the floor

def rug(x, y, w, h, colour=CORAL_LIGHT, border=OFFWHITE, stripes=MUSTARD_LIGHT, fringe=True):
    """A flat woven rug lying on the floor in box (x, y, w, h): a pale
    border, two bands across it and a fringe at both ends."""
    out = [rect(x + 4, y + 6, w, h, "#000", rx=10, opacity=0.08),
           rect(x, y, w, h, colour, rx=10, opacity=0.85),
           rect(x + 14, y + 10, w - 28, h - 20, "none", rx=6, stroke=border, stroke_width=5, opacity=0.6)]
    for k in (0.33, 0.62):
        out.append(rect(x + 26 + (w - 52) * k, y + 16, 14, h - 32, stripes, opacity=0.6))
    if fringe:
        for ex in (x - 10, x + w):
            d = "".join("M%s %sh10" % (f(ex), f(y + 10 + i * (h - 20) / 7.0)) for i in range(8))
            out.append(line(d, border, 3, opacity=0.8))
    return out


def shoes(x, floor_y, colour=NAVY_LIGHT, sole=OFFWHITE, s=1.0):
    """A pair of low shoes on the floor, seen from the side, toes to the
    right, the far one a step behind and in shade; their heels at x."""
    out = [shadow(x + 80 * s, floor_y + 2, 84 * s, 9 * s, 0.14)]
    for dx, dy, shade in ((30, -10, 0.22), (0, 0, 0.0)):
        bx, by = x + dx * s, floor_y + dy * s
        d = ("M%s %s V%s Q%s %s %s %s H%s Q%s %s %s %s Q%s %s %s %s V%s Z" % (
            f(bx), f(by - 6 * s), f(by - 40 * s), f(bx), f(by - 48 * s), f(bx + 8 * s), f(by - 48 * s),
            f(bx + 34 * s), f(bx + 44 * s), f(by - 34 * s), f(bx + 62 * s), f(by - 32 * s),
            f(bx + 112 * s), f(by - 28 * s), f(bx + 116 * s), f(by - 10 * s), f(by - 6 * s)))
        out.append(path(d, colour))
        if shade:
            out.append(path(d, "#000", opacity=shade))
        out.append(rect(bx - 2 * s, by - 10 * s, 120 * s, 10 * s, sole, rx=5 * s))
        out.append(path("M%s %s q%s %s %s %s" % (f(bx + 10 * s), f(by - 44 * s), f(14 * s), f(6 * s),
                                                  f(26 * s), f(-2 * s)), "none", stroke="#000",
                        stroke_width=4 * s, opacity=0.25, stroke_linecap="round"))
        out.append(line("M%s %s l%s %s M%s %s l%s %s" % (f(bx + 46 * s), f(by - 34 * s), f(8 * s), f(10 * s),
                                                        f(bx + 56 * s), f(by - 32 * s), f(8 * s), f(10 * s)),
                        OFFWHITE, 3 * s, opacity=0.7))
    return out


def boots(x, floor_y, colour=WOOD_DARK, s=1.0):
    """A pair of ankle boots, one leaning on the other, toes to the left."""
    out = [shadow(x + 60 * s, floor_y + 2, 76 * s, 9 * s, 0.14)]
    for dx, shade in ((34, 0.2), (0, 0.0)):
        bx = x + dx * s
        d = "M%s %s h%s v%s q0 %s %s %s h%s q%s 0 %s %s z" % (
            f(bx + 80 * s), f(floor_y), f(-80 * s), f(-20 * s), f(-14 * s), f(30 * s), f(-20 * s),
            f(10 * s), f(4 * s), f(4 * s), f(-70 * s))
        d = "M%s %s L%s %s Q%s %s %s %s L%s %s L%s %s L%s %s Z" % (
            f(bx), f(floor_y), f(bx), f(floor_y - 26 * s), f(bx + 4 * s), f(floor_y - 40 * s), f(bx + 40 * s),
            f(floor_y - 44 * s), f(bx + 48 * s), f(floor_y - 100 * s), f(bx + 86 * s), f(floor_y - 100 * s),
            f(bx + 88 * s), f(floor_y))
        out.append(path(d, colour))
        if shade:
            out.append(path(d, "#000", opacity=shade))
        out.append(rect(bx - 2 * s, floor_y - 8 * s, 92 * s, 9 * s, DARK, rx=4 * s, opacity=0.7))
        out.append(rect(bx + 48 * s, floor_y - 100 * s, 38 * s, 8 * s, "#000", rx=3 * s, opacity=0.15))
    return out


def slippers(x, floor_y, colour=CORAL_LIGHT, s=1.0):
    """A pair of soft slippers seen from the front and above, side by side."""
    out = [shadow(x + 60 * s, floor_y, 74 * s, 10 * s, 0.12)]
    for dx in (0, 64):
        cx = x + 28 * s + dx * s
        out.append(ellipse(cx, floor_y - 20 * s, 28 * s, 20 * s, colour))
        out.append(path("M%s %s q%s %s %s 0 z" % (f(cx - 26 * s), f(floor_y - 22 * s), f(26 * s), f(-34 * s),
                                                  f(52 * s)), OFFWHITE, opacity=0.9))
        out.append(ellipse(cx, floor_y - 12 * s, 18 * s, 6 * s, "#000", opacity=0.08))
    return out


def laundry_basket(cx, floor_y, w=150, h=130, cloth=TEAL_LIGHT):
    """A woven laundry basket on the floor, a towel hanging over its rim."""
    x, y = cx - w / 2.0, floor_y - h
    out = [shadow(cx, floor_y + 2, w * 0.6, 10, 0.15),
           path("M%s %s h%s l%s %s h%s z" % (f(x), f(y), f(w), f(-12), f(h), f(-w + 24)), RATTAN)]
    d = "".join("M%s %s h%s" % (f(x + 6), f(y + 16 + i * 18), f(w - 12)) for i in range((h - 20) // 18))
    out.append(line(d, RATTAN_DARK, 3, opacity=0.6))
    # the washing heaped inside, a towel hanging over the front of the rim
    out.append(ellipse(cx - 20, y - 6, 36, 16, cloth))
    out.append(ellipse(cx + 24, y - 4, 32, 14, OFFWHITE))
    out.append(rect(x - 6, y - 8, w + 12, 16, RATTAN_DARK, rx=7))
    out.append(rect(cx - 4, y - 10, 44, 70, cloth, rx=8))
    out.append(rect(cx - 4, y + 44, 44, 8, "#FFFFFF", opacity=0.45))
    out.append(rect(cx - 4, y - 10, 44, 12, "#000", rx=6, opacity=0.08))
    return out


def bath_mat(x, y, w, h, colour=TEAL_LIGHT):
    """A soft bath mat on the tiles: rounded, with a quilted pale border."""
    return [rect(x + 4, y + 6, w, h, "#000", rx=h / 3.0, opacity=0.08),
            rect(x, y, w, h, colour, rx=h / 3.0, opacity=0.9),
            rect(x + 12, y + 10, w - 24, h - 20, "none", rx=h / 4.0, stroke="#FFFFFF", stroke_width=4,
                 opacity=0.5, stroke_dasharray="10 8")]


def floor_basket(cx, floor_y, w=130, h=110, colour=RATTAN):
    """A low woven basket on the floor with rolled blankets in it."""
    x, y = cx - w / 2.0, floor_y - h
    out = [shadow(cx, floor_y + 2, w * 0.6, 9, 0.14)]
    out.append(circle(cx - 26, y + 6, 30, CORAL_LIGHT))
    out.append(circle(cx + 24, y + 2, 32, TEAL_LIGHT))
    out.append(circle(cx + 24, y + 2, 14, "#FFFFFF", opacity=0.25))
    out.append(circle(cx - 26, y + 6, 12, "#FFFFFF", opacity=0.25))
    out.append(rect(x, y + 10, w, h - 10, colour, rx=14))
    d = "".join("M%s %s v%s" % (f(x + 14 + i * 18), f(y + 18), f(h - 26)) for i in range(int((w - 20) // 18)))
    out.append(line(d, RATTAN_DARK, 3, opacity=0.5))
    out.append(rect(x - 4, y + 6, w + 8, 14, RATTAN_DARK, rx=6))
    return out


# ---------------------------------------------------------------------------
# Books, pots and odds and ends

def book_stack(x, base_y, books=((TEAL, 150), (CORAL_LIGHT, 130), (MUSTARD_LIGHT, 140), (NAVY_LIGHT, 120)),
               thick=22, s=1.0):
    """Books lying in a stack on a surface at base_y, the widest at the
    bottom, each a little askew."""
    out = [ellipse(x + books[0][1] * s / 2.0, base_y + 2, books[0][1] * s * 0.55, 6, "#000", opacity=0.12)]
    y = base_y
    for i, (colour, w) in enumerate(books):
        w *= s
        dx = (i % 2) * 8 * s - 4 * s
        bx = x + (books[0][1] * s - w) / 2.0 + dx
        out.append(rect(bx, y - thick * s, w, thick * s, colour, rx=3))
        out.append(rect(bx + w - 10 * s, y - thick * s + 3, 6 * s, thick * s - 6, OFFWHITE, opacity=0.55))
        y -= thick * s
    return out


def magazines(x, base_y, w=150, n=5):
    """A loose pile of magazines on a surface, their pages pale."""
    out = [ellipse(x + w / 2.0, base_y + 2, w * 0.55, 6, "#000", opacity=0.12)]
    colours = (CORAL_LIGHT, TEAL_LIGHT, MUSTARD_LIGHT, CREAM, GREEN_LIGHT)
    for i in range(n):
        y = base_y - (i + 1) * 9
        dx = ((i * 37) % 14) - 7
        out.append(rect(x + dx, y, w, 9, colours[i % len(colours)], rx=2))
        out.append(rect(x + dx + 4, y + 6, w - 8, 2, "#FFFFFF", opacity=0.5))
    return out


def pot_plant(cx, base_y, s=0.5, pot=TEAL_LIGHT):
    """A small round-leaved plant in a pot standing on base_y."""
    out = [shadow(cx, base_y + 2, 60 * s, 8 * s, 0.14)]
    for dx, dy, r, c in ((-40, -150, 34, GREEN), (34, -160, 36, GREEN_DARK), (0, -196, 38, GREEN_LIGHT),
                         (-18, -120, 30, GREEN_DARK), (26, -118, 30, GREEN)):
        out.append(line("M%s %s L%s %s" % (f(cx), f(base_y - 90 * s), f(cx + dx * s), f(base_y + dy * s)),
                        GREEN_DARK, 5 * s))
        out.append(circle(cx + dx * s, base_y + dy * s, r * s, c))
    out.append(path("M%s %s h%s l%s %s h%s z" % (f(cx - 52 * s), f(base_y - 96 * s), f(104 * s), f(-12 * s),
                                                 f(96 * s), f(-80 * s)), pot))
    out.append(rect(cx - 58 * s, base_y - 104 * s, 116 * s, 20 * s, pot, rx=6 * s))
    out.append(rect(cx - 58 * s, base_y - 86 * s, 116 * s, 5 * s, "#000", opacity=0.1))
    return out


def mug(cx, base_y, colour=OFFWHITE, s=1.0):
    """A plain mug standing on a surface, its handle to the right."""
    return [ellipse(cx, base_y + 1, 26 * s, 4 * s, "#000", opacity=0.14),
            path("M%s %s q%s 0 %s %s q0 %s %s %s" % (f(cx + 18 * s), f(base_y - 40 * s), f(16 * s), f(16 * s),
                                                     f(14 * s), f(14 * s), f(-16 * s), f(14 * s)),
                 "none", stroke=colour, stroke_width=6 * s),
            rect(cx - 22 * s, base_y - 50 * s, 44 * s, 50 * s, colour, rx=8 * s),
            rect(cx - 22 * s, base_y - 50 * s, 44 * s, 8 * s, "#000", rx=4 * s, opacity=0.08)]


def table_lamp(cx, base_y, shade=OFFWHITE, s=1.0, lit=True):
    """A small lamp with a drum shade standing on a surface."""
    out = []
    if lit:
        out.append(circle(cx, base_y - 120 * s, 90 * s, MUSTARD_LIGHT, opacity=0.16))
    out += [ellipse(cx, base_y + 1, 34 * s, 5 * s, "#000", opacity=0.14),
            ellipse(cx, base_y - 8 * s, 26 * s, 10 * s, WOOD_DARK),
            rect(cx - 4 * s, base_y - 84 * s, 8 * s, 78 * s, WOOD_DARK, rx=3 * s),
            path("M%s %s h%s l%s %s h%s z" % (f(cx - 34 * s), f(base_y - 150 * s), f(68 * s), f(14 * s),
                                             f(68 * s), f(-96 * s)), shade),
            rect(cx - 48 * s, base_y - 86 * s, 96 * s, 6 * s, "#000", rx=3 * s, opacity=0.08)]
    if lit:
        out.append(ellipse(cx, base_y - 80 * s, 40 * s, 6 * s, WARM_GLOW))
    return out


def cardigan(x, y, w=120, colour=CORAL_LIGHT):
    """A knitted cardigan hung over the top of a chair's back at (x, y):
    the folded body over the rail and a sleeve hanging down in front."""
    out = [path("M%s %s q%s -14 %s 0 l-6 %s h%s z" % (f(x), f(y + 6), f(w / 2.0), f(w), f(70), f(-w + 12)),
                colour),
           path("M%s %s q-6 40 0 130 h26 q-2 -80 8 -124z" % (f(x + 16), f(y + 20)), colour),
           rect(x + 16, y + 138, 26, 14, colour, rx=4),
           rect(x + 16, y + 138, 26, 4, "#000", opacity=0.1)]
    d = "".join("M%s %s v60" % (f(x + 20 + i * 16), f(y + 10)) for i in range(int(w // 16)))
    out.append(line(d, "#000", 2, opacity=0.07))
    for i in range(3):
        out.append(circle(x + w - 26, y + 20 + i * 18, 4, OFFWHITE))
    return out


def towel_hook(x, y, colour=CORAL_LIGHT):
    """A small towel hanging from a hook at (x, y)."""
    return [circle(x, y, 8, METAL_DARK),
            path("M%s %s q-34 6 -36 40 v90 h72 v-90 q-2 -34 -36 -40z" % (f(x), f(y + 4)), colour),
            rect(x - 36, y + 100, 72, 10, "#FFFFFF", opacity=0.4),
            rect(x - 36, y + 40, 12, 90, "#000", opacity=0.06)]


def grain(x, y, w, h, colour=WOOD_DARK, step=18, opacity=0.18, seed=1):
    """Wood grain across a board: a few long soft wavy lines."""
    d = []
    i = seed
    yy = y + step / 2.0
    while yy < y + h - 4:
        amp = 2 + (i * 7) % 4
        segs = []
        xx = x + 8
        while xx < x + w - 40:
            segs.append("q%s %s %s 0" % (f(15), f(-amp if (i + len(segs)) % 2 else amp), f(30)))
            xx += 30
        d.append("M%s %s %s" % (f(x + 8), f(yy), " ".join(segs)))
        yy += step
        i += 1
    return [line("".join(d), colour, 2, opacity=opacity)]


def kitchen_rail(x, y, w, tools=((METAL, 60), (WOOD_DARK, 54), (TEAL_LIGHT, 48))):
    """A rail on the wall with a few plain utensils hanging from it."""
    out = [rect(x, y, w, 8, METAL_DARK, rx=4)]
    for i, (colour, h) in enumerate(tools):
        tx = x + 24 + i * (w - 48) / max(1, len(tools) - 1)
        out.append(line("M%s %s v10" % (f(tx), f(y + 4)), METAL_DARK, 3))
        out.append(rect(tx - 4, y + 14, 8, h, colour, rx=4))
        out.append(ellipse(tx, y + 14 + h + 10, 12, 16, colour))
    return out


def tea_towel(x, y, colour=OFFWHITE, stripe=CORAL_LIGHT):
    """A tea towel hung over an oven rail or a cupboard handle at (x, y)."""
    return [rect(x, y, 70, 110, colour, rx=6),
            rect(x, y + 20, 70, 8, stripe), rect(x, y + 84, 70, 8, stripe),
            rect(x, y, 70, 14, "#000", rx=4, opacity=0.08)]


def fruit_bowl(cx, base_y):
    """A shallow bowl of plain round fruit (no leaves, nothing like a timer)."""
    return [ellipse(cx, base_y + 1, 70, 7, "#000", opacity=0.14),
            circle(cx - 28, base_y - 40, 22, GREEN_LIGHT), circle(cx + 26, base_y - 38, 22, MUSTARD_LIGHT),
            circle(cx, base_y - 52, 22, CORAL_LIGHT),
            path("M%s %s q%s %s %s 0 z" % (f(cx - 64), f(base_y - 30), f(64), f(60), f(128)), OFFWHITE),
            path("M%s %s h128" % (f(cx - 64), f(base_y - 30)), "none", stroke=WALL_SHADE, stroke_width=3)]


def candle_jar(cx, base_y):
    return [ellipse(cx, base_y + 1, 22, 4, "#000", opacity=0.14),
            rect(cx - 18, base_y - 40, 36, 40, CORAL_LIGHT, rx=6, opacity=0.9),
            rect(cx - 2, base_y - 50, 4, 12, DARK),
            rect(cx - 12, base_y - 30, 6, 22, "#FFFFFF", rx=3, opacity=0.3)]


def toothbrush_cup(cx, base_y):
    return [ellipse(cx, base_y + 1, 22, 4, "#000", opacity=0.14),
            line("M%s %s l-10 -60 M%s %s l8 -58" % (f(cx - 4), f(base_y - 30), f(cx + 4), f(base_y - 30)),
                 TEAL, 5),
            rect(cx - 18, base_y - 44, 36, 44, MUSTARD_LIGHT, rx=8)]


def soap_bottle(cx, base_y, colour=GREEN_LIGHT):
    return [ellipse(cx, base_y + 1, 20, 4, "#000", opacity=0.14),
            rect(cx - 16, base_y - 56, 32, 56, colour, rx=8, opacity=0.9),
            rect(cx - 5, base_y - 72, 10, 18, OFFWHITE, rx=3),
            rect(cx - 5, base_y - 72, 20, 6, OFFWHITE, rx=3)]


def rolled_towels(x, base_y, colours=(CORAL_LIGHT, OFFWHITE, TEAL_LIGHT)):
    """Rolled towels stacked on a shelf, their spirals to the front."""
    out = [ellipse(x + 60, base_y + 1, 66, 5, "#000", opacity=0.12)]
    pos = ((0, 0), (42, 0), (84, 0), (21, -38), (63, -38))
    for i, (dx, dy) in enumerate(pos):
        c = colours[i % len(colours)]
        out.append(circle(x + 20 + dx, base_y - 20 + dy, 20, c))
        out.append(circle(x + 20 + dx, base_y - 20 + dy, 11, "none", stroke="#000", stroke_width=2, opacity=0.1))
    return out


def floor_lamp(cx, floor_y, top, shade=OFFWHITE, lit=True):
    """A standing lamp on a round foot at floor_y, its drum shade's top at
    `top`, lit with a warm glow under the shade."""
    out = []
    if lit:
        out.append(circle(cx, top + 60, 70, MUSTARD_LIGHT, opacity=0.12))
    out += [shadow(cx, floor_y + 2, 44, 8, 0.16),
            ellipse(cx, floor_y - 6, 34, 10, DARK),
            rect(cx - 4, top + 80, 8, floor_y - top - 86, DARK, rx=3),
            path("M%s %s h%s l%s %s h%s z" % (f(cx - 34), f(top), f(68), f(14), f(86), f(-96)), shade),
            rect(cx - 48, top + 80, 96, 6, "#000", rx=3, opacity=0.08)]
    if lit:
        out.append(ellipse(cx, top + 86, 40, 6, WARM_GLOW))
    return out


def side_table(x, top_y, w, floor_y, colour=WOOD_DARK):
    """A small round-topped side table: its top's left end at (x, top_y),
    three thin legs down to the floor."""
    out = [shadow(x + w / 2.0, floor_y + 2, w * 0.55, 9, 0.14),
           rect(x, top_y, w, 16, colour, rx=8),
           rect(x, top_y + 12, w, 6, "#000", rx=3, opacity=0.12)]
    for lx in (x + 18, x + w / 2.0 - 4, x + w - 26):
        out.append(rect(lx, top_y + 16, 8, floor_y - top_y - 16, colour, rx=3))
    return out


def throw(x, y, w, h, colour=CORAL_LIGHT, stripe=OFFWHITE):
    """A knitted throw folded over an arm or a back: a soft band with two
    pale stripes and a fringe at its lower edge."""
    out = [rect(x, y, w, h, colour, rx=14),
           rect(x, y + h * 0.3, w, 8, stripe, opacity=0.7),
           rect(x, y + h * 0.6, w, 8, stripe, opacity=0.7),
           rect(x, y, w, 12, "#000", rx=6, opacity=0.06)]
    d = "".join("M%s %sv12" % (f(x + 8 + i * 12), f(y + h - 2)) for i in range(int((w - 8) // 12)))
    out.append(line(d, colour, 4))
    return out


def trailing_plant(cx, base_y, pot=CORAL_LIGHT, s=1.0):
    """A small pot with a plant whose stems trail down over its edge."""
    out = [ellipse(cx, base_y + 1, 36 * s, 5 * s, "#000", opacity=0.14)]
    for dx, ln, side in ((-24, 60, -1), (-10, 90, -1), (16, 80, 1), (28, 50, 1)):
        x0 = cx + dx * s
        d = "M%s %s q%s %s %s %s" % (f(x0), f(base_y - 44 * s), f(side * 20 * s), f(10 * s), f(side * 16 * s),
                                     f(ln * s))
        out.append(line(d, GREEN_DARK, 3 * s))
        for i in range(4):
            t = (i + 1) / 5.0
            out.append(ellipse(x0 + side * 16 * s * t, base_y - 44 * s + ln * s * t, 8 * s, 5 * s,
                               GREEN if i % 2 else GREEN_LIGHT))
    for dx, dy in ((-16, -60), (0, -70), (16, -62)):
        out.append(ellipse(cx + dx * s, base_y + dy * s, 12 * s, 8 * s, GREEN))
    out.append(path("M%s %s h%s l%s %s h%s z" % (f(cx - 30 * s), f(base_y - 50 * s), f(60 * s), f(-8 * s),
                                                 f(50 * s), f(-44 * s)), pot))
    return out


def pedal_bin(x, floor_y, w=110, h=150, colour=METAL_LIGHT):
    """A pedal bin standing on the floor, its left side at x."""
    y = floor_y - h
    return [shadow(x + w / 2.0, floor_y + 2, w * 0.6, 9, 0.16),
            rect(x, y + 16, w, h - 16, colour, rx=12),
            rect(x + 10, y + 30, 12, h - 46, "#FFFFFF", rx=6, opacity=0.35),
            rect(x - 4, y, w + 8, 22, METAL, rx=10),
            rect(x + w / 2.0 - 16, y - 8, 32, 10, METAL_DARK, rx=4),
            rect(x + w / 2.0 - 22, floor_y - 14, 44, 12, METAL_DARK, rx=5)]


def step_stool(x, floor_y, colour=TEAL_LIGHT):
    """A two-step stool seen from the side, its left foot at x."""
    return [shadow(x + 60, floor_y + 2, 70, 9, 0.15),
            path("M%s %s L%s %s H%s L%s %s Z" % (f(x), f(floor_y), f(x + 30), f(floor_y - 120), f(x + 96),
                                                 f(x + 120), f(floor_y)), "none", stroke=colour, stroke_width=10,
                 stroke_linejoin="round"),
            rect(x + 22, floor_y - 126, 84, 16, colour, rx=6),
            rect(x + 10, floor_y - 64, 104, 14, colour, rx=6),
            rect(x + 22, floor_y - 126, 84, 5, "#FFFFFF", rx=3, opacity=0.4)]


def suitcase(x, base_y, w=210, h=92, colour=CORAL_LIGHT):
    """An old suitcase lying on top of a cupboard: two straps round it and a
    handle on top."""
    y = base_y - h
    return [rect(x + 6, base_y - 4, w, 10, "#000", rx=4, opacity=0.12),
            line("M%s %s q0 -18 18 -18 h%s q18 0 18 18" % (f(x + w / 2.0 - 36), f(y), f(36)), WOOD_DARK, 7),
            rect(x, y, w, h, colour, rx=12),
            rect(x, y + h / 2.0 - 3, w, 6, "#000", opacity=0.1),
            rect(x + w * 0.22, y, 14, h, WOOD_DARK, opacity=0.85),
            rect(x + w * 0.72, y, 14, h, WOOD_DARK, opacity=0.85),
            rect(x + 6, y + 6, w - 12, 8, "#FFFFFF", rx=4, opacity=0.3)]


def wire_basket(x, floor_y, w=110, h=100, colour=METAL_DARK):
    """A wire wastepaper basket on the floor, empty, its left side at x."""
    y = floor_y - h
    out = [shadow(x + w / 2.0, floor_y + 2, w * 0.55, 8, 0.14),
           path("M%s %s H%s L%s %s H%s Z" % (f(x), f(y), f(x + w), f(x + w - 12), f(floor_y), f(x + 12)),
                colour, opacity=0.18)]
    d = "".join("M%s %s L%s %s" % (f(x + i * w / 6.0), f(y), f(x + 12 + i * (w - 24) / 6.0), f(floor_y))
                for i in range(7))
    out.append(line(d, colour, 3, opacity=0.8))
    out.append(line("M%s %s H%s M%s %s H%s" % (f(x + 6), f(y + h / 2.0), f(x + w - 6), f(x + 12), f(floor_y - 2),
                                             f(x + w - 12)), colour, 3, opacity=0.8))
    out.append(rect(x - 4, y - 4, w + 8, 10, colour, rx=5))
    return out


def yarn_basket(cx, floor_y, w=130, h=96):
    """A low basket of yarn balls with knitting needles stuck in it."""
    x, y = cx - w / 2.0, floor_y - h
    out = [shadow(cx, floor_y + 2, w * 0.6, 9, 0.14),
           line("M%s %s l-24 -70 M%s %s l-8 -76" % (f(cx + 20), f(y + 10), f(cx + 34), f(y + 10)), WOOD_DARK, 5)]
    for dx, dy, r, c in ((-30, 0, 26, CORAL_LIGHT), (22, -4, 28, MUSTARD_LIGHT), (-2, -20, 22, TEAL_LIGHT)):
        out.append(circle(cx + dx, y + dy, r, c))
        out.append(path("M%s %s q%s %s %s %s" % (f(cx + dx - r * 0.7), f(y + dy - r * 0.2), f(r * 0.7), f(r * 0.6),
                                                 f(r * 1.4), f(0)), "none", stroke="#FFFFFF", stroke_width=2,
                        opacity=0.4))
    out.append(rect(x, y + 8, w, h - 8, RATTAN, rx=14))
    d = "".join("M%s %s h%s" % (f(x + 8), f(y + 24 + i * 18), f(w - 16)) for i in range(int((h - 30) // 18)))
    out.append(line(d, RATTAN_DARK, 3, opacity=0.5))
    out.append(rect(x - 4, y + 4, w + 8, 14, RATTAN_DARK, rx=6))
    return out
