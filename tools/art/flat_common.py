"""Shared colours, SVG helpers and furniture pieces for the room views of vesk.

Plain SVG text only (Python standard library). Every view is 1080 x 1350.
"""

import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art")

W, H = 1080, 1350

WALL = "#E9DCC9"
WALL_SHADE = "#D8C7B0"
WOOD = "#B98B5E"
WOOD_DARK = "#A77A4F"
WOOD_LIGHT = "#D1A67A"
DARK = "#3B3030"
TEAL = "#2F7F7A"
TEAL_DARK = "#22605C"
TEAL_LIGHT = "#5FA8A2"
MUSTARD = "#E0A33A"
MUSTARD_DARK = "#B9801F"
MUSTARD_LIGHT = "#F2C46E"
CORAL = "#D9674E"
CORAL_DARK = "#B44F39"
CORAL_LIGHT = "#EC9A83"
NAVY = "#2E3A59"
NAVY_DARK = "#1F2840"
NAVY_LIGHT = "#4A5A82"
OFFWHITE = "#FAF6EF"
METAL = "#9AA3A8"
METAL_DARK = "#6F787D"
METAL_LIGHT = "#C9CFD2"
GLASS = "#BFD8DE"
GLASS_DARK = "#8FB5BF"
GREEN = "#6F9E5B"
GREEN_DARK = "#4F7A3E"
GREEN_LIGHT = "#9CC487"
SKY = "#CFE3E6"
DUSK = "#F3B98A"
UV = "#8A63D2"
UV_GLOW = "#D9C8FF"
TILE = "#DCE7E6"
TILE_LINE = "#C3D3D2"
FONT = "DejaVu Sans"


def f(v):
    if isinstance(v, float):
        s = ("%.1f" % v).rstrip("0").rstrip(".")
        return s if s not in ("-0", "") else "0"
    return str(v)


def _attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append('%s="%s"' % (k, f(v)))
    return " ".join(out)


def rect(x, y, w, h, fill, rx=0, opacity=None, **kw):
    return "<rect %s/>" % _attrs(x=x, y=y, width=w, height=h, rx=rx or None,
                                 fill=fill, opacity=opacity, **kw)


def circle(cx, cy, r, fill, opacity=None, **kw):
    return "<circle %s/>" % _attrs(cx=cx, cy=cy, r=r, fill=fill, opacity=opacity, **kw)


def ellipse(cx, cy, rx, ry, fill, opacity=None, **kw):
    return "<ellipse %s/>" % _attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
                                    opacity=opacity, **kw)


def path(d, fill, opacity=None, **kw):
    return '<path d="%s" %s/>' % (d, _attrs(fill=fill, opacity=opacity, **kw))


def line(d, color, width, opacity=None, **kw):
    return '<path d="%s" %s/>' % (d, _attrs(fill="none", stroke=color, stroke_width=width,
                                            stroke_linecap="round", stroke_linejoin="round",
                                            opacity=opacity, **kw))


def poly(points, fill, opacity=None):
    return '<polygon points="%s" %s/>' % (" ".join("%s,%s" % (f(x), f(y)) for x, y in points),
                                          _attrs(fill=fill, opacity=opacity))


def text(x, y, s, size, fill, weight="bold", anchor="middle", opacity=None, spacing=None):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return "<text %s>%s</text>" % (_attrs(x=x, y=y, font_family=FONT, font_size=size,
                                          font_weight=weight, text_anchor=anchor, fill=fill,
                                          opacity=opacity, letter_spacing=spacing), s)


def g(body, transform=None, opacity=None):
    if isinstance(body, (list, tuple)):
        body = "\n".join(flat(body))
    return "<g %s>\n%s\n</g>" % (_attrs(transform=transform, opacity=opacity), body)


def flat(items):
    out = []
    for it in items:
        if isinstance(it, (list, tuple)):
            out += flat(it)
        elif it:
            out.append(it)
    return out


def shadow(cx, cy, rx, ry, opacity=0.15):
    return ellipse(cx, cy, rx, ry, "#000", opacity=opacity)


def box_shadow(x, y, w, h, dx=10, dy=14, rx=12, opacity=0.15):
    return rect(x + dx, y + dy, w, h, "#000", rx=rx, opacity=opacity)


