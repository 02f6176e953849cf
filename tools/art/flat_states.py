#!/usr/bin/env python3
"""What each picture of the flat shows, in which state, and the checks that
keep every picture true to the game's flags.

A *thing* is a piece of the flat that can change: the photo frame on the hall
table, the wall cupboard's door, the kettle on the hob. Its true state is a
function of the flags. Every view and close-up names the things it shows
(SHOWS, with the rectangle each is drawn in). A picture draws each thing in one
state; state overlays (STATE_OVERLAYS, switched by SceneryStateVesk) and the
flat's scenery (Kesi1..8) lay a picture of another state over it while their
flags say so. The check walks every flag state the flat can reach, every
picture that can be on screen in it, and fails where a thing would be drawn in
another state than the flags give:

    python3 tools/art/flat_states.py      # prints the problems, exit 1 if any

The pictures of the overlays are cut out of the same drawing of the whole view
(views.py draws a view in any combination of states), so an overlay cannot
draw the thing differently from its view.
"""

import os
import sys
from collections import OrderedDict

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_layout as L  # noqa: E402
import flatdata  # noqa: E402

N = flatdata.flags()  # the game's flags by name

FULL = [0, 0, 1080, 1350]

# ---------------------------------------------------------------------------
# The things and their true state. F is the set of flags that are set.

THINGS = OrderedDict([
    ("frame", lambda F: "gone" if N["photo_frame_taken"] in F else "there"),            # photo frame, hall table
    ("magnifier", lambda F: "gone" if N["magnifier_taken"] in F else "there"),        # top shelf, living room
    ("tin_box", lambda F: "open" if N["bulb_taken"] in F else "shut"),           # emptied box stays open
    ("bulb", lambda F: "gone" if N["bulb_taken"] in F else "there"),
    ("safe", lambda F: "open" if N["front_door_key_taken"] in F else "shut"),
    ("door_key", lambda F: "gone" if N["front_door_key_taken"] in F else "there"),
    ("battery_tv", lambda F: "gone" if N["battery_from_tv_drawer"] in F else "there"),
    ("dust", lambda F: "gone" if N["painting_wiped"] in F else "there"),            # on the painting
    ("cupboard", lambda F: "open" if N["kettle_in_hand"] in F else "shut"),          # kitchen wall cupboard
    ("kettle_in_cupboard", lambda F: "gone" if N["kettle.held"] in F else "there"),
    ("kettle_on_hob", lambda F: "there" if N["kettle_on_hob"] in F and N["kettle_in_hand"] not in F else "gone"),
    # the hob and the hood light are on while the kettle stands on the ring
    # (the scenery lights them for good once it has; the cooled overlays
    # switch them off again when the kettle is taken back)
    ("hob", lambda F: "on" if N["kettle_on_hob"] in F and N["kettle_in_hand"] not in F else "off"),
    ("hood", lambda F: "on" if N["kettle_on_hob"] in F and N["kettle_in_hand"] not in F else "off"),
    ("battery_counter", lambda F: "gone" if N["battery_from_counter"] in F else "there"),
    ("mirror", lambda F: "fogged" if N["mirror_steamed"] in F else "clear"),
    ("basin", lambda F: "water" if N["mirror_steamed"] in F else "dry"),
    ("sponge", lambda F: "floating" if N["capsule_in_water"] in F and N["sponge_taken"] not in F else "gone"),
    ("cabinet", lambda F: "open" if N["screwdriver_taken"] in F else "shut"),           # bathroom mirror cabinet
    ("screwdriver", lambda F: "gone" if N["screwdriver_taken"] in F else "there"),
    ("cloth", lambda F: "gone" if N["cloth_taken"] in F else "there"),
    ("undersink", lambda F: "open" if N["cloth_taken"] in F else "shut"),        # emptied cupboard stays open
    ("drawer", lambda F: "unlocked" if N["drawer_unlocked"] in F else "locked"),     # wardrobe drawer
    ("capsule", lambda F: "gone" if N["capsule_taken"] in F else "there"),
    ("switch_panel", lambda F: "open" if N["uv_torch_taken"] in F else "shut"),
    ("uv_torch", lambda F: "gone" if N["uv_torch_taken"] in F else "there"),
    ("balcony_door", lambda F: "open" if N["balcony_door_unlocked"] in F else "shut"),
    ("boards", lambda F: "gone" if N["boards_fallen"] in F else "there"),
    ("lamp", lambda F: "lit" if N["bulb_in_lamp"] in F else "dark"),
    ("cash_box", lambda F: "open" if N["key_taken_from_cash_box"] in F else "shut"),
    ("brass_key", lambda F: "gone" if N["key_taken_from_cash_box"] in F else "there"),
    ("torch", lambda F: "working" if N["torch_has_batteries"] in F else "dark"),         # item 10 itself
    # the kettle in hand, steaming once it has stood on the hob (it leaves the
    # bar when the hot water is poured)
    ("kettle_heat", lambda F: "hot" if N["kettle_on_hob"] in F and N["kettle_in_hand"] in F else "cold"),
    # the water in the kettle's window: filled at the tap (and it stays filled:
    # the water poured into the basin leaves the kettle out of the bar)
    ("kettle_water", lambda F: "full" if N["kettle_filled"] in F else "empty"),
])


