// The immediate-mode drawing pass: components draw on top of the scene in
// screen pixels with the current tint colour.
#pragma once
#include "platform/graphics.h"
#include "platform/types.h"

namespace vesk {

// A picture made by code (for example the fade's black overlay).
struct Texture2D {
  int width = 0, height = 0;
  bool hasAlpha = false;
  platform::TextureId id = platform::kNoTexture;  // filled in when uploaded
};

class Gui {
 public:
  Gui(platform::DrawList& list, float screenWidth, float screenHeight)
      : list_(list), screenWidth_(screenWidth), screenHeight_(screenHeight) {}
  Color color{1, 1, 1, 1};  // the tint every draw multiplies with
  float screenWidth() const { return screenWidth_; }
  float screenHeight() const { return screenHeight_; }
  // Draws `tex` stretched over `rect` (screen pixels) tinted with `color`.
  void DrawTexture(const RectF& rect, const Texture2D& tex);
  int drawCount() const { return draws_; }

 private:
  platform::DrawList& list_;
  float screenWidth_, screenHeight_;
  int draws_ = 0;
};

}  // namespace vesk
