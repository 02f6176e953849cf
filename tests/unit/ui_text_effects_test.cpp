// Letter-by-letter reveal: the quads a label draws and their opacity, frame
// by frame, and the two mesh effects on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/text_fader.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// The alpha of every quad the label draws, "255 127"; "?" for a quad whose
// four vertices disagree.
std::string quadAlphas(Text* t) {
  const auto& v = t->vertices();
  std::string out;
  for (size_t q = 0; q + 3 < v.size(); q += 4) {
    int a = v[q].color.a;
    bool same = v[q + 1].color.a == a && v[q + 2].color.a == a && v[q + 3].color.a == a;
    if (!out.empty()) out += ' ';
    out += same ? std::to_string(a) : "?";
  }
  return out;
}

std::string yamlQuoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) out += c == '\n' ? std::string("\\n") : std::string(1, c);
  return out + "\"";
}

// A label carrying a TextFader; 0.05 s frames, 0.1 s per letter.
struct Reveal {
  WorldFixture w;
  Text* label = nullptr;
  TextFader* fader = nullptr;
  Reveal(const std::string& text, bool ignoreSpaces, bool startOnEnable = true) {
    w.scene("t", "objects:\n  - name: Label\n    size: [1000, 200]\n    components:\n"
                 "      - {type: Text, text: " + yamlQuoted(text) + "}\n"
                 "      - {type: TextFader, IgnoreWhiteSpaces: " + (ignoreSpaces ? "true" : "false") +
                 ", StartOnEnable: " + (startOnEnable ? "true" : "false") + ", CharFadeDuration: 0.1}\n");
    w.world().setDeltaTime(0.05f);
    w.start("t");  // the first frame is the first step of the reveal
    label = w.find("Label")->GetComponent<Text>();
    fader = w.find("Label")->GetComponent<TextFader>();
  }
  // The quads after the first frame and after each of `more` further frames.
  std::vector<std::string> run(int more) {
    std::vector<std::string> seen{quadAlphas(label)};
    for (int i = 0; i < more; ++i) {
      w.frame();
      seen.push_back(quadAlphas(label));
    }
    return seen;
  }
};

struct RevealCase {
  const char* name;
  const char* text;
  bool ignoreSpaces;
  std::vector<std::string> frames;  // quad alphas after frame 1, 2, ...
  bool enabledAtEnd;
};

class RevealTable : public ::testing::TestWithParam<RevealCase> {};

