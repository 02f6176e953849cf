// How the 1080 x 1920 reference canvas sits on an output of any size: scaled
// to fit, centred, with black bars on the two sides that are left over. The
// drawing and the pointer input both use this one mapping, so a tap lands on
// the pixel the player sees under the finger.
#pragma once

#include <algorithm>

#include "platform/types.h"

namespace vesk::platform::sdl {

constexpr float kCanvasWidth = 1080.0f;
constexpr float kCanvasHeight = 1920.0f;

struct CanvasMapping {
  float scale = 1.0f;                  // output pixels per canvas unit
  float offsetX = 0.0f, offsetY = 0.0f;  // output pixel of the canvas origin

  // The fit of a canvas of canvasW x canvasH units onto outW x outH pixels.
  static CanvasMapping fit(float outW, float outH, float canvasW = kCanvasWidth,
                           float canvasH = kCanvasHeight) {
    CanvasMapping m;
    if (outW <= 0 || outH <= 0 || canvasW <= 0 || canvasH <= 0) return m;
    m.scale = std::min(outW / canvasW, outH / canvasH);
    m.offsetX = (outW - canvasW * m.scale) * 0.5f;
    m.offsetY = (outH - canvasH * m.scale) * 0.5f;
    return m;
  }

  Vec2 toOutput(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
  Vec2 toCanvas(Vec2 pixel) const { return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale}; }

  // The canvas area in output pixels (everything outside it is a bar).
  RectF canvasRect(float canvasW = kCanvasWidth, float canvasH = kCanvasHeight) const {
    return {offsetX, offsetY, canvasW * scale, canvasH * scale};
  }
};

}  // namespace vesk::platform::sdl
