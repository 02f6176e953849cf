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
    ("hob", lambda F: "on" if N["kettle_on_hob"] in F else "off"),
    ("hood", lambda F: "on" if N["kettle_on_hob"] in F else "off"),
    ("battery_counter", lambda F: "gone" if N["battery_from_counter"] in F else "there"),
    ("mirror", lambda F: "fogged" if N["mirror_steamed"] in F else "clear"),
    ("basin", lambda F: "water" if N["mirror_steamed"] in F else "dry"),
    ("sponge", lambda F: "floating" if N["capsule_in_water"] in F and N["sponge_taken"] not in F else "gone"),
    ("cabinet", lambda F: "open" if N["screwdriver_taken"] in F else "shut"),           # bathroom mirror cabinet
    ("screwdriver", lambda F: "gone" if N["screwdriver_taken"] in F else "there"),
    ("cloth", lambda F: "gone" if N["cloth_taken"] in F else "there"),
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
    9: {"magnifier": [405, 300, 190, 150], "tin_box": [195, 650, 200, 160]},
    60: {"magnifier": FULL}, 61: {"magnifier": FULL},
    14: {"tin_box": FULL}, 15: {"bulb": FULL}, 16: {"tin_box": FULL, "bulb": FULL},
    22: {"safe": [610, 660, 300, 320]},
    54: {"safe": FULL}, 55: {"door_key": FULL}, 56: {"safe": FULL, "door_key": FULL},
    65: {"battery_tv": FULL}, 66: {"battery_tv": FULL},
    17: {"dust": [450, 270, 340, 320]}, 52: {"dust": [190, 230, 700, 720]},
    30: {"cupboard": [470, 200, 480, 350]},
    10: {"cupboard": FULL}, 11: {"kettle_in_cupboard": [340, 380, 400, 440]},
    12: {"cupboard": FULL, "kettle_in_cupboard": FULL},
    29: {"kettle_on_hob": [560, 330, 340, 236], "hob": [560, 500, 340, 130], "hood": [560, 330, 340, 230]},
    38: {"hob": [300, 330, 480, 380], "kettle_on_hob": FULL},
    39: {"hob": FULL, "kettle_on_hob": FULL}, 40: {"hob": FULL, "kettle_on_hob": FULL},
    75: {"battery_counter": FULL}, 76: {"battery_counter": FULL},
    21: {"mirror": [340, 200, 300, 330], "cabinet": [710, 250, 210, 360]},
    23: {"mirror": FULL, "basin": FULL, "sponge": FULL}, 25: {"mirror": FULL, "basin": FULL, "sponge": FULL},
    27: {"mirror": FULL, "basin": FULL, "sponge": FULL}, 28: {"mirror": FULL, "basin": FULL, "sponge": FULL},
    6: {"cabinet": FULL}, 7: {"screwdriver": FULL}, 8: {"cabinet": FULL, "screwdriver": FULL},
    50: {"cloth": FULL}, 51: {"cloth": FULL},
    46: {"drawer": [180, 880, 370, 190], "switch_panel": [630, 340, 290, 360]},
    32: {"drawer": [180, 450, 720, 450]},
    34: {"drawer": FULL, "capsule": FULL}, 35: {"drawer": FULL, "capsule": FULL},
    43: {"switch_panel": FULL}, 44: {"uv_torch": FULL}, 45: {"switch_panel": FULL, "uv_torch": FULL},
    91: {"balcony_door": [150, 150, 780, 960], "boards": [520, 280, 240, 600]},
    94: {"balcony_door": FULL, "boards": [210, 200, 440, 820]}, 68: {"balcony_door": FULL, "boards": [520, 280, 240, 600]},
    92: {"boards": [620, 330, 220, 420]}, 95: {"boards": [380, 300, 320, 560]},
    89: {"lamp": FULL, "cash_box": [620, 600, 270, 190]}, 90: {"lamp": FULL, "cash_box": [620, 600, 270, 190]},
    84: {"lamp": FULL}, 85: {"lamp": FULL},
    18: {"cash_box": FULL}, 19: {"brass_key": FULL}, 20: {"cash_box": FULL, "brass_key": FULL},
    "ITEM10_1": {"torch": [60, 380, 960, 640]}, "ITEM10_2": {"torch": FULL}, "ITEM10_3": {"torch": FULL},
    "ITEM3_1": {"kettle_heat": [100, 60, 920, 880]}, "ITEM3_3": {"kettle_heat": [100, 60, 920, 880]},
    "ICON3": {"kettle_heat": [0, 0, 160, 160]},
}
ICONS = {"ICON3": 3}      # icon -> item slot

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
    ("SafeOpen", 22, SHOWS[22]["safe"], "front_door_key_taken", {"safe": "open"}),
    ("CupboardOpen", 30, SHOWS[30]["cupboard"], "kettle_in_hand", {"cupboard": "open"}),
    ("CupboardKettleGone", 11, SHOWS[11]["kettle_in_cupboard"], "kettle.held", {"kettle_in_cupboard": "gone"}),
    ("HobKettle", 29, SHOWS[29]["kettle_on_hob"], "kettle_on_hob !kettle_in_hand",
     {"kettle_on_hob": "there", "hob": "on", "hood": "on"}),
    ("CabinetOpen", 21, SHOWS[21]["cabinet"], "screwdriver_taken", {"cabinet": "open"}),
    ("DrawerUnlocked", 46, SHOWS[46]["drawer"], "drawer_unlocked", {"drawer": "unlocked"}),
    ("DrawerKeyTurned", 32, SHOWS[32]["drawer"], "drawer_unlocked", {"drawer": "unlocked"}),
    ("SwitchPanelOpen", 46, SHOWS[46]["switch_panel"], "uv_torch_taken", {"switch_panel": "open"}),
    ("BalconyDoorOpen", 91, SHOWS[91]["balcony_door"], "balcony_door_unlocked", {"balcony_door": "open"}),
    ("BalconyDoorOpenBoardsGone", 91, SHOWS[91]["balcony_door"], "boards_fallen", {"balcony_door": "open", "boards": "gone"}),
    ("BalconyBoardsGone", 68, SHOWS[68]["boards"], "boards_fallen", {"boards": "gone"}),
    ("CashBoxOpenLit", 90, SHOWS[90]["cash_box"], "key_taken_from_cash_box", {"cash_box": "open"}),
    ("TorchWorking", "ITEM10_1", SHOWS["ITEM10_1"]["torch"], "torch_has_batteries", {"torch": "working"}),
    ("KettleHot", "ITEM3_1", SHOWS["ITEM3_1"]["kettle_heat"], "kettle_on_hob kettle_in_hand", {"kettle_heat": "hot"}),
    ("KettleHotOpen", "ITEM3_3", SHOWS["ITEM3_3"]["kettle_heat"], "kettle_on_hob kettle_in_hand",
     {"kettle_heat": "hot"}),
    ("KettleHotIcon", "ICON3", SHOWS["ICON3"]["kettle_heat"], "kettle_on_hob kettle_in_hand", {"kettle_heat": "hot"}),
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
# When a picture can be on screen (the flags that the operations showing it
# test); pictures not named here are plain views that can be shown in any
# state. Cut-scene views are left out: they move on by themselves.


