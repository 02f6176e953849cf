#include "app/numbers.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace vesk {
namespace {

std::string quoted(std::string_view w) { return "\"" + std::string(w) + "\""; }

// A leading '+' is written by people as often as not; the number readers take none.
std::string_view unsigned_part(std::string_view w) {
  if (w.size() > 1 && w[0] == '+' && w[1] != '-' && w[1] != '+') return w.substr(1);
  return w;
}

// A decimal number in the whole of `w`, as std::from_chars reads one. The web
// build's C++ library has no floating-point from_chars: there strtod reads it,
// after the checks that make it take the same words (no blanks, no hex).
std::from_chars_result parseDecimal(std::string_view w, double* v) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::from_chars(w.data(), w.data() + w.size(), *v, std::chars_format::general);
#else
  std::size_t i = !w.empty() && w[0] == '-' ? 1 : 0;
  bool startsWell = i < w.size() && (std::isdigit(static_cast<unsigned char>(w[i])) || w[i] == '.' ||
                                     w[i] == 'i' || w[i] == 'I' || w[i] == 'n' || w[i] == 'N');
  bool hex = w.size() > i + 1 && w[i] == '0' && (w[i + 1] == 'x' || w[i + 1] == 'X');
  if (!startsWell || hex) return {w.data(), std::errc::invalid_argument};
  std::string text(w);
  char* stop = nullptr;
  errno = 0;
  *v = std::strtod(text.c_str(), &stop);
  const char* end = w.data() + (stop - text.c_str());
  if (stop == text.c_str()) return {w.data(), std::errc::invalid_argument};
  return {end, errno == ERANGE ? std::errc::result_out_of_range : std::errc()};
#endif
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
  auto [end, ec] = parseDecimal(w, &v);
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
