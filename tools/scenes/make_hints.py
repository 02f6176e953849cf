#!/usr/bin/env python3
"""Builds the hint window and Ilse's letter window of the room scene from the texts.

content/texts/hints.yaml gives the topics (title, the condition under which the
list offers it, the condition under which it is done, three hints from a
nudge to the answer, any of them in several cases: a label for each, the
first whose `when` holds shown); the `letter` of
content/texts/endings.yaml gives the letter. Both windows are written into
content/scenes/room/windows.yaml between the two marker lines below, in the
place the other windows keep around them (their stacking order). Everything
else in that file is left as it is.

The list's topic buttons carry no position of their own that matters: the
HintTopicsVesk component on the window offers the topics whose condition
holds and lays them out in order in the list's grid, the done ones last,
faded, with their check mark ("Done", a child of the button) showing.
Run: python3 tools/scenes/make_hints.py (part of `make regen`)
"""
import json
import os
import sys

import yaml

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HINTS = os.path.join(ROOT, "content/texts/hints.yaml")
ENDINGS = os.path.join(ROOT, "content/texts/endings.yaml")
WINDOWS = os.path.join(ROOT, "content/scenes/room/windows.yaml")
BEGIN = "# ---- from here to the end mark: made by tools/scenes/make_hints.py from content/texts/hints.yaml and the letter of endings.yaml; edit those ----"
END = "# ---- end of the part made by tools/scenes/make_hints.py ----"
LANGS = ("en", "ja", "ko", "zh-Hant")

INK = "'#2E3A59'"
LIGHT = "'#FAF6EF'"
COLUMNS, CELL_W, CELL_H, COLUMN_STEP, ROW_STEP = 2, 430, 116, 450, 126
HINT_VIDEO_Y = 1010
HINT_TOP, HINT_GAP = 110, 34
LIST_H = 1190
# The check mark of a done topic: at the button's right end; the title of a
# done topic keeps to the left of it. U+2713 is drawn by each CJK face (and so
# in every language).
DONE_MARK, DONE_INK, DONE_SIZE, DONE_W = "\u2713", "'#2F7D4E'", 56, 64


def q(s):
    return json.dumps(s, ensure_ascii=False)


def fail(where, what):
    sys.exit(f"{where}: {what}")


def text_components(texts, size, color, where, align=None):
    for lang in LANGS:
        if not str(texts.get(lang, "")).strip():
            fail(where, f"no {lang} text")
    extra = f", alignment: {align}" if align else ""
    return [
        f"{{type: Text, text: {q(texts['en'])}, fontSize: {size}, color: {color}, raycastTarget: false{extra}}}",
        f"{{type: TextLocalizer, JapaneseText: {q(texts['ja'])}, JapaneseFontSize: 0, "
        f"koreanText: {q(texts['ko'])}, koreanFontSize: 0, ChineseText: {q(texts['zh-Hant'])}, ChineseFontSize: 0}}",
    ]


class Out:
    def __init__(self):
        self.lines = []

    def obj(self, ind, name, pos, size, active=True, components=(), onclick=(), clip=False):
        p = "  " * ind
        self.lines.append(f"{p}- name: {name}")
        if not active:
            self.lines.append(f"{p}  active: false")
        self.lines.append(f"{p}  position: [{pos[0]}, {pos[1]}, 0]")
        self.lines.append(f"{p}  size: [{size[0]}, {size[1]}]")
        self.lines.append(f"{p}  anchor: [0, 0]")
        self.lines.append(f"{p}  pivot: [0, 0]")
        if clip:
            self.lines.append(f"{p}  clip: true")
        if components or onclick:
            self.lines.append(f"{p}  components:")
            for c in components:
                self.lines.append(f"{p}  - {c}")
            if onclick:
                self.lines.append(f"{p}  - type: Button")
                self.lines.append(f"{p}    onClick:")
                for b in onclick:
                    self.lines.append(f"{p}    - {b}")

    def children(self, ind):
        self.lines.append("  " * ind + "  children:")

    def raw(self, ind, text):
        self.lines.append("  " * ind + text)


def button(out, ind, name, pos, size, sprite, label, label_size, color, onclick, active=True):
    out.obj(ind, name, pos, size, active, [f"{{type: Image, sprite: {sprite}}}"], onclick)
    out.children(ind)
    out.obj(ind + 1, "Label", (0, 0), size, True, text_components(label, label_size, color, name))


def set_active(path, on):
    return f"{{target: {path}, op: SetActive, arg: {'true' if on else 'false'}}}"


WINDOW_OP = "{{target: Canvas/WindowsController, type: MovesWindowVesk, op: {}}}"
NEXT = {"en": "Next hint", "ja": "つぎのヒント", "ko": "다음 힌트", "zh-Hant": "下一個提示"}
ANSWER = {"en": "Show the answer", "ja": "答えを見る", "ko": "정답 보기", "zh-Hant": "看答案"}
ALL = {"en": "All hints", "ja": "ヒント一覧", "ko": "힌트 목록", "zh-Hant": "提示列表"}
HEADING = {"en": "Hints", "ja": "ヒント", "ko": "힌트", "zh-Hant": "提示"}
MORE = {"en": "More topics appear as you find things.", "ja": "何かを見つけるたびに、ヒントの項目が増えていきます。",
        "ko": "무언가를 찾을 때마다 힌트 항목이 늘어나요.", "zh-Hant": "每找到新的東西，這裡就會多出新的提示。"}