def r_of(n, part):
    """The rect of the hotspot of view n whose call contains part."""
    for r, call, note in L.VIEWS[n]["hotspots"]:
        calls = call if isinstance(call, list) else [call]
        if any(part in c for c in calls):
            return list(r)
    raise KeyError("STAGE%03d has no hotspot %s" % (n, part))


def union(*rs):
    x0 = min(r[0] for r in rs)
    y0 = min(r[1] for r in rs)
    x1 = max(r[0] + r[2] for r in rs)
    y1 = max(r[1] + r[3] for r in rs)
    return [x0, y0, x1 - x0, y1 - y0]


def grow(r, d):
    return [r[0] - d, r[1] - d, r[2] + 2 * d, r[3] + 2 * d]


# ---------------------------------------------------------------------------
# Which things each picture shows, and where. Keys: view numbers, close-up
# names ("ITEM10_1") or item-bar icons ("ICON3", 160 x 160).

SHOWS = {
    1: {"frame": [180, 700, 140, 200]},
    77: {"frame": FULL}, 78: {"frame": FULL},
    9: {"magnifier": [405, 300, 190, 150], "tin_box": [195, 650, 200, 160], "lamp": [690, 280, 220, 800]},
    # the bookshelf wall seen through the hall's arch, and the study's lamp
    # through its open door
    5: {"magnifier": [516, 741, 49, 39], "tin_box": [466, 825, 51, 42], "lamp": [585, 737, 55, 194]},
    60: {"magnifier": FULL}, 61: {"magnifier": FULL},
    14: {"tin_box": FULL}, 15: {"bulb": FULL}, 16: {"tin_box": FULL, "bulb": FULL},
    22: {"safe": [600, 650, 310, 330]},
    54: {"safe": FULL}, 55: {"door_key": FULL}, 56: {"safe": FULL, "door_key": FULL},
    65: {"battery_tv": FULL}, 66: {"battery_tv": FULL},
    17: {"dust": [450, 270, 340, 320]}, 52: {"dust": [190, 230, 700, 720]},
    30: {"cupboard": [470, 200, 480, 350]},
    10: {"cupboard": FULL}, 11: {"kettle_in_cupboard": [340, 380, 400, 440]},
    12: {"cupboard": FULL, "kettle_in_cupboard": FULL},
    29: {"kettle_on_hob": [560, 330, 340, 236], "hob": [560, 500, 340, 130], "hood": [560, 330, 340, 230]},
    38: {"hob": [150, 330, 480, 380], "kettle_on_hob": FULL},
    39: {"hob": FULL, "kettle_on_hob": FULL}, 40: {"hob": FULL, "kettle_on_hob": FULL},
    75: {"battery_counter": FULL}, 76: {"battery_counter": FULL},
    21: {"mirror": [340, 200, 300, 330], "cabinet": [700, 250, 220, 360], "basin": [320, 560, 340, 110],
         "undersink": [270, 880, 400, 260]},
    23: {"mirror": FULL, "basin": FULL, "sponge": FULL}, 25: {"mirror": FULL, "basin": FULL, "sponge": FULL},
    27: {"mirror": FULL, "basin": FULL, "sponge": FULL}, 28: {"mirror": FULL, "basin": FULL, "sponge": FULL},
    6: {"cabinet": FULL}, 7: {"screwdriver": FULL}, 8: {"cabinet": FULL, "screwdriver": FULL},
    50: {"cloth": FULL}, 51: {"cloth": FULL, "undersink": FULL},
    46: {"drawer": [180, 880, 370, 190], "switch_panel": [620, 340, 300, 360]},
    32: {"drawer": [180, 450, 720, 450]},
    34: {"drawer": FULL, "capsule": FULL}, 35: {"drawer": FULL, "capsule": FULL},
    43: {"switch_panel": FULL}, 44: {"uv_torch": FULL}, 45: {"switch_panel": FULL, "uv_torch": FULL},
    91: {"balcony_door": [150, 150, 780, 990], "boards": [460, 280, 240, 600]},
    94: {"balcony_door": FULL, "boards": [210, 200, 440, 820]}, 68: {"balcony_door": FULL, "boards": [460, 280, 240, 600]},
    92: {"boards": [620, 330, 220, 420]}, 95: {"boards": [380, 300, 320, 560]},
    89: {"lamp": FULL, "cash_box": [620, 600, 270, 190]}, 90: {"lamp": FULL, "cash_box": [620, 600, 270, 190]},
    84: {"lamp": FULL}, 85: {"lamp": FULL},
    18: {"cash_box": FULL}, 19: {"brass_key": FULL}, 20: {"cash_box": FULL, "brass_key": FULL},
    "ITEM10_1": {"torch": [60, 380, 960, 880]}, "ITEM10_2": {"torch": FULL}, "ITEM10_3": {"torch": FULL},
    "ITEM3_1": {"kettle_heat": [100, 60, 920, 880], "kettle_water": [100, 60, 920, 880]},
    "ITEM3_2": {"kettle_water": FULL},
    "ITEM3_3": {"kettle_heat": [100, 60, 920, 880], "kettle_water": FULL},
    "ICON3": {"kettle_heat": [0, 0, 160, 160], "kettle_water": [0, 0, 160, 160]},
}

