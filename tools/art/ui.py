#!/usr/bin/env python3
"""Draws the interface pictures of vesk: buttons, frames, windows and
indicators (content/art/ui/), the launch, title, consent and ending screens
(content/art/screens/) and the studio's own house ads (content/art/ads/).

    python3 tools/art/ui.py
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from palette_items import *  # noqa: E402,F401,F403
import items  # noqa: E402


# ---------------------------------------------------------------------------
# Small pieces

def chevron(cx, cy, size, direction, color, width):
    """An open arrow head pointing 'left', 'right', 'down' or 'up'."""
    s = size
    if direction == "left":
        d = "M%s %sL%s %sL%s %s" % (f(cx + s * 0.35), f(cy - s), f(cx - s * 0.45),
                                    f(cy), f(cx + s * 0.35), f(cy + s))
    elif direction == "right":
        d = "M%s %sL%s %sL%s %s" % (f(cx - s * 0.35), f(cy - s), f(cx + s * 0.45),
                                    f(cy), f(cx - s * 0.35), f(cy + s))
    elif direction == "down":
        d = "M%s %sL%s %sL%s %s" % (f(cx - s), f(cy - s * 0.35), f(cx),
                                    f(cy + s * 0.45), f(cx + s), f(cy - s * 0.35))
    else:
        d = "M%s %sL%s %sL%s %s" % (f(cx - s), f(cy + s * 0.35), f(cx),
                                    f(cy - s * 0.45), f(cx + s), f(cy + s * 0.35))
    return stroke(d, color, width)


def panel(w, h, r=44, color=OFFWHITE, header=0, header_color=WALL):
    """A window: soft shadow, rounded body, optional header band."""
    b = [rect(8, 16, w - 16, h - 20, "#000", rx=r, opacity=0.16),
         rect(8, 4, w - 16, h - 20, color, rx=r)]
    if header:
        b.append(path("M8 %sa%s %s 0 0 1 %s -%sh%sa%s %s 0 0 1 %s %sv%sh-%sz" % (
            f(4 + r), r, r, r, r, f(w - 16 - 2 * r), r, r, r, r, f(header - r),
            f(w - 16)), header_color))
    return b


def antenna(cx, cy, s, color, crossed=False, cross_color=CORAL):
    b = [circle(cx, cy - 10 * s, 9 * s, color),
         rect(cx - 5 * s, cy - 8 * s, 10 * s, 70 * s, color, rx=4 * s),
         rect(cx - 34 * s, cy + 58 * s, 68 * s, 14 * s, color, rx=7 * s)]
    for k in (1, 2):
        r = 26 * s * k
        for side in (-1, 1):
            a0, a1 = math.radians(-150 if side < 0 else -30), math.radians(
                -210 if side < 0 else 30)
            x0, y0 = cx + r * math.cos(a0), cy - 10 * s + r * math.sin(a0)
            x1, y1 = cx + r * math.cos(a1), cy - 10 * s + r * math.sin(a1)
            sweep = 0 if side < 0 else 1
            b.append(stroke("M%s %sA%s %s 0 0 %d %s %s" % (
                f(x0), f(y0), f(r), f(r), sweep, f(x1), f(y1)), color, 9 * s))
    if crossed:
        b.append(stroke("M%s %sL%s %s" % (f(cx - 70 * s), f(cy - 70 * s),
                                          f(cx + 70 * s), f(cy + 74 * s)),
                        OFFWHITE, 22 * s))
        b.append(stroke("M%s %sL%s %s" % (f(cx - 70 * s), f(cy - 70 * s),
                                          f(cx + 70 * s), f(cy + 74 * s)),
                        cross_color, 12 * s))
    return b


def check_mark(cx, cy, s, color, width):
    return stroke("M%s %sl%s %sl%s -%s" % (f(cx - 22 * s), f(cy), f(15 * s),
                                           f(15 * s), f(30 * s), f(32 * s)),
                  color, width)


# ---------------------------------------------------------------------------
# content/art/ui

# The tile of the selected slot (under its icon).
SELECTED_TINT = "#FFE9A8"


def ui_pictures():
    P = {}
    # item bar slot and its selection frame (200 x 130: a thumb tall)
    P["slot"] = svg(200, 130, "\n".join([
        rect(2, 4, 196, 124, "#000", rx=22, opacity=0.12),
        rect(2, 2, 196, 122, WALL_SHADE, rx=22),
        rect(10, 10, 180, 106, "#CDBBA2", rx=16),
        rect(10, 10, 180, 12, "#000", rx=6, opacity=0.06)]))
    # The selection frame lies in the tile under the icon: the whole tile turns a
    # warm light yellow, ringed by a thick dark navy band with a light edge
    # either side, so a selected slot stands out from the sand-coloured tiles at
    # a glance on a small screen, and a star badge sits in its corner.
    P["waku"] = svg(200, 130, "\n".join([
        rect(2, 2, 196, 126, SELECTED_TINT, rx=22),
        path(rrect_path(0, 0, 200, 130, 24) + rrect_path(14, 14, 172, 102, 14),
             NAVY, fill_rule="evenodd"),
        path(rrect_path(0, 0, 200, 130, 24) + rrect_path(3, 3, 194, 124, 21),
             OFFWHITE, fill_rule="evenodd"),
        path(rrect_path(14, 14, 172, 102, 14) + rrect_path(18, 18, 164, 94, 11),
             MUSTARD, fill_rule="evenodd"),
        poly(star(174, 26, 17, 7), NAVY),
        poly(star(174, 26, 12, 5), MUSTARD_LIGHT)]))
    # the light a slot gives off as a new item lands in it (faded in and out by the game)
    P["slot_glow"] = svg(200, 130, "\n".join([
        rect(0, 0, 200, 130, "#FFD45C", rx=24, opacity=0.55),
        rect(2, 2, 196, 122, "#FFE08A", rx=22),
        rect(10, 10, 180, 106, "#FFF4CF", rx=16)]))
    # top bar buttons (130 x 130)
    def round_btn(color, inner, shade):
        return svg(130, 130, "\n".join([
            circle(65, 70, 58, "#000", opacity=0.16),
            circle(65, 65, 58, shade),
            circle(65, 61, 54, color),
            inner]))
    P["btn_menu"] = round_btn(OFFWHITE, "\n".join(
        rect(38, y, 54, 9, NAVY, rx=4.5) for y in (40, 57, 74)), WALL_SHADE)
    P["btn_hint"] = round_btn(MUSTARD, "\n".join([
        text(65, 88, "?", 72, OFFWHITE)]), MUSTARD_DARK)
    P["btn_close"] = round_btn(CORAL, "\n".join([
        stroke("M45 41l40 40M85 41l-40 40", OFFWHITE, 12)]), CORAL_DARK)
    # navigation arrows over the views (140 x 140, see-through)
    def nav(direction):
        return svg(140, 140, "\n".join([
            circle(70, 70, 62, DARK, opacity=0.38),
            circle(70, 70, 54, DARK, opacity=0.22),
            chevron(70 + (-4 if direction == "right" else 4 if direction ==
                          "left" else 0), 70 + (-6 if direction == "down" else 0),
                    26, direction, OFFWHITE, 13)]))
    P["arrow_left"] = nav("left")
    P["arrow_right"] = nav("right")
    P["arrow_back"] = nav("down")
    # windows
    P["window_big"] = svg(960, 1400, "\n".join(
        panel(960, 1400, 56, OFFWHITE, header=170) + [
            rect(60, 168, 840, 6, WALL_SHADE, rx=3),
            # three small dots centred over the heading, clear of its text
            # in every language
            circle(444, 30, 9, MUSTARD), circle(480, 30, 9, CORAL),
            circle(516, 30, 9, TEAL)]))
    P["window_dialog"] = svg(900, 600, "\n".join(
        panel(900, 600, 48, OFFWHITE) + [
            rect(60, 40, 780, 8, WALL, rx=4)]))
    # text buttons (560 x 140): teal for yes/save, off-white for no/cancel
    def text_button(color, shade, light):
        return svg(560, 140, "\n".join([
            rect(4, 14, 552, 122, "#000", rx=56, opacity=0.15),
            rect(4, 10, 552, 122, shade, rx=56),
            rect(4, 4, 552, 118, color, rx=56),
            rect(40, 18, 480, 18, light, rx=9, opacity=0.35)]))
    P["button"] = text_button(TEAL, TEAL_DARK, TEAL_LIGHT)
    P["button_alt"] = text_button(OFFWHITE, WALL_SHADE, "#FFFFFF")
    P["button_warm"] = text_button(CORAL, CORAL_DARK, CORAL_LIGHT)
    # the video ad's button in the top bar: a warm button with a play mark
    # at its left (the two-line label "Support us: watch an ad" beside it)
    P["btn_video"] = svg(280, 130, "\n".join([
        rect(3, 12, 274, 114, "#000", rx=44, opacity=0.15),
        rect(3, 8, 274, 114, CORAL_DARK, rx=44),
        rect(3, 3, 274, 110, CORAL, rx=44),
        rect(28, 14, 224, 14, CORAL_LIGHT, rx=7, opacity=0.35),
        poly([(34, 40), (34, 90), (72, 65)], OFFWHITE)]))
    # slider (track 720 x 48, fill of the same size, knob 96 x 96)
    P["slider_track"] = svg(720, 48, "\n".join([
        rect(0, 8, 720, 32, WALL_SHADE, rx=16),
        rect(6, 14, 708, 8, "#000", rx=4, opacity=0.08)]))
    P["slider_fill"] = svg(720, 48, rect(0, 8, 720, 32, TEAL, rx=16))
    P["slider_knob"] = svg(96, 96, "\n".join([
        circle(48, 52, 40, "#000", opacity=0.18),
        circle(48, 48, 40, OFFWHITE),
        circle(48, 48, 30, MUSTARD),
        circle(40, 40, 9, MUSTARD_LIGHT)]))
    # dropdown (box 720 x 110, option row 720 x 100)
    P["dropdown"] = svg(720, 110, "\n".join([
        rect(2, 8, 716, 100, "#000", rx=24, opacity=0.12),
        rect(2, 2, 716, 100, OFFWHITE, rx=24),
        path(rrect_path(2, 2, 716, 100, 24) + rrect_path(6, 6, 708, 92, 20),
             WALL_SHADE, fill_rule="evenodd"),
        rect(604, 16, 100, 72, WALL, rx=16),
        chevron(654, 48, 18, "down", NAVY, 9)]))
    P["dropdown_option"] = svg(720, 100, "\n".join([
        rect(0, 0, 720, 100, OFFWHITE),
        rect(24, 97, 672, 3, WALL_SHADE, rx=1.5)]))
    P["dropdown_option_selected"] = svg(720, 100, "\n".join([
        rect(0, 0, 720, 100, "#F3E7D3"),
        rect(0, 0, 12, 100, MUSTARD),
        rect(24, 97, 672, 3, WALL_SHADE, rx=1.5)]))
    # the no-network window: the antenna picture sits in the upper half, the
    # game writes its message below it
    P["no_network"] = svg(900, 600, "\n".join(
        panel(900, 600, 48, OFFWHITE) + [
            circle(450, 190, 130, WALL),
            g(antenna(450, 170, 1.35, NAVY, crossed=True), ""),
            rect(150, 360, 600, 6, WALL, rx=3)]))
    # loading spinner, turned by the game
    spin = []
    for i in range(12):
        a = math.radians(i * 30 - 90)
        op = 0.15 + 0.85 * (i / 11.0)
        x0, y0 = 80 + 38 * math.cos(a), 80 + 38 * math.sin(a)
        x1, y1 = 80 + 62 * math.cos(a), 80 + 62 * math.sin(a)
        spin.append(stroke("M%s %sL%s %s" % (f(x0), f(y0), f(x1), f(y1)), TEAL,
                           14, opacity=op))
    P["load_icon"] = svg(160, 160, "\n".join(spin))
    # status indicators (96 x 96)
    P["indicator_network"] = svg(96, 96, "\n".join(
        [circle(48, 48, 46, OFFWHITE, opacity=0.92)] +
        antenna(48, 42, 0.5, NAVY, crossed=True)))
    P["indicator_battery"] = svg(96, 96, "\n".join([
        circle(48, 48, 46, OFFWHITE, opacity=0.92),
        rect(20, 32, 50, 32, NAVY, rx=7),
        rect(70, 41, 7, 14, NAVY, rx=2),
        rect(26, 38, 12, 20, MUSTARD, rx=3),
        rect(41, 38, 12, 20, WALL_SHADE, rx=3),
        rect(56, 38, 8, 20, WALL_SHADE, rx=3)]))
    # progress bar (720 x 48) for loading
    P["progress_track"] = P["slider_track"]
    P["progress_fill"] = svg(720, 48, rect(0, 8, 720, 32, MUSTARD, rx=16))
    # save confirmation badge (440 x 130); the game writes "Saved" on it
    P["saved_badge"] = svg(440, 130, "\n".join([
        rect(4, 14, 432, 112, "#000", rx=56, opacity=0.16),
        rect(4, 6, 432, 112, TEAL, rx=56),
        circle(70, 62, 38, OFFWHITE),
        check_mark(72, 62, 1.0, TEAL, 10)]))
    # share / social links panel (960 x 900)
    P["share_panel"] = svg(960, 900, "\n".join(
        panel(960, 900, 56, OFFWHITE, header=150, header_color=TEAL) + [
            circle(140, 78, 34, OFFWHITE, opacity=0.25),
            path("M128 64l28 14-28 14z", OFFWHITE),
            circle(820, 78, 10, OFFWHITE, opacity=0.7),
            circle(850, 60, 10, OFFWHITE, opacity=0.7),
            circle(850, 96, 10, OFFWHITE, opacity=0.7),
            stroke("M820 78L850 60M820 78L850 96", OFFWHITE, 5, opacity=0.7)]))
    # top bar and item bar backgrounds
    P["top_bar"] = svg(1080, 150, "\n".join([
        rect(0, 0, 1080, 150, NAVY),
        rect(0, 142, 1080, 8, NAVY_DARK)]))
    P["item_bar"] = svg(1080, 270, "\n".join([
        rect(0, 0, 1080, 270, WALL),
        rect(0, 0, 1080, 8, WALL_SHADE)]))
    for name, content in P.items():
        write("ui/" + name, content)


# ---------------------------------------------------------------------------
# Screens (1080 x 1920)

def logo_mark(cx, cy, s):
    """The studio mark: a teal tile with an off-white keyhole."""
    return g([rect(-100, -92, 200, 200, "#000", rx=48, opacity=0.15),
              rect(-100, -100, 200, 200, TEAL, rx=48),
              circle(0, -22, 34, OFFWHITE),
              path("M-20 -4h40l14 70h-68z", OFFWHITE),
              circle(56, -56, 13, MUSTARD)], tr(cx, cy, s))


def launch():
    b = [rect(0, 0, 1080, 1920, OFFWHITE),
         circle(540, 860, 300, WALL, opacity=0.6),
         logo_mark(540, 820, 1.6),
         text(540, 1190, "vesk", 150, NAVY, spacing=6),
         rect(470, 1240, 140, 8, MUSTARD, rx=4)]
    write("screens/launch", svg(1080, 1920, "\n".join(b)))


def front_door(x, y, w, h):
    """The flat's front door in its frame, seen from the landing."""
    b = [rect(x - 30, y - 30, w + 60, h + 30, "#5A4A44", rx=10),
         rect(x, y, w, h, NAVY, rx=6),
         rect(x + w - 26, y, 26, h, NAVY_DARK, opacity=0.5)]
    for (py, ph) in ((y + 60, h * 0.34), (y + 90 + h * 0.34, h * 0.44)):
        b.append(rect(x + 50, py, w - 100, ph, NAVY_LIGHT, rx=10))
        b.append(rect(x + 50, py + ph - 14, w - 100, 14, NAVY_DARK, rx=7,
                      opacity=0.35))
    b.append(circle(x + w / 2.0, y + 100, 12, MUSTARD))
    b.append(circle(x + w / 2.0, y + 100, 6, DARK))
    hy = y + h * 0.52
    b.append(rect(x + w - 80, hy - 40, 26, 110, MUSTARD_DARK, rx=13))
    b.append(rect(x + w - 120, hy - 10, 66, 22, MUSTARD, rx=11))
    b.append(rect(x + w / 2.0 - 60, y - 110, 120, 60, OFFWHITE, rx=10))
    b.append(text(x + w / 2.0, y - 62, "7", 48, NAVY))
    return b


