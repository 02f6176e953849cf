#!/usr/bin/env python3
"""The story, how-to-play and ending texts are written in content/texts/ and
stand, word for word, in the labels of the scenes that show them. Fails,
naming the text and the language, when a label no longer matches its text
(one side edited without the other).

Run: python3 tools/scenes/check_texts.py [CONTENT_DIR]   (a test of `make test`)
"""
import glob
import os
import sys

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
LANGS = {"en": "text", "ja": "JapaneseText", "ko": "koreanText", "zh-Hant": "ChineseText"}


def labels(content):
    """Every label text of every scene, by language."""
    out = {lang: set() for lang in LANGS}

    def walk(node):
        if isinstance(node, dict):
            t = node.get("type")
            if t == "Text" and isinstance(node.get("text"), str):
                out["en"].add(node["text"].rstrip("\n"))
            if t == "TextLocalizer":
                for lang, field in LANGS.items():
                    if lang != "en" and isinstance(node.get(field), str):
                        out[lang].add(node[field].rstrip("\n"))
            for v in node.values():
                walk(v)
        elif isinstance(node, list):
            for v in node:
                walk(v)

    for path in glob.glob(os.path.join(content, "scenes", "**", "*.yaml"), recursive=True):
        with open(path, encoding="utf-8") as f:
            walk(yaml.safe_load(f))
    return out


def texts(content):
    """(where, language, text) of each text the scenes must show."""
    def load(name):
        with open(os.path.join(content, "texts", name), encoding="utf-8") as f:
            return yaml.safe_load(f) or {}

    story, howto, endings = load("story.yaml"), load("howto.yaml"), load("endings.yaml")
    entries = [("story title", story.get("title")), ("story text", story.get("text")),
               ("how-to-play title", howto.get("title"))]
    # the how-to-play window shows its lines in one label, one line each, after a bullet
    lines = howto.get("lines") or []
    if lines and all(isinstance(line, dict) for line in lines):
        entries.append(("how-to-play lines", {lang: "\n".join("\u2022 " + str(line.get(lang, "")) for line in lines)
                                              for lang in LANGS}))
    else:
        entries.append(("how-to-play lines", None))
    for key in ("ending1", "ending2"):
        e = endings.get(key) or {}
        entries += [(f"{key} title", e.get("title")), (f"{key} text", e.get("text"))]
    for where, by_lang in entries:
        if not isinstance(by_lang, dict):
            yield where, None, None
            continue
        for lang in LANGS:
            yield where, lang, by_lang.get(lang)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "content")
    shown = labels(content)
    faults = []
    for where, lang, text in texts(content):
        if lang is None:
            faults.append(f"{where}: missing")
        elif not isinstance(text, str) or not text.strip():
            faults.append(f"{where} ({lang}): no text")
        elif text.rstrip("\n") not in shown[lang]:
            faults.append(f"{where} ({lang}): no scene label says it: {text.strip()[:60]!r}...")
    for f in faults:
        print(f)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