# ---------------------------------------------------------------------------
# State overlays: a picture of a thing in another state, laid over its view
# (or close-up) at rect, shown exactly while the condition holds ("magnifier_taken": flag
# 86 set, "!kettle_in_hand": clear). Listed bottom to top; the picture is cut out of the
# whole view drawn with the listed states.

STATE_OVERLAYS = [
    # name, picture (view or close-up), rect, condition, states drawn
    ("HallFrameTaken", 1, SHOWS[1]["frame"], "photo_frame_taken", {"frame": "gone"}),
    ("ShelfMagnifierTaken", 9, SHOWS[9]["magnifier"], "magnifier_taken", {"magnifier": "gone"}),
    ("TinBoxOpen", 9, SHOWS[9]["tin_box"], "bulb_taken", {"tin_box": "open"}),
    ("StudyDoorLampLit", 9, SHOWS[9]["lamp"], "bulb_in_lamp", {"lamp": "lit"}),
    ("ArchMagnifierTaken", 5, SHOWS[5]["magnifier"], "magnifier_taken", {"magnifier": "gone"}),
    ("ArchTinBoxOpen", 5, SHOWS[5]["tin_box"], "bulb_taken", {"tin_box": "open"}),
    ("ArchStudyLampLit", 5, SHOWS[5]["lamp"], "bulb_in_lamp", {"lamp": "lit"}),
    ("SafeOpen", 22, SHOWS[22]["safe"], "front_door_key_taken", {"safe": "open"}),
    ("CupboardOpen", 30, SHOWS[30]["cupboard"], "kettle_in_hand", {"cupboard": "open"}),
    ("CupboardKettleGone", 11, SHOWS[11]["kettle_in_cupboard"], "kettle.held", {"kettle_in_cupboard": "gone"}),
    ("HobKettle", 29, SHOWS[29]["kettle_on_hob"], "kettle_on_hob !kettle_in_hand",
     {"kettle_on_hob": "there", "hob": "on", "hood": "on"}),
    # the kettle taken back off the hob: the ring, its "H" and the hood light off again
    ("HobCooled", 38, [150, 330, 480, 380], "kettle_on_hob kettle_in_hand", {"hob": "off"}),
    ("CounterHobCooled", 29, [560, 330, 340, 300], "kettle_on_hob kettle_in_hand", {"hob": "off", "hood": "off"}),
    # the basin dry until the kettle's water is poured in (the picture draws it filled)
    ("BasinDry", 21, SHOWS[21]["basin"], "!mirror_steamed", {"basin": "dry"}),
    ("CabinetOpen", 21, SHOWS[21]["cabinet"], "screwdriver_taken", {"cabinet": "open"}),
    ("UnderBasinOpen", 21, SHOWS[21]["undersink"], "cloth_taken", {"undersink": "open"}),
    ("DrawerUnlocked", 46, SHOWS[46]["drawer"], "drawer_unlocked", {"drawer": "unlocked"}),
    ("DrawerKeyTurned", 32, SHOWS[32]["drawer"], "drawer_unlocked", {"drawer": "unlocked"}),
    ("SwitchPanelOpen", 46, SHOWS[46]["switch_panel"], "uv_torch_taken", {"switch_panel": "open"}),
    ("BalconyDoorOpen", 91, SHOWS[91]["balcony_door"], "balcony_door_unlocked", {"balcony_door": "open"}),
    ("BalconyDoorOpenBoardsGone", 91, SHOWS[91]["balcony_door"], "boards_fallen", {"balcony_door": "open", "boards": "gone"}),
    ("BalconyBoardsGone", 68, SHOWS[68]["boards"], "boards_fallen", {"boards": "gone"}),
    ("CashBoxOpenLit", 90, SHOWS[90]["cash_box"], "key_taken_from_cash_box", {"cash_box": "open"}),
    ("TorchWorking", "ITEM10_1", SHOWS["ITEM10_1"]["torch"], "torch_has_batteries", {"torch": "working"}),
    ("KettleFull", "ITEM3_1", SHOWS["ITEM3_1"]["kettle_water"], "kettle_filled", {"kettle_water": "full"}),
    ("KettleHot", "ITEM3_1", SHOWS["ITEM3_1"]["kettle_heat"], "kettle_on_hob kettle_in_hand",
     {"kettle_heat": "hot", "kettle_water": "full"}),
    ("KettleHotOpen", "ITEM3_3", SHOWS["ITEM3_3"]["kettle_heat"], "kettle_on_hob kettle_in_hand",
     {"kettle_heat": "hot"}),
    ("KettleFullIcon", "ICON3", SHOWS["ICON3"]["kettle_water"], "kettle_filled", {"kettle_water": "full"}),
    ("KettleHotIcon", "ICON3", SHOWS["ICON3"]["kettle_heat"], "kettle_on_hob kettle_in_hand",
     {"kettle_heat": "hot", "kettle_water": "full"}),
]

