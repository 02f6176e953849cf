#!/usr/bin/env python3
"""Draws every room view of the flat, the scenery overlays and the cut-scene
objects of vesk as SVG:

    python3 tools/art/views.py

writes content/art/views/*.svg (one per view picture named in
content/flat/flat.yaml, plus the shared `plain`), content/art/scenery/*.svg
and content/art/cutscene/*.svg. Every object a hotspot points at is drawn
inside the hotspot's rectangle from tools/art/flat_layout.py, and the
navigation arrows are drawn at the fixed arrow rectangles.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from flat_common import *  # noqa: E402,F401,F403
import flat_layout as L  # noqa: E402
import flat_states as FS  # noqa: E402
import flat_common as FC  # noqa: E402
import homely as HM  # noqa: E402

# The states the picture being drawn shows its things in (flat_states.SHOWS),
# and the things the drawing asked for.
STATE = {}
ASKED = set()


def st(thing):
    """The state the picture being drawn shows `thing` in."""
    ASKED.add(thing)
    return STATE[thing]


def hs(n, call_part):
    """The rect of the hotspot of view n whose call contains call_part."""
    for r, call, note in L.VIEWS[n]["hotspots"]:
        calls = call if isinstance(call, list) else [call]
        if any(call_part in c for c in calls):
            return r
    raise KeyError("STAGE%03d has no hotspot %s" % (n, call_part))


def drawn(n, what):
    """The box a thing of view n is drawn in, as the layout lists it."""
    for name, box, call_part in L.DRAWN[n]:
        if name.startswith(what):
            return box
    raise KeyError("STAGE%03d draws no %s" % (n, what))


def centre(r):
    return r[0] + r[2] / 2.0, r[1] + r[3] / 2.0


def echo_well(n, dial, color):
    """The well under a picture dial's echo on view n: the scene lays the
    dial's current picture into it, so the wall turns with the dial."""
    for v, r in L.PICTURE_DIALS[dial]["echoes"]:
        if v == n:
            return [rect(r[0] - 6, r[1] - 6, r[2] + 12, r[3] + 12, color, rx=14)]
    raise KeyError("%s has no echo on STAGE%03d" % (dial, n))


def dials(n):
    return [h[0] for h in L.VIEWS[n]["hotspots"] if ".PushBotton" in str(h[1])]


# ---------------------------------------------------------------------------
# Shared pieces of the lock and box close-ups

def soft_shadow(x, y, w, h, rx=40, blur=22, opacity=0.26, dx=0, dy=16):
    """The soft shadow a thing casts on the wall or the surface behind it:
    a blurred copy of its outline, a little below it."""
    fid = "soft%d" % blur
    return ['<defs><filter id="%s" x="-25%%" y="-25%%" width="150%%" height="150%%">'
            '<feGaussianBlur stdDeviation="%d"/></filter></defs>' % (fid, blur),
            rect(x + dx, y + dy, w, h, "#000", rx=rx, opacity=opacity, filter="url(#%s)" % fid)]


def lit(x, y, w, h, rx=0, top=0.16, bottom=0.16):
    """The light from the room's ceiling on a front: a sheen at the top,
    none at its middle, a shade deepening towards its foot."""
    gid = "lit%d_%d" % (round(top * 100), round(bottom * 100))
    return ['<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#FFFFFF" stop-opacity="%s"/>'
            '<stop offset="0.4" stop-color="#FFFFFF" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="%s"/></linearGradient></defs>' % (gid, top, bottom),
            rect(x, y, w, h, "url(#%s)" % gid, rx=rx)]


def depth(x, y, w, h, rx=0, back=0.34):
    """The dark of a hollow: none at its mouth (the top of the rect), `back`
    at its far end (the bottom), for a box's inside seen from the front."""
    gid = "deep%d" % round(back * 100)
    return ['<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.04"/></linearGradient></defs>' % (gid, back),
            rect(x, y, w, h, "url(#%s)" % gid, rx=rx)]


def screw(cx, cy, r=8):
    return [circle(cx, cy + 1.5, r, "#000", opacity=0.25), circle(cx, cy, r, METAL),
            line("M%s %sl%s %s" % (f(cx - r * 0.6), f(cy + r * 0.3), f(r * 1.2), f(-r * 0.6)), METAL_DARK, 2.5)]


def answer_button(r, label="OPEN", color=MUSTARD):
    x, y, w, h = r
    rr = (h - 30) / 2
    return (soft_shadow(x + 10, y + 10, w - 20, h - 30, rx=rr, blur=8, opacity=0.3, dy=8)
            + [rect(x + 10, y + 16, w - 20, h - 30, MUSTARD_DARK if color == MUSTARD else "#000", rx=rr,
                    opacity=None if color == MUSTARD else 0.25),
               rect(x + 10, y + 10, w - 20, h - 30, color, rx=rr),
               rect(x + 30, y + 18, w - 60, 14, "#FFFFFF", rx=7, opacity=0.3),
               text(x + w / 2, y + h / 2 + 12, label, 44, DARK, spacing=2)])


def dial_wells(rects, color=DARK):
    """The dials sunk in the plate: each row of them in one recess cut into
    the metal, its upper edge in shadow and its lower lip catching the
    light, each dial's drum in a slot of its own."""
    out = []
    rows = {}
    for r in rects:
        rows.setdefault(r[1], []).append(r)
    for row in rows.values():
        x0 = min(r[0] for r in row) - 16
        x1 = max(r[0] + r[2] for r in row) + 16
        y0 = min(r[1] for r in row) - 14
        y1 = max(r[1] + r[3] for r in row) + 14
        out.append(rect(x0 - 4, y0 - 4, x1 - x0 + 8, y1 - y0 + 10, "#FFFFFF", rx=28, opacity=0.45))
        out.append(rect(x0 - 4, y0 - 6, x1 - x0 + 8, y1 - y0 + 6, "#000", rx=28, opacity=0.22))
        out.append(rect(x0, y0, x1 - x0, y1 - y0, color, rx=24))
        out += depth(x0, y0, x1 - x0, 44, rx=20, back=0.0)
        out.append(rect(x0 + 6, y0 + 2, x1 - x0 - 12, 16, "#000", rx=8, opacity=0.3))
    for (x, y, w, h) in rects:
        out.append(rect(x - 4, y - 2, w + 8, h + 8, "#000", rx=22, opacity=0.3))
        # the digit picture (placed by the scene) covers this face
        out.append(rect(x + 4, y + 4, w - 8, h - 10, OFFWHITE, rx=20))
    return out


def metal_plate(x, y, w, h, colour=METAL_LIGHT):
    """The lock's plate screwed to the front: bevelled, lit from above."""
    out = soft_shadow(x, y, w, h, rx=30, blur=6, opacity=0.3, dy=5)
    out += [rect(x, y, w, h, METAL, rx=30), rect(x, y, w, h - 6, colour, rx=30),
            rect(x + 20, y + 4, w - 40, 5, "#FFFFFF", rx=2.5, opacity=0.6)]
    out += lit(x, y, w, h, rx=30, top=0.2, bottom=0.1)
    for sx in (x + 20, x + w - 20):
        for sy in (y + 18, y + h - 16):
            out += screw(sx, sy, 7)
    return out


# What each box close-up stands on, as in its room's view (boxes that hang on
# a wall stand on nothing): the top and the front of the furniture, or the
# room's own floor.
SURFACES = {
    "bookshelf": (WOOD_LIGHT, WOOD_DARK),     # the bookshelf's board, the shelf below
    "tv_cabinet": (NAVY_LIGHT, NAVY),         # the cabinet by the TV stand
    "desk": (WOOD, WOOD_DARK),                # the study desk's top
}
RESTS_ON = {14: "bookshelf", 15: "bookshelf", 16: "bookshelf",
            54: "tv_cabinet", 55: "tv_cabinet", 56: "tv_cabinet",
            18: "desk", 19: "desk", 20: "desk",
            50: "floor", 51: "floor"}
SURFACE_Y = 1096      # the top of the surface a box close-up stands on


def surface_under(n):
    """The surface box close-up n stands on, from SURFACE_Y down, and the
    box's soft contact shadow on it."""
    kind = RESTS_ON.get(n)
    if kind is None:
        return []
    y = SURFACE_Y
    if kind == "floor":
        out = [FC._mark(FC.ROOM, FC.floor(FC.finish(), y, 2.0), "floor"),
               rect(-2, y, W + 4, 10, "#000", opacity=0.08)]
    else:
        top, front = SURFACES[kind]
        out = [rect(-2, y, W + 4, 44, top), rect(-2, y + 44, W + 4, H - y - 42, front),
               rect(-2, y, W + 4, 3, "#FFFFFF", opacity=0.25),
               rect(-2, y + 44, W + 4, 8, "#000", opacity=0.12)]
        out += depth(-2, y + 52, W + 4, H - y - 50, back=0.0)
    return out + soft_shadow(110, y - 8, 860, 40, rx=20, blur=12, opacity=0.3, dy=0)


# How each lock close-up's thing is built, as its room view shows it: a box
# standing on a surface (its top seen in perspective, a lid seam, a safe's
# door and hinges, a carrying handle), or a door hung on the wall (a wall
# cupboard's pair of doors in their carcass, the bathroom cabinet's mirror
# door).
LOCK_KINDS = {
    14: dict(kind="box", lid=455),
    54: dict(kind="box", door=True),
    18: dict(kind="box", lid=470, handle=True),
    10: dict(kind="cupboard"),
    6: dict(kind="cabinet"),
}
FRONT_Y0, FRONT_Y1 = 220, 1120


def box_body(x0, x1, body, edge, lid=None, door=False, handle=False):
    """A box standing on its surface, seen from a little above: its top in
    perspective going back, its front with bevelled edges and the light
    falling off down it."""
    y0, y1 = FRONT_Y0, FRONT_Y1
    w, h = x1 - x0, y1 - y0
    out = soft_shadow(x0, y0, w, h, rx=40, blur=26, opacity=0.2, dx=18, dy=-6)
    top = "M%s %s L%s %s H%s L%s %s Z" % (f(x0 + 6), f(y0 + 20), f(x0 + 56), f(y0 - 54), f(x1 - 56),
                                        f(x1 - 6), f(y0 + 20))
    out += [path(top, body), path(top, "#FFFFFF", opacity=0.22),
            rect(x0 + 56, y0 - 56, w - 112, 4, "#000", opacity=0.12)]
    if handle:
        # the carrying handle, folded down on the top
        out += [line("M%s %s v-36 q0 -26 26 -26 h%s q26 0 26 26 v36" % (f(420), f(y0 - 14), f(188)),
                     "#000", 24, opacity=0.18),
                line("M%s %s v-40 q0 -26 26 -26 h%s q26 0 26 26 v40" % (f(420), f(y0 - 20), f(188)),
                     METAL_DARK, 22),
                line("M%s %s v-40 q0 -20 20 -20 h%s" % (f(424), f(y0 - 22), f(190)), "#FFFFFF", 5, opacity=0.35),
                rect(398, y0 - 30, 44, 28, METAL_DARK, rx=8), rect(638, y0 - 30, 44, 28, METAL_DARK, rx=8)]
    out += [rect(x0, y0, w, h, edge, rx=34), rect(x0, y0, w, h - 10, body, rx=34)]
    out += lit(x0, y0, w, h, rx=34)
    out += [rect(x0 + 24, y0 + 3, w - 48, 6, "#FFFFFF", rx=3, opacity=0.45),
            rect(x0 + 3, y0 + 30, 8, h - 60, "#FFFFFF", rx=4, opacity=0.22),
            rect(x1 - 11, y0 + 30, 8, h - 60, "#000", rx=4, opacity=0.14)]
    if lid is not None:
        # the lid's rim over the body, and the seam's shadow under it
        out += [rect(x0 - 8, lid - 14, w + 16, 20, body, rx=10), rect(x0 - 8, lid - 14, w + 16, 20, edge, rx=10,
                                                                      opacity=0.45),
                rect(x0 - 4, lid - 12, w + 8, 4, "#FFFFFF", rx=2, opacity=0.4),
                rect(x0, lid + 6, w, 14, "#000", opacity=0.16)]
    if door:
        # the safe's heavy door in its frame, hung on two hinges at the left
        d = "M%s %s h%s v%s h%s Z" % (f(x0 + 26), f(y0 + 26), f(w - 52), f(h - 70), f(-(w - 52)))
        out += [path(d, "none", stroke="#FFFFFF", stroke_width=4, opacity=0.4, transform="translate(3 3)"),
                path(d, "none", stroke=edge, stroke_width=5, opacity=0.8)]
        for hy in (300, 930):
            out += [rect(x0 - 10, hy, 24, 110, "#000", rx=8, opacity=0.2),
                    rect(x0 - 12, hy - 4, 24, 110, METAL_DARK, rx=8),
                    rect(x0 - 8, hy, 6, 100, "#FFFFFF", rx=3, opacity=0.3)]
    # the foot it stands on
    out.append(rect(x0 + 30, y1 - 40, w - 60, 18, edge, rx=9, opacity=0.5))
    return out


def cupboard_body(x0, x1, body, edge):
    """The kitchen's wall cupboard: its carcass on the wall, seen from
    below (its underside shows), and its pair of doors meeting in the
    middle, each hung at its outer edge and pulled by a handle at its foot."""
    y0, y1 = FRONT_Y0 - 20, FRONT_Y1 + 20
    w, h = x1 - x0, y1 - y0
    out = soft_shadow(x0, y0, w, h, rx=20, blur=26, opacity=0.3, dx=16, dy=30)
    under = "M%s %s H%s L%s %s H%s Z" % (f(x0), f(y1 - 10), f(x1), f(x1 - 40), f(y1 + 30), f(x0 + 40))
    out += [path(under, edge), path(under, "#000", opacity=0.18),
            rect(x0, y0, w, h, edge, rx=18), rect(x0 + 4, y0 + 4, w - 8, h - 8, body, rx=16)]
    # the doors, a little proud of the carcass, with the gap between them
    for dx0, dx1 in ((x0 + 14, 537), (543, x1 - 14)):
        out += soft_shadow(dx0, y0 + 14, dx1 - dx0, h - 28, rx=12, blur=4, opacity=0.3, dy=3)
        out += [rect(dx0, y0 + 14, dx1 - dx0, h - 28, body, rx=12)]
        out += lit(dx0, y0 + 14, dx1 - dx0, h - 28, rx=12, top=0.25, bottom=0.12)
        out.append(rect(dx0 + 10, y0 + 16, dx1 - dx0 - 20, 4, "#FFFFFF", rx=2, opacity=0.8))
    out.append(rect(537, y0 + 14, 6, h - 28, "#000", opacity=0.3))
    for hx in (x0 + 4, x1 - 14):
        for hy in (y0 + 90, y1 - 160):
            out += [rect(hx, hy, 10, 70, METAL_DARK, rx=4), rect(hx + 2, hy + 4, 3, 62, "#FFFFFF", opacity=0.4)]
    hx0, hy, hw, hh = drawn(10, "the cupboard doors' handles")
    for hx in (hx0, hx0 + hw - 60):
        out += [rect(hx, hy + 6, 60, hh, "#000", rx=8, opacity=0.2), rect(hx, hy, 60, hh, METAL, rx=8),
                rect(hx + 6, hy + 2, 48, 4, "#FFFFFF", rx=2, opacity=0.5)]
    return out


def cabinet_body(x0, x1, body, edge):
    """The bathroom's mirror cabinet on the tiles: a white carcass with
    its door hung at the left, the mirror glass set in the door above the
    lock and a knob at the right."""
    y0, y1 = FRONT_Y0 - 20, FRONT_Y1 + 20
    w, h = x1 - x0, y1 - y0
    out = soft_shadow(x0, y0, w, h, rx=30, blur=26, opacity=0.28, dx=16, dy=26)
    out += [rect(x0, y0, w, h, WALL_SHADE, rx=28), rect(x0 + 4, y0 + 4, w - 8, h - 8, body, rx=26)]
    dx0, dx1 = x0 + 16, x1 - 16
    out += soft_shadow(dx0, y0 + 16, dx1 - dx0, h - 32, rx=20, blur=4, opacity=0.3, dy=3)
    out += [rect(dx0, y0 + 16, dx1 - dx0, h - 32, body, rx=20)]
    out += lit(dx0, y0 + 16, dx1 - dx0, h - 32, rx=20, top=0.25, bottom=0.12)
    gx0, gx1, gy0, gy1 = dx0 + 30, dx1 - 30, y0 + 46, 466
    out += [rect(gx0 - 6, gy0 - 6, gx1 - gx0 + 12, gy1 - gy0 + 12, edge, rx=16),
            rect(gx0, gy0, gx1 - gx0, gy1 - gy0, GLASS, rx=12)]
    out += lit(gx0, gy0, gx1 - gx0, gy1 - gy0, rx=12, top=0.35, bottom=0.12)
    # the mirror's sheen: two slanting bands of light across the glass
    out.append(path("M%s %s L%s %s H%s L%s %s Z" % (f(gx0 + 60), f(gy1), f(gx0 + 200), f(gy0), f(gx0 + 290),
                                                  f(gx0 + 150), f(gy1)), "#FFFFFF", opacity=0.22))
    out.append(path("M%s %s L%s %s H%s L%s %s Z" % (f(gx1 - 260), f(gy1), f(gx1 - 120), f(gy0), f(gx1 - 80),
                                                  f(gx1 - 220), f(gy1)), "#FFFFFF", opacity=0.16))
    for hy in (y0 + 80, y1 - 150):
        out += [rect(x0 + 4, hy, 10, 70, METAL_DARK, rx=4), rect(x0 + 6, hy + 4, 3, 62, "#FFFFFF", opacity=0.4)]
    kx, ky = centre(drawn(6, "the cabinet door's knob"))
    out += [circle(kx + 2, ky + 5, 20, "#000", opacity=0.2), circle(kx, ky, 20, METAL),
            circle(kx - 6, ky - 7, 7, "#FFFFFF", opacity=0.5)]
    return out


def lock_front(n, body, edge, sign=None, title_y=None, plate=None):
    """Front of a shut box/cabinet close-up with the dial wells and OPEN:
    the thing the lock is on, as LOCK_KINDS builds it, its plate and the
    sign above the dials."""
    ds = dials(n)
    x0 = min(d[0] for d in ds) - 70
    x1 = max(d[0] + d[2] for d in ds) + 70
    x0, x1 = min(x0, 110), max(x1, 970)
    how = dict(LOCK_KINDS[n])
    kind = how.pop("kind")
    out = close_bg() + surface_under(n)
    if kind == "box":
        out += box_body(x0, x1, body, edge, **how)
    elif kind == "cupboard":
        out += cupboard_body(x0, x1, body, edge)
    else:
        out += cabinet_body(x0, x1, body, edge)
    py0 = min(d[1] for d in ds) - 50
    py1 = max(d[1] + d[3] for d in ds) + 40
    out += metal_plate(x0 + 40, py0, x1 - x0 - 80, py1 - py0, plate or METAL_LIGHT)
    out += dial_wells(ds)
    if sign:
        out += sign(540, 340)
    out += answer_button(L.ANSWER_RECT)
    return out


# The shelves of an open box or cabinet: the board across the middle and the
# floor of the lower compartment. Things stand on them, never in mid-air.
SHELF_Y = 810
FLOOR_Y = 1070


def shelf_board(y=SHELF_Y):
    """A shelf of a cupboard or cabinet at y, a board things stand on: its
    top running back to the back wall, its lit front edge."""
    d = INSIDE_DEPTH * 0.4
    top = "M200 %s L%s %s H%s L880 %s Z" % (f(y), f(200 + d), f(y - d), f(880 - d), f(y))
    return [path(top, OFFWHITE), path(top, "#000", opacity=0.1),
            rect(200, y, 680, 20, OFFWHITE), rect(200, y, 680, 3, "#FFFFFF", opacity=0.6),
            rect(200, y + 20, 680, 12, "#000", opacity=0.08)]


# Which open close-ups are boxes standing on a surface (their top seen in
# perspective, as when shut) and which have a pair of doors (the kitchen's
# wall cupboard, as its room view shows it open); the rest are cabinets
# with one door hung at the left.
OPEN_BOXES = {15, 16, 55, 56, 19, 20}
TWO_DOORS = {11, 12}
INSIDE = (200, 270, 880, 1070)     # the mouth of an open box or cabinet
INSIDE_DEPTH = 44                  # how far in its back wall is seen


def open_door(hinge_x, free_x, body):
    """A door swung wide open on its hinges at hinge_x, its inside face
    towards us and its free edge at free_x showing the door's thickness."""
    s = 1 if free_x > hinge_x else -1
    face = "M%s 240 L%s 180 V1160 L%s 1100 Z" % (f(hinge_x), f(free_x), f(hinge_x))
    panel = "M%s 282 L%s 232 V1108 L%s 1060 Z" % (f(hinge_x + s * 12), f(free_x - s * 16), f(hinge_x + s * 12))
    edge = "M%s 180 L%s 188 V1152 L%s 1160 Z" % (f(free_x), f(free_x + s * 16), f(free_x))
    out = soft_shadow(min(hinge_x, free_x), 200, abs(free_x - hinge_x), 940, rx=10, blur=14, opacity=0.22,
                      dx=-s * 6, dy=20)
    out += [path(face, body), path(face, "#000", opacity=0.12), path(panel, "#000", opacity=0.07),
            path(edge, body), path(edge, "#000", opacity=0.3)]
    for hy in (300, 970):
        out += [rect(hinge_x - 7, hy, 14, 80, METAL_DARK, rx=5),
                rect(hinge_x - 4, hy + 4, 4, 72, "#FFFFFF", rx=2, opacity=0.35)]
    return out


def open_box(n, body, inner, item=None, item_call=None, content=(), item_at=None):
    """A box or cabinet close-up with its door swung open to the left (both
    its doors, on the wall cupboard). The inside has depth: its back wall
    set in, its top in shadow, its sides and floor running back, darker
    towards the back. The item stands at the centre of its hotspot, or at
    item_at (cx, cy, rot)."""
    x0, y0, x1, y1 = 150, 220, 930, 1120
    out = close_bg() + surface_under(n)
    if n in OPEN_BOXES:
        out += soft_shadow(x0, y0, x1 - x0, y1 - y0, rx=40, blur=26, opacity=0.2, dx=18, dy=-6)
        top = "M%s %s L%s %s H%s L%s %s Z" % (f(x0 + 6), f(y0 + 20), f(x0 + 56), f(y0 - 54), f(x1 - 56),
                                            f(x1 - 6), f(y0 + 20))
        out += [path(top, body), path(top, "#FFFFFF", opacity=0.22),
                rect(x0 + 56, y0 - 56, x1 - x0 - 112, 4, "#000", opacity=0.12)]
    else:
        out += soft_shadow(x0, y0, x1 - x0, y1 - y0, rx=40, blur=26, opacity=0.28, dx=16, dy=26)
    out.append(rect(x0, y0, x1 - x0, y1 - y0, body, rx=40))
    out += lit(x0, y0, x1 - x0, y1 - y0, rx=40)
    out += [rect(x0 + 30, y0 + 3, x1 - x0 - 60, 6, "#FFFFFF", rx=3, opacity=0.4),
            rect(x1 - 11, y0 + 36, 8, y1 - y0 - 72, "#000", rx=4, opacity=0.12)]
    ix0, iy0, ix1, iy1 = INSIDE
    d = INSIDE_DEPTH
    out.append(rect(ix0, iy0, ix1 - ix0, iy1 - iy0, inner, rx=10))
    # the walls of the inside running back to its back wall
    out += [path("M%d %d H%d L%d %d H%d Z" % (ix0, iy0, ix1, ix1 - d, iy0 + d, ix0 + d), "#000", opacity=0.24),
            path("M%d %d L%d %d V%d L%d %d Z" % (ix0, iy0, ix0 + d, iy0 + d, iy1 - d, ix0, iy1), "#000",
                 opacity=0.06),
            path("M%d %d L%d %d V%d L%d %d Z" % (ix1, iy0, ix1 - d, iy0 + d, iy1 - d, ix1, iy1), "#000",
                 opacity=0.16),
            path("M%d %d L%d %d H%d L%d %d Z" % (ix0, iy1, ix0 + d, iy1 - d, ix1 - d, ix1, iy1), "#FFFFFF",
                 opacity=0.1)]
    out += depth(ix0 + d, iy0 + d, ix1 - ix0 - 2 * d, iy1 - iy0 - 2 * d, back=0.24)
    out.append(rect(ix0, SHELF_Y, ix1 - ix0, 16, "#000", opacity=0.1))
    # the mouth's edge, catching the light along its lower side
    out += [path("M%d %d H%d" % (ix0 + 10, iy1 + 2, ix1 - 10), "none", stroke="#FFFFFF", stroke_width=4,
                 opacity=0.35),
            path("M%d %d H%d" % (ix0 + 10, iy0 - 2, ix1 - 10), "none", stroke="#000", stroke_width=4,
                 opacity=0.18)]
    out += open_door(x0, 60, body)
    if n in TWO_DOORS:
        out += open_door(x1, 1020, body)
    out += list(content)
    if item is not None:
        cx, cy = centre(hs(n, item_call))
        rot = 0
        if item_at:
            cx, cy, rot = item_at
        out.append(place(item, cx, cy, 1.25, rot))
    return out


