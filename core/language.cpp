#include "core/language.h"

#include <cctype>

namespace vesk::language {

std::vector<std::string> subtags(const std::string& tag) {
  std::vector<std::string> out(1);
  for (char ch : tag) {
    if (ch == '-' || ch == '_') {
      out.emplace_back();
    } else {
      out.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  return out;
}

bool isJapanese(const std::string& tag) { return subtags(tag)[0] == "ja"; }

}  // namespace vesk::language
