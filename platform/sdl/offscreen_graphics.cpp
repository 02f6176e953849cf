/*
 * Draws into memory instead of a window: the base class makes a surface and a software renderer,
 * which SdlGraphics then draws with. present() stores the newest list, and capturePng() leaves the
 * drawing and writing to SdlGraphics.
 */
#include "platform/sdl/offscreen_graphics.h"

#include <SDL.h>

#include <utility>

namespace vesk::platform::sdl {

namespace detail {

OffscreenTarget::OffscreenTarget(int width, int height) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  // Stays null when the surface failed, so testing the renderer alone covers both.
  if (surface) softwareRenderer = SDL_CreateSoftwareRenderer(surface);
}

OffscreenTarget::~OffscreenTarget() {
  // The renderer draws into the surface, so it goes first.
  if (softwareRenderer) SDL_DestroyRenderer(softwareRenderer);
  if (surface) SDL_FreeSurface(surface);
}

}  // namespace detail

OffscreenGraphics::OffscreenGraphics(std::string contentDir, ResourceResolver resolver, LogSink* log,
                                     OffscreenOptions options)
    : detail::OffscreenTarget(options.width, options.height),
      SdlGraphics(softwareRenderer, std::move(contentDir), std::move(resolver), log, std::move(options.graphics)),
      width_(options.width),
      height_(options.height) {
  // The object exists even so; callers find out through ready().
  if (!softwareRenderer && log)
    log->write(LogLevel::Error, std::string("offscreen drawing surface cannot be made: ") + SDL_GetError());
}

void OffscreenGraphics::present(const DrawList& list) {
  // Copy-assignment reuses the capacity the earlier frames left behind.
  lastList_ = list;
}

bool OffscreenGraphics::capturePng(const std::string& path, int* width, int* height) {
  // The outputs stay untouched here.
  if (!softwareRenderer) return false;
  return SdlGraphics::capturePng(path, width, height);
}

}  // namespace vesk::platform::sdl