# ---------------------------------------------------------------------------
# Hall

def hall_door_wall():
    out = room_bg(feet=[(170, 330)])
    out += door_panel(345, 240, 390, 840, NAVY_LIGHT, "right", MUSTARD)
    out.append(circle(540, 420, 12, METAL_DARK))
    out.append(rect(470, 300, 140, 90, OFFWHITE, rx=4))          # Ilse's note
    out.append(line("M490 330h90M490 352h70", NAVY, 5, opacity=0.6))
    out.append(rect(0, 1060, 1080, 20, "#000", opacity=0.05))
    # doormat
    out.append(rect(380, 1100, 320, 60, CORAL, rx=12))
    out.append(rect(400, 1115, 280, 30, CORAL_DARK, rx=8, opacity=0.4))
    # console table and frame (left)
    out.append(box_shadow(170, 900, 160, 20, 6, 10, 4))
    out.append(rect(165, 890, 170, 24, WOOD_DARK, rx=6))
    out += HM.grain(167, 892, 166, 20, WOOD, step=8, opacity=0.35)
    out.append(rect(180, 914, 14, 170, WOOD_DARK))
    out.append(rect(306, 914, 14, 170, WOOD_DARK))
    # the lived-in things: the hall's pendant lamp, the light switch by the
    # door, Ilse's everyday shoes and the socket by the coat
    out += HM.pendant(540, 130, MUSTARD, 116)
    out += HM.switch(256, 500)
    out += HM.shoes(190, 1150, NAVY_LIGHT)
    out += HM.socket(790, 990)
    if st("frame") == "there":
        out.append(place(item_frame(), 250, 800, 0.85))
    else:
        out.append(rect(205, 886, 90, 6, WOOD_LIGHT, rx=3, opacity=0.9))   # where it stood
    out.append(ellipse(197, 880, 24, 10, TEAL))
    out += plant(313, 890, 0.22, MUSTARD)
    # weather station (right)
    r = hs(1, "STAGE003")
    out.append(box_shadow(r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20, 6, 8, 16))
    out.append(rect(r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20, OFFWHITE, rx=16))
    out += echo_well(1, "Veskbox_suuji3", WALL_SHADE)     # the dial's picture, laid on by the scene
    out.append(rect(r[0] + 30, r[1] + 122, 90, 12, METAL, rx=6))
    # coat hooks
    for x in (800, 860):
        out.append(circle(x, 640, 10, METAL_DARK))
    out.append(path("M780 650 q20 0 30 40 l20 260 h-90 l20 -260 q0 -40 20 -40z", TEAL))
    out += umbrella_stand(hs(1, "umbrella_stand"))
    return out


def umbrella_stand(r):
    """A plain umbrella stand by the front door, a furled umbrella in it,
    standing on the floor at the foot of its box r."""
    cx, base = r[0] + r[2] / 2.0, r[1] + r[3]
    out = [shadow(cx, base + 4, 60, 10, 0.16)]
    # the umbrella, furled: its shaft, the crook of its handle, the folded canopy
    out.append(line("M%s %s V%s" % (f(cx + 6), f(base - 150), f(base - 236)), METAL_DARK, 6))
    out.append(line("M%s %s q0 -26 -20 -26 q-18 0 -18 18" % (f(cx + 6), f(base - 232)), WOOD_DARK, 10))
    out.append(path("M%s %s L%s %s L%s %s Z" % (f(cx - 16), f(base - 140), f(cx + 6), f(base - 222),
                                              f(cx + 28), f(base - 140)), CORAL))
    out.append(path("M%s %s L%s %s L%s %s Z" % (f(cx + 2), f(base - 140), f(cx + 6), f(base - 210),
                                              f(cx + 14), f(base - 140)), CORAL_DARK, opacity=0.5))
    # the stand: a plain tube with a rim
    out.append(rect(cx - 44, base - 150, 88, 150, NAVY_LIGHT, rx=12))
    out.append(rect(cx - 50, base - 160, 100, 20, NAVY, rx=8))
    out.append(rect(cx - 30, base - 130, 10, 112, "#FFFFFF", rx=5, opacity=0.18))
    return out


# The stairwell outside the front door: the landing, and the flight going up
# to the right from STAIR_X, each step STAIR_RUN deep and STAIR_RISE high.
LANDING_Y = 1080
STAIR_X, STAIR_RUN, STAIR_RISE, STAIRS = 300, 90, 62, 7
RAIL_ABOVE = 110      # the handrail runs this far above the steps' noses


def stairwell():
    """The landing and the flight of stairs seen through the open front door
    (x 140..940), lit by the lamp hanging in the stairwell."""
    out = [rect(140, 100, 800, 1250, "#F6E7C8")]
    out.append(rect(140, 100, 800, 1250, WALL_SHADE, opacity=0.25))
    # the lamp hanging in the stairwell, and its warm light on the wall
    out.append(circle(470, 330, 240, MUSTARD_LIGHT, opacity=0.22))
    out.append(line("M470 100 V250", DARK, 6))
    out.append(path("M420 300 Q470 220 520 300 Z", DARK))
    out.append(ellipse(470, 304, 30, 12, "#FFE3A0"))
    # the landing floor
    out.append(rect(140, LANDING_Y, 800, 270, WOOD_LIGHT))
    for y in range(LANDING_Y + 60, 1350, 80):
        out.append(rect(140, y, 800, 3, WOOD_DARK, opacity=0.35))
    out.append(rect(140, LANDING_Y, 800, 12, "#000", opacity=0.08))
    # the flight seen from the side: a sawtooth of risers and treads
    pts = [(STAIR_X, LANDING_Y)]
    for i in range(STAIRS):
        x, y = STAIR_X + i * STAIR_RUN, LANDING_Y - (i + 1) * STAIR_RISE
        pts += [(x, y), (x + STAIR_RUN, y)]
    pts += [(940, pts[-1][1]), (940, LANDING_Y)]
    out.append(poly(pts, WOOD))
    out.append(poly([(STAIR_X, LANDING_Y), (940, LANDING_Y - (940 - STAIR_X) * STAIR_RISE / STAIR_RUN),
                     (940, LANDING_Y)], WOOD_DARK, opacity=0.35))
    for i in range(STAIRS):
        x, y = STAIR_X + i * STAIR_RUN, LANDING_Y - (i + 1) * STAIR_RISE
        out.append(rect(x - 8, y - 4, STAIR_RUN + 8, 14, WOOD_LIGHT, rx=4))       # the tread's nose
    # the handrail, parallel to the steps, on a baluster from every tread
    x0, x1 = STAIR_X - 40, 940
    y_at = lambda x: LANDING_Y - STAIR_RISE - (x - STAIR_X) * STAIR_RISE / STAIR_RUN - RAIL_ABOVE
    for i in range(STAIRS):
        bx = STAIR_X + i * STAIR_RUN + STAIR_RUN / 2.0
        ty = LANDING_Y - (i + 1) * STAIR_RISE
        out.append(rect(bx - 5, y_at(bx), 10, ty - y_at(bx), WOOD_DARK))
    out.append(rect(STAIR_X - 46, y_at(x0), 14, LANDING_Y - y_at(x0), WOOD_DARK, rx=4))   # newel post
    out.append(line("M%s %s L%s %s" % (f(x0), f(y_at(x0)), f(x1), f(y_at(x1))), WOOD_DARK, 18))
    return out


def front_door_close(open_=False):
    out = close_bg()
    out.append(rect(100, 60, 880, 1290, WALL, rx=8))
    if open_:
        out += stairwell()
        # the door itself swung inward at the left
        out.append(path("M140 100 L40 40 V1350 L140 1350 Z", NAVY_LIGHT))
        out.append(path("M140 100 L40 40 V1350 L140 1350 Z", "#000", opacity=0.15))
        return out
    out.append(rect(140, 100, 800, 1250, NAVY_LIGHT, rx=4))
    out.append(rect(200, 170, 680, 480, "#000", rx=10, opacity=0.06))
    out.append(rect(200, 720, 680, 560, "#000", rx=10, opacity=0.06))
    out.append(circle(540, 240, 20, METAL_DARK))
    out.append(circle(540, 240, 10, DARK))
    # Ilse's note
    out.append(g([rect(330, 300, 300, 220, OFFWHITE, rx=6),
                  line("M360 350h220M360 390h180M360 430h200", NAVY, 7, opacity=0.55),
                  text(580, 495, "- I.", 40, CORAL)], "rotate(-3 480 400)"))
    out.append(circle(480, 305, 10, CORAL))
    # lock and handle
    r = hs(2, "Item1use1vesk")
    cx = r[0] + r[2] / 2
    out.append(box_shadow(cx - 60, r[1] + 20, 120, 280, 6, 10, 20))
    out.append(rect(cx - 60, r[1] + 20, 120, 280, MUSTARD, rx=24))
    out.append(circle(cx, r[1] + 100, 30, MUSTARD_DARK))
    out.append(rect(cx - 8, r[1] + 100, 16, 46, DARK, rx=6))
    out.append(circle(cx, r[1] + 100, 14, DARK))
    out.append(rect(cx - 130, r[1] + 200, 160, 34, MUSTARD_DARK, rx=17))
    out.append(rect(cx - 130, r[1] + 196, 160, 30, MUSTARD, rx=15))
    # mail slot
    out.append(rect(380, 1000, 320, 60, METAL, rx=10))
    out.append(rect(400, 1020, 280, 20, DARK, rx=6))
    return out


def weather_station():
    out = close_bg()
    out.append(box_shadow(300, 280, 480, 660, 12, 18, 50))
    out.append(rect(300, 280, 480, 660, OFFWHITE, rx=50))
    out.append(rect(330, 310, 420, 120, GLASS, rx=26))
    out.append(text(540, 395, "21\u00b0", 80, NAVY))
    out.append(rect(425, 455, 230, 230, WALL_SHADE, rx=40))   # dial well (picture dial)
    out.append(text(540, 760, "~ ~ ~", 40, METAL_DARK))
    out.append(rect(360, 800, 360, 20, METAL_LIGHT, rx=10))
    out.append(rect(360, 800, 220, 20, TEAL_LIGHT, rx=10))
    return out


def hall_inward():
    out = room_bg()
    out += door_panel(160, 300, 240, 780, OFFWHITE, "right")
    out.append(rect(215, 380, 130, 110, CORAL, rx=10, opacity=0.8))     # kitchen sign: cup
    out.append(rect(250, 410, 60, 56, OFFWHITE, rx=10))
    out.append(line("M310 425 q24 8 0 30", OFFWHITE, 8))
    # living room arch: an open way through, the living room beyond it
    out.append(path("M420 1080 V420 Q550 260 680 420 V1080 Z", WALL_SHADE))
    out += living_room_through_arch()
    out += door_panel(700, 300, 220, 780, OFFWHITE, "left")
    out.append(rect(750, 380, 120, 110, TEAL, rx=10, opacity=0.8))    # bathroom sign: drop
    out.append(path("M810 400 q30 40 0 70 q-30 -30 0 -70z", OFFWHITE))
    out.append(rect(0, 200, 1080, 20, WALL_SHADE, opacity=0.5))
    for x in (330, 750):
        out.append(circle(x, 160, 26, MUSTARD_LIGHT))
    # the lived-in things: a runner before the arch, slippers by the
    # kitchen door, the laundry basket by the bathroom and a light switch
    out += HM.rug(310, 1128, 460, 96, CORAL_LIGHT, OFFWHITE, MUSTARD_LIGHT)
    out += HM.slippers(140, 1215, TEAL_LIGHT)
    out += HM.laundry_basket(1000, 1160, 120, 120, CORAL_LIGHT)
    out += HM.switch(965, 450)
    return out


# The arch's opening on the hall's inward wall, and where the living room's
# far wall meets its floor seen through it.
ARCH = "M440 1080 V430 Q550 290 660 430 V1080 Z"
ARCH_FAR_FLOOR = 930


def living_room_through_arch():
    """The living room seen through the arch: the wall a player faces on
    stepping through (the bookshelf wall, with the study door ajar), drawn
    small and far off by the same drawing as that wall (ARCH_FAR), and the
    hall's floorboards running on through the opening to it."""
    fy = ARCH_FAR_FLOOR
    room = [rect(420, 260, 260, 830, LIVING_WALL)]                      # the far wall
    room.append(g(bookshelf_wall_far(), ARCH_FAR))
    # the floor running on from the hall to the far wall, boards converging
    room.append(path("M400 1080 L470 %d H630 L700 1080 Z" % fy, WOOD))
    for x0, x1 in ((440, 490), (500, 520), (560, 560), (620, 600), (680, 630)):
        room.append(line("M%d 1080 L%d %d" % (x0, x1, fy), WOOD_DARK, 3, opacity=0.5))
    for y in (960, 1010):
        room.append(rect(400, y, 300, 2, WOOD_DARK, opacity=0.3))
    # daylight from the living-room window, which is on the right of that
    # wall, lying on the floor (the far wall shows as its own picture has it)
    room.append(path("M640 %d L578 %d L540 1080 H690 Z" % (fy, fy), "#FFFFFF", opacity=0.22))
    out = ['<clipPath id="arch"><path d="%s"/></clipPath>' % ARCH,
           '<g clip-path="url(#arch)">'] + flat(room) + ["</g>"]
    # the arch's reveal: the thickness of the wall on its left
    out.append(path("M440 1080 V430 Q448 414 458 402 V1080 Z", WALL_SHADE, opacity=0.9))
    return out


# The bookshelf wall (STAGE009) as it shows through the hall's arch: its
# drawing scaled down so that its floor meets the far end of the hall's
# floorboards, centred in the opening.
ARCH_FAR_SCALE = 0.24
ARCH_FAR = "translate(%s %s) scale(%g)" % (f(550 - 540 * ARCH_FAR_SCALE), f(ARCH_FAR_FLOOR - 1080 * ARCH_FAR_SCALE),
                                           ARCH_FAR_SCALE)


def arch_far_point(x, y):
    """Where a point of the bookshelf wall's own picture shows through the arch."""
    return (550 + (x - 540) * ARCH_FAR_SCALE, ARCH_FAR_FLOOR + (y - 1080) * ARCH_FAR_SCALE)


def console_close():
    frame = st("frame") == "there"
    out = close_bg()
    out.append(rect(0, 820, 1080, 530, WOOD_DARK))
    out.append(rect(0, 800, 1080, 40, WOOD, rx=6))
    out.append(rect(0, 840, 1080, 16, "#000", opacity=0.1))
    out.append(ellipse(220, 770, 120, 50, TEAL))
    out.append(ellipse(220, 750, 100, 34, TEAL_LIGHT))
    out.append(circle(190, 745, 14, CORAL))
    out.append(circle(240, 752, 12, MUSTARD))
    out.append(path("M250 740 q20 -30 40 0 z", OFFWHITE))
    out += plant(880, 810, 0.8, MUSTARD)          # the same small plant as on the hall's table
    r = hs(77, "Item9get1vesk")
    cx, cy = centre(r)
    if frame:
        out.append(place(item_frame(), cx, cy + 10, 1.6))
    else:
        out.append(rect(cx - 120, 800, 240, 16, WOOD_LIGHT, rx=6, opacity=0.8))
    return out


# ---------------------------------------------------------------------------
# Living room

def bookshelf_case():
    """The bookshelf with its books and the shape ornament: the part of the
    bookshelf wall that no play changes."""
    out = [box_shadow(170, 250, 440, 840, 14, 10, 10), rect(170, 250, 440, 840, WOOD, rx=10)]
    shelves = [(300, 150), (480, 150), (650, 160), (840, 180)]
    for (y, h) in shelves:
        out.append(rect(185, y, 410, h, WOOD_DARK, rx=4))
        out.append(rect(185, y + h, 410, 16, WOOD_LIGHT))
    out += shelf_books(195, 480, 400, 140, 2)
    out += shelf_books(410, 650, 180, 150, 5)
    out += shelf_books(195, 840, 400, 170, 9)
    # shape ornament (top left): the close-up's block, small, its dial's
    # picture laid into the well by the scene
    out += shape_block_on(9)
    return out


def bookshelf_wall_far():
    """The bookshelf wall as the hall's arch shows it, far off: its own
    drawing (the case, the glass on its holder, the tin box, the open study
    door and the study beyond), each thing in the state the flags give, and
    the wall's skirting."""
    return [rect(0, 1054, 1080, 26, OFFWHITE)] + bookshelf_wall_things() + bookshelf_case() + shelf_things() + \
        study_door_open(*STUDY_DOOR)


def bookshelf_wall_things():
    """The everyday things on the bookshelf wall: a plant and a stack of
    books on top of the case, the wall light on the left, a pot plant on
    the floor below it, magazines before the case and the basket of
    blankets by the study door."""
    out = HM.trailing_plant(250, 250, CORAL_LIGHT, 1.0)
    out += HM.book_stack(420, 250, ((TEAL_LIGHT, 150), (MUSTARD_LIGHT, 130), (CORAL_LIGHT, 140)), thick=20)
    out += HM.wall_light(85, 360)
    out += HM.pot_plant(85, 1080, 0.6, TEAL_LIGHT)
    out += HM.magazines(222, 1130, 150)
    out += HM.floor_basket(1000, 1150, 120, 110)
    return out


def shelf_things():
    """What play changes on the bookshelf: the magnifying glass on its
    holder (top right) and the tin box with its dials (third shelf)."""
    r = L.SHELF_LENS
    out = lens_easel(r[0] + r[2] / 2.0, r[1] + 140, 0.45, st("magnifier") == "there")
    r = hs(9, "Idou05vesk")
    if st("tin_box") == "shut":
        out.append(rect(r[0] + 10, r[1] + 30, r[2] - 20, r[3] - 40, TEAL, rx=14))
        out.append(rect(r[0] + 10, r[1] + 30, r[2] - 20, 24, TEAL_DARK, rx=10))
        for i in range(3):
            out.append(rect(r[0] + 38 + i * 46, r[1] + 76, 34, 44, OFFWHITE, rx=6))
    else:
        # lid up against the shelf above, the tissue paper inside, no bulb
        out.append(rect(r[0] + 10, r[1] + 70, r[2] - 20, r[3] - 80, TEAL, rx=14))
        out.append(rect(r[0] + 24, r[1] + 70, r[2] - 48, 30, TEAL_DARK, rx=8))
        out.append(path("M%d %d q40 -22 80 0 q40 22 80 0 v20 h-160z" % (r[0] + 20, r[1] + 84), OFFWHITE))
        out.append(rect(r[0] + 14, r[1] + 14, r[2] - 28, 56, TEAL, rx=10))
        out.append(rect(r[0] + 14, r[1] + 14, r[2] - 28, 14, TEAL_DARK, rx=6))
    return out


def lr_bookshelf():
    out = room_bg(feet=[(170, 610)])
    out += bookshelf_wall_things()
    out += bookshelf_case()
    out += shelf_things()
    # the study door (right), standing wide open: the study beyond it
    out += study_door_open(*STUDY_DOOR)
    out.append(rect(0, 1060, 1080, 20, "#000", opacity=0.04))
    return out


# The study door's opening on the bookshelf wall, and how the study's desk
# wall (STAGE089) shows through it: its own drawing, nearer than the arch
# makes the bookshelf, its floor meeting the study's floorboards a little
# way in, the desk's left end, the lamp and the chair in the opening.
STUDY_DOOR = (690, 280, 220, 800)
STUDY_LEAF = 44                 # how much of the opening the leaf, swung wide into the study, still covers
STUDY_FAR_SCALE = 0.63
STUDY_FAR_X0 = 300              # the study's x at the opening's left jamb
STUDY_FAR_FLOOR = 1010          # where the desk wall meets the study's floor, seen through the door
STUDY_FAR = "translate(%s %s) scale(%g)" % (
    f(STUDY_DOOR[0] - STUDY_FAR_X0 * STUDY_FAR_SCALE), f(STUDY_FAR_FLOOR - 1080 * STUDY_FAR_SCALE), STUDY_FAR_SCALE)


def study_far_point(x, y):
    """Where a point of the study's desk wall shows through the study door."""
    return (STUDY_DOOR[0] + (x - STUDY_FAR_X0) * STUDY_FAR_SCALE, STUDY_FAR_FLOOR + (y - 1080) * STUDY_FAR_SCALE)


def study_door_open(x, y, w, h):
    """The study door on the living room's bookshelf wall, swung wide open
    into the study (hinged on the right): through the opening the study's
    desk wall in its own finish (the panelled boards, the darker floor),
    the desk's end, the lamp in its state and the office chair, and the
    daylight of the study lying on the living room's floor before it."""
    out = [rect(x - 18, y - 18, w + 36, h + 18, WALL_SHADE, rx=6)]
    room = [rect(x, y, w, h, WALL_SHADE), g(study_glimpse(), STUDY_FAR)]
    out += ['<clipPath id="studydoor"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
            % (f(x), f(y), f(w), f(h)), '<g clip-path="url(#studydoor)">'] + flat(room) + ["</g>"]
    # the leaf, swung into the study against the wall on the right: seen
    # almost edge on, its free edge further off and shorter
    lx = x + w - STUDY_LEAF
    out.append(path("M%d %d L%d %d V%d L%d %d Z" % (lx, y + 34, x + w, y, y + h, lx, y + h - 30), OFFWHITE))
    out.append(path("M%d %d L%d %d V%d L%d %d Z" % (lx + 10, y + 96, x + w - 8, y + 86, y + 360, lx + 10, y + 356),
                    "#000", opacity=0.05))
    out.append(path("M%d %d L%d %d V%d L%d %d Z" % (lx + 10, y + 440, x + w - 8, y + 436, y + h - 80,
                                                     lx + 10, y + h - 90), "#000", opacity=0.05))
    out.append(path("M%d %d L%d %d V%d L%d %d Z" % (lx, y + 34, lx + 8, y + 33, y + h - 31, lx, y + h - 30),
                    WALL_SHADE))                                           # the leaf's edge
    out.append(circle(lx + 16, y + h * 0.52, 9, METAL))
    # the study's daylight through the opening, lying on the living room's floor
    out.append(path("M%d %d L%d %d L%d %d L%d %d Z" % (x, y + h, lx, y + h, lx + 70, y + h + 190,
                                                      x - 60, y + h + 190), "#FFFFFF", opacity=0.2))
    return out


