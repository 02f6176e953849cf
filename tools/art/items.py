#!/usr/bin/env python3
"""Draws the ten items of vesk: their icons for the item bar, their close-ups
and the faces of the dial locks.

    python3 tools/art/items.py

writes content/art/items/*.svg, content/art/closeups/*.svg and
content/art/dials/*.svg. Every item is drawn once, in a local box of about
-100..100 units around its centre, and placed at icon or close-up size.
"""

import math
import sys
import os

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette_items import *  # noqa: E402,F401,F403


def ring_path(cx, cy, r_out, r_in):
    """A disc with a round hole (filled with even-odd)."""
    def c(r):
        return ("M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 -%s 0z" % (
            f(cx - r), f(cy), f(r), f(r), f(2 * r), f(r), f(r), f(2 * r)))
    return c(r_out) + c(r_in)


# ---------------------------------------------------------------------------
# Item 1: the keys

def brass_key():
    b = []
    b.append(path(ring_path(-55, 0, 36, 14), MUSTARD, fill_rule="evenodd"))
    b.append(path("M-87 8a34 34 0 0 0 52 22a36 36 0 0 1-52-22z", MUSTARD_DARK,
                  opacity=0.55))
    b.append(stroke("M-78 -14a26 26 0 0 1 20-14", MUSTARD_LIGHT, 6))
    b.append(rect(-26, -15, 12, 30, MUSTARD_DARK, rx=4))
    b.append(rect(-18, -9, 100, 18, MUSTARD, rx=6))
    b.append(rect(-18, 2, 100, 7, MUSTARD_DARK, rx=3, opacity=0.6))
    b.append(path("M44 8h38v20h-9v-9h-8v13h-10v-13h-11z", MUSTARD))
    b.append(path("M44 8h38v5h-38z", MUSTARD_DARK, opacity=0.5))
    b.append(stroke("M-6 -3h70", MUSTARD_LIGHT, 3))
    return g(b, tr(0, 0, 1.0, -30))


def door_key():
    b = []
    # teal rubber head with a hole for the ring
    b.append(path(rrect_path(-98, -38, 68, 76, 26), TEAL))
    b.append(circle(-80, -18, 8, OFFWHITE))
    b.append(path(rrect_path(-98, 10, 68, 28, 14), TEAL_DARK, opacity=0.5))
    b.append(path("M-64 -2l14 12v14h-28v-14z", OFFWHITE))
    b.append(rect(-60, 12, 6, 12, TEAL))
    # silver blade with a groove and cut teeth on top
    b.append(rect(-34, -12, 12, 30, METAL_DARK, rx=4))
    b.append(path("M-24 -12h22l6-10 8 10 8-8 7 8 9-12 9 12 8-6 7 6h20l12 12-12 "
                  "18h-104z", METAL))
    b.append(rect(-20, 5, 96, 5, METAL_DARK, rx=2, opacity=0.8))
    b.append(stroke("M-18 -6h90", METAL_LIGHT, 3))
    return g(b, tr(4, 0, 1.0, -30))


# ---------------------------------------------------------------------------
# Item 2: the light bulb

def bulb(lit=False):
    b = []
    if lit:
        b.append(circle(0, -28, 92, SUN, opacity=0.28))
        b.append(circle(0, -28, 72, SUN, opacity=0.35))
    b.append(path("M-54 -30a54 54 0 1 1 90 40c-8 8-12 16-12 26h-44c0-10-4-18-12-26"
                  "a54 54 0 0 1-22-40z", "#FFF1C9" if lit else GLASS,
                  opacity=0.95))
    b.append(path("M18 -78a54 54 0 0 1 18 88c-8 8-12 16-12 26h-10c2-14 8-22 14-30"
                  "a52 52 0 0 0-10-84z", GLASS_DARK if not lit else SUN,
                  opacity=0.45))
    fil = MUSTARD if lit else NAVY_LIGHT
    b.append(stroke("M-10 36v-40M10 36v-40", METAL_DARK, 4))
    b.append(stroke("M-10 -4l4-10 4 10 4-10 4 10 4-10", fil, 4))
    b.append(stroke("M-34 -52a40 40 0 0 1 18-16", "#FFFFFF", 8, opacity=0.8))
    b.append(rect(-24, 34, 48, 12, METAL_LIGHT, rx=4))
    for i in range(3):
        b.append(rect(-24, 48 + i * 12, 48, 9, METAL, rx=4))
        b.append(rect(-24, 54 + i * 12, 48, 3, METAL_DARK, rx=1, opacity=0.7))
    b.append(path("M-14 84h28l-6 12h-16z", DARK))
    return g(b, tr(0, -2))


# ---------------------------------------------------------------------------
# Item 3: the kettle

# Steam of the hot kettle: grey-blue so that it shows on the pale card and tile.
STEAM = "#9FB4BE"


def kettle_steam(w=1.0):
    """Curls of steam from the spout; w: stroke weight (heavier on the small
    icon)."""
    b = []
    # rising from the spout's tip and leaning away from the kettle, clear of
    # its lid and handle
    b.append(stroke("M116 -32 c-10 -12 12 -20 4 -34 c-8 -14 14 -22 8 -36", STEAM, 7 * w, opacity=0.9))
    b.append(stroke("M108 -36 c-8 -10 10 -18 2 -28 c-8 -12 12 -18 6 -30", STEAM, 5 * w, opacity=0.6))
    return b


