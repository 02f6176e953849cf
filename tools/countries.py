#!/usr/bin/python3
"""Writes content/settings/country_names.yaml: the consent screen's country
names in Japanese, Korean and Traditional Chinese, and the order of the list
in each of them, from the territory names of the Unicode CLDR as Debian's ICU
carries them (python3-icu). The English names, the codes and the countries
asked for consent stay in content/settings/countries.yaml, which this reads.

Names: CLDR's short form where it has one (香港 rather than the long name of
the special region), else its usual name. Order: Japan, Korea and the United
States first, as in English, then the rest by ICU's collation of the language:
hangul order in Korean, stroke order in Traditional Chinese, and in Japanese
the gojūon order of each name's reading (kakasi reads the kanji; READINGS
below mends the few words it reads wrongly).

Usage: tools/countries.py [ROOT]   (run by make regen)"""
import os
import subprocess
import sys

import icu
import yaml

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SOURCE = os.path.join(ROOT, "content", "settings", "countries.yaml")
OUT = os.path.join(ROOT, "content", "settings", "country_names.yaml")

# The game's language key -> the ICU locale of its names and its collation.
LANGUAGES = {"ja": "ja", "ko": "ko", "zh-Hant": "zh_Hant"}
FIRST = ["JP", "KR", "US"]  # the top of the list in every language

# Words kakasi reads as something else in a place name (for sorting only).
READINGS = {"米領": "べいりょう", "仏領": "ふつりょう", "英領": "えいりょう", "インド洋": "いんどよう"}


def cldr_names(locale):
    """code -> display name, short forms first."""
    bundle = icu.ResourceBundle("icudt%sl-region" % icu.ICU_VERSION.split(".")[0], icu.Locale(locale))
    names = {}
    for table in ("Countries", "Countries%short"):  # the short form wins
        t = bundle.get(table)
        for i in range(t.getSize()):
            names[t.get(i).getKey()] = t.getStringEx(i)
    return names


def japanese_readings(names):
    """The hiragana reading of each name, in one run of kakasi."""
    text = []
    for name in names:
        for word, reading in READINGS.items():
            name = name.replace(word, reading)
        text.append(name)
    out = subprocess.run(["kakasi", "-iutf8", "-outf8", "-JH", "-KH"], input="\n".join(text) + "\n",
                         capture_output=True, text=True, check=True).stdout.split("\n")
    if len(out) < len(names):
        sys.exit("countries.py: kakasi gave %d readings for %d names" % (len(out), len(names)))
    return out[:len(names)]


def main():
    with open(SOURCE, encoding="utf-8") as f:
        source = yaml.safe_load(f)
    codes = [c["code"] for c in source["countries"]]
    rows = {code: {} for code in codes}
    orders = {}
    for key, locale in LANGUAGES.items():
        names = cldr_names(locale)
        missing = [c for c in codes if c not in names]
        if missing:
            sys.exit("countries.py: ICU has no %s name for %s" % (locale, " ".join(missing)))
        for code in codes:
            rows[code][key] = " " + names[code]
        collator = icu.Collator.createInstance(icu.Locale(locale))
        rest = [c for c in codes if c not in FIRST]
        keys = [names[c] for c in rest]
        if key == "ja":
            keys = japanese_readings(keys)
        # By the reading (or the name), then the name itself, then the code: one order, always.
        keys_of = dict(zip(rest, keys))
        rest.sort(key=lambda c: (collator.getSortKey(keys_of[c]), collator.getSortKey(names[c]), c))
        orders[key] = FIRST + rest
        # A name shared by two countries would make the screen's choice ambiguous.
        seen = {}
        for code in codes:
            other = seen.setdefault(rows[code][key], code)
            if other != code:
                sys.exit("countries.py: %s and %s are both named%s in %s" % (other, code, rows[code][key], key))

    lines = [
        "# Made by tools/countries.py (make regen) from the CLDR territory names in",
        "# Debian's ICU; do not edit. Each country's name in every language the",
        "# game's texts are written in, with the one leading space the list shows,",
        "# and the list's order in each: Japan, Korea and the United States first,",
        "# then the rest as a reader of the language sorts them. English names, the",
        "# English order and the countries asked for consent are in countries.yaml.",
        "names:",
    ]
    def q(s):
        return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'
    for code in codes:
        fields = ", ".join("%s: %s" % (k, q(rows[code][k])) for k in LANGUAGES)
        lines.append("  %s: {%s}" % (q(code), fields))
    lines.append("order:")
    for key in LANGUAGES:
        order = [q(c) for c in orders[key]]
        rows_of_codes = [", ".join(order[i:i + 12]) for i in range(0, len(order), 12)]
        lines.append("  %s: [%s]" % (key, (",\n    ").join(rows_of_codes)))
    text = "\n".join(lines) + "\n"
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
