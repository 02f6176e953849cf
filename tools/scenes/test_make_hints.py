#!/usr/bin/env python3
"""The hint window's builder reads a hint in cases as the window shows it
(one label per case, the last one for every other state) and refuses a
malformed list of cases, naming the topic, the hint and what is wrong."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_hints as M  # noqa: E402


def text(word):
    return {lang: "%s (%s)" % (word, lang) for lang in M.LANGS}


def case(word, when=None):
    c = text(word)
    if when is not None:
        c["when"] = when
    return c


def topic(third):
    return {"id": "safe", "hints": [text("nudge"), text("more"), third]}


class Labels(unittest.TestCase):
    def test_plain_hints_and_cases_become_labels_in_order(self):
        labels = M.hint_labels(topic({"cases": [case("code", "sponge_taken painting_wiped"),
                                                case("order only", "painting_wiped"), case("missing")]}))
        self.assertEqual([(name, k, when) for name, k, when, _ in labels],
                         [("Hint1", 1, "always"), ("Hint2", 2, "always"),
                          ("Hint3", 3, "sponge_taken painting_wiped"), ("Hint3_2", 3, "painting_wiped"),
                          ("Hint3_3", 3, "always")])
        self.assertEqual(labels[3][3]["ja"], "order only (ja)")


class MalformedCases(unittest.TestCase):
    def test_each_fault_is_named(self):
        cases = [
            ("one case", {"cases": [case("code", "painting_wiped")]}, "two or more"),
            ("not a list", {"cases": "painting_wiped"}, "two or more"),
            ("last with a when", {"cases": [case("code", "painting_wiped"), case("missing", "sponge_taken")]},
             "the last, has a when"),
            ("middle without a when", {"cases": [case("code"), case("missing")]}, "case 1 has no when"),
            ("a stray key", {"cases": [dict(case("code", "painting_wiped"), whne="x"), case("missing")]},
             "whne"),
        ]
        for name, hint, named in cases:
            with self.subTest(name):
                with self.assertRaises(SystemExit) as stop:
                    M.check_cases("hints.yaml: topic 1 (safe), hint 3", hint)
                message = str(stop.exception.code)
                self.assertIn(named, message)
                self.assertIn("hint 3", message)

    def test_a_sound_list_passes(self):
        M.check_cases("here", {"cases": [case("code", "painting_wiped"), case("missing")]})


if __name__ == "__main__":
    unittest.main()
