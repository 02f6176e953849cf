// Text as the labels see it: one character per code point.
#pragma once
#include <string>

namespace vesk {

// UTF-8 to code points. Each ill-formed sequence (cut short, overlong, a
// surrogate, past U+10FFFF, a stray byte) becomes one U+FFFD, and the byte
// after it is read as the start of the next character.
std::u32string decodeUtf8(const std::string& s);

// One code point appended to OUT as UTF-8 (the caller gives a valid one).
void appendUtf8(std::string& out, char32_t c);

// Code points to UTF-8.
std::string encodeUtf8(const std::u32string& s);

}  // namespace vesk