# The flat's scenery in the same terms: (Kesi, picture, condition shown, states).
SCENERY_STATES = {
    "Kesi1": ("!mirror_steamed", {"mirror": "clear"}),
    "Kesi2": ("kettle_on_hob", {"hob": "on"}),
    "Kesi3": ("kettle_on_hob", {"hob": "on"}),
    "Kesi4": ("kettle_on_hob", {"hood": "on"}),
    "Kesi5": ("!painting_wiped", {"dust": "there"}),
    "Kesi6": ("!painting_wiped", {"dust": "there"}),
    "Kesi7": ("!boards_fallen", {"boards": "there"}),
    "Kesi8": ("!boards_fallen", {"boards": "there"}),
}

# ---------------------------------------------------------------------------
# Conditions as the overlays above write them: flag names (or numbers),
# "!" for a flag that is clear.


def number(word):
    """A flag by its name (content/flat/flags.yaml) or its number."""
    return int(word) if word.isdigit() else N[word]


def parse(text):
    on, off = set(), set()
    for w in text.split():
        if w.startswith("!"):
            off.add(number(w[1:]))
        else:
            on.add(number(w))
    return on, off


def holds(cond, F):
    on, off = cond
    return on <= F and not (off & F)


# When a picture can be on screen comes from the walk below. Cut-scene views
# are left out of the check: they move on by themselves (their first pictures).
CUTSCENE_VIEWS = {int(st.split()[1]) for body in flatdata.cutscenes().values() for case in body["start"]["Anime1"]
                  for st in case.get("do") or [] if st.split()[0] == "view"}


def shown_in(key, F):
    """Whether picture `key` can be on screen under flags F (as the walk found)."""
    return F in shown().get(key, ())


