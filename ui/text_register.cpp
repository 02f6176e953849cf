#include "ui/text_effects.h"
#include "ui/text_localizer.h"

namespace vesk {

void registerTextTypes(TypeRegistry& reg) {
  reg.add<TextLocalizer>("TextLocalizer")
      .field("JapaneseText", &TextLocalizer::JapaneseText)
      .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize)
      .field("koreanText", &TextLocalizer::koreanText)
      .field("koreanFontSize", &TextLocalizer::koreanFontSize)
      .field("ChineseText", &TextLocalizer::ChineseText)
      .field("ChineseFontSize", &TextLocalizer::ChineseFontSize);
}

}  // namespace vesk
