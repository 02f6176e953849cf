#!/usr/bin/env python3
"""Checks that the fonts in content/fonts draw every character the game's
texts use: every character is in some face (the game draws a sign a face
lacks from another), the Latin face has printable ASCII and each CJK face
every CJK character. A text with a new character fails here until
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
print("fonts cover the texts" if not bad else "fonts do not cover the texts")
sys.exit(1 if bad else 0)
