#include "app/json.h"

#include <cmath>
#include <cstdio>

namespace vesk {

std::string JsonLine::quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonLine::number(double v) {
  if (!std::isfinite(v)) return "0";
  char buf[40];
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
JsonLine& JsonLine::raw(const std::string& key, const std::string& json) {
  sep();
  body_ += quote(key) + ":" + json;
  return *this;
}

}  // namespace vesk