def star_pts(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def svg(body, w=W, h=H, defs=""):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n' % (w, h, w, h))
    if defs:
        head += "<defs>\n%s\n</defs>\n" % defs
    if isinstance(body, (list, tuple)):
        body = "\n".join(flat(body))
    return head + body + "\n</svg>\n"


def write(rel, content):
    p = os.path.join(ART, rel + ".svg")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w") as fh:
        fh.write(content)


# ---------------------------------------------------------------------------
# Navigation arrows, drawn at the fixed rects of flat_layout.NAV_RECTS.

def nav_arrow(side, r):
    x, y, w, h = r
    cx, cy = x + w / 2.0, y + h / 2.0
    out = []
    if side == "back":
        out.append(rect(cx - 70, cy - 38 + 4, 140, 76, "#000", rx=38, opacity=0.14))
        out.append(rect(cx - 70, cy - 38, 140, 76, OFFWHITE, rx=38, opacity=0.88))
        out.append(line("M%s %sl30 24l30 -24" % (f(cx - 30), f(cy - 10)), DARK, 10))
    else:
        sgn = -1 if side == "left" else 1
        bx = cx - 38
        out.append(rect(bx, cy - 62 + 4, 76, 124, "#000", rx=38, opacity=0.14))
        out.append(rect(bx, cy - 62, 76, 124, OFFWHITE, rx=38, opacity=0.88))
        out.append(line("M%s %sl%s 28l%s 28" % (f(cx - sgn * 12), f(cy - 28), f(sgn * 24),
                                                f(-sgn * 24)), DARK, 10))
    return g(out)


# ---------------------------------------------------------------------------
# Backgrounds

# ---------------------------------------------------------------------------
# Each room's finish: the walls, the mouldings and the floor, drawn alike in
# every picture of the room so that a player knows the room at a glance.
# wall: the paint or paper; paper: the wallpaper's print (None: plain paint);
# dado: the height of the rail above the floor and the lower wall's colour and
# kind ("panels" framed, "boards" upright, "tiles" a tiled band); floor: its
# kind and colour. Close-ups show the same wall, nearer (FINISH_CLOSE).

BEDROOM_WALL = "#E6D9CF"
STUDY_WALL = "#E3DCCB"
KITCHEN_WALL = "#EDE3CE"
LIVING_WALL = "#EADBC6"

FINISH = {
    "hall": dict(wall=WALL, paper=None, dado=(380, "#DCCBB2", "panels"), floor=("planks", WOOD)),
    "living": dict(wall=LIVING_WALL, paper=("stripes", "#D9C6AC"), dado=None, floor=("planks", WOOD)),
    "kitchen": dict(wall=KITCHEN_WALL, paper=None, dado=None, floor=("tiles", "#C9A989")),
    "bathroom": dict(wall=TILE, paper=("tiles", TILE_LINE), dado=(560, "#CFE0DE", "tiles"),
                     floor=("tiles", "#C6D5D4")),
    "bedroom": dict(wall=BEDROOM_WALL, paper=("bands", "#DDCCBF"), dado=None, floor=("planks", WOOD_LIGHT)),
    "study": dict(wall=STUDY_WALL, paper=None, dado=(420, "#D3C7AE", "boards"), floor=("planks", WOOD_DARK)),
}

ROOM = None      # the room of the picture being drawn (set by the drawing's caller)


def set_room(room):
    global ROOM
    ROOM = room


def finish(room=None):
    """The finish of `room` (default: the room being drawn), or None out of doors."""
    return FINISH.get(room or ROOM)


def _mark(room, body, part="wall"):
    """The finish's shapes, in a group that names the room they belong to
    and the part of it they are (its walls, its floor), for the check that
    every picture of a room shows the same finish."""
    return '<g class="finish-%s" data-room="%s">\n%s\n</g>' % (part, room, "\n".join(flat(body)))


def paper(fin, y0, y1, k=1.0):
    """The wallpaper's print between y0 and y1, k times as near: one path
    across the whole wall, quiet (a shade of the paper itself)."""
    if not fin["paper"]:
        return []
    kind, ink = fin["paper"]
    d = []
    if kind == "stripes":
        # pairs of thin upright pinstripes
        step = 60 * k
        x = -step / 2
        while x < W + step:
            for dx in (0, 9 * k):
                d.append("M%s %sh%sv%sh%sz" % (f(x + dx), f(y0), f(3 * k), f(y1 - y0), f(-3 * k)))
            x += step
    elif kind == "tiles":
        # the grout of square tiles
        step = 90 * k
        x = 0
        while x < W + step:
            d.append("M%s %sh%sv%sh%sz" % (f(x), f(y0), f(3), f(y1 - y0), f(-3)))
            x += step
        y = y0
        while y < y1:
            d.append("M-2 %sh%sv3h%sz" % (f(y), f(W + 4), f(-W - 4)))
            y += step
        return [path("".join(d), ink)]
    else:
        # broad soft bands
        step = 120 * k
        x = -step / 4
        while x < W + step:
            d.append("M%s %sh%sv%sh%sz" % (f(x), f(y0), f(step / 2), f(y1 - y0), f(-step / 2)))
            x += step
    return [path("".join(d), ink, opacity=0.45 if kind == "stripes" else 0.35)]


def dado(fin, y_rail, y1, k=1.0):
    """The lower wall under the rail at y_rail down to y1: framed panels,
    upright boards or a tiled band, and the rail itself."""
    if not fin["dado"]:
        return []
    _, colour, kind = fin["dado"]
    out = [rect(-2, y_rail, W + 4, y1 - y_rail, colour)]
    d = []
    if kind == "panels":
        pw, gap = 150 * k, 30 * k
        x = gap / 2 - pw / 2
        while x < W + pw:
            d.append("M%s %sh%sv%sh%sz" % (f(x), f(y_rail + 34 * k), f(pw), f(y1 - y_rail - 70 * k), f(-pw)))
            x += pw + gap
        out.append(path("".join(d), "none", stroke=WALL, stroke_width=6 * k, opacity=0.8))
        out.append(path("".join(d), "none", stroke="#000",
                        stroke_width=2 * k, opacity=0.06, transform="translate(%s %s)" % (f(3 * k), f(3 * k))))
    elif kind == "tiles":
        # a deeper band of the same tiles under a border of teal ones
        out += paper(dict(paper=("tiles", TILE_LINE)), y_rail, y1, k)
        out.append(rect(-2, y_rail - 16 * k, W + 4, 16 * k, TEAL_LIGHT, opacity=0.55))
        return out
    else:
        step = 54 * k
        x = 0
        while x < W + step:
            d.append("M%s %sh%sv%sh%sz" % (f(x), f(y_rail), f(3 * k), f(y1 - y_rail), f(-3 * k)))
            x += step
        out.append(path("".join(d), "#000", opacity=0.07))
    out.append(rect(-2, y_rail - 14 * k, W + 4, 18 * k, OFFWHITE))
    out.append(rect(-2, y_rail + 4 * k, W + 4, 5 * k, "#000", opacity=0.07))
    return out


def falloff(y0, y1, top=0.0, bottom=0.07):
    """The light falling off down a wall or a floor: a soft shade, none at
    y0, deepening towards y1."""
    gid = "fall%d_%d" % (y0, y1)
    return ['<defs><linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#000" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="%s"/></linearGradient></defs>' % (gid, top, bottom),
            rect(-2, y0, W + 4, y1 - y0, "url(#%s)" % gid)]


def floor(fin, y0, k=1.0):
    """The floor from y0 down: planks with staggered joints, or tiles."""
    kind, colour = fin["floor"]
    out = [rect(-2, y0, W + 4, H - y0 + 2, colour)]
    if kind == "planks":
        row = 68 * k
        d, j, y = [], 0, y0 + row
        while y < H:
            d.append("M-2 %sh%sv%sh%sz" % (f(y), f(W + 4), f(3), f(-W - 4)))
            y += row
        y = y0
        while y < H - 4:
            x = 140 + (j * 230) % 390
            while x < W - 20:
                d.append("M%s %sh3v%sh-3z" % (f(x), f(y + 4), f(min(row, H - y) - 8)))
                x += 520
            y += row
            j += 1
        out.append(path("".join(d), "#000", opacity=0.12))
        # the grain of the boards: a few long soft waves along each row
        g_d, j, y = [], 0, y0 + row * 0.35
        while y < H - 6:
            x = 30 + (j * 170) % 300
            while x < W - 40:
                amp = (2 + (j % 3)) * k
                wave = "q%s %s %s 0 q%s %s %s 0" % (f(40 * k), f(-amp), f(80 * k), f(40 * k), f(amp), f(80 * k))
                if x + 340 * k < W:
                    g_d.append("M%s %s %s %s" % (f(x), f(y), wave, wave))
                x += 420 * k
            y += row * (0.5 if j % 2 else 0.45)
            j += 1
        out.append(path("".join(g_d), "none", stroke="#000", stroke_width=2 * k, opacity=0.06,
                        stroke_linecap="round"))
    else:
        size = 135 * k
        d, y = [], y0 + size * 0.6
        while y < H:
            d.append("M-2 %sh%sv%sh%sz" % (f(y), f(W + 4), f(3), f(-W - 4)))
            y += size * 0.6
        x = -size / 2
        d2 = []
        while x < W + size:
            d2.append("M%s %sh3v%sh-3z" % (f(x), f(y0), f(H - y0)))
            x += size
        out.append(path("".join(d), "#FFFFFF", opacity=0.35))
        out.append(path("".join(d2), "#FFFFFF", opacity=0.35))
    out += falloff(y0, H, 0.0, 0.08)
    return out


def room_bg(wall=None, floor_colour=None, floor_y=1080, skirting=True, feet=()):
    """A wall of the room being drawn, in its finish, meeting the floor at
    floor_y: the ceiling line at the top, the skirting at the foot, and a
    soft contact shadow on the floor under each piece of furniture standing
    at `feet` ((x0, x1) spans)."""
    room = ROOM if ROOM in FINISH else "hall"
    fin = dict(FINISH[room])
    if wall:
        fin["wall"] = wall
    if floor_colour:
        fin["floor"] = (fin["floor"][0], floor_colour)
    body = [rect(0, 0, W, H, fin["wall"])]
    body += paper(fin, 36, floor_y)
    if fin["dado"]:
        body += dado(fin, floor_y - fin["dado"][0], floor_y)
    body += falloff(36, floor_y, 0.0, 0.06)
    out = [_mark(room, body)]
    # the ceiling line: the ceiling's edge and a cornice under it
    out.append(rect(0, 0, W, 30, WALL_SHADE, opacity=0.7))
    out.append(rect(-2, 30, W + 4, 10, OFFWHITE))
    out.append(rect(-2, 40, W + 4, 4, "#000", opacity=0.06))
    out.append(_mark(room, floor(fin, floor_y), "floor"))
    if skirting:
        out.append(rect(0, floor_y - 26, W, 26, OFFWHITE))
        out.append(rect(0, floor_y - 4, W, 8, "#000", opacity=0.08))
    out += contact_shadows(feet, floor_y)
    return out


def contact_shadows(feet, floor_y=1080):
    """Soft shadows on the floor where furniture stands: (x0, x1) spans."""
    out = []
    for x0, x1 in feet:
        cx, rx = (x0 + x1) / 2.0, (x1 - x0) / 2.0 + 16
        out.append(ellipse(cx, floor_y + 6, rx, 16, "#000", opacity=0.10))
        out.append(ellipse(cx, floor_y + 4, rx - 14, 8, "#000", opacity=0.10))
    return out


def close_bg(wall=None, shade=None):
    """A close-in at a wall of the room being drawn: the wall in its finish
    fills the view, nearer (its print and panels larger), with a soft
    vignette band. An explicit wall colour is the inside of a thing (a
    drawer, a niche), not the room's wall: no finish."""
    if wall is not None:
        shade = shade or WALL_SHADE
        return [rect(0, 0, W, H, wall), rect(0, 0, W, 60, shade, opacity=0.6),
                rect(0, H - 60, W, 60, shade, opacity=0.6)]
    room = ROOM if ROOM in FINISH else "hall"
    fin = FINISH[room]
    body = [rect(0, 0, W, H, fin["wall"])]
    body += paper(fin, 0, H, 2.0)
    if fin["dado"]:
        body += dado(fin, H - 150, H + 2, 2.0)
    body += falloff(0, H, 0.0, 0.07)
    return [_mark(room, body), rect(0, 0, W, 60, WALL_SHADE, opacity=0.45),
            rect(0, H - 60, W, 60, WALL_SHADE, opacity=0.45)]


def tiles_bg(y0=0, y1=H):
    out = [rect(0, y0, W, y1 - y0, TILE)]
    for x in range(0, W, 90):
        out.append(rect(x, y0, 3, y1 - y0, TILE_LINE))
    for y in range(y0, y1, 90):
        out.append(rect(0, y, W, 3, TILE_LINE))
    return out


def plant(x, y, s=1.0, pot=CORAL):
    """A potted plant standing on (x, y) (bottom centre)."""
    out = [shadow(x, y + 4, 70 * s, 12 * s, 0.14)]
    leaves = []
    for (a, l, c) in ((-60, 190, GREEN), (-30, 230, GREEN_DARK), (0, 250, GREEN),
                      (28, 220, GREEN_DARK), (58, 180, GREEN), (-10, 170, GREEN_LIGHT),
                      (40, 140, GREEN_LIGHT)):
        rad = math.radians(a - 90)
        tx, ty = x + math.cos(rad) * l * s, y - 110 * s + math.sin(rad) * l * s
        mx, my = (x + tx) / 2.0, (y - 110 * s + ty) / 2.0
        nx, ny = -math.sin(rad) * 30 * s, math.cos(rad) * 30 * s
        leaves.append(path("M%s %sQ%s %s %s %sQ%s %s %s %sz" % (
            f(x), f(y - 110 * s), f(mx + nx), f(my + ny), f(tx), f(ty),
            f(mx - nx), f(my - ny), f(x), f(y - 110 * s)), c))
    out += leaves
    out.append(path("M%s %sh%sl%s %sh%sz" % (f(x - 62 * s), f(y - 120 * s), f(124 * s),
                                             f(-14 * s), f(120 * s), f(-96 * s)), pot))
    out.append(rect(x - 68 * s, y - 128 * s, 136 * s, 24 * s, pot, rx=6 * s))
    out.append(rect(x - 68 * s, y - 110 * s, 136 * s, 6 * s, "#000", opacity=0.1))
    return out


FERN_DRY = ("#B9A15A", "#A4843F", "#C7B274")    # straw-coloured leaflets
FERN_BROWN = "#8C6A3A"


def dry_fern(x, y, s=1.0, pot=TEAL):
    """Ilse's fern, standing on (x, y) (bottom centre), gone dry: fronds of
    many small leaflets arching out of the pot and hanging limp over its rim,
    straw and brown, a few leaflets fallen on the floor. Drawn inside
    x - 125 s .. x + 125 s, y - 270 s .. y."""
    out = [shadow(x, y + 4, 80 * s, 12 * s, 0.14)]
    top = y - 96 * s
    # each frond: (start angle from upright, length, how far its tip droops)
    fronds = ((-58, 150, 95), (-34, 175, 70), (-12, 150, 40), (14, 160, 55), (38, 170, 80),
              (62, 140, 100), (-80, 110, 90), (84, 105, 85))
    for k, (a, length, droop) in enumerate(fronds):
        rad = math.radians(a)
        # a quadratic curve: up and out, then down at the tip
        sx, sy = x + math.sin(rad) * 8 * s, top
        cx, cy = x + math.sin(rad) * length * 0.75 * s, top - math.cos(rad) * length * 0.9 * s
        ex, ey = x + math.sin(rad) * length * 1.05 * s, top - math.cos(rad) * length * 0.45 * s + droop * s
        col = FERN_DRY[k % len(FERN_DRY)]
        out.append(line("M%s %s Q%s %s %s %s" % (f(sx), f(sy), f(cx), f(cy), f(ex), f(ey)), FERN_BROWN,
                        3.5 * s))
        n = 9
        for i in range(1, n + 1):
            t = i / (n + 0.5)
            px = (1 - t) ** 2 * sx + 2 * (1 - t) * t * cx + t * t * ex
            py = (1 - t) ** 2 * sy + 2 * (1 - t) * t * cy + t * t * ey
            dx = 2 * (1 - t) * (cx - sx) + 2 * t * (ex - cx)
            dy = 2 * (1 - t) * (cy - sy) + 2 * t * (ey - cy)
            ang = math.degrees(math.atan2(dy, dx))
            size = (1.0 - 0.55 * t) * 15 * s
            leaf = FERN_BROWN if (i + k) % 4 == 0 or t > 0.8 else col
            for side in (-1, 1):
                # the leaflets hang down from the stem, limp
                la = ang + side * 70 + 25
                out.append(ellipse(px, py, size, size * 0.38, leaf,
                                   transform="rotate(%s %s %s) translate(%s 0)" % (f(la), f(px), f(py),
                                                                                 f(size * 0.9))))
    # the pot, its dry soil, and leaflets fallen on the floor beside it
    out.append(path("M%s %sh%sl%s %sh%sz" % (f(x - 58 * s), f(y - 100 * s), f(116 * s),
                                             f(-14 * s), f(100 * s), f(-88 * s)), pot))
    out.append(rect(x - 64 * s, y - 108 * s, 128 * s, 22 * s, pot, rx=6 * s))
    out.append(ellipse(x, y - 104 * s, 52 * s, 6 * s, "#9A7A55"))
    out.append(rect(x - 64 * s, y - 90 * s, 128 * s, 5 * s, "#000", opacity=0.1))
    for dx, dy, a in ((-92, -6, 20), (84, -4, -35), (104, -10, 60), (-70, -2, -10)):
        out.append(ellipse(x + dx * s, y + dy * s, 10 * s, 4 * s, FERN_BROWN,
                           transform="rotate(%d %s %s)" % (a, f(x + dx * s), f(y + dy * s))))
    return out


def picture_frame(x, y, w, h, inner, frame=WOOD_DARK, mat=OFFWHITE):
    out = [box_shadow(x, y, w, h, 8, 10, 6)]
    out.append(rect(x, y, w, h, frame, rx=6))
    out.append(rect(x + 12, y + 12, w - 24, h - 24, mat))
    out += inner
    return out


def door_panel(x, y, w, h, color=OFFWHITE, handle="right", knob=METAL, frame=WALL_SHADE):
    out = [rect(x - 18, y - 18, w + 36, h + 18, frame, rx=6)]
    out.append(rect(x, y, w, h, color, rx=4))
    out.append(rect(x + w * 0.12, y + h * 0.08, w * 0.76, h * 0.36, "#000", rx=6, opacity=0.05))
    out.append(rect(x + w * 0.12, y + h * 0.52, w * 0.76, h * 0.4, "#000", rx=6, opacity=0.05))
    hx = x + w - 34 if handle == "right" else x + 34
    out.append(circle(hx, y + h * 0.52, 14, knob))
    out.append(rect(hx - (40 if handle == "right" else 0), y + h * 0.52 - 6, 40, 12, knob, rx=6))
    return out


def shelf_books(x, y, w, h, seed=1, colors=(TEAL, CORAL, MUSTARD, NAVY, GREEN, WOOD_DARK, OFFWHITE)):
    """A row of book spines standing on y + h, filling width w."""
    out, cx, i = [], x, seed
    while cx < x + w - 20:
        bw = 22 + (i * 17) % 24
        bh = h * (0.7 + ((i * 37) % 30) / 100.0)
        if cx + bw > x + w:
            break
        c = colors[(i * 3) % len(colors)]
        out.append(rect(cx, y + h - bh, bw, bh, c, rx=3))
        out.append(rect(cx + 4, y + h - bh + 14, bw - 8, 5, OFFWHITE, opacity=0.5))
        cx += bw + 3
        i += 1
    return out


# ---------------------------------------------------------------------------
# Small items as they appear in the rooms (drawn centred on 0,0, ~ +-100).

# ---------------------------------------------------------------------------
# The items as the room pictures show them: the very drawings of items.py
# (icons and close-ups), so a thing looks the same wherever it appears.

def _items():
    import items
    return items


def item_kettle(hot=False, water=False):
    """The kettle, as in the bar and its close-up: hot is flushed and steaming,
    water shows in its window once it is filled."""
    return [shadow(0, 90, 100, 14), _items().kettle(water=water, hot=hot)]


def item_bulb(lit=False):
    return [shadow(0, 98, 60, 10), _items().bulb(lit)]


def item_screwdriver():
    return [shadow(0, 30, 110, 10), _items().screwdriver()]


def item_brass_key():
    return [shadow(0, 34, 100, 10), _items().brass_key()]


def item_brass_key_lying():
    """The small key lying flat on a pad (the item is drawn tilted up)."""
    return [shadow(0, 34, 100, 10), g([_items().brass_key()], "rotate(30)")]


def item_door_key_lying():
    """The front-door key lying flat on a cushion (the item is drawn tilted up)."""
    return [shadow(0, 40, 110, 10), g([_items().door_key()], "rotate(30)")]


def item_door_key():
    return [shadow(0, 40, 110, 10), _items().door_key()]


def item_battery():
    return [shadow(0, 30, 80, 8), _items().battery()]


def item_battery_lying():
    """A battery on its side, as it lies in a drawer."""
    return [shadow(0, 28, 96, 9), g([_items().battery()], "rotate(90)")]


def item_cloth_lying():
    """The folded cloth lying square on a shelf (the item is drawn tilted)."""
    return [shadow(0, 64, 110, 10), g([_items().cloth()], "rotate(8)")]


def item_cloth():
    return [shadow(0, 56, 120, 12), _items().cloth()]


def item_magnifier():
    return [shadow(0, 76, 100, 12), _items().magnifier()]


def item_capsule():
    return [shadow(0, 44, 90, 10), _items().capsule()]


def item_flower(digits=True, start_angle=-126, painted=False):
    """The flower sponge (items.flower); painted: the painting's flower
    (items.painted_flower), the same petals in the lock's order with a star
    on the first."""
    if painted:
        return [_items().painted_flower(start_angle=start_angle)]
    return [_items().flower(digits=digits, start_angle=start_angle)]


def item_frame():
    return [shadow(0, 110, 90, 12), _items().frame_front()]


def item_torch(state="closed"):
    # the close-up's torch is drawn small in its box; the room pictures want
    # it at the size of the other items
    return [shadow(0, 38, 150, 12), g([_items().torch(state)], "scale(1.45)")]


def place(items, x, y, s=1.0, rot=0):
    t = "translate(%s %s)" % (f(float(x)), f(float(y)))
    if rot:
        t += " rotate(%s)" % f(float(rot))
    if s != 1.0:
        t += " scale(%s)" % f(float(s))
    return g(items, t)


# ---------------------------------------------------------------------------
# Symbols used on locks and clues

def sign_clock(cx, cy, r=34, color=DARK):
    return [circle(cx, cy, r, OFFWHITE), circle(cx, cy, r - 6, color, opacity=0.0),
            '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="%s" stroke-width="6"/>' % (
                f(cx), f(cy), f(r - 4), color),
            line("M%s %sv-%s M%s %sl%s %s" % (f(cx), f(cy), f(r * 0.6), f(cx), f(cy),
                                              f(r * 0.45), f(r * 0.2)), color, 6)]


def sign_cashbox(cx, cy, s=1.0, color=DARK, fill=None):
    """A tiny cash box: a box with a handle and four dots for its dials."""
    out = [rect(cx - 40 * s, cy - 22 * s, 80 * s, 50 * s, fill or color, rx=8 * s)]
    out.append(line("M%s %sq0 -22 %s -22h%sq%s 0 %s 22" % (
        f(cx - 22 * s), f(cy - 22 * s), f(14 * s), f(16 * s), f(14 * s), f(14 * s)), color, 6 * s))
    for i in range(4):
        out.append(circle(cx - 24 * s + i * 16 * s, cy + 4 * s, 5 * s, OFFWHITE if fill is None else color))
    return out


def sign_mirror(cx, cy, color=DARK):
    return [ellipse(cx, cy + 6, 28, 36, "none"),
            '<ellipse cx="%s" cy="%s" rx="26" ry="34" fill="%s" stroke="%s" stroke-width="6"/>' % (
                f(cx), f(cy + 6), GLASS, color),
            line("M%s %sq-8 -12 0 -24q8 -12 0 -24" % (f(cx - 12), f(cy + 20)), color, 5),
            line("M%s %sq-8 -12 0 -24q8 -12 0 -24" % (f(cx + 12), f(cy + 20)), color, 5)]


def sign_note(cx, cy, color=DARK, s=1.0):
    return [ellipse(cx - 12 * s, cy + 22 * s, 14 * s, 11 * s, color),
            rect(cx - 1 * s, cy - 30 * s, 7 * s, 52 * s, color),
            path("M%s %sq%s %s %s %sv%sq%s %s %s %sz" % (
                f(cx + 6 * s), f(cy - 30 * s), f(16 * s), f(6 * s), f(22 * s), f(24 * s),
                f(-10 * s), f(-6 * s), f(-14 * s), f(-16 * s), f(-18 * s)), color)]


def sign_flower(cx, cy, r=30, color=CORAL):
    out = []
    for i in range(5):
        a = math.radians(-90 + i * 72)
        out.append(circle(cx + r * 0.6 * math.cos(a), cy + r * 0.6 * math.sin(a), r * 0.45, color))
    out.append(circle(cx, cy, r * 0.35, MUSTARD))
    return out
