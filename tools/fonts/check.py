#!/usr/bin/env python3
"""Checks that the fonts in content/fonts draw every character the game's
texts use: every character is in some face (the game draws a sign a face
lacks from another), the Latin face has printable ASCII and each CJK face
every CJK character, and each CJK face every character of its own language's
texts (the scenes' TextLocalizer variants, the language keys of content/
yaml files, the country names). A text with a new character fails here until
tools/fonts/subset.sh is run again. Usage: check.py [ROOT]"""
import os
import subprocess
import sys

from fontTools.ttLib import TTFont

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
here = os.path.dirname(os.path.abspath(__file__))
chars = subprocess.run([sys.executable, os.path.join(here, "chars.py"), root], check=True,
                       capture_output=True, text=True).stdout.rstrip("\n")
fonts = os.path.join(root, "content", "fonts")
faces = ["latin.ttf", "japanese.otf", "korean.otf", "traditional-chinese.otf"]
cmaps = {}
bad = 0
for name in faces:
    path = os.path.join(fonts, name)
    try:
        cmaps[name] = TTFont(path).getBestCmap()
    except Exception as e:  # a missing or damaged file is the failure being looked for
        print(f"{path}: cannot be read: {e}")
        bad += 1
if not bad:
    def report(what, missing):
        shown = " ".join(f"U+{ord(c):04X}({c})" for c in missing[:20])
        print(f"{what}: {len(missing)} character(s) of the texts missing: {shown}; run tools/fonts/subset.sh")
    # Every character is drawn by some face (the game takes a sign from another face)...
    nowhere = [c for c in chars if c != " " and not any(ord(c) in m for m in cmaps.values())]
    if nowhere:
        bad += 1
        report("every face", nowhere)
    # ...the Latin face has all of ASCII, and each CJK face has every CJK
    # character in its own forms.
    wanted = {"latin.ttf": lambda c: " " < c < "\x7f"}
    for name in faces[1:]:
        wanted[name] = lambda c: ord(c) >= 0x2E80
    for name, want in wanted.items():
        missing = [c for c in chars if want(c) and ord(c) not in cmaps[name]]
        if missing:
            bad += 1
            report(os.path.join(fonts, name), missing)
# ...and each language's own texts are in its own face, so that no sign of a
# Japanese, Korean or Chinese line is drawn from another face's design: the
# TextLocalizer variants of the scenes, the languages of content/texts and the
# country names.
def language_texts():
    import glob
    import yaml
    keys = {"JapaneseText": "japanese.otf", "koreanText": "korean.otf", "ChineseText": "traditional-chinese.otf"}
    langs = {"ja": "japanese.otf", "ko": "korean.otf", "zh-Hant": "traditional-chinese.otf"}
    found = {face: {} for face in langs.values()}  # face -> char -> where

    def walk(node, where, face=None):
        if isinstance(node, dict):
            for k, v in node.items():
                f = keys.get(k) or langs.get(k) or face
                walk(v, where, f)
        elif isinstance(node, list):
            for v in node:
                walk(v, where, face)
        elif isinstance(node, str) and face:
            for c in node:
                if c.isprintable() and c != " ":
                    found[face].setdefault(c, where)

    for path in sorted(glob.glob(os.path.join(root, "content", "**", "*.yaml"), recursive=True)):
        with open(path, encoding="utf-8") as fh:
            try:
                walk(yaml.safe_load(fh), os.path.relpath(path, root))
            except yaml.YAMLError:
                pass  # the content's own checks name a malformed file
    return found


if not bad:
    for name, chars_of in language_texts().items():
        missing = [c for c in chars_of if ord(c) not in cmaps[name]]
        if missing:
            bad += 1
            shown = " ".join(f"U+{ord(c):04X}({c}) in {chars_of[c]}" for c in missing[:10])
            print(f"{os.path.join(fonts, name)}: {len(missing)} character(s) of its language's texts missing: {shown}")
print("fonts cover the texts" if not bad else "fonts do not cover the texts")
sys.exit(1 if bad else 0)