def kettle(water=False, hot=False, steam_w=1.0):
    """The kettle, its lid always on (as it stands in the cupboard, on the
    hob and in the hand); a little water window in its side shows whether it
    is filled. hot: back from the hob, steaming, the body flushed warmer (a
    hot kettle is always a filled one)."""
    water = water or hot
    b = []
    # spout
    b.append(path("M62 34c20-10 34-30 46-58 3-6 12-5 13 2l-2 10c-8 36-22 62-48 "
                  "76z", CORAL_DARK))
    # handle
    b.append(stroke("M-52 -30c-6-66 110-66 104 0", DARK, 12))
    # body: a low dome on a flat foot
    b.append(path("M-84 70c-10-64 20-112 84-112s94 48 84 112z", CORAL))
    b.append(path("M-86 60h172l-2 10c-1 8-8 12-16 12h-136c-8 0-15-4-16-12z",
                  CORAL_DARK))
    b.append(stroke("M-62 30c-2-26 8-46 26-58", CORAL_LIGHT, 9, opacity=0.9))
    b.append(stroke("M-70 46h140", CORAL_DARK, 4, opacity=0.45))
    if hot:
        b.append(path("M-84 70c-10-64 20-112 84-112s94 48 84 112z", "#FF8A3D", opacity=0.25))
    # the water window: dark glass, blue water up to near its top once filled
    b.append(rect(22, -16, 26, 58, DARK, rx=11))
    if water:
        b.append(rect(25, -2, 20, 41, "#6FA9BD", rx=8))
        b.append(rect(27, -2, 16, 4, "#D7EEF3", rx=2, opacity=0.9))
    b.append(rect(27, -12, 5, 48, "#FFFFFF", rx=2, opacity=0.25))
    b.append(ellipse(0, -40, 40, 9, CORAL_DARK))
    b.append(ellipse(0, -43, 34, 8, CORAL_LIGHT))
    b.append(rect(-9, -60, 18, 15, DARK, rx=7))
    if hot and steam_w:
        b += kettle_steam(steam_w)
    return g(b, tr(0, 4))


# ---------------------------------------------------------------------------
# Item 4: AA batteries

def battery(label=True):
    b = []
    b.append(rect(-8, -84, 16, 10, METAL_DARK, rx=3))
    b.append(rect(-24, -76, 48, 150, TEAL, rx=10))
    b.append(path("M-24 -66a10 10 0 0 1 10-10h28a10 10 0 0 1 10 10v28h-48z",
                  MUSTARD))
    b.append(rect(-24, 64, 48, 12, METAL, rx=5))
    b.append(rect(10, -72, 8, 136, "#000", rx=4, opacity=0.15))
    b.append(rect(-18, -34, 6, 92, "#FFFFFF", rx=3, opacity=0.25))
    b.append(text(0, -48, "+", 26, DARK))
    if label:
        b.append(text(0, 14, "AA", 21, OFFWHITE, spacing=1))
        b.append(rect(-14, 26, 28, 4, OFFWHITE, rx=2, opacity=0.7))
    return g(b)


def batteries(which):
    """which: 'one', 'other' or 'both'."""
    if which == "one":
        return g(battery(), tr(0, 0, 1.0, 35))
    if which == "other":
        return g(battery(), tr(0, 0, 1.0, -35))
    return g([g(battery(), tr(-32, 4, 1.0, -14)),
              g(battery(), tr(34, -2, 1.0, 12))])


# ---------------------------------------------------------------------------
# Item 5: the cleaning cloth

def cloth(unfolded=False):
    b = []
    if unfolded:
        b.append(path("M-92 -74q46-14 96-4 46 8 88-2 4 80-2 154-50 6-96-2-46-6-"
                      "88 4-6-74 2-150z", MUSTARD))
        b.append(stroke("M-80 -62q42-12 86-4 40 6 76-2 4 70-2 134-46 6-86-2-42-6"
                        "-76 4-4-64 4-130z", MUSTARD_LIGHT, 3,
                        stroke_dasharray="7 7"))
        b.append('<clipPath id="cloth-clip"><path d="M-92 -74q46-14 96-4 46 8 '
                 '88-2 4 80-2 154-50 6-96-2-46-6-88 4-6-74 2-150z"/></clipPath>')
        lines = [stroke("M%d -90l60 180" % i, MUSTARD_DARK, 2, opacity=0.18)
                 for i in range(-150, 100, 22)]
        b.append(g(lines, clip_path="url(#cloth-clip)"))
        b.append(rect(50, 50, 30, 18, TEAL, rx=4))
        return g(b)
    b.append(path("M-78 -58h130l26 26v98h-156z", MUSTARD))
    b.append(path("M-78 30h156v36h-156z", MUSTARD_DARK, opacity=0.35))
    b.append(stroke("M-66 -46h114l18 18v82h-132z", MUSTARD_LIGHT, 3,
                    stroke_dasharray="7 7"))
    b.append(stroke("M-78 30h156", MUSTARD_DARK, 3, opacity=0.5))
    b.append(path("M52 -58v26h26z", MUSTARD_LIGHT))
    b.append(path("M52 -32h26l-26-26z", MUSTARD_DARK, opacity=0.35))
    b.append(rect(44, 40, 24, 14, TEAL, rx=3))
    return g(b, tr(0, 0, 1.0, -8))


# ---------------------------------------------------------------------------
# Item 6: the small screwdriver

def screwdriver():
    b = []
    b.append(rect(-98, -20, 78, 40, CORAL, rx=18))
    for x in (-82, -66, -50):
        b.append(rect(x, -20, 7, 40, CORAL_DARK, rx=3, opacity=0.7))
    b.append(rect(-92, -14, 70, 6, CORAL_LIGHT, rx=3, opacity=0.8))
    b.append(rect(-26, -13, 16, 26, DARK, rx=4))
    b.append(rect(-12, -6, 86, 12, METAL, rx=3))
    b.append(rect(-12, 1, 86, 5, METAL_DARK, rx=2, opacity=0.7))
    b.append(path("M72 -6h14l10 4v4l-10 4h-14z", METAL_DARK))
    return g(b, tr(0, 0, 1.0, -38))


