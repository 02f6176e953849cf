// Letter-by-letter reveal of a label. `TextFader` drives two mesh effects on
// the label's object: `CharLimiter` draws only the first N character quads and
// `CharFader` gives one character quad a chosen opacity.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/widgets.h"

namespace vesk {

class CharFader : public MeshEffect {
 public:
  // Scratch space shared by every CharFader: the list only grows.
  static std::vector<platform::Vertex> tmpVertices;
  static std::array<platform::Vertex, 4> tmpVerticesQuad;

  int charIndex = -1;  // -1: change nothing
  uint8_t alpha = 0;

  // Stores both values and asks the label for a rebuild, every time.
  void SetCharAlpha(int index, uint8_t a);
  void ModifyMesh(std::vector<platform::Vertex>& vertices) override;
};

class CharLimiter : public MeshEffect {
 public:
  static std::vector<platform::Vertex> tmpVertices;
  static std::array<platform::Vertex, 4> tmpVerticesQuad;

  int m_NumberOfLetters = -1;  // -1: every quad

  int NumberOfLetters() const { return m_NumberOfLetters; }
  // A new value is stored and rebuilds the label; an equal one changes nothing.
  void setNumberOfLetters(int n);
  void ModifyMesh(std::vector<platform::Vertex>& vertices) override;
};

class TextFader : public Component {
 public:
  bool IgnoreWhiteSpaces = true;
  bool StartOnEnable = true;
  float CharFadeDuration = 0.1f;
  Ref<class CharLimiter> CharLimiter;
  Ref<class CharFader> CharFader;
  Ref<Text> text;
  // Position of the letter being faded, counted in the label's characters
  // (code points), which is how the label numbers its quads.
  int currentLetterIndex = 0;
  float currentCharFadeTime = 0;

  void PerformAnimation();
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
};

// The label's text as the characters it draws one quad each (UTF-8 decoded the
// way the label decodes it: a bad byte is one character).
std::u32string labelCharacters(const std::string& utf8);

}  // namespace vesk
