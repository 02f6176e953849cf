// The flat's rule book: the game's own data reads without a problem, and a
// broken file is reported with its file, line and what is wrong.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/rules.h"

namespace vesk {
namespace {

// A small flat: names first, then the rules of one type.
const char* kNames =
    "counts: {game: 256, consent: 2}\n"
    "item_flags: {held: 0, selected: 10, used_up: 20}\n"
    "flags:\n"
    "  door_open: 100\n"
    "items:\n"
    "  key: {slot: 1, closeups: 2}\n"
    "  lamp: {slot: 2, closeups: 3}\n"
    "sounds:\n"
    "  click: 3\n";

// The names go in as a file of their own, so a line number in a problem counts from the first line
// of RULES and stays right when kNames grows.
rules::Book bookWith(const std::string& rules) {
  return rules::load({{"names.yaml", kNames}, {"rules.yaml", rules}});
}

TEST(RuleBook, TheGamesOwnDataHasNoProblems) {
  const rules::Book& b = rules::book();
  // The message after << is built only when the check fails, so front() is not reached on an empty
  // list.
  EXPECT_TRUE(b.errors().empty()) << b.errors().front();
  ASSERT_NE(b.type("MovesVesk"), nullptr);
  EXPECT_NE(b.type("MovesVesk")->op("Item1get1vesk"), nullptr);
  // These numbers are pinned to the game's own data: renumbering a flag or sound there fails here
  // until both agree.
  EXPECT_EQ(b.flag("key.held"), 1);
  EXPECT_EQ(b.flag("uv_torch.used_up"), 30);
  EXPECT_EQ(b.flag("mirror_steamed"), 108);
  EXPECT_EQ(b.sound("door_rattle"), 10);
  ASSERT_NE(b.dialRow("Veskbox5Answer"), nullptr);
  EXPECT_EQ(b.dialRow("Veskbox5Answer")->dials, 9);
  ASSERT_NE(b.remark("nothing_happens"), nullptr);
  // Walks every remark and each of its languages, and prints the remark's key so that an empty
  // text can be found.
  for (const rules::Remark& r : b.remarks())
    for (const std::string& t : r.text) EXPECT_FALSE(t.empty()) << r.key;
}

TEST(RuleBook, ReadsCasesAndStepsInTheirOrder) {
  rules::Book b = bookWith(
      "Door:\n"
      "  objects: [Knob]\n"
      "  uses:\n"
      "    Open:\n"
      "      - {when: [key.selected, not door_open], do: [set door_open, sound click, view 4, closeup lamp 2]}\n"
      "      - {do: [hide Knob, call Open 1.5]}\n");
  // An assertion, not an expectation: the lines below follow pointers and index lists that a
  // rejected book may not have.
  ASSERT_TRUE(b.errors().empty()) << b.errors().front();
  const rules::Rule* r = b.type("Door")->op("Open");
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->cases.size(), 2u);
  const rules::Case& c = r->cases[0];
  ASSERT_EQ(c.when.size(), 2u);
  // An item's flag is its family's base plus the item's slot: selected is 10 and the key's slot is
  // 1, which gives 11. A plain flag such as door_open keeps its listed number, 100.
  EXPECT_EQ(c.when[0].flag, 11);
  EXPECT_TRUE(c.when[0].on);
  EXPECT_EQ(c.when[1].flag, 100);
  // `not` does not change the flag's number; it is kept as the state the flag must have.
  EXPECT_FALSE(c.when[1].on);
  ASSERT_EQ(c.steps.size(), 4u);
  EXPECT_EQ(c.steps[0].what, rules::Do::SetFlag);
  // The step holds the sound's number from the names, not its name: click is 3.
  EXPECT_EQ(c.steps[1].n, 3);
  EXPECT_EQ(c.steps[2].n, 4);
  // Close-ups are numbered through all items from 0: the key takes 0 and 1, the lamp 2 to 4, so
  // `closeup lamp 2` is 2 + 2 - 1 = 3. Giving an earlier item another close-up shifts the later
  // ones.
  EXPECT_EQ(c.steps[3].n, 3);  // the second close-up of the second item: after the key's two
  // A call keeps the operation's name and puts its number in seconds. An operation may name
  // itself, as Open does here.
  EXPECT_EQ(r->cases[1].steps[1].name, "Open");
  EXPECT_FLOAT_EQ(r->cases[1].steps[1].seconds, 1.5f);
}

struct BrokenCase {
  // Used as the end of the test's name, so it must be unique in the list and made of letters,
  // digits or underscores, as GoogleTest requires.
  const char* what;
  std::string rules;
  std::string error;  // the whole first problem reported
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

const std::vector<BrokenCase> kBroken = {
    {"UnknownFlag", "Door:\n  uses:\n    Open:\n      - {when: [door_shut], do: []}\n",
     "rules.yaml:4: unknown flag 'door_shut'"},
    {"UnknownFlagInStep", "Door:\n  uses:\n    Open:\n      - do:\n          - set door_open\n          - set lid_off\n",
     "rules.yaml:6: unknown flag 'lid_off'"},
    {"UnknownItemFamily", "Door:\n  uses:\n    Open:\n      - {when: [key.lost], do: []}\n",
     "rules.yaml:4: unknown flag 'key.lost'"},
    {"UnknownSound", "Door:\n  uses:\n    Open:\n      - do: [sound bang]\n", "rules.yaml:4: unknown sound 'bang'"},
    {"UnknownItem", "Door:\n  uses:\n    Open:\n      - do: [hide_frame spoon]\n", "rules.yaml:4: unknown item 'spoon'"},
    {"CloseupPastTheItems", "Door:\n  uses:\n    Open:\n      - do: [closeup key 3]\n",
     "rules.yaml:4: item 'key' has close-ups 1 to 2"},
    {"ViewOutOfRange", "Door:\n  uses:\n    Open:\n      - do: [view 0]\n",
     "rules.yaml:4: unknown view '0' (views are 1 to 210)"},
    {"ViewNotANumber", "Door:\n  uses:\n    Open:\n      - do: [view twelve]\n",
     "rules.yaml:4: unknown view 'twelve' (views are 1 to 210)"},
    {"UnknownStep", "Door:\n  uses:\n    Open:\n      - do: [jump 3]\n", "rules.yaml:4: unknown step 'jump'"},
    {"StepMissingItsArgument", "Door:\n  uses:\n    Open:\n      - do: [sound]\n",
     "rules.yaml:4: 'sound': the step is written \"sound NAME\""},
    {"UnknownObject", "Door:\n  objects: [Knob]\n  uses:\n    Open:\n      - do: [hide Handle]\n",
     "rules.yaml:5: 'Handle' is not one of the objects of Door"},
    {"CallOfNoOperation", "Door:\n  uses:\n    Open:\n      - do: [call Close 2]\n",
     "rules.yaml:4: Door has no operation 'Close'"},
    {"TimelineWithoutEntries", "Door:\n  uses:\n    Open:\n      - do: [timeline]\n", "rules.yaml:4: Door has no timeline"},
    {"OperationTwice", "Door:\n  uses:\n    Open: [{do: []}]\n  more:\n    Open: [{do: []}]\n",
     "rules.yaml:5: Door.Open is given twice"},
    {"CaseWithAStrayKey", "Door:\n  uses:\n    Open:\n      - {if: [door_open], do: []}\n",
     "rules.yaml:4: a case has only `when` and `do`, not 'if'"},
    {"NotYaml", "Door:\n  uses: [\n", "rules.yaml:3: end of sequence flow not found"},
    {"UnknownRemark", "Door:\n  uses:\n    Open:\n      - do: [say it_creaks]\n",
     "rules.yaml:4: unknown remark 'it_creaks' (content/texts/remarks.yaml)"},
    {"RemarkWithoutItsKey", "Door:\n  uses:\n    Open:\n      - do: [say]\n",
     "rules.yaml:4: 'say': the step is written \"say REMARK\""},
};

class BrokenRules : public ::testing::TestWithParam<BrokenCase> {};

// Only the first problem is compared, so a broken text may report others after it.
TEST_P(BrokenRules, NamesFileLineAndProblem) {
  rules::Book b = bookWith(GetParam().rules);
  ASSERT_FALSE(b.errors().empty());
  EXPECT_EQ(b.errors().front(), GetParam().error);
}

// The last argument names each test after its case instead of its index, as in
// RuleBook/BrokenRules.NamesFileLineAndProblem/UnknownFlag.
INSTANTIATE_TEST_SUITE_P(RuleBook, BrokenRules, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.what); });

