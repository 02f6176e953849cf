// Text as the labels see it: one character per code point.
#pragma once
#include <string>

namespace vesk {

// UTF-8 to code points; a byte that starts no valid sequence becomes U+FFFD.
std::u32string decodeUtf8(const std::string& s);

}  // namespace vesk