# ---------------------------------------------------------------------------
# Item 7: the magnifying glass

def magnifier():
    b = []
    b.append(g([rect(-12, 0, 24, 84, WOOD_DARK, rx=11),
                rect(-12, 0, 24, 18, MUSTARD, rx=5),
                rect(-6, 24, 5, 54, WOOD_LIGHT, rx=2, opacity=0.6)],
               tr(34, 34, 1.0, -45)))
    b.append(circle(-16, -16, 62, NAVY))
    b.append(circle(-16, -16, 49, GLASS, opacity=0.95))
    b.append(path("M-16 33a49 49 0 0 0 49-49a54 54 0 0 1-49 49z", GLASS_DARK,
                  opacity=0.7))
    b.append(stroke("M-50 -30a36 36 0 0 1 22-22", "#FFFFFF", 8, opacity=0.85))
    b.append(circle(-44, -4, 4, "#FFFFFF", opacity=0.8))
    return g(b, tr(0, 4))


# ---------------------------------------------------------------------------
# Item 8: the capsule sponge and the flower it unfolds into

def capsule():
    b = []
    b.append(path("M-40 -30h40v60h-40a30 30 0 0 1 0-60z", CORAL))
    b.append(path("M0 -30h40a30 30 0 0 1 0 60h-40z", GLASS, opacity=0.95))
    # the folded sponge inside the clear half
    b.append(path("M6 -14q14-8 26 0q10 10 0 20q-12 10-24 2q-8-10-2-22z",
                  CORAL_LIGHT))
    b.append(stroke("M12 -6q10-4 16 4q2 6-6 8", CORAL_DARK, 3, opacity=0.6))
    b.append(rect(-2, -31, 6, 62, CORAL_DARK, rx=2))
    b.append(stroke("M-44 -16h80", "#FFFFFF", 6, opacity=0.7))
    b.append(path("M-40 16h80a30 30 0 0 1-16 13h-64a30 30 0 0 1-16-13z", "#000",
                  opacity=0.08))
    return g(b, tr(0, 0, 1.35, -28))


# The flower safe's clue comes in two halves. The sponge carries the five
# digits, each on a petal of its own colour and pattern, with nothing to say
# where to begin. The painting in the living room shows a flower with the same
# five petals in another order, a star on the first and an arrow going
# clockwise. Together: start at the painting's star, go round, and read each
# petal's digit off the sponge petal that looks the same.
#
# The petals in the order the painting gives them: digit, colour name, fill,
# the ink of its pattern, and the pattern itself. Colours alone would fail a
# colour-blind player, so every petal also has a pattern of its own.
PETALS = [
    ("1", "blue", "#1F4E9A", "#FFFFFF", "stripes"),
    ("4", "yellow", "#F0E442", "#7A6A10", "dots"),
    ("6", "orange", "#D55E00", "#FFFFFF", "zigzag"),
    ("3", "green", "#7BC47F", "#2F5E32", "checks"),
    ("7", "pink", "#CC79A7", "#FFFFFF", "crosses"),
]
PETAL_DIGITS = "".join(p[0] for p in PETALS)     # read in the painting's order

# The sponge's petals clockwise: the same five in another order, so that the
# sponge read round from any petal, either way, never gives the code.
SPONGE_ORDER = "16473"


def petal_of(digit):
    return [p for p in PETALS if p[0] == digit][0]


PETAL_RX, PETAL_RY, PETAL_R = 44, 34, 56      # a petal's half-axes and its distance from the middle


def _in_petal(x, y, k=0.82):
    return (x / (PETAL_RX * k)) ** 2 + (y / (PETAL_RY * k)) ** 2 <= 1.0


