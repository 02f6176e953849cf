#!/usr/bin/env python3
"""Checks on the drawn pictures themselves (the SVGs under content/art), for
the faults a player sees at a glance:

- a thing cut off by the edge of a view or close-up (half a box at the side
  of the top shelf, a hob ring running off the picture): every shape that
  reaches the picture's edge must be a backdrop running on past it (a wall,
  a floor, a board across the whole picture) and not a thing;
- a change drawn where nothing covers it: a state overlay is a cut-out of
  its view drawn in another state, so the two drawings may differ only
  inside the overlay's rectangle (an open door leaf sticking out below it
  would be cut off; a curtain or fern that moved would jump when the
  overlay appears); the same for pairs of pictures of one spot in two states
  (the whiteboard and the sky poster under the UV torch: the glow stays on
  the board);
- a doorway showing another wall than the one a player lands facing on
  stepping through it;
- a sky at another hour than the rest of the flat (a starry night behind the
  balcony door while every window shows the morning);
- a picture of a room without that room's finish (its wallpaper, panelling,
  tiles, floor), or in another room's: each room is finished alike in every
  view and close-up of it, and no two rooms alike.

    python3 tools/art/picture_checks.py     # prints the problems, exit 1 if any

The shapes are read from the SVG (our own drawings: rect, circle, ellipse,
polygon, path, line and text under translate/rotate/scale groups); the
changes are found by drawing both pictures with rsvg-convert and comparing
their pixels at a quarter of their size.
"""

import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_layout as L  # noqa: E402

ROOT = L.ROOT
ART = os.path.join(ROOT, "content", "art")

# ---------------------------------------------------------------------------
# Shapes and their boxes


def _mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


IDENTITY = (1, 0, 0, 1, 0, 0)


def _transform(text):
    m = IDENTITY
    for kind, args in re.findall(r"(translate|rotate|scale|matrix)\s*\(([^)]*)\)", text or ""):
        v = [float(x) for x in re.split(r"[\s,]+", args.strip()) if x]
        if kind == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif kind == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif kind == "matrix":
            t = tuple(v)
        else:
            a = math.radians(v[0])
            c, s = math.cos(a), math.sin(a)
            t = (c, s, -s, c, 0, 0)
            if len(v) == 3:
                t = _mul(_mul((1, 0, 0, 1, v[1], v[2]), t), (1, 0, 0, 1, -v[1], -v[2]))
        m = _mul(m, t)
    return m


def _apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def _num(el, name, default=0.0):
    v = el.get(name)
    return float(v) if v not in (None, "") else default


def _path_points(d):
    """The points of a path (ends and control points; arcs by their ends
    widened by their radii), absolute."""
    toks = re.findall(r"[MmLlHhVvCcSsQqTtAaZz]|-?(?:\d+\.?\d*|\.\d+)(?:e-?\d+)?", d)
    pts = []
    i, cmd = 0, None
    x = y = sx = sy = 0.0

    def nums(n):
        nonlocal i
        out = [float(t) for t in toks[i:i + n]]
        i += n
        return out

    while i < len(toks):
        t = toks[i]
        if re.match(r"[A-Za-z]", t):
            cmd = t
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                continue
        rel = cmd.islower()
        c = cmd.upper()
        if c in "ML T".replace(" ", ""):
            px, py = nums(2)
            if rel:
                px, py = px + x, py + y
            x, y = px, py
            pts.append((x, y))
            if c == "M":
                sx, sy = x, y
                cmd = "l" if rel else "L"
        elif c == "H":
            (px,) = nums(1)
            x = px + x if rel else px
            pts.append((x, y))
        elif c == "V":
            (py,) = nums(1)
            y = py + y if rel else py
            pts.append((x, y))
        elif c in "CSQ":
            n = {"C": 6, "S": 4, "Q": 4}[c]
            v = nums(n)
            for k in range(0, n, 2):
                px, py = v[k], v[k + 1]
                if rel:
                    px, py = px + x, py + y
                pts.append((px, py))
            x, y = pts[-1]
        elif c == "A":
            rx, ry, _, _, _, px, py = nums(7)
            if rel:
                px, py = px + x, py + y
            # the arc stays within its radii of the chord's middle
            mx, my = (x + px) / 2.0, (y + py) / 2.0
            r = max(abs(rx), abs(ry))
            pts += [(x, y), (px, py), (mx - r, my), (mx + r, my), (mx, my - r), (mx, my + r)]
            x, y = px, py
        else:
            i += 1
    return pts