VIDEO = {"en": "Hint video", "ja": "ヒント動画", "ko": "힌트 영상", "zh-Hant": "提示影片"}
CLOSE = {"en": "Close", "ja": "閉じる", "ko": "닫기", "zh-Hant": "關閉"}


def hint_labels(topic):
    """(label name, hint number from 1, condition, texts) of each label of a
    topic's hints: one for a plain hint, one per case of a hint in cases
    (Hint3, Hint3_2, ...; the last case, without `when`, holds always)."""
    out = []
    for k, h in enumerate(topic["hints"], 1):
        cases = h.get("cases") if isinstance(h, dict) and "cases" in h else None
        if cases is None:
            out.append((f"Hint{k}", k, "always", h))
            continue
        for j, c in enumerate(cases, 1):
            texts = {lang: c.get(lang) for lang in LANGS}
            out.append((f"Hint{k}" if j == 1 else f"Hint{k}_{j}", k, c.get("when", "always"), texts))
    return out


def check_cases(where, hint):
    """A hint in cases: two or more, each with a `when` but the last, which
    stands for every other state."""
    cases = hint.get("cases")
    if not isinstance(cases, list) or len(cases) < 2:
        fail(where, "cases wants a list of two or more (each with a when, the last without)")
    for j, c in enumerate(cases, 1):
        if not isinstance(c, dict):
            fail(where, f"case {j} is no text")
        last = j == len(cases)
        if last and "when" in c:
            fail(where, f"case {j}, the last, has a when: the last case is shown whenever no other holds")
        if not last and not str(c.get("when", "")).strip():
            fail(where, f"case {j} has no when (only the last case goes without)")
        extra = set(c) - set(LANGS) - {"when"}
        if extra:
            fail(where, f"case {j} has {', '.join(sorted(extra))} (a case has when and the four languages)")