# ---------------------------------------------------------------------------
# The flags the flat can reach and the pictures on screen in each: the
# player walked through the game's own rules (content/flat/*.yaml, read by
# flatdata) from the first view, tapping every hotspot the layout puts on the
# picture on screen, with any item of the bar selected. No second model of
# the puzzle chain is kept here.

ITEMS = {name: slot for name, slot, _ in flatdata.items()}
SELECTED = {N[name + ".selected"] for name in ITEMS}
CLOSEUP_OF = {(name, p): "ITEM%d_%d" % (slot, p) for name, slot, n in flatdata.items() for p in range(1, n + 1)}
ICONS = {"ICON%d" % slot: slot for slot in ITEMS.values() if "ICON%d" % slot in SHOWS}   # icon -> item slot


def _held_items(F):
    """The items the bar can select: held and not used up."""
    return [n for n in ITEMS if N[n + ".held"] in F and N[n + ".used_up"] not in F]


def _compile(cases, body=None):
    """A rule's cases as (flags set, flags clear, steps), the steps as tuples."""
    out = []
    for c in cases:
        on, off = set(), set()
        for w in c.get("when") or []:
            parts = w.split()
            (off if parts[0] == "not" else on).add(N[parts[-1]])
        out.append((frozenset(on), frozenset(off), [_step(s, body) for s in c.get("do") or []]))
    return out


def _step(s, body):
    w = s.split()
    if w[0] in ("set", "clear"):
        return (w[0], N[w[1]])
    if w[0] == "view":
        return ("view", int(w[1]))
    if w[0] == "closeup":
        return ("closeup", CLOSEUP_OF[(w[1], int(w[2]))])
    if w[0] == "call":  # a delayed call of the same controller: it comes, wherever the player is
        return ("run", _operation("MovesVesk", w[1]))
    if w[0] == "timeline":
        return ("steps", [_step(x, body) for e in body["timeline"] for x in e["do"]])
    if w[0] == "leave":
        return ("leave",)
    return ("none",)  # sounds, lines, the item frame, the water, scene objects


_OPS = {}


def _operation(type_name, op):
    if (type_name, op) not in _OPS:
        _OPS[(type_name, op)] = _compile(flatdata.operations(type_name)[op], flatdata.rule_types()[type_name])
    return _OPS[(type_name, op)]


def _run(cases, F, out):
    """The first case whose flags hold, run on the set F (changed in place);
    False when it leaves the flat."""
    for on, off, steps in cases:
        if on <= F and not (off & F):
            return _steps(steps, F, out)
    return True


def _steps(steps, F, out):
    for step in steps:
        kind = step[0]
        if kind == "set":
            F.add(step[1])
        elif kind == "clear":
            F.discard(step[1])
        elif kind in ("view", "closeup"):
            out.append(step)
        elif kind == "run":
            if not _run(step[1], F, out):
                return False
        elif kind == "steps":
            if not _steps(step[1], F, out):
                return False
        elif kind == "leave":
            return False
    return True


def _call(call):
    """What one hotspot call does: ("cases", compiled), ("show", picture step), ("lock", needs, view) or None."""
    target, _, rest = call.partition(".")
    op = rest.split()[0] if rest else ""
    if op.startswith("STAGE"):
        return ("show", ("view", int(op[5:])))
    if target == "MoveAboutItemsVesk" and op.startswith("ITEM"):
        return ("show", ("closeup", op))
    if target in flatdata.locks() and op == "AnswerButton":  # the right answer is dialled
        row = flatdata.locks()[target]
        return ("lock", frozenset(N[n] for n in row.get("needs") or []), ("view", row["opens"]))
    if target in flatdata.rule_types() and op in flatdata.operations(target):
        return ("cases", _operation(target, op))
    return None  # dials, looks, the water: no flag, no picture


def _reads(cases, out):
    """The flags a rule's cases test or write, through its delayed calls and timelines too."""
    for on, off, steps in cases:
        out |= on | off
        _touches(steps, out)
    return out


def _touches(steps, out):
    for step in steps:
        if step[0] in ("set", "clear"):
            out.add(step[1])
        elif step[0] == "run":
            _reads(step[1], out)
        elif step[0] == "steps":
            _touches(step[1], out)


