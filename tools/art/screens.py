#!/usr/bin/env python3
"""Screenshots of the flat in every state its pictures can show, and of the
title, menu and how-to-play window in each language, for looking at:

    python3 tools/art/screens.py [BUILD_DIR]      # default: build

runs the game headless (BUILD_DIR/app/vesk with BUILD_DIR/content) and writes
small PNGs (270 x 480) to docs/screens/: views/STAGEnnn[_state].png, one per
distinct look of a view (each combination of its overlays and scenery that
the flags can bring about), closeups/ITEMk_p[_state].png, icons/ICONk[_state].png
(the item bar with that icon in each state),
lang/LANG_title.png, LANG_menu.png, LANG_howto.png, and
endings/LANG_ending1.png, LANG_ending2.png (each ending screen as it rests).
"""

import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import flat_layout as L  # noqa: E402
import flat_states as FS  # noqa: E402

ROOT = L.ROOT
OUT = os.path.join(ROOT, "docs", "screens")
LANGS = ["en", "ja", "ko", "zh-Hant"]
DIRS = ("views", "closeups", "icons", "lang", "endings")


def looks(key, states):
    """Each distinct look of picture `key`: (suffix, flags) for the fewest
    flags that bring it about."""
    layers = FS.layers_of(key)
    seen = {}
    for F in sorted(states, key=lambda F: (len(F), sorted(F))):
        if not FS.shown_in(key, F):
            continue
        on = tuple(name for name, rect, cond, st, _ in layers if FS.holds(cond, F))
        if on not in seen:
            seen[on] = F
    out = []
    for on, F in seen.items():
        suffix = "_".join(n.lower() for n in on)
        out.append((suffix, F))
    return out


def room_script(states, shots):
    # each look on a freshly loaded room, as a continued game would show it
    # (scenery that a flag has switched stays switched within one scene)
    # (the flags are written before the room loads, since the flag store
    # outlives the scene and its first frame applies them)
    lines = ["start veskroom1"]
    flags = sorted(set().union(*states))
    keys = sorted((k for k in L.VIEWS), key=int) + sorted(FS.SHOWS.keys() - set(L.VIEWS), key=str)
    for key in keys:
        if key in FS.CUTSCENE_VIEWS:
            continue
        for suffix, F in looks(key, states):
            set_flags = ["flag %d %d" % (fl, 1 if fl in F else 0) for fl in flags]
            lines += set_flags
            lines += ["start veskroom1", "press Canvas/StoryWindow/Panel/Close",
                      "press Canvas/HowtoWindow/Panel/Close", "wait 1"]
            lines += set_flags
            name = FS.name_of(key) + ("_" + suffix if suffix else "")
            if isinstance(key, int):
                lines.append("call MovesVesk.STAGE%03d" % key)
                path = os.path.join(shots, "views", name + ".png")
            elif key in FS.ICONS:
                # an item-bar icon: seen in the bar under the kitchen's hob wall
                lines.append("call MovesVesk.STAGE029")
                path = os.path.join(shots, "icons", name + ".png")
            else:
                lines.append("call MovesVesk.%s" % key)
                path = os.path.join(shots, "closeups", name + ".png")
            lines.append("frames 2")
            lines.append("screenshot %s" % path)
            if not isinstance(key, int) and key not in FS.ICONS:
                lines.append("call ItemWakuVesk.ITEM_CLOSE")
    return lines


def lang_script(shots):
    lines = []
    for lang in LANGS:
        lines += ["lang %s" % lang, "start vesktitle", "wait 4",
                  "screenshot %s" % os.path.join(shots, "lang", lang + "_title.png"),
                  "press Canvas/NewGame", "wait 5",
                  "press Canvas/StoryWindow/Panel/Close", "wait 1.5",
                  "screenshot %s" % os.path.join(shots, "lang", lang + "_howto.png"),
                  "press Canvas/HowtoWindow/Panel/Close", "wait 1",
                  "press MenuButton", "wait 1",
                  "screenshot %s" % os.path.join(shots, "lang", lang + "_menu.png")]
    return lines


def ending_script(shots):
    lines = []
    for lang in LANGS:
        lines.append("lang %s" % lang)
        for n in (1, 2):
            lines += ["start veskending%d" % n, "wait 4",
                      "screenshot %s" % os.path.join(shots, "endings", "%s_ending%d.png" % (lang, n))]
    return lines


def run(build, lines):
    exe = os.path.join(ROOT, build, "app", "vesk")
    content = os.path.join(ROOT, build, "content")
    with tempfile.TemporaryDirectory() as tmp:
        store = os.path.join(tmp, "store")
        res = subprocess.run([exe, "--headless", "--script", "-", "--content", content, "--store", store],
                             input="\n".join(lines) + "\n", capture_output=True, text=True)
    if res.returncode != 0:
        sys.stderr.write(res.stdout[-3000:] + res.stderr[-3000:])
        raise SystemExit("the runner stopped (exit %d)" % res.returncode)


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    states = FS.reachable_states()
    with tempfile.TemporaryDirectory() as shots:
        for d in DIRS:
            os.makedirs(os.path.join(shots, d))
        run(build, room_script(states, shots))
        run(build, lang_script(shots))
        run(build, ending_script(shots))
        if os.path.isdir(OUT):
            shutil.rmtree(OUT)
        n = 0
        for d in DIRS:
            os.makedirs(os.path.join(OUT, d))
            for f in sorted(os.listdir(os.path.join(shots, d))):
                subprocess.run(["convert", os.path.join(shots, d, f), "-resize", "270x480", "-strip",
                                "-colors", "200", os.path.join(OUT, d, f)], check=True)
                n += 1
    print("wrote %d screenshots to %s" % (n, os.path.relpath(OUT, ROOT)))


if __name__ == "__main__":
    main()
