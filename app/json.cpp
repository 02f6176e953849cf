/*
 * Builds the text of one flat JSON object, pair by pair. Each adder lets sep() place a comma if
 * needed, appends the quoted key, a colon and the value, and returns the writer so that calls can
 * be chained.
 */
#include "app/json.h"

#include <cmath>
#include <cstdio>

#include "engine/utf8.h"

namespace vesk {

std::string JsonLine::quote(const std::string& s) {
  // JSON text is Unicode: bytes that are not UTF-8 (a file name, an address
  // from outside) are each written as U+FFFD, so the line stays valid JSON.
  std::string out = "\"";
  auto put = [&out](char32_t c) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", unsigned(c));
          out += buf;
        } else {
          appendUtf8(out, c);
        }
    }
  };
  // Pure ASCII needs no decoding, since each byte is its own code point.
  bool ascii = true;
  for (unsigned char c : s) ascii = ascii && c < 0x80;
  if (ascii) {
    for (unsigned char c : s) put(c);
  } else {
    for (char32_t c : decodeUtf8(s)) put(c);
  }
  return out + "\"";
}

std::string JsonLine::number(double v) {
  // JSON has no infinity or NaN, so both are written as 0.
  if (!std::isfinite(v)) return "0";
  char buf[40];
  // Six significant digits: 1234567 comes out as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

JsonLine& JsonLine::str(const std::string& key, const std::string& value) {
  sep();
  body_ += quote(key) + ":" + quote(value);
  return *this;
}
JsonLine& JsonLine::num(const std::string& key, double value) {
  sep();
  body_ += quote(key) + ":" + number(value);
  return *this;
}
JsonLine& JsonLine::integer(const std::string& key, long long value) {
  sep();
  body_ += quote(key) + ":" + std::to_string(value);
  return *this;
}
// `json` goes in unescaped and unchecked, so it must already be valid JSON.
JsonLine& JsonLine::raw(const std::string& key, const std::string& json) {
  sep();
  body_ += quote(key) + ":" + json;
  return *this;
}

}  // namespace vesk