def _local_points(el):
    tag = el.tag.split("}")[-1]
    if tag == "rect":
        x, y, w, h = _num(el, "x"), _num(el, "y"), _num(el, "width"), _num(el, "height")
        return [(x, y), (x + w, y), (x, y + h), (x + w, y + h)]
    if tag in ("circle", "ellipse"):
        cx, cy = _num(el, "cx"), _num(el, "cy")
        rx = _num(el, "r") if tag == "circle" else _num(el, "rx")
        ry = _num(el, "r") if tag == "circle" else _num(el, "ry")
        return [(cx + rx * math.cos(a), cy + ry * math.sin(a)) for a in
                [k * math.pi / 12 for k in range(24)]]
    if tag == "polygon":
        v = [float(n) for n in re.split(r"[\s,]+", el.get("points", "").strip()) if n]
        return list(zip(v[0::2], v[1::2]))
    if tag == "path":
        return _path_points(el.get("d", ""))
    if tag == "line":
        return [(_num(el, "x1"), _num(el, "y1")), (_num(el, "x2"), _num(el, "y2"))]
    return []


def shapes(svg_text):
    """Every visible shape of a picture: (tag, [x0, y0, x1, y1], fill)."""
    root = ET.fromstring(svg_text)
    out = []

    def walk(el, m, clipped):
        tag = el.tag.split("}")[-1]
        if tag in ("defs", "clipPath", "mask"):
            return
        m = _mul(m, _transform(el.get("transform")))
        # a group clipped to a box draws nothing outside it
        clip = el.get("clip-path")
        if clip:
            clipped = _clip_box(root, clip, m) or clipped
        if tag in ("g", "svg"):
            for c in el:
                walk(c, m, clipped)
            return
        pts = [_apply(m, x, y) for x, y in _local_points(el)]
        if not pts:
            return
        if el.get("fill") == "none" and not el.get("stroke"):
            return
        sw = _num(el, "stroke-width") / 2.0 * math.sqrt(abs(m[0] * m[3] - m[1] * m[2])) if el.get("stroke") else 0
        box = [min(p[0] for p in pts) - sw, min(p[1] for p in pts) - sw,
               max(p[0] for p in pts) + sw, max(p[1] for p in pts) + sw]
        if clipped:
            box = [max(box[0], clipped[0]), max(box[1], clipped[1]), min(box[2], clipped[2]), min(box[3], clipped[3])]
            if box[0] >= box[2] or box[1] >= box[3]:
                return
        out.append((tag, box, el.get("fill") or el.get("stroke")))

    walk(root, IDENTITY, None)
    return out


def _clip_box(root, ref, m):
    mo = re.match(r"url\(#([^)]+)\)", ref)
    if not mo:
        return None
    for cp in root.iter():
        if cp.tag.split("}")[-1] == "clipPath" and cp.get("id") == mo.group(1):
            pts = [_apply(m, x, y) for c in cp for x, y in _local_points(c)]
            if pts:
                return [min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts), max(p[1] for p in pts)]
    return None


def size_of(svg_text):
    mo = re.search(r'viewBox="([-\d. ]+)"', svg_text)
    x, y, w, h = [float(v) for v in mo.group(1).split()]
    return w, h


# How far past the edge a shape must reach to count as running off it.
EDGE = 1.0


def edge_cuts(svg_text):
    """The shapes cut off by the picture's edge: [(tag, box, edge)]. A shape
    that reaches an edge must run past the picture across (a band from the
    left edge to the right one, or from the top to the bottom): a wall, a
    floor, a shelf board, a door frame running out of the picture."""
    w, h = size_of(svg_text)
    out = []
    for tag, (x0, y0, x1, y1), fill in shapes(svg_text):
        if tag == "text":
            continue
        across = x0 <= EDGE and x1 >= w - EDGE
        down = y0 <= EDGE and y1 >= h - EDGE
        if across or down:
            continue
        for side, hit in (("left", x0 < -EDGE), ("right", x1 > w + EDGE),
                          ("top", y0 < -EDGE), ("bottom", y1 > h + EDGE)):
            if hit:
                out.append((tag, [round(v) for v in (x0, y0, x1, y1)], side))
                break
    return out


# Views out in the open rather than close to one thing, where the scene runs
# on past the picture on purpose, each with why.
RUN_ON = {
    "STAGE095": "the balcony: the string lights and the pots run on past the picture",
    "STAGE099": "the roof garden: the string lights and the plants run on past the picture",
}


def edge_errors(pictures=None):
    """pictures: {name: svg text}; by default every view (the walls too:
    a wall's furniture stands whole in its picture) and every item close-up."""
    if pictures is None:
        pictures = {}
        for n in L.VIEWS:
            pictures["STAGE%03d" % n] = _read(L.VIEWS[n]["picture"])
        for name in sorted(set(c["picture"] for c in L.CLOSEUPS.values())):
            pictures[name.split("/")[-1]] = _read(name)
    errors = []
    for name, text in sorted(pictures.items()):
        if name in RUN_ON:
            continue
        for tag, box, side in edge_cuts(text):
            errors.append("%s: a %s at %s is cut off by the %s edge" % (name, tag, box, side))
    return errors