// The short lines the rules' `say` steps show: every one in all four languages.
TEST(RuleBook, ReadsRemarksInEveryLanguageAndTheStepsThatSayThem) {
  rules::Book b = rules::load({{"names.yaml", kNames},
                               {"remarks.yaml",
                                "remarks:\n"
                                "  locked: {en: \"It's locked.\", ja: \"\u9375\", ko: \"\uC7A0\", zh-Hant: \"\u9396\"}\n"},
                               {"rules.yaml", "Door:\n  uses:\n    Open:\n      - do: [sound click, say locked]\n"}});
  ASSERT_TRUE(b.errors().empty()) << b.errors().front();
  const rules::Remark* r = b.remark("locked");
  ASSERT_NE(r, nullptr);
  // Texts are found by position, not by language code: 0 is en, 1 is ja and 3 is zh-Hant. Code
  // that indexes them relies on this order.
  EXPECT_EQ(r->text[0], "It's locked.");
  EXPECT_EQ(r->text[1], "\u9375");
  EXPECT_EQ(r->text[3], "\u9396");
  // An unknown key gives null, not an empty remark, so callers have to check.
  EXPECT_EQ(b.remark("open"), nullptr);
  // Index 1, since `sound click` comes first. The step keeps the remark's key, not its text.
  const rules::Step& say = b.type("Door")->op("Open")->cases[0].steps[1];
  EXPECT_EQ(say.what, rules::Do::Say);
  EXPECT_EQ(say.name, "locked");
}