def study_glimpse():
    """The part of the study's desk wall (STAGE089) that the study door
    shows, drawn in the study's own coordinates: its wall, panelling and
    floor as the study's finish has them (not marked as a picture of the
    study: it is the living room's picture), the desk's left end, the lamp
    and the chair."""
    fin = FINISH["study"]
    out = [rect(-2, -200, W + 4, 200, WALL_SHADE), rect(0, 0, W, H, fin["wall"])]
    out += dado(fin, 1080 - fin["dado"][0], 1080)
    out += [rect(0, 0, W, 30, WALL_SHADE, opacity=0.7), rect(-2, 30, W + 4, 10, OFFWHITE)]
    out += floor(fin, 1080)
    out += [rect(0, 1080 - 26, W, 26, OFFWHITE), rect(0, 1080 - 4, W, 8, "#000", opacity=0.08)]
    out += contact_shadows([(150, 950)])
    out += desk_body() + desk_lamp() + framed_print(hs(89, "hills_print"), hills_print) + office_chair(510, 900)
    out += study_desk_things()
    return out


def window_shape(x, y, w, h, sky=SKY, dusk=False):
    out = [box_shadow(x, y, w, h, 8, 12, 10)]
    out.append(rect(x, y, w, h, OFFWHITE, rx=10))
    out.append(rect(x + 24, y + 24, w - 48, h - 48, sky))
    # roofs
    base = y + h - 24
    xs = x + 24
    for i, (rw, rh, c) in enumerate(((120, 160, CORAL_LIGHT), (90, 220, WALL_SHADE), (140, 130, TEAL_LIGHT),
                                     (100, 190, CORAL_LIGHT), (130, 150, WALL_SHADE), (120, 240, NAVY_LIGHT))):
        if xs >= x + w - 24:
            break
        rw = min(rw * w / 620.0, x + w - 24 - xs)
        out.append(rect(xs, base - rh * h / 700.0, rw, rh * h / 700.0, c, opacity=0.8))
        xs += rw
    out.append(circle(x + w * 0.75, y + h * 0.28, 40 * w / 620.0, MUSTARD_LIGHT, opacity=0.9))
    out.append(rect(x + w / 2 - 8, y + 24, 16, h - 48, OFFWHITE))
    out.append(rect(x + 24, y + h / 2 - 8, w - 48, 16, OFFWHITE))
    out.append(rect(x - 20, y + h - 6, w + 40, 26, OFFWHITE, rx=6))
    return out


def lr_window():
    out = room_bg(feet=[(230, 530)])
    out += HM.window_light(230, 200, 620, 700)
    out += window_shape(230, 200, 620, 700)
    out.append(rect(190, 160, 700, 24, WOOD_DARK, rx=8))
    out.append(path("M190 184 h90 q-20 420 10 800 h-100z", CORAL, opacity=0.9))
    out.append(path("M890 184 h-90 q20 420 -10 800 h100z", CORAL, opacity=0.9))
    # armchair
    out.append(box_shadow(230, 930, 300, 150, 10, 10, 30))
    out.append(rect(230, 930, 300, 160, MUSTARD, rx=40))
    out.append(rect(250, 880, 260, 100, MUSTARD_DARK, rx=30))
    out += HM.throw(436, 900, 90, 150, TEAL_LIGHT)          # a throw over the chair's arm
    # the side table by the armchair with a mug and a book on it, and the
    # stool with a pile of library books on the right
    out += HM.side_table(40, 940, 160, 1080)
    out += HM.mug(90, 940, CORAL_LIGHT)
    out += HM.book_stack(120, 940, ((NAVY_LIGHT, 70), (MUSTARD_LIGHT, 60)), thick=16)
    out += HM.side_table(950, 990, 110, 1080, WOOD)
    out += HM.book_stack(955, 990, ((GREEN_LIGHT, 100), (CORAL_LIGHT, 86), (TEAL_LIGHT, 92), (OFFWHITE, 80)),
                         thick=20)
    out += plant(800, 1100, 1.0, TEAL)
    out += grass_vase(hs(13, "dried_grasses"))
    return out


def grass_vase(r):
    """A small wall shelf left of the window with a vase of dried grasses
    on it, drawn in box r (the shelf at its foot)."""
    x, y, w, h = r
    cx, sy = x + w / 2.0, y + h - 24
    out = [box_shadow(x + 10, sy, w - 20, 14, 4, 8, 4),
           rect(x + 10, sy, w - 20, 16, WOOD_DARK, rx=5)]
    # the stems, fanning out of the vase, each with its pale seed head
    for dx, top, bend in ((-48, 60, -30), (-24, 30, -14), (0, 14, 4), (22, 34, 16), (44, 70, 30)):
        tx, ty = cx + dx, y + top
        out.append(line("M%s %s Q%s %s %s %s" % (f(cx + dx * 0.2), f(sy - 80), f(cx + dx * 0.6), f(ty + 60),
                                                 f(tx + bend * 0.3), f(ty + 24)), WOOD_DARK, 3))
        out.append(ellipse(tx + bend * 0.3, ty + 10, 7, 18, "#E8D3A4",
                           transform="rotate(%s %s %s)" % (f(bend * 0.8), f(tx + bend * 0.3), f(ty + 10))))
    # the vase: a round-bellied pot with a narrow neck
    out.append(path("M%s %s q-34 0 -34 -44 q0 -28 22 -40 v-16 h24 v16 q22 12 22 40 q0 44 -34 44z"
                    % (f(cx), f(sy)), TEAL_LIGHT))
    out.append(path("M%s %s q-20 -6 -20 -36 q0 -14 8 -22" % (f(cx - 8), f(sy - 6)), "none",
                    stroke="#FFFFFF", stroke_width=4, opacity=0.35, stroke_linecap="round"))
    return out


PAINTING_FRAME = MUSTARD_DARK     # the flower painting's gilt frame, on the wall and close


def painting_inner(x, y, w, h):
    """The flower painting: coral five-petal flower, star on one petal and a
    clockwise arrow (the part hidden under the dust)."""
    import math
    cx, cy = x + w / 2.0, y + h / 2.0
    s = min(w, h) / 700.0
    out = [rect(x, y, w, h, "#F4EBDC")]
    out.append(rect(x, y + h * 0.78, w, h * 0.22, GREEN_LIGHT, opacity=0.5))
    out.append(line("M%s %s q%s %s %s %s" % (f(cx), f(cy + 60 * s), f(-20 * s), f(120 * s),
                                             f(10 * s), f(260 * s)), GREEN_DARK, 14 * s))
    out.append(place(item_flower(digits=False, start_angle=-126, painted=True), cx, cy, 2.3 * s))
    # clockwise arrow around the flower
    r = 280 * s
    a0, a1 = math.radians(-150), math.radians(80)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    out.append(line("M%s %s A%s %s 0 1 1 %s %s" % (f(p0[0]), f(p0[1]), f(r), f(r), f(p1[0]), f(p1[1])),
                    NAVY, 16 * s))
    ax, ay = p1
    out.append(poly([(ax - 34 * s, ay - 10 * s), (ax + 20 * s, ay - 30 * s), (ax + 4 * s, ay + 30 * s)], NAVY))
    return out


def lr_sofa():
    out = room_bg(feet=[(400, 960)])
    out += door_panel(170, 290, 200, 790, OFFWHITE, "right")
    out.append(rect(215, 370, 110, 80, CORAL, rx=10))
    out.append(rect(235, 400, 70, 34, OFFWHITE, rx=8))          # sign: a bed
    r = hs(17, "STAGE052")
    out += picture_frame(r[0], r[1], r[2], r[3], painting_inner(r[0] + 20, r[1] + 20, r[2] - 40, r[3] - 40),
                         frame=PAINTING_FRAME)
    if st("dust") == "there":
        out.append(at(L.SCENERY["Kesi5"]["rect"], dust(*L.SCENERY["Kesi5"]["rect"][2:], seed=1)))
    # the rug the sofa stands on: plain, with a pale border
    out.append(rect(320, 1084, 720, 150, CORAL_LIGHT, rx=14, opacity=0.6))
    out.append(rect(340, 1098, 680, 122, "none", rx=8, stroke=OFFWHITE, stroke_width=6, opacity=0.5))
    # sofa
    out.append(box_shadow(400, 760, 560, 320, 10, 14, 40))
    out.append(rect(420, 720, 520, 200, TEAL_DARK, rx=50))
    out.append(rect(400, 850, 560, 210, TEAL, rx=50))
    out.append(rect(400, 830, 90, 220, TEAL_DARK, rx=40))
    out.append(rect(870, 830, 90, 220, TEAL_DARK, rx=40))
    out.append(rect(520, 790, 140, 110, MUSTARD, rx=30))
    out.append(rect(690, 790, 140, 110, CORAL_LIGHT, rx=30))
    out.append(rect(440, 1060, 20, 30, DARK))
    out.append(rect(900, 1060, 20, 30, DARK))
    # the living room's pendant lamp, the shelf of travel books over the
    # bedroom door and the reading lamp
    out += HM.pendant(620, 120, CORAL_LIGHT, 120)
    out += HM.small_shelf(170, 236, 200)
    out += shelf_books(184, 160, 172, 76, 4, colors=(TEAL_LIGHT, CORAL_LIGHT, MUSTARD_LIGHT, NAVY_LIGHT, OFFWHITE))
    out += HM.floor_lamp(80, 1080, 820)
    return out


def lr_tv():
    out = room_bg(feet=[(190, 570), (600, 940)])
    out.append(box_shadow(220, 400, 340, 230, 10, 12, 16))
    out.append(rect(220, 400, 340, 230, DARK, rx=16))
    out.append(rect(236, 416, 308, 198, NAVY_DARK, rx=8))
    out.append(path("M260 430 L400 430 L260 560 Z", "#FFFFFF", opacity=0.06))
    out.append(rect(370, 630, 40, 50, DARK))
    # TV stand with drawer
    r = hs(22, "Idou13vesk")
    out.append(box_shadow(190, 680, 380, 400, 10, 10, 14))
    out.append(rect(190, 680, 380, 400, WOOD, rx=14))
    out.append(rect(r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20, WOOD_LIGHT, rx=10))
    out.append(rect(r[0] + r[2] / 2 - 50, r[1] + 50, 100, 22, WOOD_DARK, rx=11))
    out.append(rect(215, 930, 330, 120, WOOD_DARK, rx=10, opacity=0.6))
    # sideboard with safe
    r = L.CABINET_LOCK_PANEL
    out.append(box_shadow(600, 640, 340, 440, 10, 10, 14))
    out.append(rect(600, 640, 340, 440, NAVY_LIGHT, rx=14))
    out.append(rect(r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20, METAL, rx=16))
    if st("safe") == "shut":
        out.append(rect(r[0] + 30, r[1] + 30, r[2] - 60, r[3] - 60, METAL_LIGHT, rx=12))
        out += sign_flower(r[0] + r[2] / 2, r[1] + 80, 34)
        for i in range(5):
            out.append(rect(r[0] + 40 + i * 38, r[1] + 150, 28, 40, DARK, rx=6))
        out.append(rect(r[0] + 90, r[1] + 210, 80, 20, MUSTARD, rx=10))
    else:
        # the door swung open to the left, the velvet cushion inside, no key
        out.append(rect(r[0] + 30, r[1] + 30, r[2] - 60, r[3] - 60, METAL_DARK, rx=12))
        out.append(rect(r[0] + 50, r[1] + 170, r[2] - 100, 40, CORAL_DARK, rx=16))
        out.append(rect(r[0] + 56, r[1] + 160, r[2] - 112, 30, CORAL, rx=14))
        out.append(path("M%d %d l-36 -20 v%d l36 -10 z" % (r[0] + 10, r[1] + 10, r[3] + 10), METAL_LIGHT))
    out += plant(760, 640, 0.55, CORAL)
    # the wall light left of the TV, a pile of magazines on the floor and a
    # pot plant right of the sideboard
    out += HM.wall_light(85, 360)
    out += HM.magazines(30, 1100, 130)
    out += HM.pot_plant(1005, 1080, 0.55, CORAL_LIGHT)
    out.append(picture_frame(660, 240, 220, 160, [rect(672, 252, 196, 136, GLASS)])[0])
    out += picture_frame(660, 240, 220, 160, [rect(672, 252, 196, 136, SKY),
                                               circle(800, 300, 20, MUSTARD_LIGHT),
                                               rect(672, 340, 196, 48, GREEN)])
    return out


# The shape ornament as its close-up draws it: the wooden block, the well its
# dial turns in (SHAPE_DIAL, the dial's rect on STAGE047) and three shapes
# inlaid below. The bookshelf wall draws the very same block, scaled down
# around the dial's echo there.
SHAPE_BLOCK = (330, 330, 420, 560)
SHAPE_DIAL = (440, 470, 200, 200)


def shape_block():
    x, y, w, h = SHAPE_BLOCK
    return [box_shadow(x, y, w, h, 12, 14, 40),
            rect(x, y, w, h, WOOD_LIGHT, rx=40),
            rect(425, 455, 230, 230, WOOD_DARK, rx=40),   # dial well
            circle(420, 780, 28, CORAL),
            poly([(540, 750), (575, 810), (505, 810)], TEAL),
            rect(630, 752, 56, 56, NAVY, rx=8)]


def shape_block_on(n):
    """The shape ornament on view n, scaled so that its dial well sits
    around the dial's echo on that view."""
    for v, r in L.PICTURE_DIALS["Veskbox_suuji5"]["echoes"]:
        if v == n:
            k = r[2] / float(SHAPE_DIAL[2])
            return [g(shape_block(), "translate(%s %s) scale(%s)" % (
                f(r[0] - SHAPE_DIAL[0] * k), f(r[1] - SHAPE_DIAL[1] * k), f(k)))]
    raise KeyError("the shape ornament has no echo on STAGE%03d" % n)


def shape_close():
    assert tuple(hs(47, "Veskbox_suuji5")) == SHAPE_DIAL
    out = close_bg()
    out.append(rect(0, 900, 1080, 450, WOOD_DARK))
    out.append(rect(0, 880, 1080, 30, WOOD, rx=6))
    out += shape_block()
    out += shelf_books(760, 560, 300, 320, 3)
    return out


def painting_close():
    out = close_bg()
    r = hs(52, "Item5use1vesk")
    out += picture_frame(r[0], r[1], r[2], r[3], painting_inner(r[0] + 40, r[1] + 40, r[2] - 80, r[3] - 80),
                         frame=PAINTING_FRAME)
    if st("dust") == "there":
        out.append(at(L.SCENERY["Kesi6"]["rect"], dust(*L.SCENERY["Kesi6"]["rect"][2:], seed=2)))
    px, py, pw, ph = drawn(52, "the plaque")
    out.append(rect(px, py, pw, ph, MUSTARD, rx=8))
    out.append(rect(px + 20, py + 20, pw - 40, 8, MUSTARD_DARK, rx=4))
    return out


def window_close():
    out = close_bg()
    out += window_shape(150, 100, 780, 900)
    out.append(path("M120 80 h110 q-30 500 10 1000 h-120z", CORAL, opacity=0.9))
    out.append(path("M960 80 h-110 q30 500 -10 1000 h120z", CORAL, opacity=0.9))
    out.append(rect(120, 1010, 840, 40, OFFWHITE, rx=8))
    return out


def frame_against_light():
    out = close_bg()
    out += window_shape(100, 60, 880, 1000, sky="#E4F0F2")
    out.append(circle(540, 520, 420, "#FFFFFF", opacity=0.5))
    # hands holding the frame
    out.append(rect(290, 170, 500, 680, WOOD_DARK, rx=20))
    out.append(rect(320, 200, 440, 620, "#F6EAD2", rx=6))
    cell, gap = 120, 24
    x0, y0 = 540 - (3 * cell + 2 * gap) / 2.0, 540 - (3 * cell + 2 * gap) / 2.0 + 20
    grid = ("011", "011", "100")
    for rr, row in enumerate(grid):
        for c, v in enumerate(row):
            x, y = x0 + c * (cell + gap), y0 + rr * (cell + gap)
            if v == "1":
                out.append(rect(x - 12, y - 12, cell + 24, cell + 24, MUSTARD_LIGHT, rx=26, opacity=0.5))
                out.append(rect(x, y, cell, cell, "#FFF3C8", rx=18))
            else:
                out.append(rect(x, y, cell, cell, NAVY_LIGHT, rx=18, opacity=0.5))
    out.append(poly([(540, 205), (510, 250), (570, 250)], CORAL))   # top marker
    for (hx, hy, rot) in ((270, 760, 20), (810, 760, -20)):
        out.append(g([ellipse(0, 0, 70, 110, "#E8B890"), ellipse(0, -70, 40, 50, "#E8B890")],
                     "translate(%d %d) rotate(%d)" % (hx, hy, rot)))
    out.append(rect(0, 1100, 1080, 250, WALL_SHADE))
    return out


def tin_open():
    item = st("bulb") == "there"
    content = [rect(240, 700, 600, 120, "#FFFFFF", rx=30, opacity=0.7),
               path("M240 760 q150 -80 300 0 q150 80 300 0 v60 h-600z", OFFWHITE)]
    if not item:
        return open_box(16, TEAL, TEAL_DARK, content=content)
    # the bulb lies on its side, sunk into the tissue paper: a fold of the
    # paper in front of it hides its lower edge
    out = open_box(15, TEAL, TEAL_DARK, [FC._items().bulb()], "Item2get1vesk", content,
                   item_at=(548, 736, 84))
    out.append(path("M330 790 q110 -52 210 -22 q110 32 220 -14 v44 h-430z", OFFWHITE))
    return out


def shelf_close():
    item = st("magnifier") == "there"
    out = close_bg()
    out.append(rect(0, 0, 1080, 780, WOOD_DARK))                 # the inside of the bookshelf
    out.append(rect(0, 0, 1080, 780, "#000", opacity=0.1))
    out.append(rect(0, 780, 1080, 60, WOOD_LIGHT))
    out.append(rect(0, 840, 1080, 510, WOOD_DARK))
    out.append(rect(0, 0, 1080, 60, WOOD_DARK))
    # as on the bookshelf wall: the shape ornament standing at the left,
    # facing the room with its shapes, its dial's picture laid into the well
    # by the scene; the shelf's side board at the right
    out += shape_block_on(60)
    out.append(rect(900, 0, 180, 1350, WOOD))
    out.append(rect(900, 0, 24, 1350, "#000", opacity=0.1))
    out += lens_easel(centre(hs(60, "Item7get1vesk"))[0], 780, 1.0, item)
    return out


def lens_felt(cx, base, k):
    """The felt lining of the magnifying glass's holder (lens_easel)."""
    w, h = 280 * k, 320 * k
    x, y = cx - w / 2.0, base - h
    return [x + 18 * k, y + 18 * k, w - 36 * k, h - 58 * k]


def lens_easel(cx, base, k, lens):
    """The magnifying glass's holder on the top shelf, k its scale (1 in the
    shelf's close-up): a small wooden easel standing on the shelf at base,
    lined with felt, the glass lying on it whole (the item bar's own drawing,
    handle and all, turned as in the bar); once it is taken the felt is
    plain and empty, with nothing on it that could read as the glass."""
    w, h = 280 * k, 320 * k
    x, y = cx - w / 2.0, base - h
    felt = lens_felt(cx, base, k)
    out = [path("M%s %s L%s %s L%s %s Z" % (f(x + w * 0.7), f(y + h * 0.2), f(x + w * 0.86), f(base),
                                            f(x + w * 0.78), f(base)), WOOD_DARK),     # the back leg
           box_shadow(x, y, w, h, 4 * k, 8 * k, 16 * k),
           rect(x, y, w, h, WOOD, rx=16 * k),
           rect(felt[0], felt[1], felt[2], felt[3], TEAL_DARK, rx=10 * k),
           rect(x - 8 * k, base - 40 * k, w + 16 * k, 28 * k, WOOD_LIGHT, rx=8 * k)]      # the ledge
    if lens:
        mx, my = cx - 8 * k, y + 18 * k + (h - 58 * k) / 2.0 - 10 * k
        out.append(place([FC._items().magnifier()], mx, my, 1.2 * k))
    return out


def drawer_open(n, call, item, contents):
    out = close_bg()
    # the drawer pulled out towards us, seen from above: the carcass's rail
    # behind it, its sides running back, its floor darkening towards the back
    out += soft_shadow(100, 200, 880, 160, rx=14, blur=10, opacity=0.25, dy=8)
    out.append(rect(100, 200, 880, 160, WOOD, rx=14))
    out += lit(100, 200, 880, 160, rx=14, top=0.2, bottom=0.12)
    out += soft_shadow(40, 380, 1000, 880, rx=20, blur=16, opacity=0.2, dy=14)
    out.append(path("M100 360 L20 1250 H1060 L980 360 Z", WOOD_LIGHT))
    out.append(path("M100 360 L150 400 L90 1180 L20 1250 Z", "#FFFFFF", opacity=0.12))
    out.append(path("M980 360 L930 400 L990 1180 L1060 1250 Z", "#000", opacity=0.12))
    out.append(path("M100 360 H980 L930 400 H150 Z", "#000", opacity=0.18))
    out.append(path("M150 400 L90 1180 H990 L930 400 Z", WOOD_DARK))
    out += depth(96, 400, 888, 780, back=0.22)
    out += soft_shadow(20, 1180, 1040, 120, rx=14, blur=6, opacity=0.3, dy=-6)
    out.append(rect(20, 1180, 1040, 120, WOOD, rx=14))
    out += lit(20, 1180, 1040, 120, rx=14, top=0.25, bottom=0.1)
    out.append(rect(40, 1182, 1000, 5, "#FFFFFF", rx=2.5, opacity=0.4))
    # two pulls on the drawer's front, either side of the back arrow
    for hx in (190, 750):
        out.append(rect(hx, 1222, 140, 26, DARK, rx=13, opacity=0.6))
    out += contents
    if item is not None and call:
        cx, cy = centre(hs(n, call))
        out.append(place(item, cx, cy, 1.3))
    return out


def tv_drawer():
    item = st("battery_tv") == "there"
    contents = [place([rect(-30, -90, 60, 180, DARK, rx=20), circle(0, -50, 10, CORAL),
                       rect(-16, -10, 32, 14, METAL, rx=6), rect(-16, 20, 32, 14, METAL, rx=6)],
                      250, 700, 1.2, -20),
                place([rect(-30, -90, 60, 180, METAL_DARK, rx=20), circle(0, -50, 10, TEAL)],
                      830, 760, 1.1, 15),
                line("M200 1000 q200 -140 420 -20 q140 80 300 -40", DARK, 12),
                line("M260 1080 q180 -60 320 30", NAVY, 10)]
    return drawer_open(65, "Item4get1vesk", item_battery_lying() if item else None, contents)


def safe_open():
    item = st("door_key") == "there"
    content = [rect(260, 760, 560, 80, CORAL_DARK, rx=30), rect(280, 740, 520, 60, CORAL, rx=30)]
    # the key lies on the cushion (its shadow is 40 units below its middle)
    cx, _ = centre(hs(55, "Item1get2vesk")) if item else (540, 0)
    return open_box(55, METAL, METAL_DARK, item_door_key_lying() if item else None,
                    "Item1get2vesk" if item else None, content, item_at=(cx, 752 - 40 * 1.25, 0))


# ---------------------------------------------------------------------------
# Kitchen

def oven_clock(x, y, w, h, size):
    return [rect(x, y, w, h, DARK, rx=12),
            text(x + w / 2.0, y + h / 2.0 + size * 0.36, "8:53", size, "#7FE0A0")]