def _c(text):
    return parse(text)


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


SHOWN_WHILE = {
    4: "front_door_key_taken", 77: "!photo_frame_taken", 78: "photo_frame_taken",
    14: "!bulb_taken", 15: "!bulb_taken", 16: "bulb_taken", 60: "!magnifier_taken", 61: "magnifier_taken", 65: "!battery_from_tv_drawer", 66: "battery_from_tv_drawer",
    54: "!front_door_key_taken", 55: "!front_door_key_taken", 56: "front_door_key_taken", 93: "photo_frame_opened",
    10: "!kettle_in_hand", 11: "!kettle_in_hand", 12: "kettle_in_hand", 39: "kettle_on_hob !kettle_in_hand", 40: "kettle_on_hob !kettle_in_hand", 75: "!battery_from_counter", 76: "battery_from_counter",
    23: "!mirror_steamed", 25: "mirror_steamed !capsule_in_water", 27: "capsule_in_water !sponge_taken", 28: "sponge_taken",
    6: "!screwdriver_taken", 7: "!screwdriver_taken mirror_steamed", 8: "screwdriver_taken", 50: "!cloth_taken", 51: "cloth_taken",
    34: "drawer_unlocked !capsule_taken", 35: "drawer_unlocked capsule_taken", 62: "drawer_unlocked capsule_taken", 43: "!uv_torch_taken", 44: "!uv_torch_taken photo_frame_opened", 45: "uv_torch_taken",
    48: "!note_magnified", 101: "torch_has_batteries", 94: "!balcony_door_unlocked", 92: "!balcony_door_unlocked", 68: "balcony_door_unlocked", 95: "balcony_door_unlocked", 99: "boards_fallen",
    89: "!bulb_in_lamp", 90: "bulb_in_lamp", 84: "!bulb_in_lamp", 85: "bulb_in_lamp", 87: "torch_has_batteries",
    18: "!key_taken_from_cash_box", 19: "!key_taken_from_cash_box torch_has_batteries bulb_in_lamp", 20: "key_taken_from_cash_box",
    "ITEM10_1": "uv_torch_taken", "ITEM10_2": "uv_torch_taken !torch_has_batteries", "ITEM10_3": "torch_has_batteries",
    "ITEM3_1": "kettle_in_hand", "ITEM3_3": "kettle_in_hand kettle_filled", "ICON3": "kettle.held !kettle.used_up",
}
# Shown by a rule with an "or": the hob close-up whenever the kettle is not on it.
SHOWN_WHEN = {38: lambda F: not (N["kettle_on_hob"] in F and N["kettle_in_hand"] not in F)}
CUTSCENE_VIEWS = {24, 26, 98}