_TAPS = {}


def _tap(calls, F):
    """Every outcome of one tap under flags F, with each selection the bar
    allows: [(flags, [pictures shown])], the selection dropped afterwards.
    An outcome depends only on the flags the tap's rules read or write, so
    it is worked out once for each combination of those."""
    if calls not in _TAPS:
        actions = [a for a in (_call(c) for c in calls) if a]
        reads = set()
        for a in actions:
            if a[0] == "cases":
                _reads(a[1], reads)
            elif a[0] == "lock":
                reads |= a[1]
        choices = [n for n in ITEMS if N[n + ".selected"] in reads]
        for n in choices:  # whether the bar can select it
            reads |= {N[n + ".held"], N[n + ".used_up"]}
        _TAPS[calls] = (actions, frozenset(reads - SELECTED), choices, {})
    actions, reads, choices, memo = _TAPS[calls]
    seen = F & reads
    if seen not in memo:
        deltas = []
        for chosen in [None] + [n for n in choices if N[n + ".held"] in F and N[n + ".used_up"] not in F]:
            G = set(seen)
            if chosen:
                G.add(N[chosen + ".selected"])
            before = set(G)
            shown, stays = [], True
            for a in actions:
                if a[0] == "show":
                    shown.append(a[1])
                elif a[0] == "lock":
                    if a[1] <= G:
                        shown.append(a[2])
                elif not _run(a[1], G, shown):
                    stays = False
                    break
            if stays:
                delta = (frozenset(G - before - SELECTED), frozenset(before - G), tuple(shown))
                if delta not in deltas:
                    deltas.append(delta)
        memo[seen] = deltas
    out = []
    for sets, clears, shown in memo[seen]:
        outcome = (frozenset((F - clears) | sets), shown)
        if outcome not in out:
            out.append(outcome)
    return out


_HOTSPOTS = {}


def _hotspots(key):
    if key not in _HOTSPOTS:
        hs = [h[1] for h in L.all_hotspots(key)] if isinstance(key, int) else [h[1] for h in L.CLOSEUPS[key]["hotspots"]]
        _HOTSPOTS[key] = [tuple(L.calls_of(c)) for c in hs]
    return _HOTSPOTS[key]


_OPENS = {}


def _bar_closeups(F):
    """The close-ups the bar can open under F: each selectable item's OpenItem rule."""
    if F not in _OPENS:
        out = []
        for name in _held_items(F):
            pics = []
            _run(_operation("MoveAboutItemsVesk", "OpenItem%d" % ITEMS[name]), set(F) | {N[name + ".selected"]}, pics)
            out += [key for kind, key in pics if kind == "closeup"]
        _OPENS[F] = out
    return _OPENS[F]


def _last(pics, kind, default):
    keys = [k for t, k in pics if t == kind]
    return keys[-1] if keys else default


_LAYERS = {}


def _closeup_layer(F, closeup):
    """What the player can do with close-up `closeup` open under flags F
    before closing it: the (flags, close-up) pairs on screen, and the taps that
    change the view beneath ((flags, view, close-up or None), the views on the way)."""
    key = (F, closeup)
    if key not in _LAYERS:
        seen = {key}
        todo = [key]
        jumps = []
        while todo:
            G, c = todo.pop()
            nexts = [(G, c2) for c2 in _bar_closeups(G)]
            for calls in _hotspots(c):
                for H, pics in _tap(calls, G):
                    c2 = _last(pics, "closeup", c)
                    if any(t == "view" for t, _ in pics):
                        jumps.append((H, pics))
                    else:
                        nexts.append((H, c2))
            for n in nexts:
                if n not in seen:
                    seen.add(n)
                    todo.append(n)
        _LAYERS[key] = (seen, jumps)
    return _LAYERS[key]


