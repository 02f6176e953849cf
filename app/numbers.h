// Numbers as a person writes them in a script line or on the command line:
// the whole word is the number (no trailing letters, no blanks), finite and
// in the range the caller takes. One reader for every number the program is
// given, so "3x", "1e999" and "99999999999" are refused the same way everywhere.
#pragma once
#include <string>
#include <string_view>

namespace vesk {

// A whole number from min to max. False, and why (naming the word), otherwise.
bool readWhole(std::string_view word, long long min, long long max, long long* out, std::string* why);

// A finite decimal number ("0.25", "-3", "1e-2"). False, and why, otherwise.
bool readNumber(std::string_view word, double* out, std::string* why);

// A decimal number from min to max ("1e-300" is not one from 1e-06 to 60).
bool readNumber(std::string_view word, double min, double max, double* out, std::string* why);

}  // namespace vesk
