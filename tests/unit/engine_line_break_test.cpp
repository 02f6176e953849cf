// Wrapping in the game's four languages: every character advances by one
// unit (a word joiner by none), so a width of N fits N characters and each case reads as the lines a
// player sees, joined by "|" (a line's trailing blanks are part of its span;
// a line drawn indented starts with one ">" per unit of its indent).
#include <gtest/gtest.h>

#include <string>

#include "engine/line_break.h"
#include "engine/utf8.h"

namespace vesk {
namespace {

std::string wrapped(const std::string& utf8, float width, const char* lang) {
  std::u32string text = decodeUtf8(utf8);
  std::vector<float> advances;
  for (char32_t c : text) advances.push_back(isInvisibleFormatChar(c) ? 0.0f : 1.0f);
  std::string out;
  for (const LineSpan& l : wrapLines(text, advances, width, lang)) {
    if (!out.empty()) out += "|";
    out += std::string(static_cast<size_t>(l.indent), '>');
    std::u32string line = text.substr(l.begin, l.end - l.begin);
    if (!line.empty() && line.back() == U'\n') line.pop_back();
    out += encodeUtf8(line);
  }
  return out;
}

struct WrapCase {
  const char* name;
  const char* lang;
  const char* text;
  float width;
  const char* lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksWhereAReaderExpects) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrapped(c.text, c.width, c.lang), c.lines) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Wrap,
    ::testing::Values(
        // English: between words, the space stays at the end of the line.
        WrapCase{"en_words", "en", "Tap the arrows at the sides", 12, "Tap the |arrows at |the sides"},
        WrapCase{"en_exact_fit", "en", "abc def", 7, "abc def"},
        WrapCase{"en_trailing_space_fits", "en", "abc def ghi", 7, "abc def |ghi"},
        WrapCase{"en_newline", "en", "ab\ncd", 10, "ab|cd"},
        WrapCase{"en_blank_line", "en", "ab\n\ncd", 10, "ab||cd"},
        WrapCase{"en_word_longer_than_line", "en", "abcdefgh ij", 4, "abcd|efgh |ij"},
        WrapCase{"en_hyphen", "en", "well-known fact", 6, "well-|known |fact"},
        WrapCase{"en_bullet_keeps_word", "en", "x • Tap here", 6, "x |• Tap |here"},
        // A signature keeps its dash with the name, whatever the language.
        WrapCase{"en_signature_whole", "en", "Look closely. - I.", 15, "Look closely. |- I."},
        WrapCase{"en_signature_em_dash", "en", "Love, — Ilse", 8, "Love, |— Ilse"},
        WrapCase{"en_signature_no_break_space", "en", "closely. -\u00A0I.", 10, "closely. |-\u00A0I."},
        WrapCase{"ko_signature_whole", "ko", "잘 살펴봐. - I", 8, "잘 살펴봐. |- I"},
        WrapCase{"zh_signature_whole", "zh-Hant", "仔細看喔。- I」", 7, "仔細看|喔。- I」"},
        WrapCase{"ja_word_joiner_keeps_name", "ja", "よく見てね。イ\u2060ル\u2060ゼ\u2060よ\u2060り」", 9,
                 "よく見てね。|イ\u2060ル\u2060ゼ\u2060よ\u2060り」"},
        // A bulleted paragraph hangs its wrapped lines under its text; the next
        // paragraph starts at the edge again.
        WrapCase{"en_bullet_hangs", "en", "• Tap the arrows to turn\n\nplain text here", 10,
                 "• Tap the |>>arrows |>>to turn||plain text |here"},
        WrapCase{"en_bullet_hangs_after_indent", "en", "  • ab cd ef", 8, "  • ab |>>>>cd |>>>>ef"},
        WrapCase{"ja_bullet_hangs", "ja", "• 気になるところをタップ", 6, "• 気になる|>>ところを|>>タップ"},
        WrapCase{"en_bullet_too_wide_no_hang", "en", "•    ab", 4, "•    |ab"},
        // Japanese: between any two kana or kanji, but a Latin word stays whole...
        WrapCase{"ja_latin_word_whole", "ja", "回し、OPENをタップ", 5, "回し、|OPENを|タップ"},
        WrapCase{"ja_between_kana", "ja", "あいうえおかきくけこ", 5, "あいうえお|かきくけこ"},
        // ...and kinsoku: no line starts with 、。ー or a small kana, none ends with 「.
        WrapCase{"ja_no_comma_at_start", "ja", "あいうえ、かき", 4, "あいう|え、かき"},
        WrapCase{"ja_no_period_at_start", "ja", "あいうえ。かき", 4, "あいう|え。かき"},
        WrapCase{"ja_no_long_vowel_at_start", "ja", "あいうボーナス", 4, "あいう|ボーナス"},
        WrapCase{"ja_no_small_tsu_at_start", "ja", "あいうカッコ", 4, "あいう|カッコ"},
        WrapCase{"ja_no_open_bracket_at_end", "ja", "あいう「えお」", 4, "あいう|「えお」"},
        WrapCase{"ja_no_close_bracket_at_start", "ja", "「あいう」え", 4, "「あい|う」え"},
        WrapCase{"ja_ellipsis_pair", "ja", "誕生日……", 4, "誕生|日……"},
        WrapCase{"ja_bullet_keeps_word", "ja", "あいう• 気になる", 4, "あいう|• 気に|なる"},
        // Korean: at spaces only, never inside a word.
        WrapCase{"ko_at_spaces", "ko", "고사리에 물을 주기로", 5, "고사리에 |물을 |주기로"},
        WrapCase{"ko_word_with_latin", "ko", "뒤 OPEN을 탭", 6, "뒤 |OPEN을 |탭"},
        WrapCase{"ko_word_with_punctuation", "ko", "오늘은 당신의 생일……", 6, "오늘은 |당신의 |생일……"},
        WrapCase{"ko_word_longer_than_line", "ko", "가나다라마바", 4, "가나다라|마바"},
        // Traditional Chinese: between ideographs, not before 。，or after 「.
        WrapCase{"zh_between_ideographs", "zh-Hant", "點一下在意的地方", 4, "點一下在|意的地方"},
        WrapCase{"zh_no_comma_at_start", "zh-Hant", "點一下在，意的", 4, "點一下|在，意的"},
        WrapCase{"zh_no_open_bracket_at_end", "zh-Hant", "大門就「喀」", 4, "大門就|「喀」"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineBreakWidth, LeavesOutTrailingBlanksAndCoversTheText) {
  std::u32string text = U"ab cd\nef  ";
  std::vector<float> adv = {1, 2, 1, 1, 1, 0, 3, 1, 1, 1};
  auto lines = wrapLines(text, adv, 4, "en");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].begin, 0u);
  EXPECT_EQ(lines[0].end, 3u);
  EXPECT_FLOAT_EQ(lines[0].width, 3);  // "ab", its space not counted
  EXPECT_EQ(lines[1].begin, 3u);
  EXPECT_EQ(lines[1].end, 6u);
  EXPECT_FLOAT_EQ(lines[1].width, 2);  // "cd", the line break not counted
  EXPECT_EQ(lines[2].begin, 6u);
  EXPECT_EQ(lines[2].end, 10u);
  EXPECT_FLOAT_EQ(lines[2].width, 4);  // "ef" then two spaces that do not count
}

TEST(LineBreakWidth, EmptyTextIsOneEmptyLine) {
  auto lines = wrapLines(U"", {}, 10, "en");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].begin, 0u);
  EXPECT_EQ(lines[0].end, 0u);
  EXPECT_FLOAT_EQ(lines[0].width, 0);
}

TEST(LineBreakWidth, ZeroWidthStillPutsOneCharacterOnEachLine) {
  auto lines = wrapLines(U"abc", {1, 1, 1}, 0, "en");
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lines[i].end - lines[i].begin, 1u);
}

TEST(LineBreakOpportunities, MarkLineBreaksAndTheEnd) {
  auto b = lineBreaks(U"a b\nc", "en");
  std::vector<LineBreak> want = {LineBreak::None, LineBreak::Allowed, LineBreak::None, LineBreak::Mandatory,
                                 LineBreak::Allowed};
  EXPECT_EQ(b, want);
}

}  // namespace
}  // namespace vesk