def walk():
    """(flag states, picture -> the flag states it can be on screen in)."""
    shown = {}
    seen = set()
    todo = []

    def arrive(F, view, pics=(), closeup=None):
        """The room shows `view` under F after pictures `pics`, perhaps with a close-up open over it."""
        for kind, key in pics:
            if kind == "view":  # a view on the way (a cut-scene's first) shows too
                shown.setdefault(key, set()).add(F)
        if closeup:
            pairs, jumps = _closeup_layer(F, closeup)
            for G, c in pairs:
                shown.setdefault(c, set()).add(G)
                arrive(G, view)  # closed
            for G, more in jumps:
                arrive(G, _last(more, "view", view), more, _last(more, "closeup", None))
        elif (F, view) not in seen:
            seen.add((F, view))
            todo.append((F, view))

    arrive(frozenset(), L.START_VIEW)
    while todo:
        F, view = todo.pop()
        shown.setdefault(view, set()).add(F)
        # The menu saves every flag from any view; continuing from the title
        # (or the room loaded again) starts at the first view with them.
        arrive(F, L.START_VIEW)
        for c in _bar_closeups(F):
            arrive(F, view, (), c)
        for calls in _hotspots(view):
            for G, pics in _tap(calls, F):
                arrive(G, _last(pics, "view", view), pics, _last(pics, "closeup", None))
    states = {F for F, _ in seen}
    for icon, slot in ICONS.items():  # an item's icon stands in the bar while it is held and not used up
        name = [n for n, s in ITEMS.items() if s == slot][0]
        shown[icon] = {F for F in states if N[name + ".held"] in F and N[name + ".used_up"] not in F}
    return states, shown


_WALK = {}


def _walked():
    if "walk" not in _WALK:
        _WALK["walk"] = walk()
    return _WALK["walk"]


def reachable_states():
    return set(_walked()[0])


def shown():
    """picture -> the flag states it can be on screen in (SHOWN, when a test sets it, instead)."""
    return SHOWN if SHOWN is not None else _walked()[1]


SHOWN = None


# ---------------------------------------------------------------------------
# The layers over each picture


def layers_of(key):
    """(name, rect, condition, states) over picture `key`, bottom to top."""
    out = []
    for k, s in L.SCENERY.items():
        if s["view"] == key and k in SCENERY_STATES:
            cond, states = SCENERY_STATES[k]
            out.append((k, s["rect"], parse(cond), states, True))
    for name, where, rect, cond, states in STATE_OVERLAYS:
        if where == key:
            out.append((name, rect, parse(cond), states, False))
    return out


def inside(a, b):
    """a lies within b."""
    return a[0] >= b[0] and a[1] >= b[1] and a[0] + a[2] <= b[0] + b[2] and a[1] + a[3] <= b[1] + b[3]


