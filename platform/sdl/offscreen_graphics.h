// Headless drawing: the same pictures, glyphs and rasterisation as the window,
// on SDL's software renderer over a surface in memory. Needs no display and no
// video subsystem.
//
// Headless runs show hundreds of thousands of frames, so present() only keeps
// the list; the frame is rasterised when it is captured. Pictures are
// therefore loaded by capturePng(), info() and prefetch(), not by present().
#pragma once

#include "platform/sdl/sdl_graphics.h"

namespace vesk::platform::sdl {

namespace detail {
// Owns the surface and its renderer; a base of OffscreenGraphics so that they
// exist before the graphics and are freed after it.
struct OffscreenTarget {
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* softwareRenderer = nullptr;
};
}  // namespace detail

struct OffscreenOptions {
  int width = 1080, height = 1920;
  GraphicsOptions graphics;
};

class OffscreenGraphics : private detail::OffscreenTarget, public SdlGraphics {
 public:
  OffscreenGraphics(std::string contentDir, ResourceResolver resolver, LogSink* log, OffscreenOptions options = {});

  void present(const DrawList& list) override;
  bool capturePng(const std::string& path, int* width, int* height) override;

  // False when the surface or the renderer could not be made (out of memory).
  bool ready() const { return softwareRenderer != nullptr; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
};

}  // namespace vesk::platform::sdl
