"""The flat's data files (content/flat/*.yaml) for the tools: the same
names, numbers, rules, locks and cut-scenes the game reads, so no tool keeps
a copy of its own.

    import flatdata as D
    D.flag("kettle_on_hob")        # 111
    D.move_outcomes()["Idou08vesk"]  # [40, 38]: every view the operation can show
"""
import os
import re

import yaml

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
FLAT = os.path.join(ROOT, "content", "flat")
_cache = {}


def load(name):
    """content/flat/NAME.yaml as read by PyYAML (read once)."""
    if name not in _cache:
        with open(os.path.join(FLAT, name + ".yaml"), encoding="utf-8") as fh:
            _cache[name] = yaml.safe_load(fh) or {}
    return _cache[name]


def items():
    """[(name, slot, close-ups)] in slot order."""
    return sorted(((n, v["slot"], v["closeups"]) for n, v in load("items")["items"].items()), key=lambda t: t[1])


def flags():
    """name -> number, the item families ("kettle.held") included."""
    f = load("flags")
    out = dict(f["flags"])
    for name, slot, _ in items():
        for family, base in f["item_flags"].items():
            out["%s.%s" % (name, family)] = base + slot
    return out


def flag(name):
    return flags()[name]


def sounds():
    """name -> number."""
    return dict(load("sounds")["sounds"])


def sound_files():
    """The clip of every sound effect, in number order: audio/se00.wav ..."""
    return ["audio/se%02d.wav" % n for n in sorted(sounds().values())]


def geometry():
    return dict(load("views")["geometry"])


def closeup_names():
    """ITEM1_1 ... in panel order."""
    return ["ITEM%d_%d" % (slot, p) for _, slot, n in items() for p in range(1, n + 1)]


def condition(names):
    """A rule's `when` list as (set, clear) sets of flag numbers."""
    on, off = set(), set()
    for w in names or []:
        parts = w.split()
        (off if parts[0] == "not" else on).add(flag(parts[-1]))
    return on, off


def rule_types():
    """type -> its body (objects, timeline, groups of operations), from every rule file."""
    out = {}
    for name in ("rules", "inventory", "cutscenes"):
        out.update(load(name))
    return out


def operations(type_name):
    """operation -> list of cases of one component type, groups flattened."""
    body = rule_types()[type_name]
    out = {}
    for group, ops in body.items():
        if group in ("objects", "timeline"):
            continue
        out.update(ops)
    for entry in body.get("timeline") or []:
        out[entry["op"]] = [{"do": entry["do"]}]
    return out


def _views_of(steps):
    return [int(s.split()[1]) for s in steps or [] if s.split()[0] == "view"]


def locks():
    """type -> its row in locks.yaml (answer, needs, opens, view, values, pictures)."""
    return dict(load("locks")["locks"])


def picture_dials():
    return dict(load("locks")["picture_dials"])


def cutscenes():
    """type -> body, for every type with a timeline."""
    return {t: b for t, b in rule_types().items() if b.get("timeline")}


def move_outcomes():
    """Every view each operation a hotspot can call may show, by the call's
    name ("Idou08vesk" for the room controller, "Veskbox1Answer.AnswerButton",
    "VeskAmime1.Anime1"); operations that show no view are left out."""
    out = {}
    for op, cases in operations("MovesVesk").items():
        views = [v for c in cases for v in _views_of(c.get("do"))]
        for c in cases:  # a delayed call shows its operation's views too
            for s in c.get("do") or []:
                if s.split()[0] == "call":
                    views += [v for cc in operations("MovesVesk")[s.split()[1]] for v in _views_of(cc.get("do"))]
        if views:
            out[op] = list(dict.fromkeys(views))
    for t, row in locks().items():
        out[t + ".AnswerButton"] = [row["opens"]]
    for t, body in cutscenes().items():
        for op, cases in operations(t).items():
            if op.startswith("STAGE"):
                continue
            views = [v for c in cases for v in _views_of(c.get("do"))]
            if any("timeline" in (c.get("do") or []) for c in cases):
                views += [v for e in body["timeline"] for v in _views_of(e["do"])]
            if views:
                out[t + "." + op] = list(dict.fromkeys(views))
    return out


def scenery_rules():
    """Kesi name -> (flag number, shown) from the ImageDelVesk rules: the
    object is shown (True) or hidden (False) once the flag is set."""
    out = {}
    for op, cases in operations("ImageDelVesk").items():
        for c in cases:
            on, off = condition(c.get("when"))
            for s in c.get("do") or []:
                verb, obj = s.split()
                out[obj] = (sorted(on)[0], verb == "show")
    return out


def numbered(cond):
    """A condition written with flag names ("kettle_on_hob not kettle_in_hand")
    as the numbers the scenes' condition fields also take ("111 !81")."""
    words = cond.split()
    out, i = [], 0
    while i < len(words):
        if words[i] == "not":
            out.append("!%d" % flag(words[i + 1]))
            i += 2
        else:
            out.append(str(flag(words[i])))
            i += 1
    return " ".join(out)