TEST_P(RevealTable, QuadAlphasFrameByFrame) {
  const RevealCase& c = GetParam();
  Reveal r(c.text, c.ignoreSpaces);
  auto seen = r.run(static_cast<int>(c.frames.size()) - 1);
  ASSERT_EQ(seen.size(), c.frames.size());
  for (size_t i = 0; i < c.frames.size(); ++i) EXPECT_EQ(seen[i], c.frames[i]) << "after frame " << i + 1;
  EXPECT_EQ(r.fader->enabled(), c.enabledAtEnd);
  // Whatever happened, the label's own text is untouched.
  EXPECT_EQ(r.label->text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    TextFader, RevealTable,
    ::testing::Values(
        // The space is passed over at once: it shows at full opacity with the letter after it.
        RevealCase{"SpacesSkipped", "ab cd", true,
                   {"127", "255", "255 127", "255 255", "255 255 255 127", "255 255 255 255",
                    "255 255 255 255 127", "255 255 255 255 255", "255 255 255 255 255"},
                   false},
        // The space takes its own 0.1 s like a letter.
        RevealCase{"SpacesFaded", "ab cd", false,
                   {"127", "255", "255 127", "255 255", "255 255 127", "255 255 255", "255 255 255 127",
                    "255 255 255 255", "255 255 255 255 127", "255 255 255 255 255", "255 255 255 255 255"},
                   false},
        // After the last letter the trailing spaces are never drawn and the fader waits, enabled.
        RevealCase{"TrailingSpaces", "ab  ", true, {"127", "255", "255 127", "255 255", "255 255", "255 255"}, true},
        // Nothing to reveal: nothing drawn, nothing done, still enabled.
        RevealCase{"EmptyIgnoringSpaces", "", true, {"", "", ""}, true},
        // A line break is a letter.
        RevealCase{"LineBreakIsALetter", "a\nb", true,
                   {"127", "255", "255 127", "255 255", "255 255 127", "255 255 255"}, false},
        // Letters are characters, not bytes: two Japanese letters take four frames.
        RevealCase{"MultiByteLetters", "あい", true, {"127", "255", "255 127", "255 255", "255 255"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFader, DisablingShowsTheWholeLabelAndEnablingRestarts) {
  Reveal r("abcd", true);
  r.w.frames(2);
  EXPECT_EQ(quadAlphas(r.label), "255 127");
  r.fader->setEnabled(false);
  EXPECT_EQ(quadAlphas(r.label), "255 255 255 255");
  r.w.frames(3);  // a disabled fader does nothing
  EXPECT_EQ(quadAlphas(r.label), "255 255 255 255");
  r.fader->setEnabled(true);
  r.w.frame();
  EXPECT_EQ(quadAlphas(r.label), "127");
}

TEST(TextFader, WithoutStartOnEnableItGoesOnFromTheStoredLetter) {
  Reveal r("abcd", true, /*startOnEnable=*/false);
  r.w.frames(2);  // letter 0 done, letter 1 half
  r.fader->setEnabled(false);
  r.fader->setEnabled(true);
  r.w.frame();
  EXPECT_EQ(quadAlphas(r.label), "255 255");
  EXPECT_EQ(r.fader->currentLetterIndex, 2);
}

TEST(TextFader, PerformAnimationRestartsButDoesNotWakeAFinishedFader) {
  Reveal r("abc", true);
  r.w.frames(3);
  EXPECT_EQ(quadAlphas(r.label), "255 255");
  r.w.call("TextFader", "PerformAnimation");  // this frame already steps letter 0
  EXPECT_EQ(quadAlphas(r.label), "127");
  r.w.frames(6);
  ASSERT_FALSE(r.fader->enabled());
  r.fader->PerformAnimation();
  r.w.frames(2);
  EXPECT_EQ(quadAlphas(r.label), "255 255 255");
  EXPECT_FALSE(r.fader->enabled());
}

TEST(TextFader, ALongFrameFinishesOneLetterOnly) {
  Reveal r("abc", true);
  r.w.world().setDeltaTime(5.0f);
  r.w.frame();
  EXPECT_EQ(quadAlphas(r.label), "255");
  r.w.frame();
  EXPECT_EQ(quadAlphas(r.label), "255 255");
}

TEST(TextFader, EffectsAlreadyOnTheObjectAreNotPickedUp) {
  WorldFixture w;
  w.scene("t", "objects:\n  - name: Label\n    components:\n      - {type: Text, text: ab}\n"
               "      - {type: CharLimiter, m_NumberOfLetters: 0}\n      - {type: TextFader}\n");
  w.start("t");
  GameObject* o = w.find("Label");
  auto* fader = o->GetComponent<TextFader>();
  ASSERT_NE(fader->CharLimiter.get(), nullptr);
  EXPECT_NE(fader->CharLimiter.get(), o->GetComponent<CharLimiter>());
  // The scene's own limiter still draws nothing, whatever the fader does.
  EXPECT_EQ(quadAlphas(o->GetComponent<Text>()), "");
}

// The effects on their own, on a label "abc" (three quads).
struct Effects {
  WorldFixture w;
  Text* label = nullptr;
  CharLimiter* limiter = nullptr;
  CharFader* fader = nullptr;
  explicit Effects(const std::string& text = "abc") {
    w.scene("e", "objects:\n  - name: Label\n    components:\n      - {type: Text, text: " + yamlQuoted(text) +
                     "}\n      - {type: CharLimiter}\n      - {type: CharFader}\n");
    w.start("e");
    GameObject* o = w.find("Label");
    label = o->GetComponent<Text>();
    limiter = o->GetComponent<CharLimiter>();
    fader = o->GetComponent<CharFader>();
  }
};

TEST(CharLimiter, LimitsTable) {
  struct Case {
    int limit;
    std::string quads;
  } cases[] = {{-1, "255 255 255"}, {0, ""}, {1, "255"}, {2, "255 255"}, {3, "255 255 255"}, {7, "255 255 255"}};
  Effects e;
  for (const auto& c : cases) {
    e.limiter->setNumberOfLetters(c.limit);
    EXPECT_EQ(quadAlphas(e.label), c.quads) << "limit " << c.limit;
  }
}

TEST(CharLimiter, OnlyANewLimitRebuildsTheLabel) {
  Effects e;
  e.limiter->setNumberOfLetters(2);
  EXPECT_EQ(quadAlphas(e.label), "255 255");
  e.label->text_ = "a";  // a scene-field write, which does not ask for a rebuild
  e.limiter->setNumberOfLetters(2);
  EXPECT_EQ(quadAlphas(e.label), "255 255") << "an equal limit must not rebuild";
  e.limiter->setNumberOfLetters(3);
  EXPECT_EQ(quadAlphas(e.label), "255");
}

TEST(CharFader, ChangesExactlyOneQuad) {
  struct Case {
    int index;
    uint8_t alpha;
    std::string quads;
  } cases[] = {{-1, 0, "255 255 255"}, {0, 0, "0 255 255"}, {1, 100, "255 100 255"},
               {2, 7, "255 255 7"},   {3, 0, "255 255 255"}, {40, 0, "255 255 255"}};
  Effects e;
  for (const auto& c : cases) {
    e.fader->SetCharAlpha(c.index, c.alpha);
    EXPECT_EQ(quadAlphas(e.label), c.quads) << "index " << c.index;
  }
}

TEST(CharFader, KeepsPositionsAndOrderOfTheOtherQuads) {
  Effects e("abcd");
  e.fader->setEnabled(false);
  std::vector<platform::Vertex> before = e.label->vertices();
  e.fader->setEnabled(true);
  e.fader->SetCharAlpha(2, 9);
  const auto& after = e.label->vertices();
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].x, before[i].x) << i;
    EXPECT_EQ(after[i].y, before[i].y) << i;
    EXPECT_EQ(after[i].color.a, i / 4 == 2 ? 9 : before[i].color.a) << i;
  }
}

TEST(CharEffects, DisabledEffectsLeaveTheLabelAlone) {
  Effects e;
  e.limiter->setNumberOfLetters(1);
  e.fader->SetCharAlpha(0, 0);
  EXPECT_EQ(quadAlphas(e.label), "0");
  e.limiter->setEnabled(false);
  EXPECT_EQ(quadAlphas(e.label), "0 255 255");
  e.fader->setEnabled(false);
  EXPECT_EQ(quadAlphas(e.label), "255 255 255");
}

TEST(CharEffects, SharedScratchOnlyGrowsAndNeverLeaksIntoASmallerLabel) {
  Effects big("abcdefghij");
  big.fader->SetCharAlpha(9, 1);
  EXPECT_EQ(quadAlphas(big.label), "255 255 255 255 255 255 255 255 255 1");
  big.limiter->setNumberOfLetters(20);
  (void)big.label->vertices();
  EXPECT_GE(CharFader::tmpVertices.size(), 40u);
  EXPECT_GE(CharLimiter::tmpVertices.size(), 40u);
  size_t grown = CharFader::tmpVertices.size();

  Effects small("xy");
  small.fader->SetCharAlpha(0, 3);
  small.limiter->setNumberOfLetters(20);
  EXPECT_EQ(quadAlphas(small.label), "3 255");
  EXPECT_EQ(CharFader::tmpVertices.size(), grown);
}

}  // namespace
}  // namespace vesk
