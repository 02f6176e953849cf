/*
 * Picks a shipped text set for a language tag by splitting it into lower-case parts, matching the
 * first as the language and, for Chinese alone, reading the later ones for script or region.
 */
#include "core/language.h"

#include <cctype>

namespace vesk::language {

std::vector<std::string> subtags(const std::string& tag) {
  // Starts with one empty part, so element 0 exists even for an empty tag.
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

Shipped shippedOf(const std::string& tag) {
  if (isJapanese(tag)) return Shipped::Japanese;
  auto parts = subtags(tag);
  const std::string& lang = parts[0];
  if (lang == "ko") return Shipped::Korean;
  if (lang != "zh") return Shipped::Other;
  // The first telling part decides: zh-Hans-HK stops at hans and gives Other, zh_TW gives
  // TraditionalChinese.
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant") return Shipped::TraditionalChinese;
    if (p == "hans") return Shipped::Other;
    if (p == "tw" || p == "hk" || p == "mo") return Shipped::TraditionalChinese;
  }
  return Shipped::Other;
}

const char* textKey(Shipped language) {
  switch (language) {
    case Shipped::Japanese: return "ja";
    case Shipped::Korean: return "ko";
    case Shipped::TraditionalChinese: return "zh-Hant";
    case Shipped::Other: break;
  }
  return "en";
}

}  // namespace vesk::language
