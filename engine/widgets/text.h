// A text label laid out in lines, one quad per character.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/widgets/graphic.h"

namespace vesk {

enum class TextAlign { UpperLeft, UpperCenter, MiddleLeft, MiddleCenter, LowerCenter, UpperRight, MiddleRight };

// A text label. Its geometry is one quad per character of the text, in text
// order (characters that draw nothing, such as spaces and line breaks, get an
// empty quad, so character positions and quad numbers always agree); each
// enabled mesh effect on the object may change the vertices before drawing.
class Text : public Graphic {
 public:
  // The most text a label lays out; the rest is not shown (and a warning says so).
  static constexpr std::size_t kMaxLabelBytes = 8192;

  void setText(const std::string& t);
  const std::string& text() const { return text_; }
  void setFontSize(int size);
  int fontSize() const { return fontSize_; }
  TextAlign alignment = TextAlign::MiddleCenter;
  float lineSpacing = 1.0f;
  // Extra space after each line break of the text (a paragraph's end), in line heights.
  float paragraphSpacing = 0.0f;
  std::string face = "auto";  // auto, latin, ja, ko, zh-Hant

  void emit(platform::DrawList& list, const Affine& world) override;
  // The vertices as last built (after the mesh effects).
  const std::vector<platform::Vertex>& vertices();
  void rebuild();
  // The height of the laid-out text (its lines at the current width and
  // size), for a box that fits its text.
  float textHeight();

  // Scene fields write these directly.
  std::string text_;
  int fontSize_ = 40;

 private:
  std::vector<platform::Vertex> verts_;
  std::vector<platform::TextureId> quadTextures_;
  // The vertices carry the colour and the layout they were built with: a
  // label whose colour (a fade) or size changes is built again.
  Color builtColor_{};
  Vec2 builtSize_{-1, -1};
  float textHeight_ = 0;
  bool stale();
};

template <>
struct FieldTraits<TextAlign> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, TextAlign& out, FieldContext& ctx, std::string* err);
};

void registerTextType(TypeRegistry& reg);

}  // namespace vesk
