"""Shared colours and small SVG drawing helpers for the item, dial, UI and
screen pictures of vesk.

Everything here writes plain SVG text; the build turns each picture into a
PNG at the size the SVG declares. Only the Python standard library is used.
"""

import math
import os

# The flat's palette (shared with the room views).
WALL = "#E9DCC9"
WALL_SHADE = "#D8C7B0"
WOOD = "#B98B5E"
WOOD_DARK = "#A77A4F"
DARK = "#3B3030"
TEAL = "#2F7F7A"
MUSTARD = "#E0A33A"
CORAL = "#D9674E"
NAVY = "#2E3A59"
OFFWHITE = "#FAF6EF"
METAL = "#9AA3A8"
GLASS = "#BFD8DE"
GREEN = "#6F9E5B"

# A few tints and shades of the palette used for flat shading.
MUSTARD_DARK = "#B9801F"
MUSTARD_LIGHT = "#F2C46E"
CORAL_DARK = "#B44F39"
CORAL_LIGHT = "#EC9A83"
TEAL_DARK = "#22605C"
TEAL_LIGHT = "#5FA8A2"
NAVY_LIGHT = "#4A5A82"
NAVY_DARK = "#1F2840"
METAL_DARK = "#6F787D"
METAL_LIGHT = "#C9CFD2"
GREEN_DARK = "#4F7A3E"
GREEN_LIGHT = "#9CC487"
WOOD_LIGHT = "#D1A67A"
GLASS_DARK = "#8FB5BF"
UV = "#8A63D2"          # the torch's violet light
UV_LIGHT = "#C9B3F2"
SKY = "#CFE3E6"
SUN = "#F6C560"

FONT = "DejaVu Sans"


def f(v):
    """Format a number compactly."""
    if isinstance(v, float):
        s = ("%.2f" % v).rstrip("0").rstrip(".")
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


def svg(w, h, body, defs=""):
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="0 0 %d %d">\n' % (w, h, w, h))
    if defs:
        head += "<defs>\n%s\n</defs>\n" % defs
    return head + body + "\n</svg>\n"


def rect(x, y, w, h, fill, rx=0, opacity=None, **kw):
    return "<rect %s/>" % _attrs(x=x, y=y, width=w, height=h, rx=rx or None,
                                 fill=fill, opacity=opacity, **kw)


def circle(cx, cy, r, fill, opacity=None, **kw):
    return "<circle %s/>" % _attrs(cx=cx, cy=cy, r=r, fill=fill,
                                   opacity=opacity, **kw)


def ellipse(cx, cy, rx, ry, fill, opacity=None, **kw):
    return "<ellipse %s/>" % _attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill,
                                    opacity=opacity, **kw)


def path(d, fill, opacity=None, **kw):
    return '<path d="%s" %s/>' % (d, _attrs(fill=fill, opacity=opacity, **kw))


def stroke(d, color, width, opacity=None, cap="round", join="round", **kw):
    return '<path d="%s" %s/>' % (d, _attrs(
        fill="none", stroke=color, stroke_width=width,
        stroke_linecap=cap, stroke_linejoin=join, opacity=opacity, **kw))


def poly(points, fill, opacity=None, **kw):
    pts = " ".join("%s,%s" % (f(x), f(y)) for x, y in points)
    return '<polygon points="%s" %s/>' % (pts, _attrs(fill=fill,
                                                       opacity=opacity, **kw))


def text(x, y, s, size, fill, weight="bold", anchor="middle", opacity=None,
         spacing=None, family=FONT):
    s = s.replace("&", "&amp;").replace("<", "&lt;")
    return ('<text %s>%s</text>' % (_attrs(
        x=x, y=y, font_family=family, font_size=size, font_weight=weight,
        text_anchor=anchor, fill=fill, opacity=opacity,
        letter_spacing=spacing), s))


def g(body, transform=None, opacity=None, **kw):
    if isinstance(body, (list, tuple)):
        body = "\n".join(body)
    return "<g %s>\n%s\n</g>" % (_attrs(transform=transform, opacity=opacity,
                                        **kw), body)


def tr(x, y, s=1.0, rot=0.0):
    t = "translate(%s %s)" % (f(x), f(y))
    if rot:
        t += " rotate(%s)" % f(rot)
    if s != 1.0:
        t += " scale(%s)" % f(s)
    return t


def shadow(cx, cy, rx, ry, opacity=0.15):
    """Soft flat shadow under an object."""
    return ellipse(cx, cy, rx, ry, "#000", opacity=opacity)


def rrect_path(x, y, w, h, r):
    return ("M%s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 -%s %sh-%sa%s %s 0 0 1 "
            "-%s -%sv-%sa%s %s 0 0 1 %s -%sz" % tuple(f(v) for v in (
                x + r, y, w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r,
                w - 2 * r, r, r, r, r, h - 2 * r, r, r, r, r)))


def star(cx, cy, r_out, r_in, n=5, rot=-90.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def linear_gradient(gid, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "")
        for o, c, a in stops)
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">%s'
            '</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), s))


def radial_gradient(gid, stops, cx=0.5, cy=0.5, r=0.5):
    s = "".join('<stop offset="%s" stop-color="%s"%s/>' % (
        f(o), c, (' stop-opacity="%s"' % f(a)) if a is not None else "")
        for o, c, a in stops)
    return ('<radialGradient id="%s" cx="%s" cy="%s" r="%s">%s'
            '</radialGradient>' % (gid, f(cx), f(cy), f(r), s))


ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                     "..", ".."))


def write(rel, content):
    """Write content/art/<rel>.svg below the project root."""
    p = os.path.join(ROOT, "content", "art", rel + ".svg")
    os.makedirs(os.path.dirname(p), exist_ok=True)
    with open(p, "w", encoding="utf-8") as fh:
        fh.write(content)
    return p
