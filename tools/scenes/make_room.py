#!/usr/bin/env python3
"""Builds content/scenes/veskroom1.yaml from the flat's design (content/flat/flat.yaml).

The room scene is: the four services, a canvas with the view area (the room
panel with one picture per view, content/flat/views.yaml's spacing apart, and the item panel with one
picture per close-up), the water sound, the room controller, and every
fragment content/scenes/room/*.yaml included into the canvas in name order
(the item bar, locks, cut-scenes, windows, ads...).

Hotspots become invisible buttons on their view. A hotspot bound to a
component type is wired to the object that carries that component, found in
the fragments; hotspots of types no fragment carries yet are left out with a
comment, so the scene always loads. Objects that components refer to get
fixed names:
  Kesi1 ... Kesi8                      scenery overlays on their views
  <Box>_Dial1 ... <Box>_DialN          dial buttons of a lock (<Box> = Veskbox1Answer ...)
  <Box>_Answer                         its answer button
  Veskbox_suuji3_Button ...            picture dial buttons
  <Anime>_<FIELD>                      cut-scene objects (VeskAmime1_PANEL1, VeskAmime1_YUGE ...)
  View001 ... View210, Closeup_ITEM1_1 ... the pictures themselves
Run: python3 tools/scenes/make_room.py
"""
import glob
import os
import subprocess
import sys

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FLAT = os.path.join(ROOT, "content/flat/flat.yaml")
SCENES = os.path.join(ROOT, "content/scenes")
OUT = os.path.join(SCENES, "veskroom1.yaml")
VIEW_TOP = 150
sys.path.insert(0, os.path.join(ROOT, "tools"))
import flatdata  # noqa: E402  the game's own view spacing and close-ups

SPACING = flatdata.geometry()["spacing"]
closeup_names = flatdata.closeup_names


def registered_ops():
    """Type -> set of operations, as the game binary knows them (None if it is not built)."""
    exe = os.path.join(ROOT, "build/app/vesk")
    if not os.path.exists(exe):
        return None
    out = subprocess.run([exe, "--list-types"], capture_output=True, text=True, check=True).stdout
    ops = {}
    for line in out.splitlines():
        words = line.split()
        if words:
            ops[words[0]] = set(words[1:])
    return ops


def fragment_carriers():
    """Component type -> object path (from the canvas) in the room fragments."""
    carriers = {}
    names = set()

    def walk(obj, prefix):
        path = prefix + obj["name"]
        names.add(obj["name"])
        for c in obj.get("components") or []:
            carriers.setdefault(c.get("type"), path)
        for ch in obj.get("children") or []:
            walk(ch, path + "/")

    files = sorted(glob.glob(os.path.join(SCENES, "room", "*.yaml")))
    for f in files:
        doc = yaml.safe_load(open(f)) or {}
        for o in doc.get("objects") or []:
            walk(o, "Canvas/")
    return carriers, names, files


class Writer:
    def __init__(self):
        self.lines = []

    def w(self, indent, text):
        self.lines.append("  " * indent + text)


def rect_object(wr, ind, name, rect, extra=None):
    x, y, w, h = rect
    wr.w(ind, f"- name: {name}")
    wr.w(ind, f"  position: [{x}, {y}, 0]")
    wr.w(ind, f"  size: [{w}, {h}]")
    wr.w(ind, "  anchor: [0, 0]")
    wr.w(ind, "  pivot: [0, 0]")
    if extra:
        for e in extra:
            wr.w(ind, "  " + e)