def potted_plant(cx, by, s, pot=CORAL):
    b = []
    leaves = [(-40, -150, -30), (30, -160, 25), (-10, -190, -5), (-60, -100, -55),
              (55, -110, 50)]
    for (lx, ly, a) in leaves:
        b.append(ellipse(lx * s, ly * s, 26 * s, 62 * s, GREEN,
                         transform="rotate(%d %s %s)" % (a, f(lx * s), f(ly * s))))
    b.append(ellipse(-10 * s, -190 * s, 14 * s, 40 * s, GREEN_LIGHT, opacity=0.6))
    b.append(path("M%s %sh%sl-%s %sh-%sz" % (
        f(-70 * s), f(-80 * s), f(140 * s), f(16 * s), f(80 * s), f(108 * s)),
        pot))
    b.append(rect(-76 * s, -92 * s, 152 * s, 24 * s, pot, rx=8 * s))
    b.append(rect(-76 * s, -74 * s, 152 * s, 6 * s, "#000", opacity=0.12))
    return g(b, tr(cx, by))


def title():
    defs = (linear_gradient("sky", [(0, NAVY_DARK, None), (0.6, NAVY, None),
                                    (1, "#8A5A63", None)]) +
            radial_gradient("lamp", [(0, "#FFD98A", 0.75), (0.5, "#F6C560", 0.25),
                                     (1, "#F6C560", 0)]))
    b = [rect(0, 0, 1080, 760, "url(#sky)")]
    for (sx, sy, r) in ((120, 120, 4), (300, 70, 3), (860, 150, 4), (960, 60, 3),
                        (700, 90, 2.5), (200, 300, 2.5), (930, 320, 3)):
        b.append(circle(sx, sy, r, OFFWHITE, opacity=0.8))
    b.append(circle(965, 110, 40, "#F4E7C9"))
    b.append(text(546, 482, "vesk", 280, "#000", spacing=10, opacity=0.25))
    b.append(text(540, 470, "vesk", 280, OFFWHITE, spacing=10))
    # the subtitle under the name is a label of the title scene, in the
    # player's language
    # the building: eaves, wall, landing floor
    b.append(rect(0, 720, 1080, 60, DARK))
    b.append(rect(0, 780, 1080, 900, "#D9C3A5"))
    b.append('<clipPath id="wall"><rect x="0" y="780" width="1080" '
             'height="890"/></clipPath>')
    b.append(g(circle(836, 900, 560, "url(#lamp)"), clip_path="url(#wall)"))
    b += front_door(330, 930, 420, 740)
    # wall lamp
    b.append(rect(806, 860, 60, 90, DARK, rx=14))
    b.append(rect(814, 870, 44, 66, "#FFE3A0", rx=10))
    b.append(rect(826, 820, 20, 50, DARK, rx=6))
    # window with warm light at the left
    b.append(rect(60, 900, 200, 260, "#5A4A44", rx=10))
    b.append(rect(76, 916, 168, 228, "#F6C560", rx=6))
    b.append(rect(156, 916, 8, 228, "#5A4A44"))
    b.append(rect(76, 1024, 168, 8, "#5A4A44"))
    b.append(rect(76, 916, 168, 228, "#FFFFFF", rx=6, opacity=0.15))
    b.append(rect(50, 1160, 220, 20, DARK, rx=6))
    # landing
    b.append(rect(0, 1670, 1080, 250, WOOD_DARK))
    b.append(rect(0, 1670, 1080, 14, "#000", opacity=0.15))
    for x in range(0, 1080, 180):
        b.append(rect(x, 1684, 4, 236, "#000", opacity=0.08))
    b.append(rect(380, 1680, 320, 54, CORAL, rx=10))
    b.append(rect(400, 1694, 280, 6, CORAL_LIGHT, rx=3, opacity=0.6))
    b.append(rect(400, 1712, 280, 6, CORAL_LIGHT, rx=3, opacity=0.6))
    # the potted plant on the landing, right of the door mat and clear of
    # the title's buttons (the privacy button ends at x 820, y 1610)
    b.append(shadow(955, 1704, 94, 14, 0.18))
    b.append(potted_plant(955, 1700, 1.08, TEAL))
    write("screens/title", svg(1080, 1920, "\n".join(b), defs))