TEST(RuleBook, ARemarkMissingALanguageOrWithAStrayOneIsReported) {
  // No names are loaded here, and the exact list below shows that their absence is not itself a
  // problem.
  rules::Book b = rules::load({{"remarks.yaml",
                                "remarks:\n"
                                "  a: {en: A, ja: A, ko: A}\n"
                                "  b: {en: B, ja: B, ko: B, zh-Hant: B, fr: B}\n"
                                "  c: {en: C, ja: \"\", ko: C, zh-Hant: C}\n"}});
  // An empty text counts as a missing one, as remark c shows.
  std::vector<std::string> want = {"remarks.yaml:2: remark 'a' has no zh-Hant text",
                                   "remarks.yaml:3: remark 'b': 'fr' is not one of the game's languages",
                                   "remarks.yaml:4: remark 'c' has no ja text"};
  EXPECT_EQ(b.errors(), want);
  // A remark lacking a language is left out of the book, while one with a stray language is
  // reported but kept.
  EXPECT_EQ(b.remark("a"), nullptr);
  EXPECT_NE(b.remark("b"), nullptr);
}

// With 256 game flags the numbers run from 0 to 255, so 256 is the first one refused. The second
// `a` is refused for its name although 7 is free. Comparing the whole list also checks that
// reading goes on after a problem.
TEST(RuleBook, FlagNumbersAreCheckedToo) {
  rules::Book b = rules::load({{"flags.yaml",
                                "counts: {game: 256, consent: 2}\n"
                                "flags:\n  a: 5\n  b: 5\n  c: 256\n  a: 7\n"}});
  std::vector<std::string> want = {"flags.yaml:4: flag number 5 is given to two names",
                                   "flags.yaml:5: flag 'c' needs a number from 0 to 255",
                                   "flags.yaml:6: flag 'a' is named twice"};
  EXPECT_EQ(b.errors(), want);
}

