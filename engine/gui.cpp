/*
 * Adds one textured screen-space rectangle to the draw list per call, tinted with the current
 * colour.
 */
#include "engine/gui.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {
// Clamped first, since a value above 1 would not fit eight bits; 0.5 gives 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
}  // namespace

void Gui::DrawTexture(const RectF& r, const Texture2D& tex) {
  platform::DrawItem& item = list_.add();
  item.texture = tex.id;
  item.screenSpace = true;
  Rgba8 c{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
  item.vertices = {{r.x, r.y, c, 0, 0}, {r.x + r.w, r.y, c, 1, 0}, {r.x + r.w, r.y + r.h, c, 1, 1}, {r.x, r.y + r.h, c, 0, 1}};
  ++draws_;
}

}  // namespace vesk
