// A label that speaks the player's language: its text (and, when a size is
// given, its font size) is the Japanese, Korean or Traditional Chinese
// variant; every other language shows the scene's label.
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

  // The label speaks the device's language whenever it is on screen: it is
  // set when the label is first switched on (at scene start for a label on
  // screen, or the moment a hidden panel first shows, so that no frame draws
  // the scene's text in its place), checked again each time it shows, and
  // followed within kRecheckSeconds while it stays on screen (a phone's or a
  // browser's language can change while the game runs).
  void OnEnable() override { follow(); }
  void Start() override { follow(); }
  void Update() override;

  static constexpr float kRecheckSeconds = 0.5f;

 private:
  void follow();
  bool captured_ = false;       // the scene's own text and size are kept below
  std::string sceneText_;
  int sceneSize_ = 0;
  bool applied_ = false;
  LabelLanguage language_ = LabelLanguage::Other;  // the language last set
  float sinceCheck_ = 0;
};

}  // namespace vesk