// With `values: 7` a dial shows 0 to 6, so in Box the digit 6 passes and 7 does not. Safe has two
// faults on one line, and the expected order puts `opens` before `needs`.
TEST(RuleBook, ALockIsCheckedAgainstItsDigits) {
  rules::Book b = rules::load({{"names.yaml", kNames},
                               {"locks.yaml",
                                "dial_sounds: {turn: click, right: click, wrong: clack}\n"
                                "locks:\n"
                                "  Box: {view: 3, values: 7, answer: [6, 7], needs: [door_open], opens: 4}\n"
                                "  Safe: {view: 3, values: 10, answer: [1], needs: [door_shut], opens: 211}\n"}});
  std::vector<std::string> want = {"locks.yaml:1: unknown sound 'clack'",
                                   "locks.yaml:3: Box: a digit of the answer is 0 to 6",
                                   "locks.yaml:4: Safe needs `opens` from 1 to 210",
                                   "locks.yaml:4: unknown flag 'door_shut'"};
  EXPECT_EQ(b.errors(), want);
}

// The dial locks' lines: the wrong one with the wrong sound, the right one
// over the opened box, after the view has changed (a new view takes away a
// line said before it).
TEST(RuleBook, ALockSaysItsLinesWithItsSounds) {
  const std::string remarks =
      "remarks:\n"
      "  nope: {en: \"No.\", ja: \"\u3044\", ko: \"\uC544\", zh-Hant: \"\u4E0D\"}\n"
      "  opened: {en: \"Open.\", ja: \"\u3042\", ko: \"\uC5F4\", zh-Hant: \"\u958B\"}\n";
  const std::string lock = "locks:\n  Box: {view: 3, values: 10, answer: [1, 2], opens: 4}\n";
  rules::Book b = rules::load(
      {{"names.yaml", kNames},
       {"remarks.yaml", remarks},
       {"locks.yaml", "dial_sounds: {turn: click, right: click, wrong: click, wrong_line: nope, right_line: opened}\n" +
                          lock}});
  ASSERT_TRUE(b.errors().empty()) << b.errors().front();
  const rules::DialRowRules* box = b.dialRow("Box");
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->right.size(), 3u);
  EXPECT_EQ(box->right[0].what, rules::Do::Sound);
  EXPECT_EQ(box->right[1].what, rules::Do::View);
  // This is the lock's `opens` value, not its own `view: 3`.
  EXPECT_EQ(box->right[1].n, 4);
  EXPECT_EQ(box->right[2].what, rules::Do::Say);
  EXPECT_EQ(box->right[2].name, "opened");
  // A wrong answer has no view step: just the sound, then the line.
  ASSERT_EQ(box->wrong.size(), 2u);
  EXPECT_EQ(box->wrong[1].what, rules::Do::Say);
  EXPECT_EQ(box->wrong[1].name, "nope");

  // The same lock with an unknown right_line and no wrong_line: the first problem is the unknown
  // key, at the line where it is written.
  rules::Book unknown = rules::load(
      {{"names.yaml", kNames},
       {"remarks.yaml", remarks},
       {"locks.yaml", "dial_sounds: {turn: click, right: click, wrong: click, right_line: hurray}\n" + lock}});
  ASSERT_FALSE(unknown.errors().empty());
  EXPECT_EQ(unknown.errors().front(), "locks.yaml:1: unknown remark 'hurray' (content/texts/remarks.yaml)");
}

}  // namespace
}  // namespace vesk
