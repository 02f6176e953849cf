// Small value types shared by the platform interfaces and the runtime.
#pragma once
#include <cstdint>

namespace vesk {

struct Vec2 {
  float x = 0, y = 0;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  bool operator==(const Vec3&) const = default;
};

// Colour with float channels 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
};

struct Rgba8 {
  uint8_t r = 255, g = 255, b = 255, a = 255;
};

struct RectF {
  float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
  bool contains(float px, float py) const { return px >= x && py >= y && px <= x + w && py <= y + h; }
};

}  // namespace vesk
