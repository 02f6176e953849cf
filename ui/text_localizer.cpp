/*
 * Replaces a label's text, and its font size where one is given, with the variant chosen from the
 * platform's language; a flag makes every call after the first return at once.
 */
#include "ui/text_localizer.h"

#include <cctype>

#include "core/language.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {


LabelLanguage labelLanguageOf(const std::string& systemLanguage) { return language::shippedOf(systemLanguage); }

void TextLocalizer::localizeOnce() {
  if (localized_) return;
  // Set before the lookups, so a first call that finds no label or no platform system still counts
  // and is not retried.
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
