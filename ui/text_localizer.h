// A label that speaks the player's language: at scene start its text (and,
// when a size is given, its font size) is replaced by the Japanese, Korean or
// Traditional Chinese variant; every other language keeps the scene's label.
#pragma once
#include <string>

#include "core/language.h"
#include "engine/component.h"

namespace vesk {

using LabelLanguage = language::Shipped;

// The label language of a system language tag (language::shippedOf).
LabelLanguage labelLanguageOf(const std::string& systemLanguage);

class TextLocalizer : public Component {
 public:
  std::string JapaneseText;
  int JapaneseFontSize = 0;  // 0 keeps the scene's size
  std::string koreanText;
  int koreanFontSize = 0;
  std::string ChineseText;  // Traditional Chinese
  int ChineseFontSize = 0;

  // The replacement is made once, when the label is first switched on: at
  // scene start for a label on screen, or the moment a hidden panel first
  // shows, so that no frame ever draws the scene's text in its place.
  void OnEnable() override { localizeOnce(); }
  void Start() override { localizeOnce(); }

 private:
  void localizeOnce();
  bool localized_ = false;
};

}  // namespace vesk