def house_block(x, w, top, color, windows=True, win_color=OFFWHITE, base=1500):
    b = [rect(x, top, w, base - top, color)]
    if windows:
        for wy in range(int(top) + 50, base - 120, 130):
            for wx in range(int(x) + 30, int(x + w) - 70, 100):
                b.append(rect(wx, wy, 56, 76, win_color, rx=6, opacity=0.85))
    return b


def tree(cx, by, s, col=GREEN):
    return g([rect(-10 * s, -120 * s, 20 * s, 120 * s, WOOD_DARK, rx=6 * s),
              circle(0, -170 * s, 80 * s, col),
              circle(-50 * s, -130 * s, 50 * s, col),
              circle(52 * s, -135 * s, 54 * s, col),
              circle(-20 * s, -200 * s, 36 * s, GREEN_LIGHT, opacity=0.5)],
             tr(cx, by))


def ending1():
    """The front door standing open onto the warm stairwell, as the player
    last saw it (STAGE004): the stairwell of the view's own drawing, raised
    above the ending's text, and the doorway carried on down the whole
    screen: the landing's boards, the door leaf and the hall's wall on either
    side run to the bottom, the threshold at the player's feet."""
    import views
    import flat_common as FC
    dy = -140
    b = [rect(0, 0, 1080, 1920, FC.WALL_SHADE),           # the hall's wall either side of the doorway
         rect(100, 0, 880, 1920, FC.WALL)]                 # the door frame
    b.append(g("\n".join(FC.flat(views.stairwell())), "translate(0 %d)" % dy))
    # the landing's floor carried on below the view, board after board
    top = 1350 + dy
    b.append(rect(140, top, 800, 1920 - top, FC.WOOD_LIGHT))
    for y in range(views.LANDING_Y + 60 + dy, 1920, 80):
        if y >= top:
            b.append(rect(140, y, 800, 3, FC.WOOD_DARK, opacity=0.35))
    # (the landing stays bare boards down to the threshold: the ending's
    # buttons sit over it, and a mat there would peek out between them)
    # the threshold, and the hall's floor this side of it
    b.append(rect(100, 1690, 880, 40, FC.WOOD_DARK))
    b.append(rect(0, 1730, 1080, 190, FC.WOOD))
    b.append(rect(0, 1730, 1080, 10, "#000", opacity=0.1))
    # the open door swung inward at the left, top to bottom
    leaf = "M140 %d L40 %d V1730 L140 1730 Z" % (100 + dy, 40 + dy)
    b.append(path(leaf, FC.NAVY_LIGHT))
    b.append(path(leaf, "#000", opacity=0.15))
    write("screens/ending1", svg(1080, 1920, "\n".join(b)))
    # the stairwell lamp's light, brighter every other second (the scene's
    # blinking "BATT" object lays it over the lamp: ENDING1_GLOW)
    x, y, w, h = ENDING1_GLOW
    cx, cy = 470 - x, 304 - 140 - y
    glow = [circle(cx, cy, 150, MUSTARD_LIGHT, opacity=0.16),
            circle(cx, cy, 95, MUSTARD_LIGHT, opacity=0.22),
            circle(cx, cy, 50, "#FFE3A0", opacity=0.35)]
    write("screens/ending1_glow", svg(w, h, "\n".join(glow)))