def hint_window(out, steps):
    rows = (len(steps) + COLUMNS - 1) // COLUMNS
    if (rows - 1) * ROW_STEP + CELL_H > HINT_VIDEO_Y:
        fail(HINTS, f"{len(steps)} topics do not fit above the hint video button ({COLUMNS} to a row)")
    base = "Canvas/HintWindow/Panel"
    topics = [f"{base}/List/Open_{s['id']}" for s in steps]
    out.obj(0, "HintWindow", (-9000, 0), (1080, 1920), True, [
        "{type: Image, color: '#1D1A1AB3'}",
        "type: HintTopicsVesk",
    ], clip=True)
    # the component's fields, as a block under its entry
    out.raw(1, "  PanelRooms: Canvas/ViewArea/PanelRooms")
    out.raw(1, f"  Columns: {COLUMNS}")
    out.raw(1, f"  ColumnStep: {COLUMN_STEP}")
    out.raw(1, f"  RowStep: {ROW_STEP}")
    out.raw(1, "  Topics:")
    for t in topics:
        out.raw(1, f"  - {t}")
    out.raw(1, "  ShownWhen:")
    for s in steps:
        out.raw(1, f"  - {q(s['shown_when'])}")
    out.raw(1, "  SolvedWhen:")
    for s in steps:
        out.raw(1, f"  - {q(s['solved_when'])}")
    out.raw(1, f"  List: {base}/List")
    out.raw(1, "  Steps:")
    for s in steps:
        out.raw(1, f"  - {base}/Step_{s['id']}")
    out.children(0)
    out.obj(1, "Panel", (60, 160), (960, 1420), True, ["{type: Image, sprite: art/ui/window_big}"])
    out.children(1)
    out.obj(2, "Heading", (40, 30), (800, 100), True, text_components(HEADING, 56, INK, "Heading"))
    out.obj(2, "Close", (815, 20), (130, 130), True, ["{type: Image, sprite: art/ui/btn_close}"],
            [WINDOW_OP.format("HintClose")])
    out.obj(2, "List", (40, 190), (880, LIST_H))
    out.children(2)
    for i, s in enumerate(steps):
        pos = (COLUMN_STEP * (i % COLUMNS), ROW_STEP * (i // COLUMNS))
        button(out, 3, f"Open_{s['id']}", pos, (CELL_W, CELL_H), "art/ui/button_alt", s["title"], 36, INK,
               [set_active(f"{base}/List", False), set_active(f"{base}/Step_{s['id']}", True)],
               active=s["shown_when"].strip() == "always")
        out.obj(4, "Done", (CELL_W - DONE_W, 0), (DONE_W - 8, CELL_H), False,
                [f"{{type: Text, text: {q(DONE_MARK)}, fontSize: {DONE_SIZE}, color: {DONE_INK}, raycastTarget: false}}"])
    button(out, 3, "HintVideo", (190, HINT_VIDEO_Y), (500, 130), "art/ui/button", VIDEO, 40, LIGHT,
           [WINDOW_OP.format("HintYoutube")])
    # under the list: why it is short at first
    out.obj(3, "More", (0, HINT_VIDEO_Y + 145), (880, 60), True, text_components(MORE, 30, INK, "More"))
    for s in steps:
        step = f"{base}/Step_{s['id']}"
        labels = hint_labels(s)
        # HintStepVesk stacks the shown hints by the height of their text and
        # shows one more per tap of Next, which rests a moment after each; of
        # a hint in several cases it shows the first whose condition holds.
        out.obj(2, f"Step_{s['id']}", (40, 180), (880, 1230), False, ["type: HintStepVesk"])
        out.raw(2, "    Hints:")
        for name, _, _, _ in labels:
            out.raw(2, f"    - {step}/{name}")
        out.raw(2, "    CaseOf:")
        for _, k, _, _ in labels:
            out.raw(2, f"    - {k - 1}")
        out.raw(2, "    When:")
        for _, _, when, _ in labels:
            out.raw(2, f"    - {q(when)}")
        out.raw(2, f"    Next: {step}/Next")
        out.raw(2, f"    NextLabel: {step}/Next/Label")
        out.raw(2, f"    AnswerLabel: {step}/Next/Answer")
        out.raw(2, f"    Top: {HINT_TOP}")
        out.raw(2, f"    Gap: {HINT_GAP}")
        out.children(2)
        out.obj(3, "Heading", (20, 0), (840, 90), True, text_components(s["title"], 48, INK, s["id"]))
        for name, k, _, texts in labels:
            out.obj(3, name, (20, HINT_TOP), (840, 60), name == "Hint1",
                    text_components(texts, 40, INK, f"{s['id']} {name}", "upper-left"))
        button(out, 3, "Next", (20, 1090), (420, 130), "art/ui/button", NEXT, 40, LIGHT,
               [f"{{target: {step}, type: HintStepVesk, op: NextHint}}"])
        out.obj(4, "Answer", (0, 0), (420, 130), False, text_components(ANSWER, 40, LIGHT, "answer button"))
        button(out, 3, "Back", (460, 1090), (400, 130), "art/ui/button_alt", ALL, 36, INK,
               [set_active(step, False), set_active(f"{base}/List", True)])


def letter_window(out, letter):
    # Ilse's letter, opened large from the open music box; parked to the right.
    out.obj(0, "LetterWindow", (11000, 0), (1080, 1920), True, ["{type: Image, color: '#1D1A1AB3'}"], clip=True)
    out.children(0)
    out.obj(1, "Panel", (60, 160), (960, 1420), True, ["{type: Image, sprite: art/ui/window_big}"])
    out.children(1)
    out.obj(2, "Heading", (40, 30), (880, 110), True, text_components(letter["title"], 52, INK, "letter title"))
    body = {k: v.rstrip("\n") for k, v in letter["text"].items()}
    out.obj(2, "Letter", (70, 210), (820, 1030), True, text_components(body, 42, INK, "letter", "upper-left"))
    button(out, 2, "Close", (230, 1265), (500, 130), "art/ui/button", CLOSE, 44, LIGHT,
           [WINDOW_OP.format("LetterClose")])


def main():
    steps = (yaml.safe_load(open(HINTS, encoding="utf-8")) or {}).get("steps") or []
    seen = set()
    for i, s in enumerate(steps):
        where = f"{HINTS}: topic {i + 1}"
        for key in ("id", "title", "shown_when", "solved_when", "hints"):
            if key not in s:
                fail(where, f"no {key}")
        if s["id"] in seen:
            fail(where, f"a second topic {s['id']}")
        seen.add(s["id"])
        if len(s["hints"]) != 3:
            fail(where, f"{len(s['hints'])} hints (three: two nudges, then the answer)")
        for k, h in enumerate(s["hints"], 1):
            if isinstance(h, dict) and "cases" in h:
                check_cases(f"{where} ({s['id']}), hint {k}", h)
    letter = (yaml.safe_load(open(ENDINGS, encoding="utf-8")) or {}).get("letter")
    if not letter or "title" not in letter or "text" not in letter:
        fail(ENDINGS, "no letter with a title and a text")
    out = Out()
    hint_window(out, steps)
    letter_window(out, letter)
    text = open(WINDOWS, encoding="utf-8").read()
    if BEGIN in text:
        head, rest = text.split(BEGIN + "\n", 1)
        if END not in rest:
            fail(WINDOWS, "the end mark of the made part is missing")
        tail = rest.split(END + "\n", 1)[1]
    else:
        # the first run: the hand-written hint window goes
        start = text.index("- name: HintWindow\n")
        stop = text.index("- name: HowtoWindow\n")
        head, tail = text[:start], text[stop:]
    new = head + BEGIN + "\n" + "\n".join(out.lines) + "\n" + END + "\n" + tail
    yaml.safe_load(new)  # what we wrote must read back
    if new != text:
        open(WINDOWS, "w", encoding="utf-8").write(new)


if __name__ == "__main__":
    main()