def meets(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


# Pictures drawn in the later state of a thing that scenery covers at first.
PICTURE_DRAWS = {
    17: {"dust": "gone"}, 52: {"dust": "gone"}, 21: {"mirror": "fogged", "basin": "water"},
    92: {"boards": "gone"}, 95: {"boards": "gone"},
}


# Pictures that show a thing as the tap leading to them left it for the
# moment, while these flags stand: the wall cupboard dialled open again while
# the kettle stands on the hob shows itself emptied, and is shut again once the
# player steps back (the rule of Item3get1vesk).
AS_TAPPED = {(12, "cupboard"): "!kettle_in_hand"}


def base_states(states_list):
    """The state each picture draws its things in: the state of the first
    moment the picture can be seen (a new game walking forward), unless
    PICTURE_DRAWS says otherwise."""
    order = sorted(states_list, key=lambda F: (len(F), sorted(F)))
    base = {}
    for key, things in SHOWS.items():
        for F in order:
            if shown_in(key, F):
                base[key] = {t: THINGS[t](F) for t in things}
                base[key].update(PICTURE_DRAWS.get(key, {}))
                break
    return base


def drawn(key, thing, base, F):
    """The layers that show `thing` on picture `key` under flags F, from the
    top layer that covers it whole upwards: [(layer name, state)]."""
    trect = SHOWS[key][thing]
    stack = [("picture", FULL, base[key][thing])]
    for name, rect, cond, states, see_through in layers_of(key):
        # scenery is drawn on a clear ground and changes only what it names;
        # a state overlay is a cut-out of the whole view, so it draws
        # everything under it, in the picture's own state unless it says so
        if see_through and thing not in states:
            continue
        if holds(cond, F) and meets(rect, trect):
            stack.append((name, rect, states.get(thing, base[key][thing])))
    top = 0
    for i, (name, rect, st) in enumerate(stack):
        if inside(trect, rect):
            top = i
    return [(name, st) for name, rect, st in stack[top:]]


def check(states_list=None):
    errors = []
    states_list = states_list or reachable_states()
    for key, things in SHOWS.items():
        for t, r in things.items():
            if t not in THINGS:
                errors.append("%s shows an unknown thing %s" % (name_of(key), t))
        if isinstance(key, int) and key not in L.VIEWS:
            errors.append("%s shows things but has no design" % name_of(key))
        if isinstance(key, str) and key not in L.CLOSEUPS and key not in ICONS:
            errors.append("%s shows things but has no design" % name_of(key))
    for name, where, rect, cond, states in STATE_OVERLAYS:
        for t in states:
            if t not in SHOWS.get(where, {}):
                errors.append("overlay %s draws %s, which %s does not show" % (name, t, name_of(where)))
        if not inside(rect, [0, 0, 160, 160] if where in ICONS else FULL):
            errors.append("overlay %s leaves its picture" % name)
    if errors:
        return errors
    base = base_states(states_list)
    for key in SHOWS:
        if key not in base:
            errors.append("%s is never on screen in any state the flat can reach" % name_of(key))
    seen = set()
    for F in sorted(states_list, key=lambda F: (len(F), sorted(F))):
        for key, things in SHOWS.items():
            if key in CUTSCENE_VIEWS or key not in base or not shown_in(key, F):
                continue
            for t in things:
                truth = THINGS[t](F)
                if (key, t) in AS_TAPPED and holds(parse(AS_TAPPED[(key, t)]), F):
                    continue
                for layer, st in drawn(key, t, base, F):
                    if st != truth and (key, t, layer) not in seen:
                        seen.add((key, t, layer))
                        errors.append("%s draws the %s %s (%s) while the flags say %s (flags set: %s)" % (
                            name_of(key), t.replace("_", " "), st, layer, truth,
                            " ".join(str(x) for x in sorted(F)) or "none"))
    # an overlay that can never show while its picture is on screen is a
    # fault too: it says the picture handles a state that never comes
    for name, where, rect, cond, states in STATE_OVERLAYS:
        c = parse(cond)
        if not any(holds(c, F) and shown_in(where, F) for F in states_list):
            errors.append("overlay %s on %s never shows: its flags never hold while the picture is on screen"
                          % (name, name_of(where)))
    # A view and its close-up agree: the close-up reached from a view shows
    # every thing they share in the same state (both follow the same truth,
    # checked above), and every thing drawn where the player taps to step
    # closer is in the closer picture too.
    errors += closer_errors()
    return errors


# Hotspots that carry the player past a thing rather than closer to it
# (view, the view they lead to): climbing the cleared ladder to the roof.
STEPS_PAST = {(95, 99)}


def area(r):
    return max(r[2], 0) * max(r[3], 0)


def common(a, b):
    x0, y0 = max(a[0], b[0]), max(a[1], b[1])
    x1, y1 = min(a[0] + a[2], b[0] + b[2]), min(a[1] + a[3], b[1] + b[3])
    return [x0, y0, x1 - x0, y1 - y0]


def closer_errors(shows=None):
    """A thing a view draws (mostly) inside a hotspot that steps closer must
    be shown by the closer view as well, so both draw it from one state."""
    shows = shows or SHOWS
    errors = []
    for v, things in shows.items():
        if not isinstance(v, int) or v not in L.VIEWS:
            continue
        for r, call, note in L.VIEWS[v]["hotspots"]:
            for t in L.targets(call):
                if t == v or t in CUTSCENE_VIEWS or (v, t) in STEPS_PAST:
                    continue
                for thing, tr in things.items():
                    if tr != FULL and area(common(tr, r)) >= 0.8 * area(tr) and thing not in shows.get(t, {}):
                        errors.append("%s shows the %s where '%s' steps to %s, which does not show it" % (
                            name_of(v), thing.replace("_", " "), note, name_of(t)))
    return errors


def name_of(key):
    return "STAGE%03d" % key if isinstance(key, int) else key


def overlay_pictures():
    """name -> picture path of every state overlay."""
    return {name: "art/scenery/state_%s" % name.lower() for name, *_ in STATE_OVERLAYS}


def main():
    states = reachable_states()
    errors = check(states)
    for e in errors:
        print(e, file=sys.stderr)
    print("%d flag states walked, %d pictures with changing things, %d problems" % (
        len(states), len(SHOWS), len(errors)))
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