# Where the endings' blinking object ("BATT", a light of the picture that
# twinkles rather than an indicator laid over the art) sits, in screen units:
# the stairwell lamp of ending 1 and the string lights of ending 2.
ENDING1_GLOW = [320, 14, 300, 300]
ENDING2_LIGHTS = [0, 0, 1080, 300]
ENDING2_SHIFT = 150 - 280


def string_light_twinkle():
    """Every other bulb of the roof garden's three strings with a halo, as
    the bulbs are drawn in views.roof_garden (shifted by ENDING2_SHIFT)."""
    import views
    x0, y0, w, h = ENDING2_LIGHTS
    b = []
    for k, i, x, y, col in views.string_lights():
        if (i + k) % 2 == 0:
            # a bright flash round the bulb, light against the day sky
            b.append(circle(x - x0, y + ENDING2_SHIFT - y0, 22, "#FFFFFF", opacity=0.5))
            b.append(circle(x - x0, y + ENDING2_SHIFT - y0, 12, col))
            b.append(circle(x - x0, y + ENDING2_SHIFT - y0, 5, "#FFFFFF", opacity=0.8))
    return svg(w, h, "\n".join(b))


def planter(x, y, w, plants):
    b = [rect(x, y, w, 120, WOOD, rx=10), rect(x, y + 94, w, 26, WOOD_DARK,
                                               rx=8)]
    for i in range(plants):
        px = x + (i + 0.5) * w / plants
        b.append(ellipse(px - 20, y - 30, 24, 60, GREEN, transform="rotate(-20 %s %s)"
                         % (f(px - 20), f(y - 30))))
        b.append(ellipse(px + 22, y - 36, 24, 66, GREEN_DARK,
                         transform="rotate(18 %s %s)" % (f(px + 22), f(y - 36))))
        b.append(ellipse(px, y - 50, 18, 70, GREEN_LIGHT))
    return b


