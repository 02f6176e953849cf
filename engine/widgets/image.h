// A picture, whole or filled part of the way.
#pragma once
#include "engine/widgets/graphic.h"

namespace vesk {

class Image : public Graphic {
 public:
  Sprite sprite;
  // Filled images show only part of the picture, left to right (or bottom to top).
  bool filled = false;
  bool fillVertical = false;
  float fillAmount = 1.0f;
  bool preserveAspect = false;
  void emit(platform::DrawList& list, const Affine& world) override;
};

void registerImageType(TypeRegistry& reg);

}  // namespace vesk
