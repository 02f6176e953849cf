#include "ui/text_localizer.h"

#include <cctype>

#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

namespace {
// The language tag split into lower-case subtags: "zh_Hant-TW" -> zh, hant, tw.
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
}  // namespace

LabelLanguage labelLanguageOf(const std::string& systemLanguage) {
  auto parts = subtags(systemLanguage);
  const std::string& lang = parts[0];
  if (lang == "ja") return LabelLanguage::Japanese;
  if (lang == "ko") return LabelLanguage::Korean;
  if (lang != "zh") return LabelLanguage::Other;
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hant") return LabelLanguage::TraditionalChinese;
    if (p == "hans") return LabelLanguage::Other;
    if (p == "tw" || p == "hk" || p == "mo") return LabelLanguage::TraditionalChinese;
  }
  return LabelLanguage::Other;
}

void TextLocalizer::localizeOnce() {
  if (localized_) return;
  localized_ = true;
  auto* label = gameObject()->GetComponent<Text>();
  if (!label) return;
  auto* system = world().platform().system;
  if (!system) return;
  struct Variant {
    const std::string* text;
    int size;
  };
  Variant v{nullptr, 0};
  switch (labelLanguageOf(system->language())) {
    case LabelLanguage::Korean: v = {&koreanText, koreanFontSize}; break;
    case LabelLanguage::TraditionalChinese: v = {&ChineseText, ChineseFontSize}; break;
    case LabelLanguage::Japanese: v = {&JapaneseText, JapaneseFontSize}; break;
    case LabelLanguage::Other: return;
  }
  // The text is replaced whatever it holds, an empty variant included.
  label->setText(*v.text);
  if (v.size != 0) label->setFontSize(v.size);
}

}  // namespace vesk
