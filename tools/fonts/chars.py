#!/usr/bin/env python3
"""The characters the game's texts use: every character of content/texts and
content/scenes and content/settings and of the game's code (its own labels),
with printable ASCII.
Prints them as one UTF-8 line (for pyftsubset --text-file)."""
import glob
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
chars = set(chr(c) for c in range(0x20, 0x7F))
# The texts, and the few labels the game's code writes itself.
patterns = ["content/texts/**/*", "content/**/*.yaml"]
patterns += [f"{d}/**/*.{e}" for d in ("core", "flow", "room", "inventory", "puzzles", "ui", "services", "engine")
             for e in ("cpp", "h")]
for pattern in patterns:
    for path in glob.glob(os.path.join(root, pattern), recursive=True):
        if os.path.isfile(path):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            chars |= set(text)
            # Characters written as escapes in YAML and C++ strings ("\u25B6 Video").
            for code in re.findall(r"\\u([0-9A-Fa-f]{4})|\\U([0-9A-Fa-f]{8})", text):
                chars.add(chr(int(code[0] or code[1], 16)))
chars = sorted(c for c in chars if c.isprintable() or c == " ")
sys.stdout.write("".join(chars) + "\n")