def _read(picture):
    with open(os.path.join(ROOT, "content", picture + ".svg")) as fh:
        return fh.read()


# ---------------------------------------------------------------------------
# Pixels

SCALE = 0.25


def pixels(svg_text):
    """(width, height, rows of RGBA bytes) of a picture drawn at SCALE."""
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "p.svg"), os.path.join(tmp, "p.png")
        with open(src, "w") as fh:
            fh.write(svg_text)
        subprocess.run(["rsvg-convert", "-z", str(SCALE), "-f", "png", "-o", dst, src], check=True)
        with open(dst, "rb") as fh:
            return _decode_png(fh.read())


def _decode_png(data):
    pos, idat, w, h, ctype = 8, b"", 0, 0, 6
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and ctype in (2, 6), "an 8-bit RGB(A) picture"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    bpp = 4 if ctype == 6 else 3
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if f == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif f == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif f == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif f == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        # the next row's filters work on this row as decoded, before any
        # alpha is added
        prev = bytearray(line)
        if bpp == 3:
            line = bytearray(b"".join(bytes(line[i:i + 3]) + b"\xff" for i in range(0, stride, 3)))
        rows.append(bytes(line))
    return w, h, rows


def changed_box(svg_a, svg_b, tolerance=8):
    """The box (in picture units) around every pixel that differs between two
    drawings of one picture, or None."""
    wa, ha, a = pixels(svg_a)
    wb, hb, b = pixels(svg_b)
    assert (wa, ha) == (wb, hb)
    xs, ys = [], []
    for y in range(ha):
        ra, rb = a[y], b[y]
        if ra == rb:
            continue
        for x in range(wa):
            i = 4 * x
            if max(abs(ra[i + k] - rb[i + k]) for k in range(4)) > tolerance:
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    s = 1.0 / SCALE
    return [min(xs) * s, min(ys) * s, (max(xs) + 1) * s, (max(ys) + 1) * s]


def spills(box, rect, slack=1.0 / SCALE):
    """Whether a changed box reaches out of rect [x, y, w, h] (by more than a
    pixel of the quarter-size drawing)."""
    return (box[0] < rect[0] - slack or box[1] < rect[1] - slack or
            box[2] > rect[0] + rect[2] + slack or box[3] > rect[1] + rect[3] + slack)


def spill_errors(cases):
    """cases: [(what, svg before, svg after, rect the change must stay in)]."""
    errors = []
    for what, before, after, rect in cases:
        box = changed_box(before, after)
        if box and spills(box, rect):
            errors.append("%s: the change reaches %s, out of %s" % (what, [round(v) for v in box], rect))
    return errors


def overlay_cases():
    """Each state overlay of a view: the view as the player sees it the
    moment before the overlay comes (its things in the states of the layers
    under it that are showing then), the same with the overlay's states, and
    the overlay's rectangle: the overlay changes nothing outside it."""
    import views
    import flat_states as FS
    from flat_common import svg
    states_list = sorted(FS.reachable_states(), key=lambda F: (len(F), sorted(F)))
    out = []
    for name, where, rect, cond, states in FS.STATE_OVERLAYS:
        if not isinstance(where, int):
            continue
        layers = FS.layers_of(where)
        mine = [i for i, layer in enumerate(layers) if layer[0] == name][0]
        when = [F for F in states_list if FS.holds(layers[mine][2], F) and FS.shown_in(where, F)]
        if not when:
            continue  # flat_states names an overlay that never shows
        under = {}
        for lname, lrect, lcond, lstates, _ in layers[:mine]:
            if FS.holds(lcond, when[0]):
                under.update(lstates)
        out.append(("overlay %s on STAGE%03d" % (name, where), svg(views.view_body(where, under)),
                    svg(views.view_body(where, dict(under, **states))), rect))
    return out


# Pictures of one spot in two states, shown one after the other: what
# changes between them, and where that change must stay (the thing's box).
def pair_cases():
    import views
    from flat_common import svg
    out = []
    for a, b, thing, rect in views.STATE_PAIRS:
        out.append(("STAGE%03d to STAGE%03d (%s)" % (a, b, thing), svg(views.view_body(a)), svg(views.view_body(b)),
                    rect))
    return out


def colour_at(svg_text, x, y):
    """The (r, g, b) drawn at picture point x, y."""
    w, h, rows = pixels(svg_text)
    px, py = int(x * SCALE), int(y * SCALE)
    return tuple(rows[py][4 * px:4 * px + 3])


