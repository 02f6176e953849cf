/*
 * Escapes text for the log in one pass: printable() asks characterAt() how many bytes of a
 * non-ASCII character may be copied unchanged, and escapes a single byte when the answer is 0.
 */
#include "platform/log.h"

#include <cstdio>

namespace vesk::platform {
namespace {

// The length of the well-formed UTF-8 character at `i`, or 0.
std::size_t characterAt(const std::string& s, std::size_t i) {
  // Gives 0 past the end, which no follows() range accepts, so a character cut short there counts
  // as malformed.
  auto byte = [&](std::size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
  unsigned c = byte(i);
  auto follows = [&](std::size_t k, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(k) >= lo && byte(k) <= hi; };
  if (c >= 0xC2 && c <= 0xDF) return follows(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    unsigned lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;  // no overlong forms, no surrogates
    return follows(i + 1, lo, hi) && follows(i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    unsigned lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    return follows(i + 1, lo, hi) && follows(i + 2) && follows(i + 3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

std::string printable(const std::string& text, std::size_t maxBytes) {
  std::string out;
  std::size_t i = 0;
  // The limit counts input bytes, so escapes can make the result longer: 256 bytes of 0x01 give
  // 1024 characters.
  while (i < text.size() && i < maxBytes) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c < 0x7F) {
      if (c == '\\') out += '\\';
      out += static_cast<char>(c);
      ++i;
    } else if (std::size_t n = c >= 0x80 ? characterAt(text, i) : 0; n > 0) {
      // With maxBytes 4 and two three-byte characters, the second would end at 6, so only the
      // first is kept.
      if (i + n > maxBytes) break;
      out.append(text, i, n);
      i += n;
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += c == '\n' ? "\\n" : c == '\r' ? "\\r" : c == '\t' ? "\\t" : buf;
      ++i;
    }
  }
  if (i < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
  return out;
}

}  // namespace vesk::platform
