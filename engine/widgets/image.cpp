/*
 * Turns an image into one coloured quad in canvas units, cut to its fill fraction, and adds
 * nothing when it is transparent, empty or off the canvas.
 */
#include "engine/widgets/image.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/widgets/draw_helpers.h"

namespace vesk {

using widgets_detail::offCanvas;
using widgets_detail::rgba;

void Image::emit(platform::DrawList& list, const Affine& t) {
  if (color.a <= 0) return;
  GameObject* o = gameObject();
  Vec2 s = o->sizeInLayout();
  float x0 = -o->rect.pivot.x * s.x, y0 = -o->rect.pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  float u1 = 1, v0 = 0;
  if (filled) {
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (f <= 0) return;
    if (fillVertical) {
      // y grows downwards, so a vertical fill keeps the bottom edge and lowers the top one: 0.25
      // of a 200 high image puts y0 at y1 - 50 and v0 at 0.75. Cutting the texture range by the
      // same share crops the picture instead of squeezing it.
      y0 = y1 - s.y * f;
      v0 = 1 - f;
    } else {
      x1 = x0 + s.x * f;
      u1 = f;
    }
  }
  Vec2 c[4] = {t.apply({x0, y0}), t.apply({x1, y0}), t.apply({x1, y1}), t.apply({x0, y1})};
  if (offCanvas(c)) return;
  platform::DrawItem& item = list.add();
  item.texture = sprite.empty() ? platform::kNoTexture : sprite.id;
  Rgba8 col = rgba(color);
  item.vertices = {{c[0].x, c[0].y, col, 0, v0}, {c[1].x, c[1].y, col, u1, v0}, {c[2].x, c[2].y, col, u1, 1},
                   {c[3].x, c[3].y, col, 0, 1}};
}

void registerImageType(TypeRegistry& reg) {
  reg.add<Image>("Image")
      .base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("filled", &Image::filled)
      .field("fillVertical", &Image::fillVertical)
      .field("fillAmount", &Image::fillAmount)
      .field("preserveAspect", &Image::preserveAspect);
}

}  // namespace vesk
