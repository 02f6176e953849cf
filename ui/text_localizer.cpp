#include "ui/text_localizer.h"

#include <cctype>

#include "core/language.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {


LabelLanguage labelLanguageOf(const std::string& systemLanguage) {
  if (language::isJapanese(systemLanguage)) return LabelLanguage::Japanese;
  auto parts = language::subtags(systemLanguage);
  const std::string& lang = parts[0];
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
