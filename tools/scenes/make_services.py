#!/usr/bin/env python3
"""Writes the sound-effect clip list of content/scenes/parts/services.yaml from
content/flat/sounds.yaml: entry N of the AudioManager's clips is effect N.
The rest of the file is left as it is. Run: python3 tools/scenes/make_services.py
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import flatdata  # noqa: E402

PATH = os.path.join(ROOT, "content", "scenes", "parts", "services.yaml")


def main():
    lines = open(PATH, encoding="utf-8").read().split("\n")
    start = next(i for i, l in enumerate(lines) if l.strip() == "clip:")
    indent = " " * (len(lines[start]) - len(lines[start].lstrip()) + 2)
    end = start + 1
    while end < len(lines) and lines[end].startswith(indent + "- "):
        end += 1
    clips = [indent + "- " + f for f in flatdata.sound_files()]
    out = lines[:start + 1] + clips + lines[end:]
    with open(PATH, "w", encoding="utf-8") as fh:
        fh.write("\n".join(out))
    print("wrote %s (%d sound effects)" % (os.path.relpath(PATH, ROOT), len(clips)))


if __name__ == "__main__":
    main()