def bloom(cx, cy, r, petal=CORAL_LIGHT, mid=MUSTARD):
    b = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        b.append(circle(cx + r * math.cos(a), cy + r * math.sin(a), r * 0.8, petal))
    b.append(circle(cx, cy, r * 0.6, mid))
    return b


def ending2():
    """The roof garden by day, as the player last saw it (STAGE099): the
    view's own drawing, raised so that the table, the cake and Ilse stand
    above the ending's text, with the lawn carried on to the bottom."""
    import views
    import flat_common
    body = flat_common.flat(views.roof_garden())
    b = [rect(0, 0, 1080, 1920, flat_common.SKY),
         rect(0, 1000, 1080, 920, flat_common.GREEN_DARK),
         g("\n".join(body), "translate(0 %d)" % ENDING2_SHIFT)]
    write("screens/ending2", svg(1080, 1920, "\n".join(b)))
    write("screens/ending2_lights", string_light_twinkle())


def gdpr():
    b = [rect(0, 0, 1080, 1920, WALL)]
    b.append(circle(120, 260, 260, WALL_SHADE, opacity=0.5))
    b.append(circle(980, 1700, 340, WALL_SHADE, opacity=0.5))
    b.append(circle(960, 420, 120, OFFWHITE, opacity=0.5))
    b.append(circle(140, 1560, 90, OFFWHITE, opacity=0.5))
    b.append(logo_mark(540, 200, 0.6))
    write("screens/gdpr", svg(1080, 1920, "\n".join(b)))