def shown_in(key, F):
    if key in SHOWN_WHEN:
        return SHOWN_WHEN[key](F)
    if key in SHOWN_WHILE:
        return holds(parse(SHOWN_WHILE[key]), F)
    return True


# ---------------------------------------------------------------------------
# The flags the flat can reach: every order in which a player can do things.
# (name, needs set, needs clear, sets, clears)

EVENTS = [
    ("take frame", "", "photo_frame_taken", "photo_frame.held photo_frame_taken", ""),
    ("take magnifier", "", "magnifier_taken", "magnifier.held magnifier_taken", ""),
    ("read the tiny note", "magnifier_taken", "note_magnified", "note_magnified", ""),
    ("take battery (TV)", "", "battery_from_tv_drawer", "batteries.held battery_from_tv_drawer", ""),
    ("take battery (counter)", "", "battery_from_counter", "batteries.held battery_from_counter", ""),
    ("take cloth", "", "cloth_taken", "cloth.held cloth_taken", ""),
    ("take kettle", "", "kettle.held", "kettle.held kettle_in_hand", ""),
    ("fill kettle", "kettle_in_hand", "kettle_filled", "kettle_filled", ""),
    ("kettle on the hob", "kettle_in_hand kettle_filled", "kettle_on_hob", "kettle_on_hob kettle.used_up", "kettle_in_hand"),
    ("kettle off the hob", "kettle_on_hob", "kettle_in_hand", "kettle_in_hand", "kettle.used_up"),
    ("hot water into the basin", "kettle_in_hand kettle_on_hob", "mirror_steamed", "mirror_steamed", ""),
    ("take bulb", "", "bulb_taken", "bulb.held bulb_taken", ""),
    ("take screwdriver", "mirror_steamed", "screwdriver_taken", "screwdriver.held screwdriver_taken", ""),
    ("open the frame", "screwdriver_taken photo_frame_taken", "photo_frame_opened", "photo_frame_opened", ""),
    ("take UV torch", "photo_frame_opened", "uv_torch_taken", "uv_torch.held uv_torch_taken", ""),
    ("batteries into the torch", "uv_torch_taken battery_from_tv_drawer battery_from_counter", "torch_has_batteries", "torch_has_batteries", ""),
    ("bulb into the lamp", "bulb_taken", "bulb_in_lamp", "bulb_in_lamp", ""),
    ("take brass key", "torch_has_batteries bulb_in_lamp", "key_taken_from_cash_box", "key.held key_taken_from_cash_box", ""),
    ("unlock the drawer", "key_taken_from_cash_box", "drawer_unlocked", "drawer_unlocked", ""),
    ("take capsule", "drawer_unlocked", "capsule_taken", "capsule.held capsule_taken", ""),
    ("capsule into the water", "capsule_taken mirror_steamed", "capsule_in_water", "capsule_in_water", ""),
    ("take the sponge", "capsule_in_water", "sponge_taken", "sponge_taken", ""),
    ("wipe the painting", "cloth_taken", "painting_wiped", "painting_wiped", ""),
    ("take the front-door key", "sponge_taken painting_wiped", "front_door_key_taken", "front_door_key_taken", ""),
    ("unlock the balcony door", "front_door_key_taken", "balcony_door_unlocked", "balcony_door_unlocked", ""),
    ("pull the boards", "balcony_door_unlocked", "boards_fallen", "boards_fallen", ""),
]


def reachable_states():
    events = [(name, parse(a + " " + ("!" + " !".join(b.split()) if b else "")), set(map(number, s.split())),
               set(map(number, c.split()))) for name, a, b, s, c in EVENTS]
    start = frozenset()
    seen = {start}
    todo = [start]
    while todo:
        F = todo.pop()
        for name, cond, sets, clears in events:
            if holds(cond, F):
                G = frozenset((F | sets) - clears)
                if G not in seen:
                    seen.add(G)
                    todo.append(G)
    return seen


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
    17: {"dust": "gone"}, 52: {"dust": "gone"}, 21: {"mirror": "fogged"},
    92: {"boards": "gone"}, 95: {"boards": "gone"},
}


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
