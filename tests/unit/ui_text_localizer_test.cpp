// Localised labels: the text and font size a label ends up with on devices
// of each language.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/text_localizer.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// One device language code and what the label must show once the scene has started. The size is
// the resulting one, so "ja" expects 40: its font size of 0 leaves the scene's 40 in place.
struct LocalizerCase {
  const char* language;
  const char* text;
  int fontSize;
};

// Scene label "Start" at size 40; Japanese keeps the size (0), Korean text is
// empty (the label is emptied), Traditional Chinese sets 52.
const char* kScene =
    "objects:\n  - name: Label\n    components:\n"
    "      - {type: Text, text: Start, fontSize: 40}\n"
    "      - {type: TextLocalizer, JapaneseText: \"はじめる\", JapaneseFontSize: 0,"
    " koreanText: \"\", koreanFontSize: 36, ChineseText: \"開始\", ChineseFontSize: 52}\n";

class LocalizerTable : public ::testing::TestWithParam<LocalizerCase> {};

TEST_P(LocalizerTable, LabelAfterSceneStart) {
  const LocalizerCase& c = GetParam();
  WorldFixture w;
  // Set before the scene starts, because a language change after the start no longer reaches the
  // label.
  w.system.languageCode = c.language;
  w.scene("l", kScene);
  w.start("l");
  auto* label = w.find("Label")->GetComponent<Text>();
  // For "ko" this expects an empty string, so an empty translation replaces "Start" rather than
  // falling back to it, and the size still becomes 36.
  EXPECT_EQ(label->text(), c.text);
  EXPECT_EQ(label->fontSize(), c.fontSize);
}

// Chinese counts as Traditional by script (Hant) or by region (TW, HK, MO), with either separator;
// plain "zh", Hans and CN keep the scene's own text.
INSTANTIATE_TEST_SUITE_P(TextLocalizer, LocalizerTable,
                         ::testing::Values(LocalizerCase{"ja", "はじめる", 40}, LocalizerCase{"ja-JP", "はじめる", 40},
                                           LocalizerCase{"ko", "", 36}, LocalizerCase{"ko-KR", "", 36},
                                           LocalizerCase{"zh-Hant", "開始", 52}, LocalizerCase{"zh-TW", "開始", 52},
                                           LocalizerCase{"zh-HK", "開始", 52}, LocalizerCase{"zh-MO", "開始", 52},
                                           LocalizerCase{"zh_TW", "開始", 52}, LocalizerCase{"zh-Hant-HK", "開始", 52},
                                           LocalizerCase{"zh-Hans", "Start", 40}, LocalizerCase{"zh-CN", "Start", 40},
                                           LocalizerCase{"zh", "Start", 40}, LocalizerCase{"en", "Start", 40},
                                           LocalizerCase{"de", "Start", 40}, LocalizerCase{"", "Start", 40}),
                         [](const auto& info) {
                           // Test names must be unique and cannot contain '-'. Separate
                           // replacements keep "zh-TW" (zhxTW) apart from "zh_TW" (zhuTW).
                           std::string n = info.param.language;
                           for (char& ch : n)
                             if (ch == '-') ch = 'x';
                             else if (ch == '_') ch = 'u';
                           // An empty name is not allowed either, so the case without a language
                           // becomes "none".
                           return n.empty() ? std::string("none") : n;
                         });

TEST(TextLocalizer, ReplacesOnceAtSceneStartOnly) {
  WorldFixture w;
  w.system.languageCode = "en";
  w.scene("l", kScene);
  w.start("l");
  w.system.languageCode = "ja";
  // A localizer that ran on every frame would turn the label Japanese here.
  w.frames(3);
  EXPECT_EQ(w.find("Label")->GetComponent<Text>()->text(), "Start");
}

TEST(TextLocalizer, WithoutALabelDoesNothing) {
  WorldFixture w;
  w.system.languageCode = "ja";
  // The object has no Text, so the test is mainly that the start and two frames run through
  // without a crash.
  w.scene("l", "objects:\n  - name: Bare\n    components:\n      - {type: TextLocalizer, JapaneseText: x}\n");
  w.start("l");
  w.frames(2);
  EXPECT_NE(w.find("Bare"), nullptr);
}

}  // namespace
}  // namespace vesk