def main():
    flat = yaml.safe_load(open(FLAT))
    carriers, names, fragments = fragment_carriers()
    carriers["MovesVesk"] = "Canvas/RoomController"
    known = registered_ops()
    skipped = []
    unknown = []  # operations the built game does not have: a typo, or a binary older than the code

    def bindings(calls, where):
        out = []
        if isinstance(calls, str):
            calls = [calls]
        for call in calls:
            parts = call.split()
            tname, op = parts[0].split(".", 1)
            target = carriers.get(tname)
            if not target:
                skipped.append(f"{where}: {call}")
                continue
            if known is not None and op not in known.get(tname, ()):
                unknown.append(f"{where}: {call}")
                continue
            b = f"{{target: {target}, type: {tname}, op: {op}"
            if len(parts) > 1:
                b += f", arg: {parts[1]}"
            out.append(b + "}")
        return out

    def button(wr, ind, name, rect, calls, where, sprite=None, visible=True):
        bs = bindings(calls, where)
        extra = []
        if not visible:
            extra.append("active: false")
        extra.append("components:")
        if sprite:
            extra.append(f"  - {{type: Image, sprite: {sprite}}}")
        else:
            extra.append("  - {type: Image, color: \"#00000000\"}")
        if bs:
            extra.append("  - type: Button")
            extra.append("    pressedTint: [1, 1, 1, 1]" if not sprite else "    pressedTint: [0.8, 0.8, 0.8, 1]")
            extra.append("    onClick:")
            for b in bs:
                extra.append("      - " + b)
        rect_object(wr, ind, name, rect, extra)

    views = flat.get("views") or {}
    plain = flat.get("plain_picture", "art/views/plain")
    closeups = flat.get("closeups") or {}
    closeup_plain = flat.get("closeup_plain", "art/closeups/plain")
    close_rect = flat.get("closeup_close_rect", [900, 60, 130, 130])
    card_rect = flat.get("closeup_card_rect", [60, 70, 960, 1210])
    start = int(flat.get("start_view", "STAGE001")[5:])

    # What hangs on each view besides its hotspots.
    overlays = {}
    late_overlays = {}
    for kname, k in (flat.get("scenery") or {}).items():
        overlays.setdefault(k["view"], []).append(("image", kname, k["rect"], k["picture"], k.get("visible_at_start", True)))
    for box, lk in (flat.get("locks") or {}).items():
        digit0 = lk["digit_pictures"].replace("{d}", "0")
        for i, d in enumerate(lk["dials"], 1):
            overlays.setdefault(lk["view"], []).append(("button", f"{box}_Dial{i}", d["rect"], d["call"], digit0))
        ab = lk.get("answer_button")
        if ab:
            overlays.setdefault(lk["view"], []).append(("button", f"{box}_Answer", ab["rect"], ab["call"], None))
    for dial, pd in (flat.get("picture_dials") or {}).items():
        b = pd["button"]
        pic0 = pd["pictures"].replace("{d}", "0")
        overlays.setdefault(pd["view"], []).append(("button", f"{dial}_Button", b["rect"], b["call"], pic0))
        # the dial's picture on the walls it is seen from (DialRow.boxEcho)
        for i, e in enumerate(pd.get("echoes") or [], 1):
            overlays.setdefault(e["view"], []).append(("image", f"{dial}_Echo{i}", e["rect"], pic0, True))
    # Furniture in its later states, switched by SceneryStateVesk; above the
    # scenery of the same view, never catching a tap.
    state_paths = []
    closeup_overlays = {}
    for oname, so in (flat.get("state_overlays") or {}).items():
        on = so["over"]
        entry = ("image", oname, so["rect"], so["picture"], False)
        if on.startswith("STAGE"):
            state_paths.append((f"Canvas/ViewArea/PanelRooms/View{int(on[5:]):03d}/{oname}", so["shown_while"]))
            late_overlays.setdefault(on, []).append(entry)
        elif on.startswith("ICON"):
            # an item-bar icon in another state: the object is the item bar's
            # own (content/scenes/room/itembar.yaml), laid over the icon
            k = int(on[4:])
            state_paths.append((f"Canvas/ItemBar/Slot{k}/Tile{k}/Item{k}/{oname}", so["shown_while"]))
        else:
            state_paths.append((f"Canvas/ViewArea/PanelItems/Closeup_{on}/{oname}", so["shown_while"]))
            closeup_overlays.setdefault(on, []).append(entry)
    for anime, cs in (flat.get("cutscenes") or {}).items():
        for o in cs.get("objects") or []:
            overlays.setdefault(o["view"], []).append(
                ("image", f"{anime}_{o['field']}", o["rect"], o["picture"], o.get("visible_at_start", True)))

    wr = Writer()
    wr.w(0, "# The room scene. Made by tools/scenes/make_room.py from content/flat/flat.yaml: edit those, not this.")
    wr.w(0, "include:")
    wr.w(1, "- parts/services.yaml")
    for f in fragments:
        rel = os.path.relpath(f, SCENES)
        wr.w(1, f"- {{file: {rel}, into: Canvas}}")
    wr.w(0, "objects:")
    wr.w(1, "- name: Canvas")
    wr.w(1, "  size: [1080, 1920]")
    wr.w(1, "  anchor: [0, 0]")
    wr.w(1, "  pivot: [0, 0]")
    wr.w(1, "  children:")
    ind = 3
    wr.w(ind, "- name: ViewArea")
    wr.w(ind, f"  position: [0, {VIEW_TOP}, 0]")
    wr.w(ind, "  size: [1080, 1350]")
    wr.w(ind, "  anchor: [0, 0]")
    wr.w(ind, "  pivot: [0, 0]")
    wr.w(ind, "  children:")
    # The room panel.
    wr.w(ind + 2, "- name: PanelRooms")
    wr.w(ind + 2, f"  position: [{-SPACING * (start - 1)}, 0, 0]")
    wr.w(ind + 2, "  size: [1080, 1350]")
    wr.w(ind + 2, "  anchor: [0, 0]")
    wr.w(ind + 2, "  pivot: [0, 0]")
    wr.w(ind + 2, "  children:")
    vi = ind + 4
    for n in range(1, flatdata.geometry()["view_count"] + 1):
        key = f"STAGE{n:03d}"
        v = views.get(key)
        pic = v["picture"] if v else plain
        extra = ["clip: true", "components:", f"  - {{type: Image, sprite: {pic}, raycastTarget: true}}"]
        # a tap on the picture where none of its hotspots lies answers too
        empty = flat.get("empty_tap")
        if v and empty and v.get("kind", "view") != "cutscene":
            bs = bindings(empty, f"{key} picture")
            if bs:
                extra += ["  - type: Button", "    pressedTint: [1, 1, 1, 1]", "    onClick:"] + [
                    "      - " + b for b in bs]
        rect_object(wr, vi, f"View{n:03d}", [SPACING * (n - 1), 0, 1080, 1350], extra)
        kids = []
        if v:
            for i, h in enumerate(v.get("hotspots") or [], 1):
                kids.append(("hot", f"Hot{n:03d}_{i}", h))
        kids += [("overlay", o, None) for o in overlays.get(key, []) + late_overlays.get(key, [])]
        if kids:
            wr.w(vi, "  children:")
            for kind, a, h in kids:
                if kind == "hot":
                    button(wr, vi + 2, a, h["rect"], h["call"], f"{key} {a}")
                else:
                    o = a
                    if o[0] == "image":
                        _, name, rect, picture, visible = o
                        extra = [] if visible else ["active: false"]
                        extra.append(f"components: [{{type: Image, sprite: {picture}, raycastTarget: false}}]")
                        rect_object(wr, vi + 2, name, rect, extra)
                    else:
                        _, name, rect, call, sprite = o
                        button(wr, vi + 2, name, rect, call, f"{key} {name}", sprite=sprite)
    # The item panel, drawn above the room panel; closed at its parked place.
    wr.w(ind + 2, "- name: PanelItems")
    wr.w(ind + 2, f"  position: [{flatdata.geometry()['item_panel_closed_x']}, 0, 0]")
    wr.w(ind + 2, "  size: [1080, 1350]")
    wr.w(ind + 2, "  anchor: [0, 0]")
    wr.w(ind + 2, "  pivot: [0, 0]")
    wr.w(ind + 2, "  children:")
    for k, cname in enumerate(closeup_names()):
        c = closeups.get(cname)
        pic = c["picture"] if c else closeup_plain
        rect_object(wr, vi, f"Closeup_{cname}", [-SPACING * k, 0, 1080, 1350],
                    ["clip: true", f"components: [{{type: Image, sprite: {pic}}}]"])
        wr.w(vi, "  children:")
        # A tap beside the card (on the dimmed room around it) closes the
        # close-up as the close button does.
        button(wr, vi + 2, f"Backdrop_{cname}", [0, 0, 1080, 1350], "ItemWakuVesk.ITEM_CLOSE",
               f"{cname} backdrop")
        # The card itself, under its buttons: a tap on it that misses them
        # answers as a tap on a bare wall does.
        empty = flat.get("empty_tap")
        if c and empty:
            button(wr, vi + 2, f"Card_{cname}", card_rect, empty, f"{cname} card")
        else:
            rect_object(wr, vi + 2, f"Card_{cname}", card_rect, ["components: [{type: Image, color: \"#00000000\"}]"])
        for i, h in enumerate((c or {}).get("hotspots") or [], 1):
            button(wr, vi + 2, f"Hot_{cname}_{i}", h["rect"], h["call"], f"{cname} hotspot {i}")
        for _, oname, rect, picture, _ in closeup_overlays.get(cname, []):
            rect_object(wr, vi + 2, oname, rect,
                        ["active: false", f"components: [{{type: Image, sprite: {picture}, raycastTarget: false}}]"])
        button(wr, vi + 2, f"Close_{cname}", close_rect, "ItemWakuVesk.ITEM_CLOSE", f"{cname} close",
               sprite="art/ui/btn_close")
    # The water sound and the controller.
    wr.w(ind, "- name: MIZU1")
    wr.w(ind, "  components: [{type: AudioSource, clip: audio/water.wav, loop: true, volume: 0.6}]")
    wr.w(ind, "- name: RoomController")
    wr.w(ind, "  components:")
    wr.w(ind, "    - type: MovesVesk")
    wr.w(ind, "      PanelRooms: Canvas/ViewArea/PanelRooms")
    wr.w(ind, "      PanelItems: Canvas/ViewArea/PanelItems")
    wr.w(ind, "      MIZU1: Canvas/MIZU1")
    for i in range(1, 11):
        if f"Waku{i}" in names:
            wr.w(ind, f"      Waku{i}: Waku{i}")
    if state_paths:
        wr.w(ind, "- name: SceneryState")
        wr.w(ind, "  components:")
        wr.w(ind, "    - type: SceneryStateVesk")
        wr.w(ind, "      Objects:")
        for path, _ in state_paths:
            wr.w(ind, f"        - {path}")
        wr.w(ind, "      ShownWhile:")
        for _, cond in state_paths:
            wr.w(ind, f"        - \"{cond}\"")
    text = "\n".join(wr.lines) + "\n"
    if unknown:
        # Writing the scene without them would silently drop taps from the room.
        sys.exit("make_room.py: build/app/vesk has no such operation (misspelt, or the game is older than its "
                 "code: build it, then run this again); the room scene is left as it was:\n  "
                 + "\n  ".join(unknown))
    if skipped:
        text = "# Not wired yet (no fragment carries their component):\n" + "".join(
            f"#   {s}\n" for s in skipped) + text
    else:
        text = text
    open(OUT, "w").write(text)
    print(f"\nwrote {os.path.relpath(OUT, ROOT)}; {len(skipped)} bindings not wired yet", file=sys.stderr)


if __name__ == "__main__":
    main()