def kitchen_counter():
    out = room_bg()
    out += tiles_bg(360, 560)
    out.append(rect(0, 560, 1080, 36, OFFWHITE))
    out.append(rect(0, 596, 1080, 484, TEAL))
    for x in (0, 270, 540, 810):
        out.append(rect(x + 10, 620, 250, 430, TEAL_LIGHT, rx=10, opacity=0.35))
    # upright handles by the doors' meeting edges, clear of the turn arrows at
    # the sides (the third door's is behind the oven)
    for hx in (226, 290, 876):
        out.append(rect(hx, 660, 14, 110, OFFWHITE, rx=7))
    # window above the sink
    out += window_shape(170, 120, 300, 220)
    # sink and tap
    sink = drawn(29, "the sink under")
    out.append(rect(sink[0], 560, sink[2], 40, METAL, rx=10))
    out.append(rect(sink[0] + 20, 566, sink[2] - 40, 24, METAL_DARK, rx=8))
    # the tall tap in its drawn box (the sink's hotspot holds it): the base at
    # the box's left, the 22-wide spout rising from it and bending right
    tap = drawn(29, "the tall tap")
    out.append(line("M%d 560 v-110 q0 -40 50 -40 h30" % (tap[0] + 30), METAL, 22))
    out.append(rect(tap[0], 530, 60, 30, METAL_DARK, rx=8))
    # hob (its plate and two rings in their drawn box) and oven
    hob = drawn(29, "the hob's two rings")
    out.append(rect(hob[0], hob[1], hob[2], hob[3], DARK, rx=8))
    out.append(ellipse(hob[0] + 70, hob[1] + 12, 54, 8, METAL_DARK))     # the large ring
    out.append(ellipse(hob[0] + 212, hob[1] + 12, 40, 7, METAL_DARK))    # the small one
    out.append(rect(600, 620, 260, 420, DARK, rx=14))
    out.append(rect(620, 720, 220, 280, NAVY_DARK, rx=10))
    out.append(rect(640, 740, 180, 8, METAL, rx=4))
    out += oven_clock(650, 640, 160, 60, 46)
    # the two knobs either side of the clock, as on the hob's close-ups
    for x in (625, 835):
        out.append(circle(x, 670, 14, METAL))
        out.append(rect(x - 2, 657, 4, 13, DARK, rx=2))
    # extractor hood
    out.append(path("M600 330 H860 L830 260 H630 Z", METAL))
    out.append(rect(690, 80, 80, 180, METAL_LIGHT))
    out.append(rect(600, 330, 260, 18, METAL_DARK, rx=6))
    if st("hood") == "on":
        out.append(at(L.SCENERY["Kesi4"]["rect"], hood_light(*L.SCENERY["Kesi4"]["rect"][2:])))
    if st("hob") == "on":
        out.append(at(L.SCENERY["Kesi3"]["rect"], hob_glow_far(*L.SCENERY["Kesi3"]["rect"][2:])))
    if st("kettle_on_hob") == "there":
        out.append(place(item_kettle(hot=True), 662, 500, 0.42))
    # utensils
    out.append(rect(930, 360, 110, 16, WOOD_DARK, rx=8))
    for i, c in enumerate((CORAL, MUSTARD, TEAL_DARK)):
        out.append(rect(950 + i * 32, 376, 10, 90, c, rx=5))
    out += garlic_braid(hs(29, "garlic"))
    # the shelf of dry goods between the window and the hood, the mat before
    # the sink and the bin by the corner cupboard
    out += HM.jar_shelf(476, 320, 124, ((TEAL_LIGHT, 44), (MUSTARD_LIGHT, 48)))
    out += HM.rug(180, 1092, 340, 84, TEAL_LIGHT, OFFWHITE, CORAL_LIGHT)
    out += HM.pedal_bin(930, 1250)
    return out


def garlic_braid(r):
    """A braid of garlic hanging from a nail on the wall left of the window,
    drawn in box r: the plaited stalks and the bulbs down either side."""
    x, y, w, h = r
    cx = x + w / 2.0
    out = [circle(cx, y + 18, 6, METAL_DARK),
           line("M%s %s Q%s %s %s %s" % (f(cx), f(y + 18), f(cx - 6), f(y + h * 0.5), f(cx), f(y + h - 30)),
                "#C9B07A", 12),
           line("M%s %s Q%s %s %s %s" % (f(cx), f(y + 18), f(cx + 6), f(y + h * 0.5), f(cx), f(y + h - 30)),
                "#B39A66", 6)]
    for i in range(5):
        by = y + 70 + i * (h - 110) / 4.0
        for side in (-1, 1):
            bx = cx + side * 26 + (6 if i % 2 else -6) * side
            out.append(ellipse(bx, by, 24, 22, "#F3ECDD"))
            out.append(line("M%s %s q%s %s 0 %s" % (f(bx - 6), f(by - 18), f(-8 * side), f(18), f(36)),
                            "#D9C9E0", 3, opacity=0.9))                      # its faint purple streak
            out.append(path("M%s %s l-5 -12 h10 z" % (f(bx), f(by - 18)), "#E3D6BC"))
    return out


def kitchen_cupboard():
    out = room_bg(feet=[(160, 430)])
    out += tiles_bg(360, 690)
    # fridge
    out.append(box_shadow(160, 210, 270, 870, 10, 10, 30))
    out.append(rect(160, 210, 270, 870, OFFWHITE, rx=30))
    out.append(rect(160, 640, 270, 10, WALL_SHADE))
    out.append(rect(390, 300, 16, 150, METAL, rx=8))
    out.append(rect(390, 700, 16, 150, METAL, rx=8))
    r = hs(30, "STAGE031")
    out.append(rect(r[0] + 15, r[1] + 15, r[2] - 30, r[3] - 30, "#FFFFFF", rx=6))
    out.append(rect(r[0] + 15, r[1] + 15, r[2] - 30, 40, CORAL, rx=6))
    for i in range(7):
        out.append(rect(r[0] + 25 + i * 23, r[1] + 80, 18, 18, WALL_SHADE, rx=3))
    # the three marked days, each with its order number as on the close-up
    for order, d in enumerate((6, 1, 5), 1):
        out.append(circle(r[0] + 34 + d * 23, r[1] + 89, 11, MUSTARD))
        out.append(text(r[0] + 34 + d * 23, r[1] + 95, str(order), 16, DARK))
    out.append(circle(200, 700, 16, CORAL))
    out.append(circle(340, 760, 14, TEAL))
    # counter
    out.append(rect(460, 690, 620, 36, OFFWHITE))
    out.append(rect(460, 726, 620, 354, TEAL))
    r = hs(30, "Idou14vesk")
    out.append(rect(r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20, TEAL_LIGHT, rx=10))
    out.append(rect(r[0] + r[2] / 2 - 50, r[1] + 60, 100, 18, OFFWHITE, rx=9))
    out.append(rect(540, 920, 340, 140, TEAL_LIGHT, rx=10, opacity=0.5))
    # fruit timer
    r = hs(30, "STAGE033")
    out.append(circle(r[0] + 80, r[1] + 70, 56, CORAL))
    out += echo_well(30, "Veskbox_suuji8", CORAL_DARK)    # the dial's picture, laid on by the scene
    out.append(path("M%d %d q10 -30 30 -20 q-10 20 -30 20z" % (r[0] + 80, r[1] + 20), GREEN))
    # wall cupboard with lock
    r = hs(30, "Idou04vesk")
    out.append(box_shadow(r[0], r[1], r[2], r[3], 10, 12, 16))
    out.append(rect(r[0], r[1], r[2], r[3], OFFWHITE, rx=16))
    if st("cupboard") == "shut":
        out.append(rect(r[0] + r[2] / 2 - 2, r[1] + 10, 4, r[3] - 20, WALL_SHADE))
        out.append(rect(r[0] + r[2] / 2 - 70, r[1] + r[3] / 2 - 40, 140, 80, METAL_LIGHT, rx=14))
        out += sign_clock(r[0] + r[2] / 2 - 30, r[1] + r[3] / 2, 22)
        for i in range(3):
            out.append(rect(r[0] + r[2] / 2 + 2 + i * 20, r[1] + r[3] / 2 - 16, 16, 32, DARK, rx=4))
    else:
        # doors open: mugs and tea tins on the shelves, the kettle's place empty
        out.append(rect(r[0] + 16, r[1] + 16, r[2] - 32, r[3] - 32, WALL_SHADE, rx=10))
        out.append(rect(r[0] + 16, r[1] + r[3] / 2, r[2] - 32, 8, OFFWHITE))
        for i, c in enumerate((CORAL, MUSTARD, TEAL, NAVY_LIGHT)):
            out.append(rect(r[0] + 30 + i * 26, r[1] + r[3] / 2 - 46, 20, 46, c, rx=5))
        out.append(rect(r[0] + r[2] - 90, r[1] + r[3] / 2 - 60, 60, 60, MUSTARD, rx=8))
        for i, c in enumerate((OFFWHITE, CORAL_LIGHT, TEAL_LIGHT)):
            out.append(rect(r[0] + 40 + i * 90, r[1] + r[3] - 80, 56, 50, c, rx=12))
        out.append(path("M%d %d l-40 -14 v%d l40 -6z" % (r[0], r[1] + 10, r[3] + 10), OFFWHITE))
        out.append(path("M%d %d l40 -14 v%d l-40 -6z" % (r[0] + r[2], r[1] + 10, r[3] + 10), OFFWHITE))
    out.append(rect(786, 590, 90, 100, MUSTARD, rx=18))         # tea tin, clear of the turn arrow
    # a plant on top of the wall cupboard, the bread bin on the counter, the
    # mat before the counter and Ilse's step stool
    out += HM.pot_plant(620, 226, 0.45, CORAL_LIGHT)
    out += bread_bin(470, 690)
    out += HM.rug(560, 1098, 300, 80, CORAL_LIGHT, OFFWHITE, MUSTARD_LIGHT)
    out += HM.step_stool(24, 1210)
    return out


def bread_bin(x, base_y):
    """A round-topped bread bin on the kitchen counter, its roll-top shut."""
    return [ellipse(x + 60, base_y + 1, 66, 5, "#000", opacity=0.14),
            path("M%s %s V%s Q%s %s %s %s H%s Q%s %s %s %s V%s Z" % (
                f(x), f(base_y), f(base_y - 50), f(x), f(base_y - 82), f(x + 34), f(base_y - 82), f(x + 86),
                f(x + 120), f(base_y - 82), f(x + 120), f(base_y - 50), f(base_y)), WOOD_LIGHT),
            path("M%s %s H%s" % (f(x + 8), f(base_y - 46), f(x + 112)), "none", stroke=WOOD_DARK, stroke_width=3, opacity=0.5),
            path("M%s %s H%s" % (f(x + 8), f(base_y - 60), f(x + 112)), "none", stroke=WOOD_DARK, stroke_width=3, opacity=0.4),
            rect(x + 44, base_y - 38, 32, 8, WOOD_DARK, rx=4),
            rect(x, base_y - 8, 120, 8, "#000", opacity=0.08)]


def calendar_close():
    out = close_bg()
    out.append(rect(0, 0, 1080, 1350, OFFWHITE))
    out.append(rect(60, 40, 960, 1270, "#F1F1EE", rx=30))
    out.append(box_shadow(130, 200, 820, 900, 10, 14, 20))
    out.append(rect(130, 200, 820, 900, "#FFFFFF", rx=20))
    out.append(rect(130, 200, 820, 150, CORAL, rx=20))
    out.append(rect(130, 300, 820, 50, CORAL))
    out.append(text(540, 305, "THIS WEEK", 64, OFFWHITE, spacing=4))
    days = ("SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT")
    marks = {6: "1", 1: "2", 5: "3"}
    cw = 820 / 7.0
    for i, d in enumerate(days):
        x = 130 + i * cw
        col = CORAL if i == 0 else (NAVY_LIGHT if i == 6 else DARK)
        out.append(text(x + cw / 2, 420, d, 34, col))
        out.append(rect(x + 8, 450, cw - 16, 580, "#F6F1E8", rx=12))
        out.append(text(x + cw / 2, 520, str(12 + i), 44, col, weight="normal", opacity=0.6))
        if i in marks:
            out.append(circle(x + cw / 2 + 3, 700 + 6, 50, "#000", opacity=0.12))
            out.append(circle(x + cw / 2, 700, 50, MUSTARD))
            out.append(text(x + cw / 2, 726, marks[i], 72, DARK))
    out.append(text(540, 1000, "\u2022 \u2022 \u2022", 40, WALL_SHADE))
    # the magnet holding the calendar to the fridge, over its top edge
    cx, cy = centre(drawn(31, "the red magnet"))
    out.append(circle(cx + 3, cy + 6, 40, "#000", opacity=0.16))
    out.append(circle(cx, cy, 40, CORAL_DARK))
    out.append(circle(cx - 10, cy - 12, 12, "#FFFFFF", opacity=0.35))
    return out


def fruit_timer_close():
    out = close_bg()
    out += tiles_bg(0, 900)
    out.append(rect(0, 900, 1080, 40, OFFWHITE))
    out.append(rect(0, 940, 1080, 410, TEAL))
    out.append(shadow(540, 900, 260, 30))
    out.append(circle(540, 570, 320, CORAL))
    out.append(circle(540, 570, 250, "#F3E9DA"))
    out.append(path("M540 250 q60 -110 150 -60 q-60 90 -150 60z", GREEN))
    out.append(rect(425, 455, 230, 230, CORAL_DARK, rx=40))
    for i in range(12):
        import math
        a = math.radians(i * 30)
        out.append(circle(540 + 205 * math.cos(a), 570 + 205 * math.sin(a), 8, CORAL_DARK))
    return out


def tap_close(running=False):
    out = close_bg()
    out += tiles_bg(0, 860)
    out.append(rect(0, 860, 1080, 60, OFFWHITE))
    out.append(rect(140, 900, 800, 450, METAL, rx=40))
    out.append(rect(180, 920, 720, 400, METAL_DARK, rx=30))
    out.append(ellipse(540, 1180, 50, 18, DARK, opacity=0.6))
    # tap
    out.append(rect(480, 720, 120, 150, METAL_LIGHT, rx=20))
    out.append(line("M540 740 V420 Q540 320 640 320 H700", METAL_LIGHT, 70))
    out.append(line("M540 740 V420 Q540 320 640 320 H700", METAL, 40, opacity=0.4))
    out.append(rect(680, 300, 60, 90, METAL, rx=12))
    out.append(rect(440, 640, 200, 44, CORAL if not running else TEAL, rx=22))   # lever
    if running:
        out.append(rect(688, 390, 44, 820, GLASS, rx=22, opacity=0.9))
        out.append(rect(700, 390, 12, 820, "#FFFFFF", rx=6, opacity=0.7))
        out.append(ellipse(710, 1200, 120, 30, GLASS, opacity=0.9))
        for dx in (-90, -40, 60, 100):
            out.append(circle(710 + dx, 1160 - abs(dx) * 0.4, 12, GLASS))
    else:
        out.append(circle(710, 420, 10, GLASS, opacity=0.8))
    return out


# The hob's right ring on its close-up: centre x and half width (the left
# ring, where the kettle goes, is the larger one, as on the counter wall),
# from the box the layout keeps for it (its hotspot holds it).
HOB_RIGHT_RING = (centre(drawn(38, "the small right ring"))[0], drawn(38, "the small right ring")[2] / 2.0)


def hob_close(boiling=False):
    """The hob close-up: off and empty, or the kettle on the glowing ring,
    boiling once its four seconds are up."""
    kettle = st("kettle_on_hob") == "there"
    out = close_bg()
    out += tiles_bg(0, 280)
    out.append(rect(0, 280, 1080, 480, DARK))
    out.append(rect(0, 280, 1080, 30, "#000", opacity=0.2))
    r = hs(38, "Item3use2vesk")
    cx, cy = centre(r)
    # the left ring (under the hood light) close, the right one at the edge:
    # the same two rings as on the counter wall
    out.append('<ellipse cx="%s" cy="%s" rx="190" ry="112" fill="none" stroke="%s" stroke-width="10"/>'
               % (f(cx), f(cy), METAL_DARK))
    out.append('<ellipse cx="%s" cy="%s" rx="130" ry="74" fill="none" stroke="%s" stroke-width="8"/>'
               % (f(cx), f(cy), METAL_DARK))
    # (the smaller right ring whole in the picture, at the ring's height)
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="9"/>'
               % (f(HOB_RIGHT_RING[0]), f(cy), f(HOB_RIGHT_RING[1]), f(HOB_RIGHT_RING[1] * 0.6), METAL_DARK))
    if st("hob") == "on":
        out.append(at(r, hob_glow_close(r[2], r[3])))
    # oven front with the clock
    out.append(rect(0, 760, 1080, 590, NAVY_DARK))
    out += oven_clock(*drawn(38, "the oven clock"), size=96)
    for x in (200, 880):
        out.append(circle(x, 860, 44, METAL))
        out.append(rect(x - 6, 822, 12, 40, DARK, rx=6))
    out.append(rect(120, 980, 840, 320, DARK, rx=20))
    out.append(rect(160, 1000, 760, 16, METAL, rx=8))
    if kettle:
        k = L.VIEWS[40]["hotspots"][0][0]
        kx, ky = centre(k)
        out.append(place(item_kettle(hot=boiling, water=True), kx - 20, ky + 40, 2.2))
        if boiling:
            # puffs going on up from the spout's curls (its tip is 230 units
            # right of the ring's middle, at the ring's height)
            for (dx, dy, s) in ((275, -230, 0.9), (300, -330, 1.2), (285, -440, 1.0)):
                out.append(ellipse(kx + dx, ky + dy, 70 * s, 44 * s, OFFWHITE, opacity=0.6))
    return out


def cupboard_open():
    item = st("kettle_in_cupboard") == "there"
    content = shelf_board(540)
    # the spice jars and the tea tin on the top shelf, the mugs on the bottom one
    jx, jy, _, jh = drawn(11, "the spice jars")
    for i, c in enumerate((CORAL, MUSTARD, TEAL, NAVY_LIGHT)):
        content.append(rect(jx + i * 60, jy, 50, jh, c, rx=10))
    tx, ty, tw, th = drawn(11, "the tea tin")
    content.append(rect(tx, ty + 20, tw, th - 20, MUSTARD, rx=16))
    content.append(rect(tx, ty, tw, 30, MUSTARD_DARK, rx=10))
    mx, my, _, mh = drawn(11, "the mugs")
    for i, c in enumerate((OFFWHITE, CORAL_LIGHT, TEAL_LIGHT)):
        content.append(shadow(mx + 75 + i * 210, my + mh, 80, 8))
        content.append(rect(mx + i * 210, my, 150, mh, c, rx=30))
        content.append(line("M%d %d q40 10 0 60" % (mx + 150 + i * 210, my + 40), c, 16))
    content += shelf_board()
    # the kettle stands on the middle shelf (its foot is 90 units below its centre)
    cx, _ = centre(hs(11, "Item3get1vesk"))
    return open_box(11 if item else 12, OFFWHITE, WALL_SHADE, item_kettle() if item else None,
                    "Item3get1vesk" if item else None, content, item_at=(cx, SHELF_Y - 90 * 1.25, 0))


def counter_drawer():
    item = st("battery_counter") == "there"
    contents = [ellipse(260, 700, 80, 60, MUSTARD_DARK), ellipse(260, 700, 30, 22, WOOD_DARK),
                rect(770, 620, 120, 120, METAL_LIGHT, rx=60), rect(800, 650, 60, 60, WOOD_DARK, rx=30),
                rect(700, 960, 24, 150, CORAL_LIGHT, rx=6),
                line("M200 1040 q200 -80 400 20", OFFWHITE, 10)]
    return drawer_open(75, "Item4get2vesk", item_battery_lying() if item else None, contents)


# ---------------------------------------------------------------------------
# Bathroom

def mirror_fog(x, y, w, h, digits=True):
    out = [rect(x, y, w, h, "#E3ECEE", rx=30)]
    for i in range(6):
        out.append(ellipse(x + w * (0.2 + 0.13 * i), y + h * (0.3 + 0.08 * (i % 3)), w * 0.22, h * 0.16,
                           "#FFFFFF", opacity=0.35))
    if digits:
        size = min(w / 3.2, h * 0.55)
        out.append(text(x + w / 2.0, y + h / 2.0 + size * 0.36, "3 6 7", size, GLASS_DARK, spacing=4))
    return out


def mirror_clear(x, y, w, h):
    return [rect(x, y, w, h, GLASS, rx=30),
            path("M%s %s l%s 0 l%s %s l%s 0 z" % (f(x + w * 0.15), f(y + 20), f(w * 0.2), f(-w * 0.3),
                                                  f(h * 0.6), f(-w * 0.12)), "#FFFFFF", opacity=0.35)]


def bathroom_wall():
    out = room_bg(floor_y=1120, skirting=False)
    # bath at the left
    out.append(rect(0, 840, 270, 280, OFFWHITE, rx=30))
    out.append(rect(0, 820, 280, 40, OFFWHITE, rx=20))
    out.append(g([ellipse(0, 0, 40, 30, MUSTARD), circle(26, -30, 22, MUSTARD),
                  path("M44 -30 l22 6 l-22 8z", CORAL), circle(30, -36, 4, DARK)], "translate(150 800)"))
    out.append(rect(40, 140, 14, 680, METAL, rx=7))
    out.append(rect(20, 130, 240, 20, METAL, rx=10))
    # mirror (its clear layer is scenery Kesi1; drawn here fogged with 3 6 7)
    k = L.SCENERY["Kesi1"]["rect"]
    out.append(rect(k[0] - 16, k[1] - 16, k[2] + 32, k[3] + 32, OFFWHITE, rx=40))
    out += mirror_fog(k[0], k[1], k[2], k[3]) if st("mirror") == "fogged" else mirror_clear(*k)
    # basin
    out.append(rect(320, 600, 340, 50, OFFWHITE, rx=20))
    out.append(path("M330 640 H650 Q640 860 490 860 Q340 860 330 640 Z", OFFWHITE))
    if st("basin") == "water":
        # the hot water poured in, a breath of steam over it
        out.append(ellipse(490, 650, 130, 18, "#8FC3D3"))
        out.append(ellipse(450, 647, 50, 5, "#D7EEF3", opacity=0.8))
        for dx in (-60, 40):
            out.append(line("M%d 636 q-12 -14 0 -28 q12 -14 0 -28" % (490 + dx), OFFWHITE, 8, opacity=0.8))
    else:
        # dry: the white bowl and its plughole
        out.append(ellipse(490, 650, 130, 18, "#E4E8E8"))
        out.append(ellipse(490, 654, 14, 5, METAL_DARK))
    out.append(line("M490 600 v-40 h40", METAL, 16))
    out.append(rect(470, 860, 40, 40, OFFWHITE))
    # under-basin cupboard: shut, or (once the cloth is out of it) both
    # doors standing open on the bottles and the sponge, as its close-up
    r = hs(21, "Idou10vesk")
    out.append(box_shadow(r[0], r[1], r[2], r[3], 8, 10, 16))
    out.append(rect(r[0], r[1], r[2], r[3], TEAL, rx=16))
    if st("undersink") == "shut":
        out.append(rect(r[0] + r[2] / 2 - 2, r[1] + 12, 4, r[3] - 24, TEAL_DARK))
        out.append(circle(r[0] + r[2] / 2 - 24, r[1] + r[3] / 2, 10, OFFWHITE))
        out.append(circle(r[0] + r[2] / 2 + 24, r[1] + r[3] / 2, 10, OFFWHITE))
    else:
        x, y, w, h = r[0] + 14, r[1] + 14, r[2] - 28, r[3] - 28
        out.append(rect(x, y, w, h, "#E7EEEE", rx=8))
        out.append(rect(x, y, w, 10, "#000", opacity=0.08))
        out.append(line("M%s %s v60 q0 20 -20 20" % (f(x + w / 2), f(y)), METAL, 12))   # the drain pipe
        out.append(rect(x, y + h * 0.55, w, 8, OFFWHITE))                                # the shelf
        bottom = y + h - 6
        out.append(rect(x + 22, bottom - 70, 34, 70, CORAL, rx=8))
        out.append(rect(x + 29, bottom - 84, 20, 16, CORAL_DARK, rx=4))
        out.append(rect(x + w - 56, bottom - 70, 34, 70, TEAL_LIGHT, rx=8))
        out.append(rect(x + w / 2 + 10, bottom - 36, 50, 36, MUSTARD, rx=8))
        # its door swung open towards the room on the left, as close
        out.append(path("M%s %s l-50 -14 v%s l50 -6z" % (f(r[0]), f(r[1] + 6), f(r[3] + 6)), TEAL_DARK))
    # mirror cabinet with the lock
    r = hs(21, "Idou03vesk")
    out.append(box_shadow(r[0] + 10, r[1] + 20, r[2] - 20, r[3] - 40, 8, 10, 16))
    out.append(rect(r[0] + 10, r[1] + 20, r[2] - 20, r[3] - 40, OFFWHITE, rx=16))
    if st("cabinet") == "shut":
        out.append(rect(r[0] + 30, r[1] + 40, r[2] - 60, r[3] - 160, GLASS, rx=10))
        out.append(rect(r[0] + 40, r[1] + r[3] - 110, r[2] - 80, 60, METAL_LIGHT, rx=10))
        for i in range(3):
            out.append(rect(r[0] + 60 + i * 34, r[1] + r[3] - 100, 26, 40, DARK, rx=4))
    else:
        # door open: the mug and plasters on the shelves, the screwdriver gone
        out.append(rect(r[0] + 24, r[1] + 34, r[2] - 48, r[3] - 68, GLASS, rx=10))
        out.append(rect(r[0] + 24, r[1] + r[3] / 2, r[2] - 48, 8, OFFWHITE))
        out.append(rect(r[0] + 40, r[1] + r[3] / 2 - 60, 40, 60, TEAL_LIGHT, rx=8))
        out.append(rect(r[0] + 50, r[1] + r[3] / 2 - 90, 6, 40, CORAL, rx=3))
        out.append(rect(r[0] + 110, r[1] + r[3] - 90, 50, 40, CORAL_LIGHT, rx=6))
        out.append(path("M%d %d l-16 -12 v%d l16 -8z" % (r[0] + 10, r[1] + 30, r[3] - 40), OFFWHITE))
    # towel
    out.append(rect(720, 700, 200, 14, METAL, rx=7))
    out.append(rect(740, 714, 160, 250, CORAL_LIGHT, rx=10))
    out.append(rect(740, 900, 160, 20, CORAL, opacity=0.7))
    # the wall light over the mirror, rolled towels on a shelf, a plant in
    # the corner and the bath mat before the bath
    out += HM.wall_light(498, 100)
    out += HM.small_shelf(935, 400, 130)
    out += HM.rolled_towels(940, 400)
    out += HM.pot_plant(1000, 1125, 0.6, OFFWHITE)
    out += HM.bath_mat(40, 1150, 250, 80, CORAL_LIGHT)
    return out


