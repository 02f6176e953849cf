// PNG pictures of every kind a drawing tool writes decode to the same 32-bit
// pixels (non-premultiplied alpha), in the order the window draws from.
#include <gtest/gtest.h>

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/media_files.h"

namespace vesk::platform::sdl {
namespace {

// A PNG of `w` x 1 pixels written by libpng from `pixels` in `format`
// (with `colormap` for a palette picture).
std::string pngBytes(png_uint_32 format, int w, const std::vector<unsigned char>& pixels,
                     const std::vector<unsigned char>& colormap = {}) {
  // libpng's simplified API needs the whole struct zeroed and the version set before its first
  // use. The picture is one row high, so `pixels` is simply the row from left to right.
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = 1;
  img.format = format;
  // The entry count is the palette's bytes divided by the channels per entry. Eight bytes in an
  // RGBA palette give 8 / 4 = 2 entries, and an empty palette gives 0.
  img.colormap_entries = static_cast<png_uint_32>(colormap.size() / PNG_IMAGE_SAMPLE_CHANNELS(format));
  png_alloc_size_t size = 0;
  const void* map = colormap.empty() ? nullptr : colormap.data();
  // With no buffer, this call only reports the size needed; the second call writes into a string
  // of that size. The row stride of 0 lets libpng work it out from the width. A failure in either
  // call returns an empty string, which the tests check before decoding.
  if (!png_image_write_to_memory(&img, nullptr, &size, 0, pixels.data(), 0, map)) return {};
  std::string out(size, '\0');
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, pixels.data(), 0, map)) return {};
  out.resize(size);
  return out;
}

struct Argb {
  int a, r, g, b;
  bool operator==(const Argb&) const = default;
};

std::string show(const Argb& p) {
  return "(" + std::to_string(p.a) + ", " + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
         std::to_string(p.b) + ")";
}

TEST(PngDecoding, EveryKindOfPngGivesTheSameStraightArgbPixels) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<Argb> want;
  };
  // Input bytes have alpha last, while the wanted values have it first. The colours must come back
  // unscaled: 10 at alpha 128 stays 10, where premultiplying would give 5, and a fully transparent
  // pixel keeps 90, 80, 70. In the palette case the pixels 0, 1, 1 are indices into two four-byte
  // entries, red and a part-transparent blue.
  const Case cases[] = {
      {"opaque RGB", pngBytes(PNG_FORMAT_RGB, 2, {10, 200, 30, 250, 0, 128}), {{255, 10, 200, 30}, {255, 250, 0, 128}}},
      {"RGB with alpha, half and fully transparent", pngBytes(PNG_FORMAT_RGBA, 2, {10, 200, 30, 128, 90, 80, 70, 0}),
       {{128, 10, 200, 30}, {0, 90, 80, 70}}},
      {"grey", pngBytes(PNG_FORMAT_GRAY, 2, {0, 77}), {{255, 0, 0, 0}, {255, 77, 77, 77}}},
      {"grey with alpha", pngBytes(PNG_FORMAT_GA, 2, {77, 255, 200, 64}), {{255, 77, 77, 77}, {64, 200, 200, 200}}},
      {"a palette with a transparent entry",
       pngBytes(PNG_FORMAT_RGBA | PNG_FORMAT_FLAG_COLORMAP, 3, {0, 1, 1}, {255, 0, 0, 255, 0, 0, 255, 100}),
       {{255, 255, 0, 0}, {100, 0, 0, 255}, {100, 0, 0, 255}}},
  };
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.what << ": the test could not write its PNG";
    std::string why;
    SDL_Surface* s = decodePicture(c.bytes, PictureFormat::Png, &why);
    ASSERT_NE(s, nullptr) << c.what << ": " << why;
    EXPECT_EQ(s->w, static_cast<int>(c.want.size())) << c.what;
    EXPECT_EQ(s->h, 1) << c.what;
    // This has to stop the test on a mismatch, because the loop below reads each pixel as one
    // Uint32.
    ASSERT_EQ(s->format->BytesPerPixel, 4) << c.what << ": " << SDL_GetPixelFormatName(s->format->format);
    for (std::size_t x = 0; x < c.want.size(); ++x) {
      Uint32 v = static_cast<const Uint32*>(s->pixels)[x];
      Uint8 r, g, b, a;
      // The channels are taken out through the surface's own format, so the comparison does not
      // depend on their order within the 32 bits.
      SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
      Argb got{a, r, g, b};
      EXPECT_EQ(got, c.want[x]) << c.what << ", pixel " << x << ": " << show(got) << " instead of " << show(c.want[x]);
    }
    SDL_FreeSurface(s);
  }
}

// A PNG whose compressed pixels were damaged is refused with the reason, not drawn as noise.
TEST(PngDecoding, DamagedPixelsAreRefused) {
  std::string good = pngBytes(PNG_FORMAT_RGB, 2, {10, 200, 30, 250, 0, 128});
  ASSERT_FALSE(good.empty());
  std::size_t idat = good.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  std::string bad = good;
  // The compressed data starts right after the four letters of the chunk type. Inverting its first
  // six bytes leaves the signature, the header and the chunk's length and type as they were, so
  // the damage lies in the pixel data alone.
  for (std::size_t i = idat + 4; i < idat + 10 && i < bad.size(); ++i) bad[i] = static_cast<char>(~bad[i]);
  std::string why;
  SDL_Surface* s = decodePicture(bad, PictureFormat::Png, &why);
  EXPECT_EQ(s, nullptr);
  if (s) SDL_FreeSurface(s);
  EXPECT_NE(why.find("cannot be decoded"), std::string::npos) << why;
}

}  // namespace
}  // namespace vesk::platform::sdl
