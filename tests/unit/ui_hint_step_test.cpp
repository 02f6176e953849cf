// One hint topic: the hints stand one under the other by the height of their
// text (a long hint pushes the next one down, a short one does not leave a
// gap), "Next hint" shows one more per tap and rests after each so that a
// double tap cannot reach the answer, says when the answer is next, and goes
// when everything is shown.
// A hint in cases shows the case whose condition holds now, the last one
// otherwise, and follows the flags while the topic is open or closed.
#include <gtest/gtest.h>

#include <string>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/hint_step_vesk.h"

namespace vesk {
namespace {

using testing::WorldFixture;

std::string hint(int k, const std::string& text) {
  return "          - name: Hint" + std::to_string(k) + "\n" + (k > 1 ? "            active: false\n" : "") +
         "            position: [20, 110, 0]\n            size: [840, 60]\n            anchor: [0, 0]\n"
         "            pivot: [0, 0]\n            components: [{type: Text, text: \"" + text +
         "\", fontSize: 40, alignment: upper-left, raycastTarget: false}]\n";
}

std::string scene(const std::string& a, const std::string& b, const std::string& c) {
  return "objects:\n"
         "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
         "      - name: Step\n        position: [40, 180, 0]\n        size: [880, 1230]\n        anchor: [0, 0]\n"
         "        pivot: [0, 0]\n        components:\n"
         "          - type: HintStepVesk\n            Hints: [Canvas/Step/Hint1, Canvas/Step/Hint2, Canvas/Step/Hint3]\n"
         "            Next: Canvas/Step/Next\n            NextLabel: Canvas/Step/Next/Label\n"
         "            AnswerLabel: Canvas/Step/Next/Answer\n            Top: 110\n            Gap: 34\n"
         "        children:\n" +
         hint(1, a) + hint(2, b) + hint(3, c) +
         "          - name: Next\n            position: [20, 1090, 0]\n            size: [420, 130]\n"
         "            anchor: [0, 0]\n            pivot: [0, 0]\n            components:\n"
         "              - {type: Image, color: '#2E8A80'}\n"
         "              - type: Button\n                onClick: [{target: Canvas/Step, type: HintStepVesk, op: NextHint}]\n"
         "            children:\n"
         "              - name: Label\n                components: [{type: Text, text: Next hint}]\n"
         "              - name: Answer\n                active: false\n"
         "                components: [{type: Text, text: Show the answer}]\n";
}

const std::string kShort = "Look at the clock.";
const std::string kLong =
    "The oven clock blinks the same time whenever you look at it, and the lock on the cupboard has three dials "
    "and a little clock on its plate, so the code is that time.";

struct Step {
  WorldFixture w;
  static constexpr float kDt = 0.02f;
  Step(const std::string& a, const std::string& b, const std::string& c) : Step(scene(a, b, c)) {}
  explicit Step(const std::string& text) {
    w.scene("hints", text);
    w.world().setDeltaTime(kDt);
    w.start("hints");
    wait(step().OpenRest + 0.05f);  // the topic has been open a moment
  }
  GameObject* o(const std::string& name) {
    return w.world().findPath(name.empty() ? std::string("Canvas/Step") : "Canvas/Step/" + name);
  }
  bool shown(int k) { return o("Hint" + std::to_string(k))->activeSelf(); }
  float top(int k) { return o("Hint" + std::to_string(k))->localPosition.y; }
  float bottom(int k) {
    GameObject* h = o("Hint" + std::to_string(k));
    return h->localPosition.y + h->rect.size.y;
  }
  float textHeight(int k) { return o("Hint" + std::to_string(k))->GetComponent<Text>()->textHeight(); }
  HintStepVesk& step() { return *o("")->GetComponent<HintStepVesk>(); }
  // A tap on the Next button through the input route, in one frame.
  void tapNext() {
    Vec2 c[4];
    o("Next")->corners(c);
    w.tap((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  }
  void wait(float s) { w.frames(static_cast<int>(s / kDt + 0.5f)); }
};

// The same topic with its answer in two cases: Hint3 while the painting is
// wiped, Hint3_2 otherwise.
std::string casesScene() {
  std::string s = scene(kShort, kShort, "Set 1 4 6 3 7.");
  const std::string hints = "Hints: [Canvas/Step/Hint1, Canvas/Step/Hint2, Canvas/Step/Hint3]\n";
  s.replace(s.find(hints), hints.size(),
            "Hints: [Canvas/Step/Hint1, Canvas/Step/Hint2, Canvas/Step/Hint3, Canvas/Step/Hint3_2]\n"
            "            CaseOf: [0, 1, 2, 2]\n"
            "            When: [always, always, painting_wiped, always]\n");
  std::string other = hint(3, "First wipe the painting.");
  other.replace(other.find("Hint3"), 5, "Hint3_2");
  const std::string next = "          - name: Next\n";
  s.insert(s.find(next), other);
  return s;
}

struct CasesStep : Step {
  CasesStep() : Step(casesScene()) {}
  using Step::shown;
  void wiped(bool on) { veskFlagManager::Instance()->flags[rules::book().flag("painting_wiped")] = on; }
  bool shown(const std::string& name) { return o(name)->activeSelf(); }
  void showAll() {
    for (int k = 0; k < 2; ++k) {
      tapNext();
      wait(step().Rest + 0.05f);
    }
    wait(step().FadeIn + 0.05f);
  }
};

TEST(HintStep, AHintInCasesShowsTheCaseThatHoldsNow) {
  struct Case {
    const char* name;
    bool wiped;
    const char* shown;   // the answer's label on screen
    const char* hidden;  // and the other
  } cases[] = {{"painting wiped", true, "Hint3", "Hint3_2"}, {"painting dusty", false, "Hint3_2", "Hint3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CasesStep s;
    s.wiped(c.wiped);
    s.tapNext();
    s.wait(s.step().Rest + 0.05f);
    EXPECT_FALSE(s.shown("Hint3") || s.shown("Hint3_2")) << "no case of the answer before it is asked for";
    EXPECT_TRUE(s.o("Next/Answer")->activeSelf()) << "the answer is next: four labels, three hints";
    s.tapNext();
    s.wait(s.step().FadeIn + 0.05f);
    EXPECT_TRUE(s.shown(c.shown));
    EXPECT_FALSE(s.shown(c.hidden));
    EXPECT_EQ(s.step().shown(), 3);
    EXPECT_EQ(s.step().hints(), 3);
    EXPECT_FALSE(s.o("Next")->activeSelf()) << "all three hints are shown";
    EXPECT_FLOAT_EQ(s.o(c.shown)->localPosition.y, s.bottom(2) + 34);
    EXPECT_FLOAT_EQ(s.o(c.shown)->GetComponent<Text>()->color.a, 1.0f);
  }
}

TEST(HintStep, TheShownCaseFollowsTheFlagsOpenOrClosed) {
  CasesStep s;
  s.showAll();
  ASSERT_TRUE(s.shown("Hint3_2"));
  // found while the topic stays open: the next frame reads the other case, fully drawn, in the same place
  s.wiped(true);
  s.w.frames(1);
  EXPECT_TRUE(s.shown("Hint3"));
  EXPECT_FALSE(s.shown("Hint3_2"));
  EXPECT_FLOAT_EQ(s.o("Hint3")->GetComponent<Text>()->color.a, 1.0f);
  EXPECT_FLOAT_EQ(s.o("Hint3")->localPosition.y, s.bottom(2) + 34);
  EXPECT_FALSE(s.o("Next")->activeSelf());
  // changed while the topic is closed: it opens on the case that holds
  s.w.frame([&] { s.o("")->SetActive(false); });
  s.wiped(false);
  s.w.frame([&] { s.o("")->SetActive(true); });
  EXPECT_TRUE(s.shown("Hint3_2"));
  EXPECT_FALSE(s.shown("Hint3"));
  EXPECT_TRUE(s.shown(1) && s.shown(2)) << "the nudges stay shown";
}

TEST(HintStep, HintsStandByTheHeightOfTheirText) {
  struct Case {
    const char* name;
    std::string a, b, c;
  } cases[] = {{"short first", kShort, kLong, kShort}, {"long first", kLong, kShort, kLong}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Step s(c.a, c.b, c.c);
    for (int k = 0; k < 2; ++k) {
      s.tapNext();
      s.wait(1);
    }
    ASSERT_TRUE(s.shown(1) && s.shown(2) && s.shown(3));
    EXPECT_FLOAT_EQ(s.top(1), 110);
    for (int k = 1; k <= 3; ++k) {
      EXPECT_GE(s.bottom(k) - s.top(k), s.textHeight(k)) << "hint " << k << " holds its text";
      EXPECT_LT(s.bottom(k) - s.top(k), s.textHeight(k) + 1) << "hint " << k << " is no taller than its text";
    }
    EXPECT_FLOAT_EQ(s.top(2), s.bottom(1) + 34);
    EXPECT_FLOAT_EQ(s.top(3), s.bottom(2) + 34);
    EXPECT_GT(s.textHeight(c.a == kLong ? 1 : 2), 2 * s.textHeight(c.a == kLong ? 2 : 1));
  }
}

TEST(HintStep, ADoubleTapShowsOneHintAndTheAnswerWaitsForItsOwnTap) {
  Step s(kShort, kShort, kLong);
  EXPECT_TRUE(s.shown(1));
  EXPECT_FALSE(s.shown(2));
  EXPECT_TRUE(s.o("Next/Label")->activeSelf());
  s.tapNext();
  s.tapNext();  // the next frame: the second tap of a double tap
  s.w.frames(5);
  s.tapNext();
  EXPECT_TRUE(s.shown(2));
  EXPECT_FALSE(s.shown(3)) << "taps while the button rests show nothing";
  EXPECT_FALSE(s.step().ready());
  // the button now says the answer is next
  EXPECT_FALSE(s.o("Next/Label")->activeSelf());
  EXPECT_TRUE(s.o("Next/Answer")->activeSelf());
  s.wait(s.step().Rest + 0.05f);
  EXPECT_TRUE(s.step().ready());
  s.tapNext();
  EXPECT_TRUE(s.shown(3));
  s.w.frames(2);
  EXPECT_FALSE(s.o("Next")->activeSelf()) << "nothing left to show";
}

TEST(HintStep, ATapRightAfterTheTopicOpensShowsNothing) {
  // the second tap of a double tap on the list's lowest topic lands on Next
  Step s(kShort, kShort, kShort);
  s.w.frame([&] { s.o("")->SetActive(false); });
  s.w.frame([&] { s.o("")->SetActive(true); });
  s.tapNext();
  EXPECT_FALSE(s.shown(2));
  s.wait(s.step().OpenRest + 0.05f);
  s.tapNext();
  EXPECT_TRUE(s.shown(2));
}

TEST(HintStep, TheNewHintFadesInAndAReopenedTopicKeepsItsPlace) {
  Step s(kShort, kShort, kShort);
  s.tapNext();
  Text* t = s.o("Hint2")->GetComponent<Text>();
  EXPECT_LT(t->color.a, 0.5f);
  s.wait(s.step().FadeIn + 0.05f);
  EXPECT_FLOAT_EQ(t->color.a, 1.0f);
  // closed and opened again (the topic list's buttons): the shown hints stay shown
  s.w.frame([&] { s.o("")->SetActive(false); });
  s.w.frame([&] { s.o("")->SetActive(true); });
  s.w.frames(1);
  EXPECT_TRUE(s.shown(2));
  EXPECT_FALSE(s.shown(3));
  EXPECT_FLOAT_EQ(s.top(2), s.bottom(1) + 34);
}

}  // namespace
}  // namespace vesk