def basin_close(steam=False, flower=None):
    """The washbasin close-up. The sponge flower floats with its digits
    underwater and blurred: they can be read only once it is taken out
    (its close-up), which is also when the safe it opens accepts them."""
    mirror = st("mirror")
    water = st("basin") == "water"
    if flower is None:
        flower = st("sponge") == "floating"
    out = close_bg()
    mx, my, mw, mh = 240, 120, 600, 520
    out.append(rect(mx - 24, my - 24, mw + 48, mh + 48, OFFWHITE, rx=50))
    if mirror == "fogged":
        out += mirror_fog(mx, my, mw, mh)
    else:
        out += mirror_clear(mx, my, mw, mh)
    # basin
    out.append(rect(150, 700, 780, 70, OFFWHITE, rx=30))
    out.append(path("M170 760 H910 Q890 1180 540 1180 Q190 1180 170 760 Z", OFFWHITE))
    out.append(path("M230 780 H850 Q830 1100 540 1100 Q250 1100 230 780 Z", "#E7EEEE"))
    if water:
        out.append(path("M232 800 H848 Q830 1090 540 1090 Q250 1090 232 800 Z", GLASS))
        out.append(ellipse(540, 820, 290, 26, "#FFFFFF", opacity=0.4))
    else:
        out.append(circle(540, 1040, 22, METAL_DARK))
    out.append(line("M540 700 v-60 h80", METAL, 28))
    out.append(rect(600, 626, 60, 30, METAL_DARK, rx=8))
    if flower:
        # face down in the water: its back up, the digits under it
        out.append(place([FC._items().flower(back=True, start_angle=-126)], 540, 940, 1.55))
    if steam:
        for (x, y, s) in ((360, 740, 1.0), (520, 680, 1.3), (700, 730, 1.0), (440, 600, 0.9), (640, 590, 0.8)):
            out.append(ellipse(x, y, 90 * s, 50 * s, "#FFFFFF", opacity=0.35))
    out.append(rect(0, 1220, 1080, 130, "#C9D6D4"))
    return out


def cabinet_open():
    item = st("screwdriver") == "there"
    content = shelf_board(540)
    content += [rect(240, 430, 90, 110, TEAL_LIGHT, rx=16), rect(260, 380, 12, 70, CORAL, rx=6),
                rect(290, 370, 12, 80, MUSTARD, rx=6), rect(720, 440, 120, 100, CORAL_LIGHT, rx=10),
                shadow(340, FLOOR_Y, 90, 8), shadow(740, FLOOR_Y, 70, 8),
                rect(260, FLOOR_Y - 120, 160, 120, OFFWHITE, rx=20),
                rect(680, FLOOR_Y - 160, 120, 160, MUSTARD_LIGHT, rx=20)]
    content += shelf_board()
    # the screwdriver lies flat on the middle shelf (it is drawn at a slant)
    cx, _ = centre(hs(7, "Item6get1vesk"))
    lying = [shadow(0, 22, 110, 8), g([FC._items().screwdriver()], "rotate(38)")]
    return open_box(7 if item else 8, OFFWHITE, GLASS, lying if item else None,
                    "Item6get1vesk" if item else None, content, item_at=(cx, SHELF_Y - 20 * 1.25, 0))


def undersink_open():
    item = st("cloth") == "there"
    content = [line("M540 270 v300 q0 60 -60 60", METAL, 30),
               shadow(285, FLOOR_Y - 6, 60, 8), shadow(805, FLOOR_Y - 6, 60, 8),
               rect(240, 880, 90, 180, CORAL, rx=20), rect(260, 848, 50, 40, CORAL_DARK, rx=10),
               rect(760, 880, 90, 180, TEAL_LIGHT, rx=20), rect(610, 960, 120, 90, MUSTARD, rx=16)]
    content += shelf_board()
    # the folded cloth lies on the shelf (its foot is 66 units below its middle)
    cx, _ = centre(hs(50, "Item5get1vesk"))
    return open_box(50 if item else 51, TEAL, "#E7EEEE", item_cloth_lying() if item else None,
                    "Item5get1vesk" if item else None, content, item_at=(cx, SHELF_Y - 66 * 1.25, 0))


# ---------------------------------------------------------------------------
# Bedroom

# The sky poster on the bed wall: inside its hotspot, in the close-up's proportions.
POSTER_ON_WALL = [333, 235, 294, 339]


# The balcony wall (STAGE091) as the bed wall shows its near end at the
# left edge, round the corner: its x from BALCONY_CORNER_X0 (the balcony
# door frame's right side) to the corner, drawn narrowed and growing taller
# towards the viewer.
BALCONY_CORNER = 150            # where the two walls meet on the bed wall's picture
BALCONY_CORNER_X0 = 750
BALCONY_CORNER_GROW = 0.22      # how much taller the side wall stands at the picture's edge
BALCONY_DAYLIGHT = 0.24         # the morning light through the balcony door, on the bedroom floor


def balcony_corner_point(x, y):
    """Where a point of the balcony wall's picture shows on the bed wall."""
    t = (1080.0 - x) / (1080 - BALCONY_CORNER_X0)          # 0 at the corner, 1 at the door frame
    k = 1 + BALCONY_CORNER_GROW * t
    return (BALCONY_CORNER * (1 - t), 540 + (y - 540) * k)


def balcony_corner():
    """The near end of the balcony wall on the left of the bed wall: its
    wall, cornice and skirting, the right-hand curtain drawn back as on
    that wall, the chair standing before it and the white of the balcony
    door's frame at the edge, and the morning light from the door falling
    in across the bedroom floor and along the wall. None of it changes when
    the door opens: the leaf swings the other way."""
    def quad(x0, y0, x1, y1, colour, opacity=None, steps=1):
        pts = [balcony_corner_point(x0 + (x1 - x0) * i / float(steps), y0) for i in range(steps + 1)]
        pts += [balcony_corner_point(x1 - (x1 - x0) * i / float(steps), y1) for i in range(steps + 1)]
        return poly(pts, colour, opacity)
    fin = FINISH["bedroom"]
    out = [quad(BALCONY_CORNER_X0, -200, 1080, 1080, fin["wall"])]
    # the wallpaper's soft bands, as on the balcony wall
    x = -30
    while x < 1080:
        if x + 60 > BALCONY_CORNER_X0:
            out.append(quad(max(x, BALCONY_CORNER_X0), 36, min(x + 60, 1080), 1080, fin["paper"][1], opacity=0.35))
        x += 120
    out += [quad(BALCONY_CORNER_X0, -200, 1080, 1080, "#000", opacity=0.06),        # the side wall, turned from the light
            quad(BALCONY_CORNER_X0, 0, 1080, 30, WALL_SHADE, opacity=0.7),
            quad(BALCONY_CORNER_X0, 30, 1080, 40, OFFWHITE),
            quad(BALCONY_CORNER_X0, 1054, 1080, 1080, OFFWHITE),
            # the morning light through the door, bright by the frame
            quad(BALCONY_CORNER_X0, 40, 800, 1054, "#FFFFFF", opacity=0.35),
            quad(BALCONY_CORNER_X0, 40, 800, 1054, "#FFFFFF", opacity=0.25),
            quad(BALCONY_CORNER_X0, 40, 770, 1080, OFFWHITE),                     # the door frame's edge
            # the curtain right of the door, its fold towards the door
            quad(850, 180, 925, 1080, MUSTARD), quad(850, 180, 864, 1080, MUSTARD_DARK, opacity=0.35),
           # the chair before it: its back, seat and legs
           quad(810, 700, 940, 870, NAVY_LIGHT), quad(800, 850, 950, 880, NAVY_LIGHT),
           quad(820, 880, 834, 1080, NAVY), quad(916, 880, 930, 1080, NAVY),
           # the corner where the walls meet
           rect(BALCONY_CORNER - 3, 40, 6, 1040, "#000", opacity=0.07)]
    # (the side wall runs on up past the picture's top: it is cut there)
    out = ['<clipPath id="balconycorner"><rect x="0" y="0" width="%d" height="%d"/></clipPath>' % (
        BALCONY_CORNER + 4, H), '<g clip-path="url(#balconycorner)">'] + flat(out) + ["</g>"]
    # the light lying on the bedroom floor, widening from the door
    fx, fy = balcony_corner_point(BALCONY_CORNER_X0, 1080)
    out.append(path("M0 %s L%s %s L%s 1080 L560 1350 H0 Z" % (f(fy), f(fx), f(fy), f(BALCONY_CORNER + 30)),
                    "#FFFFFF", opacity=BALCONY_DAYLIGHT))
    return out


def bedroom_bed():
    out = room_bg(feet=[(160, 740), (750, 920)])
    out += balcony_corner()
    out.append(rect(180, 640, 540, 180, NAVY, rx=40))           # headboard
    out.append(rect(160, 800, 580, 280, OFFWHITE, rx=40))
    out.append(rect(160, 880, 580, 200, TEAL, rx=40))
    out.append(rect(220, 760, 180, 100, "#FFFFFF", rx=30))
    out.append(rect(480, 760, 180, 100, "#FFFFFF", rx=30))
    out.append(rect(160, 950, 580, 30, TEAL_DARK, opacity=0.5))
    # sky poster
    out += sky_poster(POSTER_ON_WALL, BEDROOM_WALL)
    # pinboard
    r = hs(41, "Idou11vesk")
    out.append(box_shadow(r[0], r[1], r[2], r[3], 6, 8, 10))
    out.append(rect(r[0], r[1], r[2], r[3], WOOD_LIGHT, rx=10))
    out.append(rect(r[0] + 14, r[1] + 20, 70, 50, CORAL_LIGHT))
    out.append(rect(r[0] + 90, r[1] + 40, 60, 80, OFFWHITE))
    out.append(rect(r[0] + 30, r[1] + 110, 50, 40, TEAL_LIGHT))
    out.append(rect(r[0] + 100, r[1] + 160, 30, 24, "#FFFFFF"))       # the tiny note
    # bedside table and music box
    out.append(rect(750, 820, 170, 260, WOOD, rx=14))
    out.append(rect(770, 880, 130, 60, WOOD_LIGHT, rx=8))
    # the music box as its close-up draws it, lid shut (stepping back from
    # the open box closes it), small: no sign on its front but its dials
    out.append(g(musicbox_shut(), "translate(%g %g) scale(%g)" % (
        MUSICBOX_FAR_AT[0], MUSICBOX_FAR_AT[1], MUSICBOX_FAR_SCALE)))
    out.append(rect(0, 1060, 1080, 20, "#000", opacity=0.04))
    out.append(rect(180, 1090, 520, 120, MUSTARD, rx=30, opacity=0.8))     # rug
    # the bedroom's pendant lamp, Ilse's slippers and the books she reads in bed
    out += HM.pendant(450, 110, TEAL_LIGHT, 110)
    out += HM.slippers(770, 1160, CORAL_LIGHT)
    out += HM.book_stack(945, 1080, ((NAVY_LIGHT, 110), (CORAL_LIGHT, 96), (MUSTARD_LIGHT, 104), (OFFWHITE, 90)))
    return out


def framed_print(r, scene):
    """A plain framed print filling rect r (the frame inset a little), the
    picture drawn by scene(x, y, w, h) inside its mat."""
    x, y, w, h = r[0] + 10, r[1] + 10, r[2] - 20, r[3] - 20
    return picture_frame(x, y, w, h, scene(x + 26, y + 26, w - 52, h - 52), frame=WOOD_LIGHT)


def sea_print(x, y, w, h):
    """A calm sea under a pale sky, a strip of sand in front."""
    return [rect(x, y, w, h, SKY), rect(x, y + h * 0.5, w, h * 0.32, TEAL_LIGHT),
            rect(x, y + h * 0.5, w, h * 0.05, "#FFFFFF", opacity=0.35),
            path("M%s %s h%s v%s h%s z" % (f(x), f(y + h * 0.8), f(w), f(h * 0.2), f(-w)), MUSTARD_LIGHT)]


def hills_print(x, y, w, h):
    """Two green hills, one behind the other, under a pale sky."""
    return [rect(x, y, w, h, "#E4F0F2"),
            path("M%s %s Q%s %s %s %s V%s H%s Z" % (f(x), f(y + h * 0.6), f(x + w * 0.35), f(y + h * 0.2),
                                                   f(x + w), f(y + h * 0.55), f(y + h), f(x)), GREEN_LIGHT),
            path("M%s %s Q%s %s %s %s V%s H%s Z" % (f(x), f(y + h * 0.95), f(x + w * 0.7), f(y + h * 0.35),
                                                   f(x + w), f(y + h * 0.8), f(y + h), f(x)), GREEN)]


def bedroom_wardrobe():
    out = room_bg(feet=[(170, 560)])
    out.append(box_shadow(170, 200, 390, 880, 12, 10, 16))
    out.append(rect(170, 200, 390, 880, WOOD_LIGHT, rx=16))
    out.append(rect(190, 220, 170, 650, WOOD, rx=10))
    out.append(rect(370, 220, 170, 650, WOOD, rx=10))
    out.append(rect(340, 520, 14, 90, DARK, rx=7))
    out.append(rect(376, 520, 14, 90, DARK, rx=7))
    r = hs(46, "STAGE032")
    if st("drawer") == "locked":
        out.append(rect(r[0] - 10, r[1] - 10, r[2] + 20, r[3] - 10, WOOD_DARK, rx=10))
        out.append(rect(r[0] + r[2] / 2 - 60, r[1] + 50, 120, 22, DARK, rx=11))
        out += drawer_lock(r[0] + r[2] / 2, r[1] + 100, 0.3, False)
    else:
        # unlocked: pulled out a hand's width, the brass key left in its lock
        out.append(rect(r[0] - 10, r[1] - 10, r[2] + 20, r[3] - 10, DARK, rx=10, opacity=0.55))
        out.append(rect(r[0] - 16, r[1] + 4, r[2] + 32, r[3] - 4, WOOD_DARK, rx=10))
        out.append(rect(r[0] - 16, r[1] + 4, r[2] + 32, 10, WOOD_LIGHT, rx=5, opacity=0.7))
        out.append(rect(r[0] + r[2] / 2 - 60, r[1] + 64, 120, 22, DARK, rx=11))
        out += drawer_lock(r[0] + r[2] / 2, r[1] + 114, 0.3, True)
    # switch panel
    r = hs(46, "Idou09vesk")
    out.append(box_shadow(r[0], r[1], r[2], r[3], 8, 10, 20))
    if st("switch_panel") == "shut":
        out.append(rect(r[0], r[1], r[2], r[3], NAVY, rx=20))
        for rr in range(3):
            for c in range(3):
                out.append(rect(r[0] + 30 + c * 66, r[1] + 30 + rr * 66, 54, 54, NAVY_LIGHT, rx=10))
        out.append(rect(r[0] + 70, r[1] + 240, 110, 40, MUSTARD, rx=20))
    else:
        # swung open to the left: the empty recess behind it
        out.append(rect(r[0], r[1], r[2], r[3], NAVY_LIGHT, rx=20))
        out.append(rect(r[0] + 24, r[1] + 24, r[2] - 48, r[3] - 48, NAVY_DARK, rx=14))
        out.append(path("M%d %d l-26 -14 v%d l26 -6z" % (r[0], r[1] + 10, r[3] + 10), NAVY))
    # chair and lamp
    out.append(rect(700, 880, 200, 30, CORAL, rx=14))
    out.append(rect(710, 760, 30, 320, CORAL_DARK, rx=10))
    out.append(rect(870, 910, 16, 170, CORAL_DARK))
    out.append(rect(714, 910, 16, 170, CORAL_DARK))
    out += framed_print(hs(46, "sea_print"), sea_print)
    # the suitcase on top of the wardrobe, Ilse's winter boots and a basket of
    # clean washing by the chair
    out += HM.suitcase(260, 200)
    out += HM.boots(20, 1078, WOOD_DARK)
    out += HM.laundry_basket(1000, 1075, 120, 110, TEAL_LIGHT)
    return out


SKY_HIGH = "#A9CDD8"   # the day sky high up, above the pale blue the windows show near the roofs
CLOUD = "#F4F8F8"


def day_sky(x, y, w, h, sun=(0.75, 0.22)):
    """The sky over the balcony and the roof garden: the same morning as
    through every window of the flat (pale blue, the sun, a few clouds),
    deeper blue higher up. sun: its place as parts of w and h."""
    out = [rect(x, y, w, h, SKY), rect(x, y, w, h * 0.35, SKY_HIGH, opacity=0.7),
           rect(x, y + h * 0.35, w, h * 0.12, SKY_HIGH, opacity=0.3)]
    out.append(circle(x + w * sun[0], y + h * sun[1], max(w, h) * 0.045, MUSTARD_LIGHT, opacity=0.95))
    for cx, cy, cw in ((0.22, 0.12, 0.16), (0.55, 0.3, 0.12)):
        out.append(ellipse(x + w * cx, y + h * cy, w * cw, h * 0.022, CLOUD, opacity=0.9))
        out.append(ellipse(x + w * (cx + 0.04), y + h * (cy - 0.015), w * cw * 0.55, h * 0.02, CLOUD,
                           opacity=0.9))
    return out


# the houses across the street in daylight, as the flat's windows show them
HOUSES = (CORAL_LIGHT, WALL_SHADE, TEAL_LIGHT, NAVY_LIGHT)


def balcony_scene(x, y, w, h, boards=True, open_top=False):
    """The balcony seen as a picture inside (x, y, w, h): sky, railing, pots,
    the ladder in the right corner (boards are separate scenery)."""
    out = day_sky(x, y, w, h, sun=(0.25, 0.3))
    for i in range(6):
        out.append(rect(x + i * w / 6.0, y + h * (0.45 + 0.05 * (i % 3)), w / 6.0 - 4, h * 0.3,
                        HOUSES[i % len(HOUSES)], opacity=0.8))
    out.append(rect(x, y + h * 0.72, w, h * 0.28, WOOD_LIGHT))
    out.append(rect(x, y + h * 0.55, w, 10, DARK))
    for i in range(12):
        out.append(rect(x + 10 + i * w / 12.0, y + h * 0.55, 6, h * 0.17, DARK))
    out += balcony_lights(x, y, w, h)
    return out


def balcony_lights(x, y, w, h):
    """The string of bulbs hung across the balcony, in (x, y, w, h) as the
    balcony's own view (1080 x 1350) hangs it."""
    kx, ky = w / 1080.0, h / 1350.0

    def p(px, py):
        return "%s %s" % (f(x + px * kx), f(y + py * ky))
    out = [line("M%s Q%s %s Q%s %s" % (p(0, 120), p(270, 220), p(540, 140), p(810, 60), p(1080, 160)),
                DARK, max(1, 4 * kx))]
    for i in range(12):
        t = (i + 0.5) / 12.0     # the end bulbs short of the picture's (or the glass's) edges
        by = 120 + 60 * (1 - abs(2 * t - 1)) if t < 0.5 else 140 + 20 * (2 * t - 1)
        out.append(circle(x + t * 1080 * kx, y + (by + 18) * ky, 12 * kx, MUSTARD_LIGHT))
    return out


# The balcony's two potted plants (the coral pot and the smaller teal one, as
# on the balcony itself) seen through the door: their places as parts of the
# balcony picture in the glass, and their sizes on the full-size glass.
BALCONY_POTS = ((200 / 1080.0, 1200 / 1350.0, 1.2, CORAL), (420 / 1080.0, 1240 / 1350.0, 0.8, TEAL))


def balcony_pot_at(x, y, w, h, i):
    """A point on the i-th pot of the balcony seen through the door at (x, y, w, h)."""
    fx, fy, size, _ = BALCONY_POTS[i]
    return x + w * fx, y + h * fy - 50 * size * w / 1080.0


def balcony_pots(x, y, w, h):
    """The balcony's potted plants in the balcony seen through the door at
    (x, y, w, h)."""
    out = []
    for fx, fy, size, colour in BALCONY_POTS:
        out += plant(x + w * fx, y + h * fy, size * w / 1080.0, colour)
    return out


# The balcony door as the wall and its close-up both draw it: a glazed leaf
# whose glass leaves a wide stile on the right, and on that stile (never on
# the glass) the brass lock plate with its keyhole and handle. Parts of the
# door's width: the glass from GLASS_X0 to GLASS_X1, the plate centred at LOCK_X.
DOOR_GLASS_X0, DOOR_GLASS_X1, DOOR_LOCK_X = 20 / 420.0, 290 / 420.0, 355 / 420.0


def balcony_glass(r):
    """The glass of the shut balcony door at r (the wall's door rect)."""
    return [r[0] + r[2] * DOOR_GLASS_X0, r[1] + 20, r[2] * (DOOR_GLASS_X1 - DOOR_GLASS_X0), r[3] - 40]


def balcony_lock(cx, top, k):
    """The lock plate on the door's stile: keyhole and handle, k its scale
    (1 in the close-up)."""
    return [box_shadow(cx - 60 * k, top, 120 * k, 260 * k, 6 * k, 10 * k, 20 * k),
            rect(cx - 60 * k, top, 120 * k, 260 * k, MUSTARD, rx=24 * k),
            circle(cx, top + 70 * k, 26 * k, DARK),
            rect(cx - 8 * k, top + 70 * k, 16 * k, 44 * k, DARK, rx=6 * k),
            rect(cx - 20 * k, top + 160 * k, 120 * k, 30 * k, MUSTARD_DARK, rx=15 * k)]


def balcony_ladder(r):
    """The roof ladder in the balcony's far corner, seen through the balcony
    door at r: boarded over until the boards are pulled, as on the balcony."""
    gr = balcony_glass(r)
    fx, fy, fw, fh = LADDER_IN_GLASS
    x, y, w, h = gr[0] + gr[2] * fx, gr[1] + gr[3] * fy, gr[2] * fw, gr[3] * fh
    out = ladder(x, y, w, h)
    if st("boards") == "there":
        b = h * 60 / 570.0
        out.append(at([x - 6, y + b, w + 12, h - 2 * b], boards(w + 12, h - 2 * b)))
    return out


