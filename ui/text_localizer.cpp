#include "ui/text_localizer.h"

#include <cctype>

#include "core/language.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {


LabelLanguage labelLanguageOf(const std::string& systemLanguage) { return language::shippedOf(systemLanguage); }

void TextLocalizer::Update() {
  sinceCheck_ += world().deltaTime();
  if (sinceCheck_ < kRecheckSeconds) return;
  follow();
}

void TextLocalizer::follow() {
  sinceCheck_ = 0;
  auto* label = gameObject()->GetComponent<Text>();
  if (!label) return;
  auto* system = world().platform().system;
  if (!system) return;
  LabelLanguage now = labelLanguageOf(system->language());
  if (applied_ && now == language_) return;
  if (!captured_) {
    captured_ = true;
    sceneText_ = label->text();
    sceneSize_ = label->fontSize();
  }
  applied_ = true;
  language_ = now;
  struct Variant {
    const std::string* text;
    int size;
  };
  Variant v{&sceneText_, 0};
  switch (now) {
    case LabelLanguage::Korean: v = {&koreanText, koreanFontSize}; break;
    case LabelLanguage::TraditionalChinese: v = {&ChineseText, ChineseFontSize}; break;
    case LabelLanguage::Japanese: v = {&JapaneseText, JapaneseFontSize}; break;
    case LabelLanguage::Other: break;
  }
  // The text is replaced whatever it holds, an empty variant included.
  label->setText(*v.text);
  label->setFontSize(v.size != 0 ? v.size : sceneSize_);
}

}  // namespace vesk
