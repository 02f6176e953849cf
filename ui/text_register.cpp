/*
 * Registers the label components under string names, each tied to a member pointer. The strings
 * are independent of the C++ identifiers, so renaming a member keeps its registered name until the
 * string is edited too.
 */
#include "ui/text_effects.h"
#include "ui/text_fader.h"
#include "ui/text_localizer.h"

namespace vesk {

void registerTextTypes(TypeRegistry& reg) {
  reg.add<CharFader>("CharFader").base<MeshEffect>().field("charIndex", &CharFader::charIndex);
  reg.add<CharLimiter>("CharLimiter")
      .base<MeshEffect>()
      .field("m_NumberOfLetters", &CharLimiter::m_NumberOfLetters);
  // The running state (currentLetterIndex, currentCharFadeTime) and the text reference get no
  // registered name here; PerformAnimation is registered as an operation, not a field.
  reg.add<TextFader>("TextFader")
      .field("IgnoreWhiteSpaces", &TextFader::IgnoreWhiteSpaces)
      .field("StartOnEnable", &TextFader::StartOnEnable)
      .field("CharFadeDuration", &TextFader::CharFadeDuration)
      .field("CharLimiter", &TextFader::CharLimiter)
      .field("CharFader", &TextFader::CharFader)
      .op("PerformAnimation", &TextFader::PerformAnimation);
  reg.add<TextLocalizer>("TextLocalizer")
      .field("JapaneseText", &TextLocalizer::JapaneseText)
      .field("JapaneseFontSize", &TextLocalizer::JapaneseFontSize)
      .field("koreanText", &TextLocalizer::koreanText)
      .field("koreanFontSize", &TextLocalizer::koreanFontSize)
      .field("ChineseText", &TextLocalizer::ChineseText)
      .field("ChineseFontSize", &TextLocalizer::ChineseFontSize);
}

}  // namespace vesk