# The ladder's place in the balcony door's glass, as parts of the glass
# (the balcony wall's door glass is 270 x 860: ladder 84 wide, 150 in, 70 down).
LADDER_IN_GLASS = (150 / 270.0, 70 / 860.0, 84 / 270.0, 570 / 860.0)


def ladder_in_glass(gr):
    """The roof ladder seen through door glass gr, boarded over until the
    boards are pulled."""
    fx, fy, fw, fh = LADDER_IN_GLASS
    x, y, w, h = gr[0] + gr[2] * fx, gr[1] + gr[3] * fy, gr[2] * fw, gr[3] * fh
    out = ladder(x, y, w, h)
    if st("boards") == "there":
        b = h * 60 / 570.0
        out.append(at([x - 6, y + b, w + 12, h - 2 * b], boards(w + 12, h - 2 * b)))
    return out


# The balcony wall's furniture, from the wall out into the room: the
# curtains hang at the wall beside the door frame, the fern stands on the
# floor in front of the left curtain, clear of the door's swing, the chair in
# front of the right curtain; the door, swung open into the room, is nearer
# than the left curtain and the fern's leaves. The same places whether the
# door is shut or open.
_fb = drawn(91, "Ilse's dry fern")
BALCONY_FERN = (_fb[0] + _fb[2] / 2.0, _fb[1] + _fb[3] - 8, 1.0)    # dry_fern's reach inside the box


def bedroom_balcony():
    """The balcony wall, door shut or standing open (then it is also STAGE068:
    the same curtains, chair and fern in the same places)."""
    out = room_bg()
    out += HM.wall_light(85, 330)           # the wall light left of the curtains
    r = hs(91, "Idou18vesk")
    # the morning light through the door lying on the floor before it (the
    # same light the bed wall shows falling in from its left)
    out.append(path("M%d %d H%d L%d 1350 H%d Z" % (r[0], r[1] + r[3], r[0] + r[2], r[0] + r[2] + 120, r[0] - 90),
                    "#FFFFFF", opacity=BALCONY_DAYLIGHT))
    out.append(rect(r[0] - 20, r[1] - 20, r[2] + 40, r[3] + 20, OFFWHITE, rx=8))
    leaf = []
    if st("balcony_door") == "shut":
        out.append(rect(r[0], r[1], r[2], r[3], OFFWHITE))
        gr = balcony_glass(r)
        out += balcony_scene(*gr)
        out += balcony_ladder(r)
        out += balcony_pots(*gr)
        out.append(rect(gr[0], gr[1], gr[2], gr[3], GLASS, opacity=0.25))
        out.append(rect(r[0], r[1], r[2], 20, OFFWHITE))
        # the lock plate on the stile, as in the close-up
        out += balcony_lock(r[0] + r[2] * DOOR_LOCK_X, r[1] + 420, 0.5)
    else:
        # swung in to the left, the front-door key left in its lock; the
        # balcony and the ladder behind it
        out += balcony_scene(r[0], r[1], r[2], r[3])
        out += balcony_ladder(r)
        out += balcony_pots(*balcony_glass(r))
        door = "M%d %d L%d %d V%d L%d %d Z" % (r[0], r[1], r[0] - 110, r[1] - 36, r[1] + r[3] + 30,
                                              r[0], r[1] + r[3])
        leaf.append(shadow(r[0] - 55, r[1] + r[3] + 18, 60, 10, 0.16))
        leaf.append(path(door, OFFWHITE))
        leaf.append(path("M%d %d L%d %d V%d L%d %d Z" % (r[0] - 12, r[1] + 20, r[0] - 98, r[1] - 8,
                                                      r[1] + r[3] + 4, r[0] - 12, r[1] + r[3] - 20), GLASS))
        leaf.append(rect(r[0] - 100, r[1] + 470, 28, 110, MUSTARD, rx=10))     # lock with the key
        leaf.append(place(item_door_key(), r[0] - 70, r[1] + 530, 0.4, 0))
    # the curtains drawn back from the frame, clear of the door's swing
    out.append(path("M230 180 h-60 q-20 460 0 900 h60z", MUSTARD))
    out.append(path("M230 180 h-14 q-16 460 0 900 h14z", MUSTARD_DARK, opacity=0.35))
    out.append(path("M850 180 h60 q20 460 0 900 h-60z", MUSTARD))
    out.append(path("M850 180 h14 q16 460 0 900 h-14z", MUSTARD_DARK, opacity=0.35))
    out += dry_fern(*BALCONY_FERN)
    out.append(rect(800, 850, 150, 30, NAVY_LIGHT, rx=12))
    out.append(rect(810, 700, 130, 170, NAVY_LIGHT, rx=20))
    out.append(rect(820, 880, 14, 200, NAVY))
    out.append(rect(916, 880, 14, 200, NAVY))
    return out + leaf


def wardrobe_drawer_close():
    out = close_bg(WOOD_LIGHT, WOOD)
    # the wardrobe's drawers one above the other, each proud of the carcass
    # with the gap's shadow under it, the light falling off down them
    for y, h in ((200, 240), (960, 300)):
        out += soft_shadow(120, y, 840, h, rx=14, blur=8, opacity=0.28, dy=8)
        out.append(rect(120, y, 840, h, WOOD, rx=14))
        out += lit(120, y, 840, h, rx=14, top=0.2, bottom=0.12)
        out.append(rect(140, y + 3, 800, 5, "#FFFFFF", rx=2.5, opacity=0.4))
    r = hs(32, "Item1use2vesk")
    out += soft_shadow(r[0], r[1], r[2], r[3], rx=20, blur=12, opacity=0.3, dx=6, dy=12)
    out.append(rect(r[0], r[1], r[2], r[3], WOOD_DARK, rx=20))
    out += lit(r[0], r[1], r[2], r[3], rx=20, top=0.2, bottom=0.14)
    out.append(rect(r[0] + 20, r[1] + 3, r[2] - 40, 5, "#FFFFFF", rx=2.5, opacity=0.4))
    # the panel sunk in the drawer's front: shadow on its upper edge, light on its lower
    out.append(rect(r[0] + 30, r[1] + 30, r[2] - 60, r[3] - 58, "#FFFFFF", rx=14, opacity=0.25))
    out.append(rect(r[0] + 30, r[1] + 26, r[2] - 60, r[3] - 58, "#000", rx=14, opacity=0.25))
    out.append(rect(r[0] + 30, r[1] + 30, r[2] - 60, r[3] - 60, WOOD, rx=14))
    cx, cy = centre(r)
    out.append(rect(cx - 140, cy - 110, 280, 50, DARK, rx=25))
    if st("drawer") == "locked":
        out += drawer_lock(cx, cy + 40, 1.0, False)
    else:
        # the small brass key turned in the lock; the drawer has sprung a gap
        out.append(rect(r[0] + 20, r[1] - 14, r[2] - 40, 14, DARK, opacity=0.5))
        out += drawer_lock(cx, cy + 40, 1.0, True)
    return out


# The small brass key as it sits in the wardrobe drawer's keyhole (the
# drawer's close-up, scale 1): pushed in to its collar and turned a quarter,
# so its bow stands out towards the viewer lying across the keyhole's round
# top, the bow's half-width and (foreshortened) half-height.
DRAWER_KEY_BOW = (30, 12)
DRAWER_KEY_RISE = 0      # how far above the keyhole's round top the bow's middle is