def colour_around(svg_text, x, y, r=1.5):
    """The (r, g, b) a picture shows on average in the small square of half
    side r round picture point x, y, drawn at full size: for a thing drawn
    small, a doorway's far wall, where a quarter-size pixel would blur it
    into its neighbours."""
    head = re.match(r"<svg [^>]*>", svg_text).group(0)
    tiny = svg_text.replace(head, '<svg xmlns="http://www.w3.org/2000/svg" width="1" height="1" '
                            'viewBox="%s %s %s %s">' % (x - r, y - r, 2 * r, 2 * r), 1)
    with tempfile.TemporaryDirectory() as tmp:
        src, dst = os.path.join(tmp, "p.svg"), os.path.join(tmp, "p.png")
        with open(src, "w") as fh:
            fh.write(tiny)
        subprocess.run(["rsvg-convert", "-f", "png", "-o", dst, src], check=True)
        with open(dst, "rb") as fh:
            _, _, rows = _decode_png(fh.read())
    return tuple(rows[0][0:3])


def close_to(c, hex_colour, tolerance=40):
    want = tuple(int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return max(abs(a - b) for a, b in zip(c, want)) <= tolerance


def depth_errors(probes=None):
    """Things nearer the viewer drawn over the things behind them: at each
    probe point of views.DEPTH_PROBES the nearer thing's colour shows."""
    import views
    from flat_common import svg
    errors = []
    for n, states, (x, y), colour, what in (views.DEPTH_PROBES if probes is None else probes):
        if isinstance(n, str):  # an item's close-up, as drawn
            got, name = colour_at(_read(L.CLOSEUPS[n]["picture"]), x, y), n
        else:
            got, name = colour_at(svg(views.view_body(n, states)), x, y), "STAGE%03d" % n
        if not close_to(got, colour):
            errors.append("%s: %s (at %d, %d the colour is #%02X%02X%02X, not %s)"
                          % ((name, what, x, y) + got + (colour,)))
    return errors


def plain_errors(probes=None, spread=12):
    """Spots that must be drawn in one flat colour (views.PLAIN_PROBES): an
    emptied holder keeps no print or shadow of what it held, which reads as
    the thing still lying there."""
    import views
    from flat_common import svg
    errors = []
    for n, states, r, what in (views.PLAIN_PROBES if probes is None else probes):
        w, h, rows = pixels(svg(views.view_body(n, states)))
        x0, y0 = int(math.ceil(r[0] * SCALE)), int(math.ceil(r[1] * SCALE))
        x1, y1 = int((r[0] + r[2]) * SCALE), int((r[1] + r[3]) * SCALE)
        seen = [tuple(rows[y][4 * x:4 * x + 3]) for y in range(y0, max(y1, y0 + 1)) for x in range(x0, max(x1, x0 + 1))]
        lo = tuple(min(c[i] for c in seen) for i in range(3))
        hi = tuple(max(c[i] for c in seen) for i in range(3))
        if max(b - a for a, b in zip(lo, hi)) > spread:
            errors.append("STAGE%03d: %s is not plain (its colours run from #%02X%02X%02X to #%02X%02X%02X)"
                          % ((n, what) + lo + hi))
    return errors


def sky_errors(probes=None):
    """The time of day agrees across the flat: at each point of
    views.SKY_PROBES the sky shows one of the day's sky colours (a night or
    sunset sky behind one door while every window shows the morning would
    make the hour jump)."""
    import views
    from flat_common import svg
    errors = []
    for n, states, (x, y), what in (views.SKY_PROBES if probes is None else probes):
        if isinstance(n, str):  # a picture of its own, as drawn
            got, name = colour_at(_read("art/" + n), x, y), n
        else:
            got, name = colour_at(svg(views.view_body(n, states)), x, y), "STAGE%03d" % n
        if not any(close_to(got, c) for c in views.DAY_SKIES):
            errors.append("%s: %s is not the day's sky (at %d, %d the colour is #%02X%02X%02X)"
                          % ((name, what, x, y) + got))
    return errors


def agree_errors(probes=None):
    """A thing drawn alike in a view and its close-up: at each probe pair of
    views.AGREE_PROBES both pictures show the same colour."""
    import views
    from flat_common import svg
    def drawing(n, states):
        if isinstance(n, str):  # a close-up, as drawn
            return _read(L.CLOSEUPS[n]["picture"])
        return svg(views.view_body(n, states))

    def name(n):
        return n if isinstance(n, str) else "STAGE%03d" % n
    errors = []
    for (na, sa), (xa, ya), (nb, sb), (xb, yb), what in (views.AGREE_PROBES if probes is None else probes):
        a = colour_at(drawing(na, sa), xa, ya)
        b = colour_at(drawing(nb, sb), xb, yb)
        if max(abs(u - v) for u, v in zip(a, b)) > 24:
            errors.append("%s and %s disagree: %s (#%02X%02X%02X at %d, %d against "
                          "#%02X%02X%02X at %d, %d)"
                          % ((name(na), name(nb), what) + a + (xa, ya) + b + (xb, yb)))
    return errors


def doorway_states(far):
    """Every combination of the states the things of view `far` can be in
    (flat_states.SHOWS, the values the flat can reach): what a doorway onto
    that view must follow."""
    import itertools
    import flat_states as FS
    things = sorted(FS.SHOWS.get(far, {}))
    reached = FS.reachable_states()
    values = [sorted({FS.THINGS[t](F) for F in reached}) for t in things]
    return [dict(zip(things, combo)) for combo in itertools.product(*values)]


def doorway_errors(doorways=None):
    """A doorway shows the wall a player lands facing on stepping through
    it, as the flags have it: each point of views.DOORWAYS lies in the
    doorway's hotspot, the hotspot leads to that view (where it is a plain
    move), and in every state of the things the view beyond shows (the tin
    box opened, the lamp lit) the point shows the colour of the same point
    in that view in the same state."""
    import views
    from flat_common import svg
    errors = []
    for near, call, far, points in (views.DOORWAYS if doorways is None else doorways):
        name = "STAGE%03d" % near
        spot = [(r, c if isinstance(c, list) else [c]) for r, c, _ in L.VIEWS[near]["hotspots"]
                if call in str(c)]
        if not spot:
            errors.append("%s has no doorway hotspot %s" % (name, call))
            continue
        r, calls = spot[0]
        moves = [c[len(L.M):] for c in calls if re.match(re.escape(L.M) + r"STAGE\d+$", c)]
        if moves and "STAGE%03d" % far not in moves:
            errors.append("%s: the doorway shows STAGE%03d but leads to %s" % (name, far, ", ".join(moves)))
        for (xa, ya), _, what in points:
            if not (r[0] <= xa < r[0] + r[2] and r[1] <= ya < r[1] + r[3]):
                errors.append("%s: %s (%d, %d) is outside the doorway" % (name, what, xa, ya))
        if not points:
            continue
        for states in doorway_states(far):
            # the doorway draws the view beyond small: each point of it is
            # read at full size, against a quarter-size pixel of the view
            near_svg, far_px = svg(views.view_body(near, states)), pixels(svg(views.view_body(far, states)))
            told = ", ".join("%s %s" % (t.replace("_", " "), v) for t, v in sorted(states.items()))
            for (xa, ya), (xb, yb), what in points:
                a, b = colour_around(near_svg, xa, ya), _pixel(far_px, xb, yb)
                if max(abs(u - v) for u, v in zip(a, b)) > 24:
                    errors.append("%s: the doorway does not show STAGE%03d's %s with the %s (#%02X%02X%02X at "
                                  "%d, %d against #%02X%02X%02X at %d, %d)"
                                  % ((name, far, what, told or "view as drawn") + a + (xa, ya) + b + (xb, yb)))
    return errors


def _pixel(px, x, y):
    w, h, rows = px
    return tuple(rows[int(y * SCALE)][4 * int(x * SCALE):4 * int(x * SCALE) + 3])


# ---------------------------------------------------------------------------
# The endings: a full-screen picture under a text card. Anything of the
# interface that the scene lays over the ending (the network mark) sits on
# the card, never on the picture.

def ending_errors(scenes=("veskending1", "veskending2")):
    import yaml
    errors = []
    for name in scenes:
        objects = _scene_objects(name)
        card = [o for o in objects if o.get("name") == "TextPanel"]
        if not card:
            errors.append("%s: no text card (TextPanel)" % name)
            continue
        cx, cy = card[0]["position"][:2]
        cw, ch = card[0]["size"]
        for o in objects:
            sprites = [c.get("sprite", "") for c in o.get("components") or [] if isinstance(c, dict)]
            if any(sp.startswith("art/ui/indicator_") for sp in sprites):
                x, y = o.get("position", [0, 0])[:2]
                w, h = o.get("size", [0, 0])
                if not (x >= cx and y >= cy and x + w <= cx + cw and y + h <= cy + ch):
                    errors.append("%s: the indicator %s at %s lies on the ending's picture, off its text card"
                                  % (name, o.get("name"), [x, y, w, h]))
    del yaml
    return errors


def ending_gap_errors(scenes=("veskending1", "veskending2"), spread=24):
    """Between the ending's buttons only strips of its picture show: the
    gaps between the buttons of a row and, across the middle, the strip
    between that row and the next. What shows there is one plain ground, so
    that nothing of the picture peeks out between the buttons as a leftover
    shape."""
    errors = []
    for name in scenes:
        objects = _scene_objects(name)
        sprite = [c.get("sprite") for o in objects if o.get("name") == "Background"
                  for c in o.get("components") or [] if isinstance(c, dict) and c.get("sprite")]
        buttons = sorted((tuple(o["position"][:2]), tuple(o["size"])) for o in objects
                         if o.get("position") and o.get("size")
                         and any(isinstance(c, dict) and c.get("sprite", "").startswith("art/ui/button")
                                 for c in o.get("components") or []))
        rows = sorted({y for (x, y), _ in buttons})
        if len(rows) < 2 or not sprite:
            continue
        w, h, px = pixels(_read(sprite[0]))
        for upper, lower in zip(rows, rows[1:]):
            row = sorted(b for b in buttons if b[0][1] == upper)
            top = max(y + s[1] for (x, y), s in row)
            gaps = [(a[0][0] + a[1][0], upper, b[0][0], top) for a, b in zip(row, row[1:])]
            gaps.append((row[0][0][0] + row[0][1][0], top, row[-1][0][0], lower))
            seen = []
            for left, y_top, right, y_bottom in gaps:
                x0, y0 = int(math.ceil(left * SCALE)), int(math.ceil(y_top * SCALE))
                x1, y1 = int(right * SCALE), int(y_bottom * SCALE)
                seen += [tuple(px[y][4 * x:4 * x + 3]) for y in range(y0, max(y1, y0 + 1))
                         for x in range(x0, max(x1, x0 + 1))]
            lo = tuple(min(c[i] for c in seen) for i in range(3))
            hi = tuple(max(c[i] for c in seen) for i in range(3))
            if max(b - a for a, b in zip(lo, hi)) > spread:
                errors.append("%s: something of the picture shows between the buttons of the row at y %d "
                              "(its colours there run from #%02X%02X%02X to #%02X%02X%02X)"
                              % ((name, upper) + lo + hi))
    return errors


def _scene_objects(name):
    """The objects directly under a scene's Canvas, its included parts too."""
    import yaml
    scenes = os.path.join(ROOT, "content", "scenes")
    with open(os.path.join(scenes, name + ".yaml")) as fh:
        doc = yaml.safe_load(fh)
    out = []
    for o in doc.get("objects") or []:
        if o.get("name") == "Canvas":
            out += o.get("children") or []
    for inc in doc.get("include") or []:
        if isinstance(inc, dict) and inc.get("into") == "Canvas":
            with open(os.path.join(scenes, inc["file"])) as fh:
                out += yaml.safe_load(fh).get("objects") or []
    return out


# ---------------------------------------------------------------------------
# The flower safe's clue, split in two: the sponge gives the five digits on
# five petals told apart by colour and pattern, the wiped painting gives the
# order. Neither alone may give the code, both together must, and a
# colour-blind player must be able to match the petals too.

# Colour vision simulated by the matrices of Machado, Oliveira and Fernandes
# (2009) at full severity, in linear RGB.
CVD = {
    "full colour vision": ((1, 0, 0), (0, 1, 0), (0, 0, 1)),
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}

# The smallest CIE76 difference two petal colours may have in any of them.
PETAL_CONTRAST = 20.0


def _linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def lab(hex_colour, vision="full colour vision"):
    """CIE L*a*b* of a colour as a player with that colour vision sees it."""
    v = [_linear(int(hex_colour[i:i + 2], 16)) for i in (1, 3, 5)]
    m = CVD[vision]
    r, g, b = [min(1.0, max(0.0, sum(m[k][j] * v[j] for j in range(3)))) for k in range(3)]
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089

    def fn(t):
        return t ** (1.0 / 3) if t > 0.008856 else 7.787 * t + 16.0 / 116
    return 116 * fn(y) - 16, 500 * (fn(x) - fn(y)), 200 * (fn(y) - fn(z))


def readings(order):
    """Every way round a ring of petals: from each petal, either way."""
    n = len(order)
    out = set()
    for i in range(n):
        out.add("".join(order[(i + k) % n] for k in range(n)))
        out.add("".join(order[(i - k) % n] for k in range(n)))
    return out


# The pictures the sponge appears in, and the wiped painting (the overview
# draws it too small to carry the marks; the close-up is where it is read).
SPONGE_PICTURES = ("art/closeups/item8_2", "art/closeups/item8_3", "art/closeups/item8_4",
                   "art/items/icon8_1", "art/views/stage026", "art/views/stage027", "art/cutscene/anime2_panel2")
PAINTING_PICTURE = "art/views/stage052"


def petal_ring(svg_text, petals):
    """The digits of the petals a picture draws, clockwise round their
    middle as a player sees them (a ring read from its first petal leftmost
    of the top), or None where it draws fewer than three."""
    fills = {p[2].upper(): p[0] for p in petals}
    found = [((b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0, fills[fill.upper()])
             for tag, b, fill in shapes(svg_text) if tag == "ellipse" and fill and fill.upper() in fills]
    if len(found) < 3:
        return None
    cx = sum(x for x, _, _ in found) / len(found)
    cy = sum(y for _, y, _ in found) / len(found)
    # the screen's y runs down: a growing angle goes round clockwise
    ring = [d for _, _, d in sorted(found, key=lambda p: math.atan2(p[1] - cy, p[0] - cx))]
    out = []
    for d in ring:
        if not out or out[-1] != d:
            out.append(d)
    if len(out) > 1 and out[0] == out[-1]:
        out.pop()
    return "".join(out)


def flower_clue_errors(petals=None, sponge_order=None, pictures=None):
    """petals: [(digit, colour name, fill, ink, pattern)] in the painting's
    order; sponge_order: the sponge's digits clockwise; pictures: {picture:
    svg text} (by default the drawn ones)."""
    import items
    import flatdata
    petals = items.PETALS if petals is None else petals
    sponge_order = items.SPONGE_ORDER if sponge_order is None else sponge_order
    if pictures is None:
        pictures = {name: _read(name) for name in SPONGE_PICTURES + (PAINTING_PICTURE,)}
    answer = "".join(str(d) for d in flatdata.locks()["Veskbox6Answer"]["answer"])
    errors = []
    painting = "".join(p[0] for p in petals)
    if painting != answer:
        errors.append("the painting's petals read %s from the star, the safe wants %s" % (painting, answer))
    if sorted(sponge_order) != sorted(painting):
        errors.append("the sponge's petals %s are not the painting's %s" % (sponge_order, painting))
    elif answer in readings(sponge_order):
        errors.append("the sponge alone gives the code %s: read round, its petals %s need no painting"
                      % (answer, sponge_order))
    for i, a in enumerate(petals):
        for b in petals[i + 1:]:
            if a[4] == b[4]:
                errors.append("the %s and %s petals share the pattern %s" % (a[1], b[1], a[4]))
            for vision in CVD:
                d = math.dist(lab(a[2], vision), lab(b[2], vision))
                if d < PETAL_CONTRAST:
                    errors.append("with %s the %s and %s petals look alike (difference %.0f, under %.0f)"
                                  % (vision, a[1], b[1], d, PETAL_CONTRAST))
    star = re.compile(r'<polygon [^>]*fill="%s"' % re.escape(items.MUSTARD))
    for name, text in sorted(pictures.items()):
        fills = set(re.findall(r'fill="(#[0-9A-Fa-f]{6})"', text))
        for p in petals:
            if p[2] not in fills:
                errors.append("%s does not draw the %s petal (%s)" % (name, p[1], p[2]))
        if name != PAINTING_PICTURE and star.search(text):
            errors.append("%s marks a petal to start at (the star belongs on the painting)" % name)
        if name != PAINTING_PICTURE:
            # the sponge's petals go round in one order in every picture of it
            ring = petal_ring(text, petals)
            turns = [sponge_order[i:] + sponge_order[:i] for i in range(len(sponge_order))]
            if ring is not None and ring not in turns:
                errors.append("%s draws the sponge's petals clockwise as %s, not in the order %s of its "
                              "other pictures" % (name, ring, sponge_order))
    if PAINTING_PICTURE in pictures and not star.search(pictures[PAINTING_PICTURE]):
        errors.append("%s has no star on its first petal" % PAINTING_PICTURE)
    return errors


# ---------------------------------------------------------------------------
# Each room's finish (its wall paint or paper, its lower wall, its floor) is
# the same in every picture of the room, views and close-ups alike, and no
# two rooms are finished alike: a player knows where a close-up is by its wall.

# Pictures of a room that show no wall of it, each with why.
INSIDE = {
    "STAGE032": "inside the wardrobe drawer: its wood fills the picture",
    "STAGE062": "under the drawer's loose board: the drawer's bottom fills the picture",
}
# Places out of doors, with no walls to finish.
OUT_OF_DOORS = ("balcony", "roof")


def finish_of(svg_text):
    """[(part, room, colours)] of the finish groups in a picture: the colours
    its shapes are drawn in (fills and strokes; not the soft light falloff)."""
    root = ET.fromstring(svg_text)
    out = []
    for el in root.iter():
        cls = el.get("class") or ""
        if el.tag.split("}")[-1] == "g" and cls.startswith("finish-"):
            colours = set()
            for c in el.iter():
                for attr in ("fill", "stroke"):
                    v = c.get(attr)
                    if v and v != "none" and not v.startswith("url("):
                        colours.add(v.upper())
            out.append((cls[len("finish-"):], el.get("data-room"), frozenset(colours)))
    return out


def finish_errors(pictures=None):
    """pictures: {name: (room, svg text)}; by default every view. Each
    picture of a room shows that room's wall finish (but INSIDE), in the same
    colours as the room's other pictures, and each picture that shows a
    floor shows the room's floor; two rooms never share a wall finish."""
    if pictures is None:
        pictures = {"STAGE%03d" % n: (v.get("room"), _read(v["picture"])) for n, v in L.VIEWS.items()}
    errors = []
    seen = {}           # (part, room) -> {colours: [picture names]}
    for name, (room, text) in sorted(pictures.items()):
        if room in OUT_OF_DOORS:
            continue
        groups = finish_of(text)
        walls = [g for g in groups if g[0] == "wall"]
        if not walls and name not in INSIDE:
            errors.append("%s (%s) shows none of its room's wall finish" % (name, room))
        for part, other, colours in groups:
            if other != room:
                errors.append("%s (%s) shows the %s's %s finish" % (name, room, other, part))
                continue
            seen.setdefault((part, room), {}).setdefault(colours, []).append(name)
    for (part, room), kinds in sorted(seen.items()):
        if len(kinds) < 2:
            continue
        usual = max(kinds.items(), key=lambda kv: (len(kv[1]), sorted(kv[0])))[0]
        for colours, names in sorted(kinds.items(), key=lambda kv: kv[1]):
            if colours != usual:
                errors.append("%s: the %s's %s finish is drawn in %s, not %s as in %s" % (
                    ", ".join(names), room, part, " ".join(sorted(colours - usual)) or "fewer colours",
                    " ".join(sorted(usual - colours)) or "those alone", kinds[usual][0]))
    by_look = {}
    for (part, room), kinds in seen.items():
        if part == "wall":
            for colours in kinds:
                by_look.setdefault(colours, set()).add(room)
    for colours, rooms in sorted(by_look.items(), key=lambda kv: sorted(kv[1])):
        if len(rooms) > 1:
            errors.append("%s have the same wall finish" % " and ".join(sorted(rooms)))
    return errors


# ---------------------------------------------------------------------------
# The selected slot

# The least contrast (WCAG ratio of relative luminances) the selection frame's
# band has against the plain tile it lies on, and the least width of that band
# (picture pixels of the 130 tall slot): enough to tell a selected slot at a
# glance on a phone.
SELECTION_CONTRAST = 3.0
SELECTION_BAND = 8
# How far (CIE76) the middle of a selected tile must be from a plain one.
SELECTION_TINT = 12.0


def _luminance(c):
    r, g, b = [_linear(float(v)) for v in c]
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def _hex(c):
    return "#%02X%02X%02X" % tuple(c)


def laid_over(under, over):
    """One picture of two of the same size, `over` drawn on top of `under`."""
    body = re.sub(r"^<svg [^>]*>|</svg>\s*$", "", over.strip())
    return under.rstrip().replace("</svg>", body + "\n</svg>")


def selection_errors(slot=None, frame=None):
    """The selected slot (its frame laid on the tile) must stand out from a
    plain one: a band at least SELECTION_BAND wide round the edge, each point
    of it contrasting with the tile, and the middle of the tile tinted."""
    slot = slot if slot is not None else _read("art/ui/slot")
    frame = frame if frame is not None else _read("art/ui/waku")
    selected = laid_over(slot, frame)
    errors = []
    # inwards from the middle of each edge: the longest run of points that
    # contrast with the plain tile there is the band
    reach = 24
    for name, points in (("top", [(100, 1 + i) for i in range(reach)]),
                         ("bottom", [(100, 129 - i) for i in range(reach)]),
                         ("left", [(1 + i, 65) for i in range(reach)]),
                         ("right", [(199 - i, 65) for i in range(reach)])):
        run = best = 0
        for x, y in points:
            if contrast(colour_around(selected, x, y, 0.5), colour_around(slot, x, y, 0.5)) >= SELECTION_CONTRAST:
                run += 1
                best = max(best, run)
            else:
                run = 0
        if best < SELECTION_BAND:
            errors.append("the selection frame's %s band contrasts %.1f with the tile for %d px only, under %d"
                          % (name, SELECTION_CONTRAST, best, SELECTION_BAND))
    for x, y in ((40, 65), (160, 65), (100, 40)):
        a, b = colour_around(selected, x, y), colour_around(slot, x, y)
        d = math.dist(lab(_hex(a)), lab(_hex(b)))
        if d < SELECTION_TINT:
            errors.append("a selected tile at %s looks like a plain one (difference %.1f, under %.1f)"
                          % ((x, y), d, SELECTION_TINT))
    return errors


def check():
    return (edge_errors() + spill_errors(overlay_cases() + pair_cases()) + depth_errors() + plain_errors() + sky_errors() +
            agree_errors() + doorway_errors() + ending_errors() + ending_gap_errors() + flower_clue_errors() +
            finish_errors() +
            selection_errors())


def main():
    errors = check()
    for e in errors:
        print(e, file=sys.stderr)
    print("%d problems in the drawn pictures" % len(errors))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
