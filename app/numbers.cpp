#include "app/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace vesk {
namespace {

std::string quoted(std::string_view w) { return "\"" + std::string(w) + "\""; }

// A leading '+' is written by people as often as not; the number readers take none.
std::string_view unsigned_part(std::string_view w) {
  if (w.size() > 1 && w[0] == '+' && w[1] != '-' && w[1] != '+') return w.substr(1);
  return w;
}

}  // namespace

bool readWhole(std::string_view word, long long min, long long max, long long* out, std::string* why) {
  std::string_view w = unsigned_part(word);
  long long v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, 10);
  if (w.empty() || end != w.data() + w.size() || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
    *why = quoted(word) + " is not a whole number";
    return false;
  }
  if (ec == std::errc::result_out_of_range || v < min || v > max) {
    *why = quoted(word) + " is out of range (" + std::to_string(min) + " to " + std::to_string(max) + ")";
    return false;
  }
  *out = v;
  return true;
}

bool readNumber(std::string_view word, double* out, std::string* why) {
  std::string_view w = unsigned_part(word);
  double v = 0;
  auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, std::chars_format::general);
  if (w.empty() || end != w.data() + w.size() || (ec != std::errc() && ec != std::errc::result_out_of_range) ||
      (ec == std::errc() && !std::isfinite(v))) {  // "inf", "nan"
    *why = quoted(word) + " is not a number";
    return false;
  }
  if (ec == std::errc::result_out_of_range) {
    *why = quoted(word) + " is out of range";
    return false;
  }
  *out = v;
  return true;
}

bool readNumber(std::string_view word, double min, double max, double* out, std::string* why) {
  double v = 0;
  if (!readNumber(word, &v, why)) return false;
  if (v < min || v > max) {
    char range[64];
    std::snprintf(range, sizeof range, "%.10g to %.10g", min, max);
    *why = quoted(word) + " is out of range (" + range + ")";
    return false;
  }
  *out = v;
  return true;
}

}  // namespace vesk