def drawer_lock(cx, cy, k, key):
    """The wardrobe drawer's brass lock centred on cx, cy (k its scale, 1 in
    the drawer's close-up): the keyhole, and once unlocked the small brass
    key sitting in it, turned: its bow lies across the keyhole's round top
    with the collar in the hole, the slot still dark below it."""
    hole = cy - 10 * k
    out = [circle(cx, cy, 50 * k, MUSTARD)]
    if key:
        # the worn ring round the keyhole where the collar bears on it
        out.append(circle(cx, hole, 20 * k, MUSTARD_DARK, opacity=0.6))
    out += [circle(cx, hole, 14 * k, DARK),
            path("M%s %s h%s l%s %s h%s z" % (f(cx - 8 * k), f(hole), f(16 * k), f(8 * k), f(44 * k),
                                              f(-32 * k)), DARK)]
    if key:
        bx, by = DRAWER_KEY_BOW
        mid = hole - DRAWER_KEY_RISE * k
        # the bow's shadow falls on the plate below and to the right
        out.append(ellipse(cx + 5 * k, mid + 7 * k, bx * k, by * k, "#000", opacity=0.3))
        bow = ("M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0z" % (
            f(cx - bx * k), f(mid), f(bx * k), f(by * k), f(2 * bx * k), f(bx * k), f(by * k), f(-2 * bx * k))
            + "M%s %sa%s %s 0 1 0 %s 0a%s %s 0 1 0 %s 0z" % (
            f(cx - 0.45 * bx * k), f(mid), f(0.45 * bx * k), f(0.4 * by * k), f(0.9 * bx * k),
            f(0.45 * bx * k), f(0.4 * by * k), f(-0.9 * bx * k)))
        out.append(path(bow, MUSTARD, fill_rule="evenodd"))
        out.append('<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (bow, WOOD_DARK, f(4 * k)))
        # the collar, end on, where the shank goes into the hole
        out.append(circle(cx, mid, 8 * k, MUSTARD_DARK))
        out.append(circle(cx - 2 * k, mid - 2 * k, 4 * k, MUSTARD_LIGHT, opacity=0.7))
    return out


def wardrobe_drawer_open(n):
    st("drawer")
    capsule = st("capsule") == "there"
    contents = [rect(200, 520, 260, 160, TEAL_LIGHT, rx=30), rect(620, 480, 240, 170, CORAL_LIGHT, rx=30),
                rect(200, 900, 300, 160, MUSTARD_LIGHT, rx=30)]
    if not capsule:
        r = hs(35, "LRbox1zuvo")
        contents.append(rect(r[0], r[1], r[2], r[3], WOOD, rx=10))
        contents.append(rect(r[0], r[1] + r[3] - 30, r[2], 30, "#000", rx=8, opacity=0.15))
        contents.append(circle(r[0] + 40, r[1] + 40, 10, WOOD_DARK))
        contents.append(rect(r[0] + r[2] - 120, r[1] + 20, 80, 24, DARK, rx=12, opacity=0.4))
        contents = contents[:2] + contents[3:]
    return drawer_open(n, "Item8get1vesk" if capsule else None, item_capsule() if capsule else None, contents)


def under_board():
    out = close_bg(WOOD_DARK, WOOD)
    out.append(rect(80, 120, 920, 1100, WOOD_DARK, rx=20))
    out.append(rect(120, 160, 840, 1020, "#8A6642", rx=14))
    # old photo: two friends on a roof at night
    out.append(g([rect(-260, -200, 520, 400, "#FFFFFF", rx=8), rect(-236, -176, 472, 320, NAVY),
                  circle(150, -110, 30, MUSTARD_LIGHT), rect(-236, 70, 472, 74, NAVY_DARK),
                  circle(-60, 10, 26, "#E8B890"), rect(-84, 36, 48, 60, CORAL, rx=14),
                  circle(40, 14, 26, "#E8B890"), rect(16, 40, 48, 56, TEAL, rx=14),
                  path("M-96 -10 q36 -40 72 0z", DARK), path("M14 -6 q26 -36 52 0 v20 h-52z", MUSTARD_DARK)]
                 + [circle(-200 + i * 40, -150 + (i % 3) * 20, 3, "#FFFFFF") for i in range(10)],
                 "translate(540 560) rotate(-4)"))
    out.append(g([rect(-150, -60, 300, 120, MUSTARD_LIGHT, rx=8), rect(-150, -60, 60, 120, MUSTARD, rx=8),
                  line("M-70 -20 h180 M-70 20 h140", DARK, 8, opacity=0.5)], "translate(640 960) rotate(6)"))
    return out


def switch_panel_close():
    """Shut with its switches, or swung open (the torch still inside on the
    view the solved lock shows)."""
    open_ = None
    if "switch_panel" not in STATE or st("switch_panel") == "open":
        open_ = st("uv_torch") == "there"
    if open_ is None:
        # the steel box on the bedroom wall, its door hung at the left, the
        # switches sunk in the door's dark field
        out = close_bg()
        out += soft_shadow(200, 200, 680, 1000, rx=40, blur=26, opacity=0.3, dx=16, dy=26)
        out += [rect(200, 200, 680, 1000, NAVY_DARK, rx=40), rect(204, 204, 672, 984, NAVY, rx=38)]
        out += lit(204, 204, 672, 984, rx=38, top=0.18, bottom=0.14)
        out += [rect(236, 206, 608, 5, "#FFFFFF", rx=2.5, opacity=0.35),
                rect(206, 240, 7, 920, "#FFFFFF", rx=3, opacity=0.12),
                rect(866, 240, 8, 920, "#000", rx=4, opacity=0.18)]
        for hy in (300, 1000):
            out += [rect(190, hy, 16, 110, NAVY_DARK, rx=6), rect(193, hy + 4, 4, 100, "#FFFFFF", rx=2, opacity=0.25)]
        out += [rect(226, 226, 628, 654, "#FFFFFF", rx=32, opacity=0.12),
                rect(230, 230, 620, 640, NAVY_DARK, rx=30)]
        out += depth(230, 230, 620, 60, rx=30, back=0.0)
        out.append(rect(240, 232, 600, 18, "#000", rx=9, opacity=0.3))
        for sx, sy in ((230, 1160), (850, 1160), (230, 900), (850, 900)):
            out += screw(sx, sy, 8)
        for (x, y, w, h) in dials(43):
            out.append(rect(x - 4, y + 2, w + 8, h + 6, "#FFFFFF", rx=26, opacity=0.14))
            out.append(rect(x - 4, y - 4, w + 8, h + 8, "#000", rx=26, opacity=0.45))
            out.append(rect(x + 6, y + 6, w - 12, w - 12, NAVY_LIGHT, rx=20))
        out.append(poly([(540, 250), (520, 275), (560, 275)], MUSTARD))
        out += answer_button([400, 900, 280, 150])
        return out
    content = [rect(300, 400, 480, 400, NAVY_DARK, rx=30)]
    # the torch lies on the floor of its niche (its shadow 38 units below its middle)
    cx = 540
    out = open_box(44 if open_ else 45, NAVY, NAVY_LIGHT, item_torch() if open_ else None,
                   "Item10get1vesk" if open_ else None, content, item_at=(cx, NICHE_FLOOR - 38 * 1.25, 0))
    return out


NICHE_FLOOR = 790      # the floor of the switch panel's niche (it ends at 800)


def pinboard_close():
    out = close_bg()
    out.append(box_shadow(120, 140, 840, 1000, 12, 14, 20))
    out.append(rect(120, 140, 840, 1000, WOOD_LIGHT, rx=20))
    for i in range(60):
        out.append(circle(150 + (i * 137) % 780, 170 + (i * 89) % 940, 4, WOOD, opacity=0.6))
    out.append(g([rect(-140, -100, 280, 200, CORAL_LIGHT, rx=6), rect(-120, -80, 240, 110, OFFWHITE)],
                 "translate(300 330) rotate(-5)"))
    out.append(g([rect(-120, -160, 240, 320, OFFWHITE, rx=6), circle(0, -60, 60, TEAL_LIGHT),
                  rect(-80, 40, 160, 20, NAVY, rx=10), rect(-80, 80, 110, 20, NAVY, rx=10)],
                 "translate(770 380) rotate(4)"))
    out.append(g([rect(-150, -70, 300, 140, MUSTARD_LIGHT, rx=6), rect(-150, -70, 80, 140, MUSTARD, rx=6)],
                 "translate(320 900) rotate(3)"))
    out.append(g([rect(-110, -110, 220, 220, TEAL_LIGHT, rx=6), circle(0, 0, 50, OFFWHITE)],
                 "translate(780 920) rotate(-6)"))
    r = hs(48, "Item7use1vesk")
    cx, cy = centre(r)
    out.append(g([rect(-40, -30, 80, 60, "#FFFFFF", rx=3), line("M-28 -12h56M-28 2h40M-28 14h50", DARK, 2)],
                 "translate(%s %s) rotate(-3)" % (f(cx), f(cy))))
    for (x, y) in ((300, 240), (770, 230), (320, 840), (780, 820), (cx, cy - 30)):
        out.append(circle(x, y, 12, CORAL_DARK))
    return out


def note_magnified():
    out = pinboard_close()
    out.append(rect(0, 0, 1080, 1350, DARK, opacity=0.35))
    out.append(circle(540, 600, 430, DARK))
    # what the lens shows stays inside its ring
    lens = [circle(540, 600, 400, "#FFFFFF"), rect(200, 350, 680, 500, "#FDFBF5")]
    lens += sign_note(380, 470, CORAL, 1.6)
    lens += [rect(470, 430, 250, 110, CORAL_LIGHT, rx=14),     # music box sketch
             rect(460, 410, 270, 30, CORAL, rx=10),
             text(540, 760, "7 1 1", 150, DARK, spacing=6)]
    out.append('<clipPath id="lens"><circle cx="540" cy="600" r="400"/></clipPath>')
    out.append(g(lens, opacity=None).replace("<g ", '<g clip-path="url(#lens)" ', 1))
    out.append(path("M860 900 l40 40 l150 150 q20 30 -10 50 q-30 20 -50 -10 l-150 -150z", WOOD_DARK))
    return out


PAPER = "#FBF8F2"


def sky_poster(r, wall, uv=False):
    """The sky poster in rect r, as the bed wall and its close-up both draw
    it: a sheet of paper pinned to the wall at its top corners and taped at
    the bottom left, its bottom right corner curling off the wall; a white
    border round the printed picture (a sky, two clouds and a paper plane on
    a dashed flight line) and a printed caption under it. Under the UV torch
    the paper glows violet and the print goes dark. wall: the wall's colour,
    seen where the corner curls away."""
    x, y, w, h = r
    k = w / 780.0
    m = 50 * k                       # the white border
    cap = 150 * k                    # the caption strip under the print
    px, py, pw, ph = x + m, y + m, w - 2 * m, h - m - cap
    paper = PAPER if not uv else "#B8AEE8"
    curl = 110 * k
    out = [rect(x + 10 * k, y + 16 * k, w, h, DARK, opacity=0.14),        # lifted a little off the wall
           rect(x, y, w, h, paper)]
    if not uv:
        out += [rect(px, py, pw, ph, SKY)] + [rect(px, py, pw, ph * (0.12 + 0.1 * i), SKY_HIGH, opacity=0.3)
                                               for i in range(3)]
        out += [
                ellipse(px + pw * 0.3, py + ph * 0.32, 120 * k, 42 * k, "#FFFFFF", opacity=0.85),
                ellipse(px + pw * 0.72, py + ph * 0.78, 150 * k, 50 * k, "#FFFFFF", opacity=0.8),
                '<path d="M%s %s Q%s %s %s %s" fill="none" stroke="%s" stroke-width="%s" '
                'stroke-dasharray="%s %s" stroke-linecap="round"/>'
                % (f(px + pw * 0.08), f(py + ph * 0.85), f(px + pw * 0.3), f(py + ph * 0.4),
                   f(px + pw * 0.6), f(py + ph * 0.3), OFFWHITE, f(8 * k), f(22 * k), f(18 * k)),
                place([path("M-60 0 l120 -30 l-45 60 z", OFFWHITE), path("M-60 0 l75 15 l-30 15z", GLASS_DARK)],
                      px + pw * 0.68, py + ph * 0.26, 1.3 * k)]
        ink = DARK
    else:
        out += [rect(px, py, pw, ph, "#4B3C7A"),
                place([path("M-60 0 l120 -30 l-45 60 z", "#5E4F96")], px + pw * 0.68, py + ph * 0.26, 1.3 * k)]
        ink = "#6A5BA8"
    # the printed caption: a title and a line of small print
    out += [rect(x + w / 2 - 170 * k, y + h - cap + 40 * k, 340 * k, 30 * k, ink, rx=6 * k, opacity=0.75),
            rect(x + w / 2 - 120 * k, y + h - cap + 92 * k, 240 * k, 14 * k, ink, rx=5 * k, opacity=0.4)]
    # the bottom right corner curls off the wall: the wall shows where the
    # paper was, the curled flap casts a shadow on the sheet
    cx, cy = x + w, y + h
    out += [path("M%s %s L%s %s L%s %s Z" % (f(cx - curl), f(cy), f(cx), f(cy), f(cx), f(cy - curl)), wall),
            path("M%s %s L%s %s L%s %s Z" % (f(cx - curl), f(cy), f(cx - curl * 0.82), f(cy - curl * 0.82),
                                            f(cx), f(cy - curl)), DARK, opacity=0.18),
            path("M%s %s L%s %s L%s %s Z" % (f(cx - curl), f(cy), f(cx - curl * 0.9), f(cy - curl * 0.9),
                                            f(cx), f(cy - curl)), paper),
            path("M%s %s L%s %s L%s %s Z" % (f(cx - curl), f(cy), f(cx - curl * 0.9), f(cy - curl * 0.9),
                                            f(cx), f(cy - curl)), WALL_SHADE, opacity=0.45)]
    # a strip of tape over the bottom left corner, a pin in each top corner
    # (the pins and tape drawn no smaller than a wall's distance lets them read)
    t = max(k, 0.6)
    out.append(g([rect(-55 * t, -18 * t, 110 * t, 36 * t, MUSTARD_LIGHT, opacity=0.7)],
                 "translate(%s %s) rotate(45)" % (f(x + 8 * t), f(y + h - 8 * t))))
    for pxn, col in ((x + 26 * t, CORAL), (x + w - 26 * t, TEAL)):
        out += [circle(pxn + 4 * t, y + 30 * t, 16 * t, DARK, opacity=0.2),
                circle(pxn, y + 26 * t, 16 * t, col), circle(pxn - 5 * t, y + 21 * t, 5 * t, "#FFFFFF", opacity=0.6)]
    return out


def poster_close(uv=False):
    wall = BEDROOM_WALL
    out = close_bg()
    r = hs(100, "Item10use2vesk")
    out += sky_poster(r, wall, uv)
    if uv:
        out.append(on_surface("uv-poster", [r[0], r[1], r[2], r[3]],
                              [circle(540, 600, 380, UV, opacity=0.35)]))
        out += uv_digits(540, 640, "_ _ 4 _", 150)
        out += sign_cashbox(540, 880, 1.6, UV_GLOW)
    out.append(rect(0, 1150, 1080, 200, WOOD_DARK, opacity=0.3))
    return out


def on_surface(name, r, body):
    """body drawn only on the surface r (the torch's glow lights the board
    or the poster it is shone on, not the wall around it)."""
    return ['<clipPath id="%s"><rect x="%s" y="%s" width="%s" height="%s"/></clipPath>'
            % (name, f(r[0]), f(r[1]), f(r[2]), f(r[3])),
            '<g clip-path="url(#%s)">' % name] + flat(body) + ["</g>"]


def uv_digits(cx, cy, s, size):
    return [text(cx, cy, s, size, UV, opacity=0.6, spacing=6),
            text(cx, cy, s, size * 0.96, UV_GLOW, spacing=6)]


def musicbox_shut():
    """The music box with its lid shut, in its close-up's coordinates: the
    note on the lid, the three dials and the OPEN button on its front, the
    crank at its side. The bed wall draws the same box, small."""
    out = [box_shadow(120, 300, 840, 760, 14, 20, 40),
           rect(120, 380, 840, 680, CORAL, rx=40),
           rect(100, 300, 880, 120, CORAL_DARK, rx=40)]
    out += sign_note(540, 360, OFFWHITE, 1.0)
    out.append(rect(200, 490, 680, 300, CORAL_LIGHT, rx=30))
    out += dial_wells(dials(102))
    out += answer_button(L.ANSWER_RECT, "OPEN", MUSTARD)
    out.append(rect(960, 620, 60, 30, METAL, rx=10))
    out.append(circle(1030, 610, 26, METAL))
    return out


# The shut music box on the bed wall's bedside table: its close-up's
# drawing scaled down, standing on the table top.
MUSICBOX_FAR_SCALE = 0.16
MUSICBOX_FAR_AT = (830 - 540 * MUSICBOX_FAR_SCALE, 820 - 1060 * MUSICBOX_FAR_SCALE)


def musicbox_far_point(x, y):
    """Where a point of the music box's close-up lies on the bed wall."""
    return (MUSICBOX_FAR_AT[0] + x * MUSICBOX_FAR_SCALE, MUSICBOX_FAR_AT[1] + y * MUSICBOX_FAR_SCALE)


def musicbox_close(open_=False):
    out = close_bg()
    out.append(rect(0, 1000, 1080, 350, WOOD))
    if not open_:
        return out + musicbox_shut()
    out.append(box_shadow(120, 620, 840, 440, 14, 20, 40))
    out.append(rect(120, 620, 840, 440, CORAL, rx=40))
    out.append(rect(160, 650, 760, 140, CORAL_DARK, rx=20))
    out.append(path("M100 620 L180 180 H900 L980 620 Z", CORAL_DARK))
    out.append(path("M140 600 L200 220 H880 L940 600 Z", "#F3C9C9"))
    out.append(rect(530, 420, 20, 240, METAL))                     # the dancer
    out.append(circle(540, 380, 30, "#E8B890"))
    out.append(path("M470 520 Q540 420 610 520 Z", TEAL_LIGHT))
    out.append(g([rect(-200, -110, 400, 220, OFFWHITE, rx=10),
                  line("M-160 -60h320M-160 -20h280M-160 20h300M-160 60h200", NAVY, 8, opacity=0.5),
                  text(140, 95, "- I.", 40, CORAL)], "translate(540 870) rotate(-3)"))
    return out


def balcony_door_close():
    out = close_bg()
    r = hs(94, "Idou19vesk")
    out.append(rect(150, 120, 800, 1230, OFFWHITE, rx=10))
    out += balcony_scene(r[0], r[1], r[2], r[3])
    # the boarded roof ladder in the balcony's corner, where the balcony wall
    # shows it through the same glass
    out += ladder_in_glass(r)
    out += balcony_pots(*r)
    out.append(rect(r[0], r[1], r[2], r[3], GLASS, opacity=0.25))
    lr = hs(94, "Item1use3vesk")
    out += balcony_lock(lr[0] + lr[2] / 2, lr[1] + 20, 1.0)
    return out


def through_glass():
    out = balcony_scene(0, 0, 1080, 1350)
    out += ladder(620, 200, 220, 900)
    if st("boards") == "there":
        out.append(at(L.SCENERY["Kesi8"]["rect"], boards(*L.SCENERY["Kesi8"]["rect"][2:])))
    out += balcony_pots(0, 0, 1080, 1350)
    out.append(rect(0, 0, 1080, 1350, GLASS, opacity=0.25))
    out.append(path("M100 0 h160 l-260 600 v-300z", "#FFFFFF", opacity=0.15))
    out.append(rect(0, 0, 40, 1350, OFFWHITE))
    out.append(rect(1040, 0, 40, 1350, OFFWHITE))
    return out


def ladder(x, y, w, h, color=METAL_DARK):
    out = [rect(x, y, 20, h, color, rx=8), rect(x + w - 20, y, 20, h, color, rx=8)]
    # rungs every 110 between the rails, none below their feet
    ry = y + 40
    while ry + 16 <= y + h - 10:
        out.append(rect(x, ry, w, 16, color, rx=8))
        ry += 110
    return out


def balcony_door_open():
    assert hs(68, "Idou17vesk") == hs(91, "Idou18vesk")
    return bedroom_balcony()


def balcony():
    out = day_sky(0, 0, 1080, 1350, sun=(0.86, 0.2))
    for i in range(8):
        out.append(rect(i * 135, 560 + (i % 3) * 60, 131, 400, HOUSES[i % len(HOUSES)], opacity=0.8))
    out.append(rect(0, 900, 1080, 450, WOOD_LIGHT))
    for j in range(950, 1350, 80):
        out.append(rect(0, j, 1080, 3, WOOD_DARK, opacity=0.4))
    out.append(rect(0, 760, 1080, 14, DARK))
    for i in range(22):
        out.append(rect(10 + i * 50, 760, 8, 140, DARK))
    # house wall and the ladder at the middle
    out.append(rect(300, 0, 480, 900, "#E6D9CF"))
    out.append(rect(300, 0, 480, 20, WALL_SHADE))
    # the gap in the parapet where the ladder reaches the roof: sky beyond
    out.append(rect(420, 0, 240, 140, SKY_HIGH))
    out.append(rect(420, 126, 240, 14, WALL_SHADE))
    out += ladder(400, 40, 280, 880)
    if st("boards") == "there":
        out.append(at(L.SCENERY["Kesi7"]["rect"], boards(*L.SCENERY["Kesi7"]["rect"][2:])))
    out += balcony_lights(0, 0, 1080, 1350)
    out += plant(150, 1150, 1.1, CORAL)
    out += plant(930, 1150, 1.0, TEAL)
    return out


def ladder_close():
    out = [rect(0, 0, 1080, 1350, "#E6D9CF")]
    out += day_sky(200, 0, 680, 1350, sun=(0.74, 0.09))
    out += ladder(300, 0, 480, 1350, METAL)
    out.append(rect(0, 1200, 1080, 150, WOOD_LIGHT))
    return out


def string_lights():
    """The roof garden's three strings of bulbs: (string, bulb, x, y, colour)."""
    out = []
    for k in range(3):
        for i in range(14):
            t = i / 13.0
            y = 120 + k * 90 + 140 * 4 * t * (1 - t) * 0.5 + 18
            out.append((k, i, t * 1080, y, [MUSTARD_LIGHT, CORAL_LIGHT, "#FFFFFF"][(i + k) % 3]))
    return out


def roof_garden():
    # the same morning sky as from the balcony a floor below
    out = day_sky(0, 0, 1080, 1350, sun=(0.76, 0.15))
    for i in range(9):
        out.append(rect(i * 120, 520 + (i % 4) * 40, 116, 300, HOUSES[i % len(HOUSES)]))
        for k in range(3):
            out.append(rect(i * 120 + 20 + k * 30, 560 + (i % 4) * 40 + k * 50, 14, 20, GLASS_DARK, opacity=0.8))
    out.append(rect(0, 820, 1080, 530, GREEN_DARK))
    out.append(rect(0, 820, 1080, 30, GREEN))
    for k in range(3):
        out.append(line("M0 %d Q540 %d 1080 %d" % (120 + k * 90, 260 + k * 90, 120 + k * 90), DARK, 3))
    for k, i, x, y, col in string_lights():
        out.append(circle(x, y, 10, col))
    r = hs(99, "GameEnding2")
    cx = r[0] + r[2] / 2
    out.append(shadow(cx, r[1] + r[3] - 10, 260, 30, 0.25))
    # Ilse standing on the lawn on the far side of the table, waving: drawn
    # first, so the table hides her skirt where she stands behind it
    ix, feet = cx + 215, r[1] + r[3] - 24
    out.append(shadow(ix, feet + 4, 70, 12, 0.3))
    for dx in (-22, 10):
        out.append(rect(ix + dx, feet - 110, 14, 104, "#C99672", rx=6))       # legs
        out.append(ellipse(ix + dx + 7, feet - 4, 20, 9, DARK))               # shoes
    out.append(path("M%d %d L%d %d H%d L%d %d Z" % (ix - 40, r[1] + 120, ix - 62, feet - 100,
                                                     ix + 62, ix + 40, r[1] + 120), CORAL_DARK))   # skirt
    out.append(rect(ix - 45, r[1] - 40, 90, 180, CORAL, rx=40))              # body
    out.append(circle(ix, r[1] - 80, 45, "#E8B890"))
    out.append(path("M%d %d q45 -60 90 0z" % (ix - 45, r[1] - 90), "#6B4A3A"))
    out.append(line("M%d %d l60 -80" % (ix + 35, r[1]), CORAL, 26))          # waving arm
    out.append(line("M%d %d l-30 110" % (ix - 38, r[1] + 10), CORAL, 24))    # the other arm
    out.append(ellipse(cx, r[1] + 170, 240, 70, OFFWHITE))
    out.append(rect(cx - 12, r[1] + 180, 24, 200, WOOD_DARK))
    out.append(rect(cx - 70, r[1] + 90, 140, 70, CORAL_LIGHT, rx=10))      # cake
    out.append(rect(cx - 70, r[1] + 90, 140, 20, OFFWHITE, rx=8))
    out.append(rect(cx - 4, r[1] + 40, 8, 50, MUSTARD))
    out.append(ellipse(cx, r[1] + 30, 9, 16, MUSTARD_LIGHT))
    for dx in (-170, 150):
        out.append(ellipse(cx + dx, r[1] + 170, 40, 12, "#FFFFFF"))
    out += plant(120, 1200, 1.1, TEAL)
    out += plant(960, 1200, 1.0, MUSTARD)
    return out


# ---------------------------------------------------------------------------
# Study

# The lamp's shade as its close-up (STAGE084/085) draws it and as the desk
# wall (STAGE089/090) draws it: (centre x, top y, bottom y, half width at
# the top, half width at the bottom).
LAMP_SHADE_CLOSE = (540, 250, 700, 160, 300)
LAMP_SHADE_FAR = (330, 420, 570, 60, 110)
# What the lit shade shows in its close-up, in the close-up's coordinates:
# the two pricked digits (their ink boxes), the two gaps and the cash-box sign.
LAMP_DIGITS = ([332, 448, 64, 76], [692, 448, 60, 76])
LAMP_GAPS = ([456, 549, 56, 7], [568, 549, 56, 7])
LAMP_SIGN_CLOSE = (540, 630, 1.2)


def lamp_far_point(x, y):
    """Where a point of the lamp's shade in its close-up lies on the shade
    as the desk wall draws it: the same place across and down the shade."""
    cx, top, bottom, w0, w1 = LAMP_SHADE_CLOSE
    t = (y - top) / float(bottom - top)
    u = (x - cx) / (w0 + (w1 - w0) * t)
    fx, ftop, fbottom, fw0, fw1 = LAMP_SHADE_FAR
    return fx + u * (fw0 + (fw1 - fw0) * t), ftop + t * (fbottom - ftop)


def lamp_far_box(r, pad=0.0):
    """A box of the close-up's shade as it lies on the far shade."""
    (x0, y0), (x1, y1) = lamp_far_point(r[0], r[1]), lamp_far_point(r[0] + r[2], r[1] + r[3])
    (xa, _), (xb, _) = lamp_far_point(r[0], r[1] + r[3]), lamp_far_point(r[0] + r[2], r[1])
    x0, x1 = min(x0, xa), max(x1, xb)
    return [x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad]


# Where the cash-box sign sits on the lit shade on the desk wall.
LAMP_SIGN_Y = lamp_far_point(LAMP_SIGN_CLOSE[0], LAMP_SIGN_CLOSE[1])[1]


def desk_body():
    """The study's desk and the shelves over it: the part of the desk wall
    no play changes."""
    out = []
    for y in (300, 460):
        out.append(rect(520, y, 400, 20, WOOD_DARK, rx=6))
    out += shelf_books(530, 180, 380, 120, 6)
    out += shelf_books(530, 340, 300, 120, 11)
    out.append(rect(150, 780, 800, 40, WOOD, rx=10))
    out.append(rect(180, 820, 30, 260, WOOD_DARK))
    out.append(rect(890, 820, 30, 260, WOOD_DARK))
    out.append(rect(560, 820, 330, 180, WOOD_DARK, rx=10))
    return out


def desk_lamp():
    """The desk lamp on the study's desk, lit once its bulb is in: the
    shade then glows, shows the pricked code and throws the cash-box sign
    on the wall."""
    lit = st("lamp") == "lit"
    out = []
    r = hs(89, "Idou15vesk")
    cx = r[0] + r[2] / 2
    if lit:
        out.append(path("M%s %s L%s 780 H%s Z" % (f(cx - 60), f(r[1] + 200), f(cx - 200), f(cx + 220)),
                        MUSTARD_LIGHT, opacity=0.4))
    out.append(ellipse(cx, 776, 80, 14, DARK))
    out.append(rect(cx - 8, r[1] + 190, 16, 776 - (r[1] + 190), DARK))
    out.append(path("M%s %s H%s L%s %s H%s Z" % (f(cx - 60), f(r[1] + 60), f(cx + 60), f(cx + 110),
                                                 f(r[1] + 210), f(cx - 110)),
                    MUSTARD_LIGHT if lit else OFFWHITE))
    if lit:
        # the shade's pricked marks where its close-up shows them, as small
        # as the far shade makes them: two blots where the digits are (too
        # small to read from here), the two gaps, the cash-box sign
        for d in LAMP_DIGITS:
            b = lamp_far_box(d, 2)
            out.append(rect(b[0], b[1], b[2], b[3], MUSTARD_DARK, rx=min(b[2], b[3]) / 3.0))
        for gap in LAMP_GAPS:
            b = lamp_far_box(gap)
            out.append(rect(b[0], b[1] + b[3] / 2.0 - 3, b[2], 6, MUSTARD_DARK, rx=3))
        k = (LAMP_SHADE_FAR[2] - LAMP_SHADE_FAR[1]) / float(LAMP_SHADE_CLOSE[2] - LAMP_SHADE_CLOSE[1])
        out += sign_cashbox(cx, LAMP_SIGN_Y, LAMP_SIGN_CLOSE[2] * k * 1.2, MUSTARD_DARK, MUSTARD_DARK)
    return out


def study_desk():
    out = room_bg(feet=[(150, 950)])
    out += desk_body()
    out += desk_lamp()
    # cash box
    r = hs(89, "Idou06vesk")
    out.append(box_shadow(r[0] + 10, r[1] + 40, r[2] - 20, r[3] - 50, 8, 10, 16))
    out.append(rect(r[0] + 10, r[1] + 40, r[2] - 20, r[3] - 50, METAL, rx=16))
    if st("cash_box") == "shut":
        out.append(rect(r[0] + 10, r[1] + 40, r[2] - 20, 30, METAL_DARK, rx=10))
        out.append(line("M%d %d q0 -30 30 -30 h60 q30 0 30 30" % (r[0] + 90, r[1] + 40), METAL_DARK, 12))
        # the coin slot in the lid, a coin half through it: a cash box
        sx = r[0] + 50
        out.append(path("M%d %d a16 16 0 0 1 32 0 z" % (sx - 16, r[1] + 53), MUSTARD))
        out.append(rect(sx - 22, r[1] + 51, 44, 8, DARK, rx=4))
        for i in range(4):
            out.append(rect(r[0] + 60 + i * 42, r[1] + 100, 30, 40, DARK, rx=5))
    else:
        # lid thrown back, the navy lining inside, no key
        out.append(rect(r[0] + 24, r[1] + 50, r[2] - 48, r[3] - 80, NAVY, rx=10))
        out.append(rect(r[0] + 10, r[1] + 4, r[2] - 20, 40, METAL_DARK, rx=10))
    out += framed_print(hs(89, "hills_print"), hills_print)
    out += office_chair(510, 900)
    out += study_desk_things()
    return out


def study_desk_things():
    """The everyday things on the study's desk wall: the wastepaper basket
    before the desk, the rug by it and the shelf with a trailing plant."""
    out = HM.wire_basket(240, 1200)
    out += HM.rug(690, 1124, 260, 84, NAVY_LIGHT, OFFWHITE, MUSTARD_LIGHT)
    out += HM.small_shelf(940, 330, 120)
    out += HM.trailing_plant(1000, 330, TEAL_LIGHT)
    return out


def office_chair(cx, seat_y):
    """The study's office chair, seat top at seat_y: back, seat, the gas
    column and a five-legged base on castors standing on the floor."""
    out = [rect(cx - 110, seat_y, 220, 40, NAVY, rx=18),
           rect(cx - 90, seat_y - 160, 180, 170, NAVY_LIGHT, rx=30),
           shadow(cx, 1118, 150, 14, 0.2),
           rect(cx - 12, seat_y + 40, 24, 1090 - seat_y - 40, DARK, rx=6)]
    for (dx, ey) in ((-120, 1108), (120, 1108), (-60, 1096), (60, 1096), (0, 1112)):
        out.append(line("M%d 1086 L%d %d" % (cx, cx + dx, ey), DARK, 14))
        out.append(circle(cx + dx, ey + 4, 12, DARK))
    return out


def whiteboard(x, y, w, h, uv=False):
    out = [box_shadow(x, y, w, h, 10, 12, 16), rect(x, y, w, h, METAL_LIGHT, rx=16),
           rect(x + 16, y + 16, w - 32, h - 32, "#FFFFFF" if not uv else "#3E3366", rx=8)]
    out.append(ellipse(x + w * 0.3, y + h * 0.4, w * 0.16, h * 0.08, METAL_LIGHT, opacity=0.25 if not uv else 0.1))
    out.append(ellipse(x + w * 0.7, y + h * 0.65, w * 0.12, h * 0.06, METAL_LIGHT, opacity=0.25 if not uv else 0.1))
    out.append(rect(x + 40, y + h - 10, w - 80, 20, METAL, rx=8))
    # two markers on its tray, wherever the board is seen from
    mw = w * 40.0 / 600
    for i, c in enumerate((TEAL, CORAL)):
        out.append(rect(x + w * (80 + 50 * i) / 600.0, y + h - 14 * w / 600.0, mw, 14 * w / 600.0, c, rx=6))
    return out


def study_whiteboard_wall():
    out = room_bg()
    r = hs(86, "STAGE088")
    out += whiteboard(r[0], r[1], r[2], r[3])
    out.append(rect(240, 740, 600, 20, "#000", opacity=0.0))
    out.append(rect(620, 720, 220, 200, WOOD_LIGHT, rx=10))
    for i, c in enumerate((CORAL_LIGHT, TEAL_LIGHT, MUSTARD_LIGHT)):
        out.append(rect(635 + i * 68, 740 + (i % 2) * 40, 60, 80, c))
    # (the study's one chair stands at its desk, on the other wall)
    out += plant(900, 1090, 0.8, CORAL)
    # the study's pendant lamp, its light switch, the standing lamp and
    # Ilse's knitting basket
    out += HM.pendant(540, 120, MUSTARD_LIGHT, 120)
    out += HM.switch(70, 440)
    out += HM.floor_lamp(80, 1080, 820)
    out += HM.yarn_basket(330, 1130)
    return out


def whiteboard_close(uv=False):
    out = close_bg()
    r = L.WHITEBOARD_CLOSE
    out += whiteboard(r[0], r[1], r[2], r[3], uv)
    if uv:
        out.append(on_surface("uv-board", [r[0] + 16, r[1] + 16, r[2] - 32, r[3] - 32],
                              [circle(540, 510, 360, UV, opacity=0.25)]))
        out += uv_digits(540, 540, "_ 5 _ _", 150)
        out += sign_cashbox(540, 720, 1.6, UV_GLOW)
    out.append(rect(0, 1000, 1080, 350, WOOD, opacity=0.6))
    return out


def lamp_close():
    lit = st("lamp") == "lit"
    out = close_bg()
    out.append(rect(0, 960, 1080, 390, WOOD))
    out.append(rect(0, 940, 1080, 30, WOOD_LIGHT))
    r = hs(84, "Item2use1vesk")
    cx = r[0] + r[2] / 2
    if lit:
        out.append(circle(cx, 470, 420, MUSTARD_LIGHT, opacity=0.25))
        out.append(path("M%s 700 L%s 950 H%s Z" % (f(cx - 200), f(cx - 420), f(cx + 420)), MUSTARD_LIGHT,
                        opacity=0.35))
    out.append(ellipse(cx, 950, 180, 30, DARK))
    out.append(rect(cx - 16, 700, 32, 250, DARK))
    shade = "M%s 250 H%s L%s 700 H%s Z" % (f(cx - 160), f(cx + 160), f(cx + 300), f(cx - 300))
    out.append(path(shade, "#FFF4D6" if lit else OFFWHITE))
    out.append(path("M%s 250 H%s L%s 290 H%s Z" % (f(cx - 160), f(cx + 160), f(cx + 175), f(cx - 175)),
                    "#000", opacity=0.06))
    if lit:
        out.append(text(cx, 530, "6 _ _ 3", 120, MUSTARD_DARK, spacing=4))
        out += sign_cashbox(cx, 630, 1.2, MUSTARD_DARK, MUSTARD_DARK)
    else:
        for i in range(40):
            out.append(circle(cx - 180 + (i * 53) % 360, 330 + (i * 37) % 320, 2.5, WALL_SHADE))
        out.append(rect(cx - 30, 660, 60, 50, METAL, rx=8))        # empty socket
        out.append(circle(cx, 690, 18, DARK))
    return out


def cashbox_open():
    item = st("brass_key") == "there"
    content = [rect(240, 760, 600, 80, NAVY_LIGHT, rx=20)]
    # the key lies on the lining's pad (its shadow is 34 units below its middle)
    cx, _ = centre(hs(19, "Item1get1vesk"))
    return open_box(19 if item else 20, METAL, NAVY, item_brass_key_lying() if item else None,
                    "Item1get1vesk" if item else None, content, item_at=(cx, 770 - 34 * 1.25, 0))


# ---------------------------------------------------------------------------
# The plain picture for numbers no hotspot or operation shows

def plain():
    out = room_bg()
    out.append(rect(380, 400, 320, 260, OFFWHITE, rx=20, opacity=0.5))
    return out


# ---------------------------------------------------------------------------
# Scenery overlays (each drawn at the size of its rect, origin at its corner)

def scenery():
    S = {}
    k = L.SCENERY["Kesi1"]["rect"]
    S["kesi1"] = (k, mirror_clear(0, 0, k[2], k[3]))
    k = L.SCENERY["Kesi2"]["rect"]
    S["kesi2"] = (k, hob_glow_close(k[2], k[3]))
    k = L.SCENERY["Kesi3"]["rect"]
    S["kesi3"] = (k, hob_glow_far(k[2], k[3]))
    k = L.SCENERY["Kesi4"]["rect"]
    S["kesi4"] = (k, hood_light(k[2], k[3]))
    k = L.SCENERY["Kesi5"]["rect"]
    S["kesi5"] = (k, dust(k[2], k[3], 1))
    k = L.SCENERY["Kesi6"]["rect"]
    S["kesi6"] = (k, dust(k[2], k[3], 2))
    k = L.SCENERY["Kesi7"]["rect"]
    S["kesi7"] = (k, boards(k[2], k[3]))
    k = L.SCENERY["Kesi8"]["rect"]
    S["kesi8"] = (k, boards(k[2], k[3]))
    return S


def at(r, body):
    """A drawing made at the size of rect r, put in its place."""
    return g(body, "translate(%s %s)" % (f(r[0]), f(r[1])))


def hob_glow_close(w, h):
    """The hob close-up's ring glowing and the hot-plate 'H' lit."""
    return [ellipse(w / 2, h / 2, 200, 120, CORAL, opacity=0.5),
            ellipse(w / 2, h / 2, 130, 74, CORAL_LIGHT, opacity=0.55),
            rect(w - 110, 10, 90, 90, DARK, rx=14), text(w - 65, 80, "H", 70, CORAL)]


def hob_glow_far(w, h):
    """The left ring glowing and the 'H', seen from the counter wall."""
    return [ellipse(100, 52, 56, 10, CORAL, opacity=0.85), ellipse(100, 52, 84, 22, CORAL, opacity=0.3),
            ellipse(240, 52, 50, 8, CORAL, opacity=0.3),
            rect(w - 120, 70, 50, 44, DARK, rx=8), text(w - 95, 104, "H", 34, CORAL)]


def hood_light(w, h):
    return [path("M%s 0 H%s L%s %s H%s Z" % (f(w * 0.25), f(w * 0.75), f(w), f(h), "0"),
                 MUSTARD_LIGHT, opacity=0.35),
            rect(w * 0.3, 0, w * 0.4, 16, MUSTARD_LIGHT, rx=8)]


BOARDS = 3      # boards nailed across the roof ladder (the third cut-scene drops three)


def boards(w, h, n=BOARDS):
    out = []
    bh = h / (n * 1.4)
    for i in range(n):
        y = h * (i + 0.5) / n - bh / 2
        rot = (-6, 5, -3, 4)[i % 4]
        out.append(g([rect(-10, y + 10, w + 20, bh, "#000", rx=8, opacity=0.18),
                      rect(-10, y, w + 20, bh, WOOD, rx=8),
                      rect(-10, y + bh * 0.7, w + 20, bh * 0.3, WOOD_DARK, rx=6, opacity=0.6),
                      circle(14, y + bh / 2, 7, METAL_DARK), circle(w - 14, y + bh / 2, 7, METAL_DARK)],
                     "rotate(%d %s %s)" % (rot, f(w / 2.0), f(y + bh / 2))))
    return out


def dust(w, h, seed):
    out = [rect(0, 0, w, h, "#BDB6AA", rx=8)]
    for i in range(40):
        x = (i * 97 + seed * 31) % w
        y = (i * 61 + seed * 17) % h
        out.append(ellipse(x, y, 30 + (i % 5) * 12, 16 + (i % 4) * 8, "#A9A296", opacity=0.5))
    out.append(ellipse(w * 0.5, h * 0.5, w * 0.3, h * 0.25, CORAL_LIGHT, opacity=0.18))
    for i in range(12):
        out.append(line("M%d %d q20 -10 40 0" % ((i * 131) % w, (i * 89) % h), "#8F887C", 3, opacity=0.6))
    return out


# ---------------------------------------------------------------------------
# Cut-scene objects (drawn at the size of their rects)

def crop(body, r):
    """The part of a full-view drawing under rect r, as an r-sized picture."""
    return [g(body, "translate(%d %d)" % (-r[0], -r[1]))]


def cutscene_objects():
    FC.set_room("bathroom")      # the cut-scenes play over the washbasin
    C = {}
    objs = {o[0] + "@" + cls: o for cls, c in L.CUTSCENES.items() for o in c["objects"]}

    def r(cls, field):
        return objs[field + "@" + cls][2]
    k = r("VeskAmime1", "PANEL2")
    C["anime1_panel2"] = (k, crop(drawn_in({"mirror": "clear", "basin": "water", "sponge": "gone"},
                                           basin_close), k))
    k = r("VeskAmime1", "YUGE")
    w, h = k[2], k[3]
    steam = []
    for (x, y, s) in ((0.3, 0.8, 1.2), (0.5, 0.7, 1.5), (0.7, 0.78, 1.2), (0.4, 0.55, 1.1), (0.6, 0.5, 1.2),
                      (0.5, 0.35, 1.0), (0.3, 0.3, 0.8), (0.72, 0.28, 0.8)):
        steam.append(ellipse(w * x, h * y, 130 * s, 70 * s, "#FFFFFF", opacity=0.4))
    for i in range(5):
        steam.append(line("M%s %s q-40 -80 0 -160 q40 -80 0 -160" % (f(w * (0.3 + 0.1 * i)), f(h * 0.95)),
                          "#FFFFFF", 18, opacity=0.5))
    C["anime1_yuge"] = (k, steam)
    k = r("VeskAmime1", "PANEL1")
    w, h = k[2], k[3]
    C["anime1_panel1"] = (k, [place([FC._items().kettle(hot=True, steam_w=0)], w * 0.55, h * 0.42, 1.9, -35),
                              rect(w * 0.12, h * 0.62, 26, h * 0.38, GLASS, rx=13, opacity=0.9)])
    k = r("VeskAmime2", "PANEL2")
    w, h = k[2], k[3]
    water = crop(drawn_in({"mirror": "fogged", "basin": "water", "sponge": "gone"}, basin_close), k)
    half = []
    items = FC._items()
    for i, d in enumerate(items.SPONGE_ORDER):
        import math
        a = math.radians(-126 + i * 72)
        # the sponge's petals, still half folded, in their colours
        half.append(ellipse(w / 2 + 40 * math.cos(a), h / 2 + 40 * math.sin(a), 42, 30, items.petal_of(d)[2],
                            transform="rotate(%d %s %s)" % (-126 + i * 72, f(w / 2 + 40 * math.cos(a)),
                                                           f(h / 2 + 40 * math.sin(a)))))
    half.append(circle(w / 2, h / 2, 30, "#F4E6CF"))
    C["anime2_panel2"] = (k, water + half)
    k = r("VeskAmime2", "PANEL1")
    w, h = k[2], k[3]
    water = crop(drawn_in({"mirror": "fogged", "basin": "water", "sponge": "gone"}, basin_close), k)
    C["anime2_panel1"] = (k, water + [place(item_capsule(), w / 2, h / 2, 1.0, 10),
                                      ellipse(w / 2, h / 2 + 40, 120, 14, "#FFFFFF", opacity=0.5)])
    k = r("VeskAmime2", "YUGE2")
    C["anime2_yuge2"] = (k, steam)
    for field in ("PANEL1", "PANEL2", "PANEL3"):
        k = r("VeskAmime3", field)
        w, h = k[2], k[3]
        rot = {"PANEL1": -4, "PANEL2": 3, "PANEL3": -2}[field]
        C["anime3_" + field.lower()] = (k, [g([rect(10, 20, w - 20, h - 30, "#000", rx=12, opacity=0.18),
                                              rect(10, 10, w - 20, h - 30, WOOD, rx=12),
                                              rect(10, h - 70, w - 20, 30, WOOD_DARK, rx=8, opacity=0.6),
                                              circle(40, h / 2, 10, METAL_DARK),
                                              circle(w - 40, h / 2, 10, METAL_DARK)],
                                             "rotate(%d %s %s)" % (rot, f(w / 2.0), f(h / 2.0)))])
    return C


# ---------------------------------------------------------------------------

def shows(*things):
    """Marks things a picture shows in the one state its view is ever seen in
    (the shut lock of a box, the emptied box)."""
    for t in things:
        st(t)
    return []


DRAW = {
    1: hall_door_wall, 2: lambda: front_door_close(False), 3: weather_station,
    4: lambda: front_door_close(True), 5: hall_inward,
    77: console_close, 78: console_close,
    9: lr_bookshelf, 13: lr_window, 17: lr_sofa, 22: lr_tv, 47: shape_close,
    52: painting_close, 53: window_close, 93: frame_against_light,
    14: lambda: shows("tin_box") + lock_front(14, TEAL, TEAL_DARK,
                                             lambda x, y: [text(x, y + 20, "S M T W T F S", 44, OFFWHITE)]),
    15: tin_open, 16: lambda: shows("tin_box") + tin_open(),
    60: shelf_close, 61: shelf_close,
    65: tv_drawer, 66: tv_drawer,
    54: lambda: shows("safe") + lock_front(54, METAL, METAL_DARK, lambda x, y: sign_flower(x, y, 56)),
    55: safe_open, 56: lambda: shows("safe") + safe_open(),
    29: kitchen_counter, 30: kitchen_cupboard, 31: calendar_close, 33: fruit_timer_close,
    36: lambda: tap_close(False), 37: lambda: tap_close(True),
    38: lambda: hob_close(), 39: lambda: hob_close(), 40: lambda: hob_close(boiling=True),
    10: lambda: shows("cupboard") + lock_front(10, OFFWHITE, WALL_SHADE, lambda x, y: sign_clock(x, y, 50)),
    11: cupboard_open, 12: lambda: shows("cupboard") + cupboard_open(),
    75: counter_drawer, 76: counter_drawer,
    21: bathroom_wall,
    23: lambda: basin_close(),
    24: lambda: basin_close(steam=True),
    25: lambda: basin_close(steam=True),
    26: lambda: basin_close(flower=True),
    27: lambda: basin_close(),
    28: lambda: basin_close(),
    6: lambda: shows("cabinet") + lock_front(6, OFFWHITE, GLASS_DARK,
                                            lambda x, y: [place(sign_mirror(0, -6), x, y, 1.7)]),
    7: cabinet_open, 8: lambda: shows("cabinet") + cabinet_open(),
    50: undersink_open, 51: lambda: shows("undersink") + undersink_open(),
    41: bedroom_bed, 46: bedroom_wardrobe, 91: bedroom_balcony,
    32: wardrobe_drawer_close, 34: lambda: wardrobe_drawer_open(34),
    35: lambda: wardrobe_drawer_open(35), 62: under_board,
    43: switch_panel_close, 44: switch_panel_close, 45: switch_panel_close,
    48: pinboard_close, 49: note_magnified,
    100: lambda: poster_close(False), 101: lambda: poster_close(True),
    102: lambda: musicbox_close(False), 103: lambda: musicbox_close(True),
    94: lambda: shows("balcony_door") + balcony_door_close(), 92: through_glass, 68: balcony_door_open,
    95: balcony, 98: ladder_close, 99: roof_garden,
    89: study_desk, 90: study_desk, 86: study_whiteboard_wall,
    88: lambda: whiteboard_close(False), 87: lambda: whiteboard_close(True),
    84: lamp_close, 85: lamp_close,
    18: lambda: shows("cash_box") + lock_front(18, METAL, METAL_DARK, lambda x, y: sign_cashbox(x, y, 1.4)),
    19: cashbox_open, 20: lambda: shows("cash_box") + cashbox_open(),
}

# Pictures of one spot in two states that follow each other on screen, the
# thing that changes and its box: the change stays on the thing
# (picture_checks.py).
STATE_PAIRS = [
    (88, 87, "the whiteboard under the UV torch", L.WHITEBOARD_CLOSE),
    (100, 101, "the sky poster under the UV torch", hs(100, "Item10use2vesk")),
]

# Points where a nearer thing overlaps one behind it, and the colour that
# must show there (picture_checks.py): (view, states, point, colour, what).
DEPTH_PROBES = [
    (91, {"balcony_door": "open"}, (225, 640), OFFWHITE,
     "the open door leaf stands in the room, in front of the left curtain"),
    (91, {"balcony_door": "open"}, (250, 928), GLASS,
     "the open door leaf is in front of the fern's leaves"),
    (91, {"balcony_door": "open"}, (880, 780), NAVY_LIGHT,
     "the chair stands in front of the right curtain"),
    (91, {"balcony_door": "shut"}, (200, 1030), TEAL,
     "the fern's pot stands in front of the left curtain"),
    # the small key sits in the wardrobe drawer's keyhole, whose slot still shows
    (32, {"drawer": "unlocked"}, (533, 748), DARK, "the keyhole stays drawn with the key in it"),
    (32, {"drawer": "unlocked"}, (543, 713), MUSTARD_DARK, "the key's collar fills the keyhole's round top"),
    (32, {"drawer": "unlocked"}, (630, 712), WOOD, "nothing of the key lies beside the lock"),
    # things rest on what carries them, lying as things lie
    (7, {}, (500, 800), CORAL, "the screwdriver lies on the mirror cabinet's shelf"),
    (50, {}, (540, 800), MUSTARD, "the cloth lies on the under-basin shelf"),
    (19, {}, (605, 727), MUSTARD, "the small key lies along its pad"),
    (55, {}, (600, 702), METAL, "the front-door key lies along its cushion"),
    (44, {}, (520, 760), NAVY_LIGHT, "the UV torch lies on the floor of its niche"),
    (65, {}, (625, 660), MUSTARD, "the battery lies on its side in the TV-stand drawer"),
    (75, {}, (625, 660), MUSTARD, "the battery lies on its side in the counter drawer"),
    (60, {}, (446, 585), NAVY, "the magnifying glass lies on its holder's felt, not above it"),
    (15, {}, (548, 736), GLASS, "the light bulb lies sunk in the tin box's tissue paper"),
    ("ITEM9_4", {}, (540, 955), "#FFFFFF", "the loose photo stands on the table, down at its shadow"),
    # the fridge calendar's magnet holds it at its top edge; nothing else on the door
    (31, {}, (540, 166), CORAL_DARK, "the red magnet holds the calendar at its top edge"),
    (31, {}, (90, 1200), "#F1F1EE", "nothing floats on the fridge door below the calendar"),
]


def _inset(r, d):
    return [r[0] + d, r[1] + d, r[2] - 2 * d, r[3] - 2 * d]


def _far_rect(r, to_point):
    (x0, y0), (x1, y1) = to_point(r[0], r[1]), to_point(r[0] + r[2], r[1] + r[3])
    return [x0, y0, x1 - x0, y1 - y0]


_SHELF_FELT = lens_felt(L.SHELF_LENS[0] + L.SHELF_LENS[2] / 2.0, L.SHELF_LENS[1] + 140, 0.45)

# Spots drawn in one flat colour in the states given: an emptied holder
# shows nothing that could read as what it held (picture_checks.py):
# (view, states, rect, what).
PLAIN_PROBES = [
    (60, {"magnifier": "gone"}, _inset(lens_felt(centre(hs(60, "Item7get1vesk"))[0], 780, 1.0), 16),
     "the magnifying glass's emptied holder, close"),
    (61, {}, _inset(lens_felt(centre(hs(60, "Item7get1vesk"))[0], 780, 1.0), 16),
     "the magnifying glass's emptied holder on the shelf, close"),
    (9, {"magnifier": "gone"}, _inset(_SHELF_FELT, 8), "the magnifying glass's emptied holder on the bookshelf"),
    (5, {"magnifier": "gone"}, _inset(_far_rect(_SHELF_FELT, arch_far_point), 2),
     "the magnifying glass's emptied holder through the arch"),
    # nothing of the small key stands up out of the wardrobe drawer's lock
    # plate: the key sits in its keyhole, close and in the bedroom
    (32, {"drawer": "unlocked"}, (500, 628, 80, 36), "the drawer front above the key in its lock"),
    (46, {"drawer": "unlocked"}, (357, 988, 16, 8), "the drawer front above the key in its lock"),
]

# Every sky the flat shows is the same morning (the oven clock says 8:53):
# through each window and door glass, on the balcony, up the ladder and on
# the roof; the ending card of the roof garden too (picture_checks.py).
SKY_PROBES = [
    (13, {}, (380, 300), "the living-room window"),
    (53, {}, (300, 250), "the living-room window, close"),
    (29, {}, (220, 150), "the kitchen window"),
    (93, {}, (150, 150), "the window behind the frame held to the light"),
    (91, {"balcony_door": "shut"}, (400, 300), "the balcony seen through the door's glass"),
    (91, {"balcony_door": "open"}, (400, 300), "the balcony through the open door"),
    (94, {}, (300, 250), "the balcony door's glass, close"),
    (92, {}, (200, 100), "the balcony through the glass"),
    (95, {}, (100, 100), "the sky over the balcony"),
    (95, {}, (480, 50), "the sky through the parapet's gap at the ladder's top"),
    (98, {}, (250, 400), "the sky up the ladder"),
    (99, {}, (100, 400), "the sky over the roof garden"),
    ("screens/ending2", {}, (100, 200), "the roof garden's ending card"),
]
DAY_SKIES = (SKY, SKY_HIGH, "#E4F0F2")


_BEDROOM_GLASS = balcony_glass(hs(91, "Idou18vesk"))

# One thing seen in two pictures, a view and its close-up: at each pair of
# points the two drawings show the same colour (picture_checks.py):
# ((view, states), point, (view, states), point, what).
AGREE_PROBES = [
    ((17, {}), (435, 430), (52, {}), (155, 590), "the painting's frame is the same gilt on the wall and close"),
    ((9, {}), (244, 337), (47, {}), (360, 400), "the shape ornament is the same wooden block on the shelf and close"),
    ((29, {}), (625, 676), (38, {}), (200, 880), "the oven's knobs are the same metal on the counter and close"),
    ((90, {}), (330, LAMP_SIGN_Y + 4), (85, {}), (540, 630 + 12),
     "the lit shade shows the cash-box sign on the desk wall and close"),
] + [
    # the music box on the bedside table is its close-up's box, small: the
    # note on its lid, the dials and the button on its front
    ((41, {}), musicbox_far_point(*p), (102, {}), p, "the music box shows %s on the bed wall and close" % what)
    for p, what in (((540, 640), "its middle dial"), ((540, 930), "its OPEN button"), ((250, 360), "its lid"),
                    ((300, 950), "its coral front"))
] + [
    # the pricked digits lie in the same places on the lit shade, close and far
    ((90, {}), lamp_far_point(*p), (85, {}), p, "the lit shade shows its %s in the same place on the desk wall "
                                                  "and close" % what)
    for p, what in (((340, 496), "first digit's mark"), ((736, 500), "last digit's mark"))
] + [
    ((91, {"balcony_door": "shut"}), (645, 700), (94, {}), (720, 700),
     "the balcony door's lock plate sits on its white stile, not on the glass, on the wall and close"),
    ((41, {}), (342, 385), (100, {}), (175, 600),
     "the sky poster has the same white paper border on the bed wall and close"),
    ((41, {}), (480, 538), (100, {}), (540, 955),
     "the sky poster has the same printed caption on the bed wall and close"),
] + [
    # the balcony shows the same potted plants through the glass close, the
    # door's glass on the bedroom wall and the open door
    ((92, {}), balcony_pot_at(0, 0, 1080, 1350, i), (n, states), balcony_pot_at(*(glass + [i])),
     "the balcony's %s pot shows through the %s" % (pot, where))
    for i, pot in ((0, "coral"), (1, "teal"))
    for n, states, glass, where in (
        (94, {}, hs(94, "Idou19vesk"), "balcony door's glass, close"),
        (91, {"balcony_door": "shut"}, _BEDROOM_GLASS, "door's glass on the bedroom wall"))
] + [
    # and through the open door, with no glass between, as on the balcony itself
    ((95, {}), (x, 1150 - 50), (91, {"balcony_door": "open"}), balcony_pot_at(*(_BEDROOM_GLASS + [i])),
     "the balcony's %s pot shows through the open balcony door" % pot)
    for i, pot, x in ((0, "coral", 150), (1, "teal", 930))
] + [
    # the balcony wall's near end, round the corner on the left of the bed
    # wall, with the door shut and open: the same curtain, chair and light
    ((41, {}), balcony_corner_point(x, y), (91, {"balcony_door": door}), (x, y),
     "the bed wall shows the balcony wall's %s at its left edge, the door %s" % (what, door))
    for door in ("shut", "open")
    for (x, y), what in (((890, 500), "right-hand curtain"), ((875, 780), "chair's back"),
                         ((760, 600), "door frame"))
] + [
    ((41, {}), (60, 1290), (91, {"balcony_door": door}), (720, 1290),
     "the morning light from the balcony door lies alike on the floor of the bed wall and the door's, "
     "the door %s" % door)
    for door in ("shut", "open")
] + [
    # an item's close-ups in its states ("ITEMk_p": the drawn close-up)
    (("ITEM10_1", {}), (175, 840), ("ITEM10_2", {}), (175, 840),
     "the UV torch lies in one place when its cover comes off"),
    (("ITEM10_1", {}), (175, 840), ("ITEM10_3", {}), (175, 840),
     "the UV torch lies in one place when it lights"),
]

# What a doorway shows of the room beyond is the wall a player faces on
# stepping through it (picture_checks.py): (near view, the doorway's hotspot
# call, the view it leads to, [(point seen through the doorway, the same
# point in the view beyond, what)]).
# The points the study door shows of the study, in the study's picture.
_STUDY_SEEN = (((480, 600), "the study's desk wall"), ((450, 700), "the study's panelled boards"),
               ((360, 808), "the desk's top"), ((510, 820), "the office chair's back"),
               ((380, 500), "the desk lamp's shade"), ((350, 1150), "the study's floor"))
DOORWAYS = [
    (5, "STAGE009", 9, [(arch_far_point(x, y), (x, y), what) for (x, y), what in (
        ((300, 788), "the tin box on the bookshelf"), ((300, 668), "the tin box's lid"),
        ((488, 352), "the magnifying glass on its holder"), ((390, 275), "the bookshelf's top board"),
        ((896, 700), "the study door's leaf"))
        + tuple((study_far_point(*p), what + " through the study door") for p, what in _STUDY_SEEN)]),
    (9, "Idou16vesk", 89, [(study_far_point(*p), p, what + " through the door") for p, what in _STUDY_SEEN]),
]

# States for the pictures the flat-state check leaves out (the cut-scenes'
# views: their moving parts are the cut-scene objects).
CUTSCENE_STATES = {
    24: {"mirror": "fogged", "basin": "water", "sponge": "gone"},
    26: {"mirror": "fogged", "basin": "water", "sponge": "gone"},
}
_BASE = None


def base():
    global _BASE
    if _BASE is None:
        _BASE = FS.base_states(FS.reachable_states())
    return _BASE


def drawn_in(states, fn):
    """fn() drawn with the things in `states`."""
    global STATE
    saved = STATE
    STATE = dict(states)
    try:
        return fn()
    finally:
        STATE = saved


def view_body(n, states=None):
    """The whole picture of view n (arrows included), its things in their
    picture's states, changed by `states`."""
    global STATE
    STATE = dict(base().get(n, CUTSCENE_STATES.get(n, {})))
    FC.set_room(L.VIEWS[n].get("room"))
    STATE.update(states or {})
    ASKED.clear()
    body = DRAW[n]()
    for side, call in L.VIEWS[n]["nav"].items():
        body.append(nav_arrow(side, L.NAV_RECTS[side]))
    return body


def cut_out(full_svg, r):
    """The part of a whole picture under rect r, as an r-sized picture."""
    import re
    head = re.match(r'<svg [^>]*>', full_svg).group(0)
    new = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="%d %d %d %d">'
           % (r[2], r[3], r[0], r[1], r[2], r[3]))
    return full_svg.replace(head, new, 1)


