// Where a label's text may wrap, and the lines it wraps into.
//
// Break opportunities follow the Unicode line breaking algorithm (libunibreak),
// tailored the way readers of the game's languages expect:
//  - Japanese kinsoku: closing brackets, small kana, the long-vowel mark,
//    iteration marks and sentence punctuation never start a line; opening
//    brackets never end one.
//  - Korean wraps at spaces only: a word of Hangul (with anything glued to it,
//    "OPEN을", "생일……") stays on one line.
//  - A bullet stays with the first word after it.
//  - A signature stays whole: a dash and a space glue to the word after them
//    ("- I.", an em dash alike), and a word joiner (U+2060) forbids a break on either
//    side, for a name in a script that may wrap between any two characters.
//  - A bulleted paragraph hangs: its wrapped lines start under the text after
//    the bullet, not under the bullet.
// A word wider than the whole line is cut where it overflows, so nothing is
// ever drawn past the label's edge.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class LineBreak : unsigned char {
  None,       // the line may not end after this character
  Allowed,    // the line may end after this character
  Mandatory,  // the line ends after this character (a line break)
};

// One entry per character of `text`: may a line end right after it? The last
// character gets Allowed (unless it is itself a line break). `language` is a
// BCP 47 tag such as "ja", "ko", "zh-Hant" or "en".
std::vector<LineBreak> lineBreaks(const std::u32string& text, std::string_view language);

struct LineSpan {
  size_t begin = 0, end = 0;  // characters [begin, end), the line break itself included
  float width = 0;            // drawn width: trailing spaces and the line break not counted
  float indent = 0;           // drawn this far right of the label's left edge (a bullet's hanging lines)
};

// Characters drawn as nothing and advancing by nothing (word joiner, zero
// width space and the like): they only steer the line breaking.
bool isInvisibleFormatChar(char32_t c);

// Greedy wrapping of `text`, whose characters advance by `advances` (one per
// character), into lines no wider than `maxWidth` (their indent included).
// Always at least one line; the spans cover the text without gaps, in order.
std::vector<LineSpan> wrapLines(const std::u32string& text, const std::vector<float>& advances, float maxWidth,
                                std::string_view language);

}  // namespace vesk
