// Small drawing helpers the widgets share.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene_object.h"
#include "platform/graphics.h"

namespace vesk {

namespace widgets_detail {

inline uint8_t channel(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
inline Rgba8 rgba(const Color& c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// True when a quad lies wholly outside the 1080 x 1920 canvas.
inline bool offCanvas(const Vec2 c[4]) {
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, c[i].x);
    maxX = std::max(maxX, c[i].x);
    minY = std::min(minY, c[i].y);
    maxY = std::max(maxY, c[i].y);
  }
  return maxX < 0 || minX > 1080 || maxY < 0 || minY > 1920;
}

}  // namespace widgets_detail

}  // namespace vesk