def main():
    missing = [n for n in L.VIEWS if n not in DRAW]
    if missing:
        print("no drawing for views: %s" % missing, file=sys.stderr)
        return 1
    problems = []
    for n, v in L.VIEWS.items():
        body = view_body(n)
        want = set(FS.SHOWS.get(n, {}))
        if n not in FS.CUTSCENE_VIEWS and ASKED != want:
            problems.append("STAGE%03d: the drawing shows %s, the flat's states say %s" % (
                n, sorted(ASKED) or "nothing that changes", sorted(want) or "nothing that changes"))
        write(v["picture"][len("art/"):], svg(body))
    # the state overlays: cut out of the same view drawn in the other state
    pics = FS.overlay_pictures()
    for name, where, r, cond, states in FS.STATE_OVERLAYS:
        if isinstance(where, int):
            write(pics[name][len("art/"):], cut_out(svg(view_body(where, states)), r))
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        return 1
    write("views/plain", svg(plain()))
    for name, (r, body) in scenery().items():
        write("scenery/" + name, svg(body, r[2], r[3]))
    for name, (r, body) in cutscene_objects().items():
        write("cutscene/" + name, svg(body, r[2], r[3]))
    # every picture the flat names must now exist (close-ups and dial faces
    # are drawn by items.py)
    import re
    with open(os.path.join(L.ROOT, "content", "flat", "flat.yaml")) as fh:
        names = set(re.findall(r"(?<![a-z/])(art/[a-z0-9_/{}]+)(?![a-z.])", fh.read()))
    lost = []
    for name in sorted(names):
        for d in ([str(i) for i in range(10)] if "{d}" in name else [""]):
            p = os.path.join(L.ROOT, "content", name.replace("{d}", d) + ".svg")
            if not os.path.exists(p) and not (name.endswith("{d}") and d not in "01"):
                lost.append(name.replace("{d}", d))
    for name in lost:
        print("missing picture: %s" % name, file=sys.stderr)
    print("wrote %d views, plain, %d scenery, cut-scene objects" % (len(L.VIEWS), 8))
    return 1 if lost else 0


if __name__ == "__main__":
    sys.exit(main())
