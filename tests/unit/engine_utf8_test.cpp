/*
 * Runs decodeUtf8 over one table of good and broken byte strings and compares each result with the
 * exact UTF-32 text, which pins both the number of replacement characters and the place where
 * decoding resumes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/utf8.h"

namespace vesk {
namespace {

// Bad sequences become one U+FFFD each and never take the character after them.
TEST(Utf8, DecodesWellFormedTextAndReplacesEveryBadSequenceWithoutSwallowingTheNextCharacter) {
  struct Case {
    const char* what;
    std::string bytes;
    std::u32string want;
  };
  // Literals such as "\xC3" "A" are split because a hex escape takes in the hex digits that follow
  // it. E0 80 AF wants three marks, not one: 80 cannot follow E0, so each byte is bad by itself.
  const Case cases[] = {
      {"plain ASCII", "Vesk", U"Vesk"},
      {"two, three and four bytes", "\xC3\xA9\xE3\x81\x82\xF0\x9F\x94\x91", U"\u00E9\u3042\U0001F511"},
      {"the edges of each length", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
       U"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"},
      {"a sequence cut short before ASCII", "\xC3" "A", U"~A"},
      {"three bytes cut after two", "\xE3\x81" "A", U"~A"},
      {"four bytes cut after three", "\xF0\x9F\x94" "A", U"~A"},
      {"a sequence cut by the end of the text", "A\xE3\x81", U"A~"},
      {"a lone continuation byte", "\x80" "A", U"~A"},
      {"overlong slash in two bytes", "\xC0\xAF", U"~~"},
      {"overlong slash in three bytes", "\xE0\x80\xAF", U"~~~"},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", U"~~~~"},
      {"a high surrogate", "\xED\xA0\x80", U"~~~"},
      {"a low surrogate", "\xED\xBF\xBF" "x", U"~~~x"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", U"~~~~"},
      {"bytes that never start a sequence", "\xF5\xFF" "A", U"~~A"},
      {"a bad byte inside a sequence starts again there", "\xE3\x41\x81", U"~A~"},
      {"a new start inside a sequence", "\xE3\xC3\xA9", U"~\u00E9"},
  };
  for (const Case& c : cases) {
    // Copied because the table is const. No case can expect a real tilde, since each one is turned
    // into U+FFFD.
    std::u32string want = c.want;  // '~' stands for the replacement character
    for (char32_t& ch : want)
      if (ch == U'~') ch = 0xFFFD;
    EXPECT_EQ(decodeUtf8(c.bytes), want) << c.what;
  }
}

}  // namespace
}  // namespace vesk