def petal_pattern(pattern, ink, opacity=0.75):
    """A petal's pattern in the petal's own frame (its long axis along x,
    centred on 0, 0), kept inside the petal's outline."""
    b = []
    if pattern == "stripes":
        for x in range(-33, 40, 11):
            h = PETAL_RY * 0.84 * math.sqrt(max(0.0, 1 - (x / (PETAL_RX * 0.9)) ** 2))
            if h > 4:
                b.append(stroke("M%s %sV%s" % (f(x), f(-h), f(h)), ink, 4.5, opacity=opacity))
    elif pattern == "dots":
        for x in range(-36, 40, 12):
            for y in range(-30, 31, 12):
                xx = x + (6 if (y // 12) % 2 else 0)
                if _in_petal(xx, y):
                    b.append(circle(xx, y, 3.6, ink, opacity=opacity))
    elif pattern == "zigzag":
        for y0 in (-14, 0, 14):
            pts = []
            for i, x in enumerate(range(-36, 37, 8)):
                y = y0 + (-4 if i % 2 else 4)
                if _in_petal(x, y):
                    pts.append((x, y))
            if len(pts) > 2:
                b.append(stroke("M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts), ink, 3.5,
                                opacity=opacity))
    elif pattern == "checks":
        for i, x in enumerate(range(-36, 37, 9)):
            for j, y in enumerate(range(-27, 28, 9)):
                if (i + j) % 2 == 0 and _in_petal(x, y) and _in_petal(x + 8, y + 8):
                    b.append(rect(x, y, 8, 8, ink, opacity=opacity * 0.8))
    elif pattern == "crosses":
        for x in range(-32, 36, 14):
            for y in range(-24, 25, 12):
                xx = x + (7 if (y // 12) % 2 else 0)
                if _in_petal(xx, y):
                    b.append(stroke("M%s %sl7 7m0 -7l-7 7" % (f(xx - 3.5), f(y - 3.5)), ink, 2.8,
                                    opacity=opacity))
    else:
        raise ValueError("no petal pattern %s" % pattern)
    return b


def _petal(a, digit, back=False, pores=True, digit_size=30, digits=False):
    _, _, fill, ink, pattern = petal_of(digit)
    rad = math.radians(a)
    cx, cy = PETAL_R * math.cos(rad), PETAL_R * math.sin(rad)
    b = [ellipse(0, 0, PETAL_RX, PETAL_RY, fill)]
    if back:
        b.append(ellipse(0, 0, PETAL_RX, PETAL_RY, "#FFFFFF", opacity=0.3))
    b += petal_pattern(pattern, ink, 0.45 if back else 0.75)
    if pores:
        # sponge pores along the rim
        for (dx, dy) in ((-30, -18), (-26, 20), (34, -14), (30, 18)):
            b.append(circle(dx, dy, 2.4, "#000", opacity=0.18))
    out = [g(b, "translate(%s %s) rotate(%s)" % (f(cx), f(cy), f(a)))]
    if digits and not back:
        dx, dy = 64 * math.cos(rad), 64 * math.sin(rad)
        out.append(circle(dx, dy, digit_size * 0.62, OFFWHITE, opacity=0.92))
        out.append(text(dx, dy + digit_size * 0.36, digit, digit_size, DARK))
    return out


def flower(digits=False, start_angle=-90.0, back=False, digit_size=30):
    """The flower sponge: its five petals clockwise in SPONGE_ORDER from
    start_angle, each in its colour and pattern, a digit on each (digits),
    no mark of where to begin. back: turned over, paler and without digits,
    its petals still round the same way, so that wherever a player meets the
    sponge (floating face down, in the hand, turned over) its colours follow
    each other in one order."""
    b = []
    for i, d in enumerate(SPONGE_ORDER):
        b += _petal(start_angle + 72 * i, d, back=back, digit_size=digit_size, digits=digits)
    b.append(circle(0, 0, 30, "#F4E6CF" if not back else "#F8EEDC"))
    b.append(circle(-6, -6, 10, "#FFFFFF", opacity=0.6))
    for (px, py) in ((8, 10), (-12, 12), (14, -8), (0, 18), (-14, -2)):
        b.append(circle(px, py, 2.4, "#8C7A5E", opacity=0.5))
    return g(b)


def painted_flower(start_angle=-126.0):
    """The painting's flower: the sponge's five petals in the order the lock
    reads them, clockwise from the first, which wears a star."""
    b = []
    for i, p in enumerate(PETALS):
        b += _petal(start_angle + i * 72, p[0], pores=False)
    rad = math.radians(start_angle)
    sx, sy = 104 * math.cos(rad), 104 * math.sin(rad)
    b.append(poly(star(sx, sy, 17, 7.5), MUSTARD))
    b.append(poly(star(sx, sy, 9, 4), MUSTARD_LIGHT))
    b.append(circle(0, 0, 30, MUSTARD))
    b.append(circle(-6, -6, 10, MUSTARD_LIGHT, opacity=0.8))
    return g(b)


# ---------------------------------------------------------------------------
# Item 9: the photo frame

def family_photo(x, y, w, h):
    """The owner's family on the balcony garden, in a w x h rectangle."""
    b = [rect(x, y, w, h, SKY)]
    b.append(circle(x + w * 0.78, y + h * 0.22, w * 0.11, SUN))
    b.append(rect(x, y + h * 0.62, w, h * 0.38, GREEN))
    b.append(rect(x, y + h * 0.58, w, h * 0.06, WOOD_LIGHT))
    for i in range(5):
        b.append(rect(x + w * (0.04 + i * 0.2), y + h * 0.5, w * 0.05, h * 0.12,
                      WOOD_LIGHT))
    b.append(circle(x + w * 0.12, y + h * 0.6, w * 0.12, GREEN_DARK))
    b.append(circle(x + w * 0.9, y + h * 0.62, w * 0.1, GREEN_DARK))

    def person(px, height, body, head=DARK):
        hy = y + h - height
        hr = w * 0.085
        out = [path(rrect_path(px - w * 0.12, hy + hr * 2.1, w * 0.24,
                               height - hr * 2.1, w * 0.1), body)]
        out.append(circle(px, hy + hr, hr, "#E8B890"))
        out.append(path("M%s %sa%s %s 0 0 1 %s 0z" % (
            f(px - hr * 1.05), f(hy + hr * 0.9), f(hr * 1.05), f(hr), f(hr * 2.1)),
            head))
        return out
    b += person(x + w * 0.26, h * 0.5, NAVY)
    b += person(x + w * 0.74, h * 0.47, CORAL, "#6B4A3A")
    b += person(x + w * 0.5, h * 0.32, MUSTARD, "#6B4A3A")
    return b


def frame_front():
    b = [rect(-80, -100, 160, 200, WOOD, rx=10)]
    b.append(rect(-80, 80, 160, 20, WOOD_DARK, rx=8, opacity=0.8))
    b.append(rect(-64, -84, 128, 164, OFFWHITE, rx=3))
    b += family_photo(-52, -72, 104, 132)
    for (sx, sy) in ((-70, -90), (70, -90), (-70, 90), (70, 90)):
        b.append(circle(sx, sy, 6, METAL))
        b.append(stroke("M%d %dl7 -7" % (sx - 3.5, sy + 3.5), METAL_DARK, 2.5))
    return g(b)


def frame_back():
    b = [rect(-80, -100, 160, 200, WOOD_DARK, rx=10)]
    b.append(rect(-68, -88, 136, 176, WOOD_LIGHT, rx=4))
    b.append(rect(-68, 70, 136, 18, WOOD, rx=4, opacity=0.5))
    b.append(path("M-12 -20h24l10 100h-44z", WOOD, opacity=0.8))
    b.append(rect(-40, -70, 80, 30, OFFWHITE, rx=4, opacity=0.8))
    b.append(stroke("M-30 -60h44M-30 -50h60", METAL_DARK, 3, opacity=0.7))
    for (sx, sy) in ((-56, -76), (56, -76), (-56, 76), (56, 76)):
        b.append(circle(sx, sy, 8, METAL))
        b.append(stroke("M%d %dl9 -9" % (sx - 4.5, sy + 4.5), METAL_DARK, 3))
    return g(b)


GRID = ("011", "011", "100")


def lit_grid(cx, cy, cell, gap, glow=False):
    """The 3 x 3 pattern hidden in the photo frame; '1' is a lit square."""
    b = []
    size = 3 * cell + 2 * gap
    x0, y0 = cx - size / 2.0, cy - size / 2.0
    b.append(rect(x0 - gap, y0 - gap, size + 2 * gap, size + 2 * gap, NAVY_DARK,
                  rx=gap))
    for r, row in enumerate(GRID):
        for c, v in enumerate(row):
            x, y = x0 + c * (cell + gap), y0 + r * (cell + gap)
            if v == "1":
                if glow:
                    b.append(rect(x - gap * 0.6, y - gap * 0.6, cell + gap * 1.2,
                                  cell + gap * 1.2, SUN, rx=cell * 0.2,
                                  opacity=0.35))
                b.append(rect(x, y, cell, cell, MUSTARD, rx=cell * 0.14))
                b.append(rect(x + cell * 0.14, y + cell * 0.14, cell * 0.34,
                              cell * 0.16, MUSTARD_LIGHT, rx=cell * 0.08))
            else:
                b.append(rect(x, y, cell, cell, NAVY_LIGHT, rx=cell * 0.14,
                              opacity=0.6))
    return b


def frame_open():
    """The frame lying face down with its back plate taken off."""
    b = [rect(-80, -100, 160, 200, WOOD_DARK, rx=10)]
    b.append(rect(-66, -86, 132, 172, "#F1E6D2", rx=3))
    b += lit_grid(0, 0, 30, 7)
    for (sx, sy) in ((-72, -92), (72, -92), (-72, 92), (72, 92)):
        b.append(circle(sx, sy, 4, METAL_DARK, opacity=0.8))
    return g(b)


# ---------------------------------------------------------------------------
# Item 10: the UV torch

def torch(state="closed", beam_len=0, hint=False):
    """state: 'closed' (battery cover on), 'open' (cover off, empty slots),
    'working' (batteries in, cover on, violet light)."""
    b = []
    if state == "working" and beam_len:
        b.append(path("M96 -34L%d -%d V%d L96 34z" % (96 + beam_len,
                                                      34 + beam_len * 0.45,
                                                      34 + beam_len * 0.45),
                      UV_LIGHT, opacity=0.35))
        b.append(path("M96 -22L%d -%d V%d L96 22z" % (96 + beam_len,
                                                      22 + beam_len * 0.25,
                                                      22 + beam_len * 0.25),
                      UV_LIGHT, opacity=0.4))
    b.append(rect(-104, -20, 14, 40, NAVY_DARK, rx=5))
    b.append(rect(-94, -24, 136, 48, NAVY, rx=14))
    b.append(path("M40 -24h14l36 -14a6 6 0 0 1 8 6v64a6 6 0 0 1-8 6l-36-14h-14z",
                  NAVY_LIGHT))
    b.append(rect(-94, 8, 136, 16, NAVY_DARK, rx=8, opacity=0.5))
    b.append(rect(-88, -19, 124, 5, "#FFFFFF", rx=2, opacity=0.18))
    # lens
    lens = UV if state != "working" else UV_LIGHT
    b.append(ellipse(96, 0, 9, 34, lens))
    if state == "working":
        b.append(ellipse(96, 0, 22, 44, UV_LIGHT, opacity=0.45))
        b.append(ellipse(96, 0, 5, 24, "#FFFFFF", opacity=0.9))
    # switch
    b.append(rect(8, -32, 26, 12, MUSTARD if state == "working" else METAL,
                  rx=5))
    if state in ("closed", "working"):
        # the battery cover: a lighter panel with grip ridges and a notch
        b.append(rect(-80, -17, 80, 34, NAVY_LIGHT, rx=8))
        for x in (-68, -60, -52):
            b.append(rect(x, -11, 4, 22, NAVY, rx=2))
        b.append(stroke("M-38 0h20M-24 -6l6 6-6 6", OFFWHITE, 3.5))
        b.append(rect(-4, -8, 6, 16, MUSTARD, rx=3))
        if hint:
            # a soft ring that tells the cover can be opened
            b.append(rect(-87, -24, 94, 48, "none", rx=13, stroke=MUSTARD,
                          stroke_width=3, stroke_dasharray="8 5"))
    else:
        # cover off: the empty battery bay
        b.append(rect(-82, -18, 84, 36, NAVY_DARK, rx=7))
        b.append(rect(-76, -13, 72, 11, "#151B2E", rx=5))
        b.append(rect(-76, 2, 72, 11, "#151B2E", rx=5))
        b.append(stroke("M-72 -7.5h4M-70 -10v5", METAL_LIGHT, 2))
        b.append(stroke("M-72 7.5h4", METAL_LIGHT, 2))
        for yy in (-7.5, 7.5):
            b.append(stroke("M-4 %sl-3 -3 -3 6 -3 -6 -3 3" % f(yy + 1.5),
                            METAL_LIGHT, 1.6))
    return g(b)


def torch_cover():
    """The battery cover, off the torch."""
    b = [rect(-40, -17, 80, 34, NAVY_LIGHT, rx=8)]
    for x in (-28, -20, -12):
        b.append(rect(x, -11, 4, 22, NAVY, rx=2))
    b.append(stroke("M2 0h20M16 -6l6 6-6 6", OFFWHITE, 3.5))
    b.append(rect(36, -8, 6, 16, MUSTARD, rx=3))
    return g(b)


# ---------------------------------------------------------------------------
# Icons: 160 x 160, each on the same rounded tile so that a later form laid
# over an earlier one covers it completely.

def icon(body, dy=0, shadow_w=44):
    tile = [rect(6, 6, 148, 148, OFFWHITE, rx=28),
            path("M6 118h148v8a28 28 0 0 1-28 28h-92a28 28 0 0 1-28-28z",
                 WALL, opacity=0.7),
            shadow(80, 128 + dy * 0.2, shadow_w, 8, 0.14),
            body]
    return svg(160, 160, "\n".join(tile))


def icons():
    place = lambda item, s=0.66, dx=0, dy=0: g(item, tr(80 + dx, 78 + dy, s))
    out = {
        "icon1": icon(place(brass_key(), 0.72)),
        "icon1_1": icon(place(door_key(), 0.70, 2)),
        "icon2": icon(place(bulb(), 0.62, 0, 2)),
        "icon3": icon(place(kettle(), 0.62, 4, 6)),   # (its filled form: flat_states' KettleFullIcon)
        "icon4": icon(place(batteries("one"), 0.64)),
        "icon4_1": icon(place(batteries("both"), 0.62, -2)),
        "icon5": icon(place(cloth(), 0.66, 0, 4)),
        "icon6": icon(place(screwdriver(), 0.7)),
        "icon7": icon(place(magnifier(), 0.68)),
        "icon8": icon(place(capsule(), 0.66)),
        "icon8_1": icon(place(flower(), 0.55)),
        "icon9": icon(place(frame_front(), 0.58, 0, 2), shadow_w=48),
        "icon9_1": icon(place(frame_open(), 0.58, 0, 2), shadow_w=48),
        "icon10": icon(place(torch(), 0.64, -2), shadow_w=58),
    }
    for name, content in out.items():
        write("items/" + name, content)


# ---------------------------------------------------------------------------
# Close-ups: 1080 x 1350, a card over a dimmed room.

CARD = (60, 70, 960, 1210)


def closeup(body, caption=None, table=True):
    x, y, w, h = CARD
    b = [rect(0, 0, 1080, 1350, DARK, opacity=0.55)]
    b.append(rect(x + 6, y + 14, w, h, "#000", rx=48, opacity=0.18))
    b.append(rect(x, y, w, h, OFFWHITE, rx=48))
    if table:
        b.append(path("M%d 900h%dv%sa48 48 0 0 1-48 48h-%da48 48 0 0 1-48-48z" % (
            x, w, f(y + h - 900 - 48), w - 96), WALL))
        b.append(rect(x, 900, w, 10, WALL_SHADE, opacity=0.8))
    b.append('<clipPath id="card"><rect x="%d" y="%d" width="%d" height="%d" '
             'rx="48"/></clipPath>' % (x, y, w, h))
    b.append(g(body, clip_path="url(#card)"))
    if caption:
        b.append(text(540, 1200, caption, 44, DARK, weight="normal",
                      opacity=0.55))
    return svg(1080, 1350, "\n".join(b))


def on_card(item, s, x=540, y=640, shadow_w=None, shadow_y=None):
    out = []
    if shadow_w:
        out.append(shadow(x, shadow_y or (y + 110 * s), shadow_w, 26, 0.14))
    out.append(g(item, tr(x, y, s)))
    return "\n".join(out)


# Where the torch lies in all its close-ups (x, y, scale, shadow width, shadow
# y): shut, opened, working, it never moves.
TORCH_AT = (500, 840, 3.4, 340, 925)     # lying on the table
TORCH_BEAM = 100


def torch_card(state, hint=False):
    x, y, k, sw, sy = TORCH_AT
    return on_card(torch(state, beam_len=TORCH_BEAM if state == "working" else 0, hint=hint), k, x, y, sw, sy)


def torch_closeup(state):
    """ITEM10_1, the torch as its slot opens it: the cover on and a ring that
    tells it slides off while the bay is empty; once the batteries are in,
    the working torch, lit as in ITEM10_3 (the same place, so a cut-out of
    it covers the first)."""
    if state == "working":
        return closeup(torch_card("working"))
    return closeup(torch_card("closed", hint=True))


def kettle_closeup(water, hot):
    """ITEM3_1 and ITEM3_2 (empty) and ITEM3_3 (filled), cold or back from
    the hob: the lid on, as on the hob, the water window telling empty from
    filled."""
    return closeup(on_card(kettle(water=water, hot=hot), 3.6, 530, 620, 340, 930))


def state_overlays():
    """The close-ups' state overlays, cut out of the close-up drawn in the
    other state (flat_states.STATE_OVERLAYS)."""
    import re
    import flat_states as FS
    draw = {"ITEM10_1": lambda states: torch_closeup(states["torch"]),
            "ITEM3_1": lambda states: kettle_closeup(states.get("kettle_water") == "full",
                                                     states.get("kettle_heat") == "hot"),
            "ITEM3_3": lambda states: kettle_closeup(True, states.get("kettle_heat") == "hot")}
    pics = FS.overlay_pictures()
    for name, where, r, cond, states in FS.STATE_OVERLAYS:
        if where in FS.ICONS:
            # an icon in another state: the whole tile, laid over the icon
            if states.get("kettle_heat") == "hot":
                # (a little smaller and to the left, so the steam stays on the tile)
                write(pics[name][len("art/"):], icon(g(kettle(hot=True, steam_w=2.0), tr(72, 92, 0.54))))
            else:
                assert states == {"kettle_water": "full"}, name
                write(pics[name][len("art/"):], icon(g(kettle(water=True), tr(84, 84, 0.62))))
        elif isinstance(where, str):
            full = draw[where](states)
            head = re.match(r"<svg [^>]*>", full).group(0)
            new = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">'
                   % (r[2], r[3], r[0], r[1], r[2], r[3]))
            write(pics[name][len("art/"):], full.replace(head, new, 1))


def closeups():
    C = {}
    C["item1_1"] = closeup(on_card(brass_key(), 3.6, 540, 620, 300, 930))
    C["item1_2"] = closeup(on_card(door_key(), 3.5, 530, 620, 320, 930))
    C["item2_1"] = closeup(on_card(bulb(), 3.6, 540, 560, 180, 940))
    C["item3_1"] = kettle_closeup(False, False)
    C["item3_2"] = kettle_closeup(False, False)
    C["item3_3"] = kettle_closeup(True, False)
    C["item4_1"] = closeup(on_card(batteries("one"), 3.5, 540, 600, 260, 930))
    C["item4_2"] = closeup(on_card(batteries("both"), 3.5, 540, 600, 300, 940))
    C["item5_1"] = closeup(on_card(cloth(), 3.7, 540, 640, 320, 920))
    C["item5_2"] = closeup(on_card(cloth(unfolded=True), 4.2, 540, 640, 400,
                                   980))
    C["item6_1"] = closeup(on_card(screwdriver(), 3.8, 540, 610, 300, 930))
    C["item7_1"] = closeup(on_card(magnifier(), 3.7, 540, 600, 280, 940))
    C["item8_1"] = closeup(on_card(capsule(), 3.6, 540, 600, 300, 900))
    # the flower sponge, a digit on each petal, turned two ways and over
    C["item8_2"] = closeup(on_card(flower(digits=True, start_angle=-126), 3.6,
                                   540, 610, 360, 1000))
    C["item8_3"] = closeup(on_card(flower(back=True, start_angle=-126), 3.6,
                                   540, 610, 360, 1000))
    C["item8_4"] = closeup(on_card(flower(digits=True, start_angle=-90), 3.6,
                                   540, 610, 360, 1000))
    C["item9_1"] = closeup(on_card(frame_front(), 4.5, 540, 590, 330, 1060))
    C["item9_2"] = closeup(on_card(frame_back(), 4.5, 540, 590, 330, 1060))
    C["item9_3"] = closeup(on_card(frame_open(), 4.5, 540, 590, 330, 1060) +
                           loose_screws())
    C["item9_4"] = closeup(photo_alone())
    C["item10_1"] = torch_closeup("dark")
    C["item10_2"] = closeup(torch_card("open") +
                            shadow(680, 1150, 170, 20, 0.14) +
                            g(torch_cover(), tr(680, 1110, 3.6, -8)))
    C["item10_3"] = closeup(torch_card("working"))
    C["plain"] = closeup("", table=True)
    for name, content in C.items():
        write("closeups/" + name, content)


def screw_lying():
    """One of the frame's screws lying on its side, pointing right, centred
    on 0, 0: the round head with its slot, the threaded shank and its point."""
    b = [path("M-34 -19 h-6 q-14 0 -14 19 q0 19 14 19 h6 z", METAL),           # the head
         rect(-56, -3, 12, 6, METAL_DARK, rx=2),                                  # its slot, seen end on
         rect(-40, -19, 6, 38, METAL_DARK, rx=2),                                 # under the head
         path("M-34 -7 H34 L52 0 L34 7 H-34 Z", METAL)]                           # the shank and its point
    for x in range(-28, 36, 9):                                                   # the thread
        b.append(stroke("M%d 7 l5 -14" % x, METAL_DARK, 2.6))
    b.append(path("M-50 -12 q4 -6 10 -6 h-2 q-6 2 -8 8 z", METAL_LIGHT, opacity=0.9))
    b.append(rect(-32, -6, 64, 3, METAL_LIGHT, opacity=0.8))
    return b


# The four screws of the frame's back as they lie on the table once undone,
# two either side of the frame's foot, above the card's bottom band: (x, y,
# turn) of each.
LOOSE_SCREWS = ((200, 1106, -8), (208, 1166, 14), (886, 1098, 188), (880, 1158, 168))


def loose_screws():
    """The four screws of the frame's back, put down on the table."""
    out = []
    for (x, y, a) in LOOSE_SCREWS:
        out.append(shadow(x + 4, y + 22, 62, 8, 0.16))
        out.append(g(screw_lying(), tr(x, y, 1.2, a)))
    return "\n".join(out)


def photo_alone():
    # the photo stands on the table, leaning back a little: its shadow at
    # its foot
    b = [shadow(550, 982, 330, 26, 0.14)]
    b.append(g([rect(-190, -250, 380, 500, "#FFFFFF", rx=6)] +
               family_photo(-166, -226, 332, 400), tr(540, 660, 1.25, -3)))
    # No caption: a picture speaks every language; what it shows (a garden
    # out on a balcony) is the clue.
    return "\n".join(b)


# ---------------------------------------------------------------------------
# Dial faces

def dial_face(w, h, inner, color=OFFWHITE, shade=WALL_SHADE):
    b = [rect(4, 8, w - 8, h - 8, "#000", rx=26, opacity=0.16),
         rect(4, 4, w - 8, h - 10, shade, rx=26),
         rect(10, 10, w - 20, h - 24, color, rx=20),
         rect(10, h / 2.0 - 1, w - 20, 3, WALL_SHADE, opacity=0.45),
         inner]
    return svg(w, h, "\n".join(b))


DAYS = ("SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT")


def dials():
    for d in range(10):
        write("dials/digit%d" % d, dial_face(160, 200, text(
            80, 134, str(d), 112, DARK)))
    for d, name in enumerate(DAYS):
        col = CORAL if d == 0 else (NAVY_LIGHT if d == 6 else DARK)
        dots = []
        for i in range(7):
            dots.append(circle(35 + i * 15, 160, 5.5 if i == d else 4,
                               col if i == d else WALL_SHADE))
        write("dials/day%d" % d, dial_face(160, 200, "\n".join(
            [text(80, 112, name, 40, col)] + dots)))   # a clear margin either side
    # nine-switch box: a push tile, dark when off, lit when on
    for v in (0, 1):
        b = [rect(6, 10, 148, 148, "#000", rx=24, opacity=0.16),
             rect(6, 6, 148, 148, NAVY_DARK, rx=24),
             rect(18, 18, 124, 120, NAVY_LIGHT if v == 0 else MUSTARD, rx=16)]
        if v:
            b.append(rect(18, 18, 124, 120, SUN, rx=16, opacity=0.45))
            b.append(rect(30, 28, 56, 16, MUSTARD_LIGHT, rx=8))
            b.append(circle(80, 120, 7, OFFWHITE))
        else:
            b.append(rect(18, 110, 124, 28, NAVY, rx=14, opacity=0.6))
            b.append(circle(80, 120, 7, NAVY_DARK))
        write("dials/switch%d" % v, svg(160, 160, "\n".join(b)))
    pic_dials()


def weather(k):
    if k == 0:   # sun
        rays = [stroke("M%s %sL%s %s" % (f(math.cos(a) * 42), f(math.sin(a) * 42),
                                         f(math.cos(a) * 58), f(math.sin(a) * 58)),
                       MUSTARD, 8) for a in [i * math.pi / 4 for i in range(8)]]
        return g(rays + [circle(0, 0, 32, MUSTARD)])
    cloud = path("M-46 16a22 22 0 0 1 4-42a28 28 0 0 1 52-6a22 22 0 0 1 36 28"
                 "a18 18 0 0 1-6 20z", METAL)
    if k == 1:   # cloud
        return g([g(cloud, tr(6, 6)), ])
    if k == 2:   # rain
        drops = [path("M%d 30q-7 12 0 16q7-4 0-16z" % x, TEAL_LIGHT)
                 for x in (-24, 0, 24)]
        return g([g(cloud, tr(2, -10))] + [g(drops, tr(0, 0))])
    if k == 3:   # snow
        flake = []
        for a in range(0, 180, 60):
            flake.append(stroke("M0 -44V44", GLASS_DARK, 8,
                                transform="rotate(%d)" % a))
        flake.append(circle(0, 0, 10, GLASS_DARK))
        return g(flake)
    # moon
    return g([path("M10 -48a48 48 0 1 0 38 70a40 40 0 0 1-38-70z", NAVY_LIGHT),
              circle(36, -30, 5, MUSTARD), circle(44, 2, 3.5, MUSTARD)])


def shape(k):
    if k == 0:
        return circle(0, 0, 48, CORAL)
    if k == 1:
        return poly([(0, -52), (54, 42), (-54, 42)], TEAL)
    if k == 2:
        return rect(-44, -44, 88, 88, NAVY, rx=10)
    if k == 3:
        return poly(star(0, 4, 58, 24), MUSTARD)
    if k == 4:
        return path("M0 46c-58-34-60-76-32-88 16-6 28 2 32 14 4-12 16-20 32-14 "
                    "28 12 26 54-32 88z", CORAL_LIGHT)
    return poly([(0, -56), (44, 0), (0, 56), (-44, 0)], GREEN)


def fruit(k):
    if k == 0:   # apple
        return g([path("M0 -26c-20-14-52-6-50 26 2 34 26 52 50 40 24 12 48-6 50"
                       "-40 2-32-30-40-50-26z", CORAL),
                  stroke("M0 -26q2-18 10-26", DARK, 5),
                  path("M6 -40q18-16 30-4q-16 14-30 4z", GREEN)])
    if k == 1:   # pear
        return g([path("M0 -44c-12 0-14 18-18 30-10 14-28 26-24 48 4 22 24 28 42"
                       " 28s38-6 42-28c4-22-14-34-24-48-4-12-6-30-18-30z",
                       GREEN_LIGHT),
                  stroke("M0 -44q0-10 6-16", DARK, 5)])
    if k == 2:   # lemon
        return g([ellipse(0, 0, 54, 38, MUSTARD_LIGHT, transform="rotate(-20)"),
                  circle(-50, 18, 8, MUSTARD_LIGHT), circle(50, -18, 8,
                                                             MUSTARD_LIGHT)])
    if k == 3:   # cherries
        return g([stroke("M-20 20q6-40 28-62M22 24q-2-40-14-66", GREEN_DARK, 5),
                  circle(-22, 28, 22, CORAL_DARK), circle(24, 30, 22, CORAL),
                  path("M8 -42q20-6 28 8q-20 4-28-8z", GREEN)])
    if k == 4:   # leaf
        return g([path("M-44 40c0-60 40-90 88-88 2 50-28 92-88 88z", GREEN),
                  stroke("M-44 40l64-66", GREEN_DARK, 4)])
    # mushroom
    return g([path("M-52 0a52 44 0 0 1 104 0z", CORAL),
              rect(-18, -2, 36, 46, WALL_SHADE, rx=12),
              circle(-22, -20, 7, OFFWHITE), circle(16, -28, 6, OFFWHITE),
              circle(32, -8, 5, OFFWHITE)])


def pic_dials():
    def face(inner):
        return dial_face(200, 200, g(inner, tr(100, 96)))
    for k in range(5):
        write("dials/pic3_%d" % k, face(weather(k)))
    for k in range(6):
        write("dials/pic5_%d" % k, face(shape(k)))
    for k in range(6):
        write("dials/pic8_%d" % k, face(fruit(k)))


def main():
    icons()
    closeups()
    state_overlays()
    dials()


if __name__ == "__main__":
    main()