# ---------------------------------------------------------------------------
# House ads: our own games

GAMES = [
    # name, tagline, main colour, light colour, drawing
    ("Tilewick", "slide the tiles, light the wicks", TEAL, TEAL_LIGHT, "tiles"),
    ("Mothlight Garden", "a night garden full of locks", NAVY, NAVY_LIGHT, "moth"),
    ("Orrin's Attic", "ten boxes under one roof", CORAL, CORAL_LIGHT, "attic"),
]


def game_art(kind, s=1.0):
    """A small emblem for each of our games, in a box of about -100..100."""
    if kind == "tiles":
        b = []
        cols = (MUSTARD, OFFWHITE, CORAL, OFFWHITE, MUSTARD, TEAL_LIGHT, CORAL,
                OFFWHITE, MUSTARD)
        for i, c in enumerate(cols):
            x, y = -84 + (i % 3) * 58, -84 + (i // 3) * 58
            b.append(rect(x, y, 52, 52, c, rx=10))
        b.append(rect(-6, -120, 12, 30, OFFWHITE, rx=5))
        b.append(path("M0 -150q14 16 0 30q-14-14 0-30z", MUSTARD))
        return g(b, tr(0, 0, s))
    if kind == "moth":
        return g([circle(0, 0, 96, NAVY_DARK),
                  ellipse(-40, -14, 44, 56, MUSTARD_LIGHT, transform="rotate(-25 -40 -14)"),
                  ellipse(40, -14, 44, 56, MUSTARD_LIGHT, transform="rotate(25 40 -14)"),
                  ellipse(-30, 36, 26, 30, MUSTARD, transform="rotate(20 -30 36)"),
                  ellipse(30, 36, 26, 30, MUSTARD, transform="rotate(-20 30 36)"),
                  rect(-8, -40, 16, 90, DARK, rx=8),
                  stroke("M-4 -40q-14-26-30-30M4 -40q14-26 30-30", DARK, 4),
                  circle(-40, -14, 10, CORAL), circle(40, -14, 10, CORAL)],
                 tr(0, 0, s))
    return g([poly([(0, -100), (100, -10), (-100, -10)], CORAL_DARK),
              rect(-80, -12, 160, 110, WALL),
              rect(-26, 20, 52, 78, WOOD_DARK, rx=6),
              circle(16, 60, 5, MUSTARD),
              rect(-66, 10, 30, 30, GLASS, rx=4), rect(36, 10, 30, 30, GLASS, rx=4),
              circle(0, -46, 18, SUN)], tr(0, 0, s))


def ad_tag(x, y):
    return g([rect(0, 0, 64, 38, DARK, rx=8, opacity=0.6),
              text(32, 27, "AD", 22, OFFWHITE)], tr(x, y))


def banners():
    for i, (name, tag, col, light, kind) in enumerate(GAMES):
        b = [rect(0, 0, 1080, 150, col),
             circle(1000, -20, 140, light, opacity=0.35),
             circle(80, 170, 100, light, opacity=0.3),
             rect(28, 15, 120, 120, OFFWHITE, rx=26, opacity=0.18),
             g(game_art(kind), tr(88, 80 if kind == "tiles" else 75,
                                  0.4 if kind == "tiles" else 0.5)),
             text(180, 58, "MORE GAMES FROM OUR STUDIO", 24, OFFWHITE,
                  anchor="start", opacity=0.75, spacing=2),
             text(180, 112, name, 50, OFFWHITE, anchor="start"),
             rect(790, 35, 220, 80, MUSTARD, rx=40),
             text(900, 88, "PLAY", 38, DARK),
             ad_tag(1010, 6)]
        write("ads/banner_%d" % (i + 1), svg(1080, 150, "\n".join(b)))


def interstitials():
    for i, (name, tag, col, light, kind) in enumerate(GAMES[:2]):
        b = [rect(0, 0, 1080, 1920, col)]
        b.append(circle(540, 800, 520, light, opacity=0.3))
        b.append(circle(540, 800, 380, light, opacity=0.3))
        b.append(circle(180, 240, 60, OFFWHITE, opacity=0.12))
        b.append(circle(900, 1300, 90, OFFWHITE, opacity=0.12))
        b.append(g(game_art(kind), tr(540, 800, 2.6)))
        b.append(text(540, 300, "FROM THE MAKERS OF VESK", 36, OFFWHITE,
                      opacity=0.8, spacing=3))
        b.append(text(540, 1380, name, 110 if len(name) < 12 else 92, OFFWHITE))
        b.append(text(540, 1470, tag, 46, OFFWHITE, weight="normal",
                      opacity=0.85))
        b.append(rect(250, 1580, 580, 150, "#000", rx=75, opacity=0.15))
        b.append(rect(250, 1570, 580, 150, MUSTARD, rx=75))
        b.append(text(540, 1668, "PLAY FREE", 60, DARK))
        b.append(ad_tag(40, 48))      # top left: the close button takes the top right
        write("ads/interstitial_%d" % (i + 1), svg(1080, 1920, "\n".join(b)))


def video_card():
    name, tag, col, light, kind = GAMES[2]
    b = [rect(0, 0, 1080, 1920, NAVY_DARK)]
    # the "video" frame in the middle, 16:9
    b.append(rect(0, 660, 1080, 608, col))
    b.append(circle(540, 964, 300, light, opacity=0.3))
    b.append(g(game_art(kind), tr(540, 964, 2.2)))
    b.append(rect(0, 1220, 1080, 48, "#000", opacity=0.25))
    b.append(rect(40, 1240, 1000, 8, OFFWHITE, rx=4, opacity=0.3))
    b.append(text(540, 460, name, 96, OFFWHITE))
    b.append(text(540, 540, tag, 44, OFFWHITE, weight="normal", opacity=0.8))
    b.append(text(540, 1420, "A NEW ROOM EVERY WEEK", 40, MUSTARD_LIGHT,
                  spacing=3))
    b.append(ad_tag(40, 48))      # top left: the close button takes the top right
    write("ads/video_card", svg(1080, 1920, "\n".join(b)))


def main():
    ui_pictures()
    launch()
    title()
    ending1()
    ending2()
    gdpr()
    banners()
    interstitials()
    video_card()


if __name__ == "__main__":
    main()
