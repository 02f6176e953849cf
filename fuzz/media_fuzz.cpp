// Bytes as a picture and as a sound, through the loader the game uses for its
// files (platform/sdl/media_files): as a PNG, as an SVG, and as a WAV. A
// picture that decodes is exactly the size its header declares, within the
// limits; one that is refused says why.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "platform/sdl/media_files.h"

using namespace vesk;
using platform::sdl::PictureFormat;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silenceStdErr();
  SDL_SetMainReady();
  // SDL keeps its error text and the decoders' state for the whole run, made
  // on first use: made here, they are not taken for a leak of the first input.
  SDL_SetError("start");
  IMG_Init(IMG_INIT_PNG);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (PictureFormat format : {PictureFormat::Png, PictureFormat::Svg}) {
    std::string why;
    int w = 0, h = 0;
    bool declared = platform::sdl::declaredPictureSize(bytes, format, &w, &h, &why);
    SDL_Surface* s = platform::sdl::decodePicture(bytes, format, &why);
    if (s) {
      FUZZ_CHECK(declared, "decoded a picture whose size was refused");
      FUZZ_CHECK(s->w <= platform::sdl::kMaxPictureSide && s->h <= platform::sdl::kMaxPictureSide, "too large");
      FUZZ_CHECK(std::size_t(s->w) * std::size_t(s->h) <= platform::sdl::kMaxPicturePixels, "too many pixels");
      if (format == PictureFormat::Png) FUZZ_CHECK(s->w == w && s->h == h, "a PNG of another size than declared");
      // The rasteriser scales the drawing into the declared box in floating
      // point: a side may come out one pixel over.
      else FUZZ_CHECK(s->w <= w + 1 && s->h <= h + 1, "an SVG larger than declared");
      SDL_FreeSurface(s);
    } else {
      FUZZ_CHECK(!why.empty(), "a refused picture without a reason");
    }
  }
  std::string why;
  if (!platform::sdl::checkSound(bytes, &why)) FUZZ_CHECK(!why.empty(), "a refused sound without a reason");
  return 0;
}
