// Pictures, glyphs and drawing. The runtime builds a draw list every frame in
// canvas units (1080 x 1920, origin top left, y down); the backend maps the
// canvas onto its window or offscreen surface and rasterises it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/types.h"

namespace vesk::platform {

using TextureId = uint32_t;  // 0 means "no texture": a plain coloured quad
constexpr TextureId kNoTexture = 0;

struct Vertex {
  float x = 0, y = 0;  // canvas units, or screen pixels for screen-space items
  Rgba8 color;
  float u = 0, v = 0;
};

// One batch of quads sharing a texture: 4 vertices per quad, in the order
// top-left, top-right, bottom-right, bottom-left.
struct DrawItem {
  TextureId texture = kNoTexture;
  std::vector<Vertex> vertices;
  bool screenSpace = false;  // vertices are in screen pixels (the immediate-mode pass)
};

struct DrawList {
  std::vector<DrawItem> items;
  void clear() {
    items.clear();
    used_ = 0;
  }
  // Building a frame reuses the items (and their vertex storage) of the last one:
  // begin(), then add() for each item, then end().
  void begin() { used_ = 0; }
  DrawItem& add() {
    if (used_ == items.size()) items.emplace_back();
    DrawItem& d = items[used_++];
    d.texture = kNoTexture;
    d.screenSpace = false;
    return d;
  }
  void end() { items.resize(used_); }
  // The items added since begin().
  size_t size() const { return used_; }

 private:
  size_t used_ = 0;
};

struct TextureInfo {
  int width = 0, height = 0;
  bool ok = false;
};

enum class FontFace { Latin, Japanese, Korean, TraditionalChinese };

struct GlyphInfo {
  TextureId texture = kNoTexture;  // the glyph's picture, white on transparent
  float minX = 0, maxY = 0;        // bearing, pixels at the requested size
  float width = 0, height = 0;     // picture size in pixels
  float advance = 0;
  bool ok = false;
};

struct FontMetrics {
  float ascent = 0, descent = 0, lineHeight = 0;
  bool ok = false;
};

class Graphics {
 public:
  virtual ~Graphics() = default;
  // A picture of the content by relative path ("art/room/stage001.png"), or
  // an application resource ("res:flag/JP"). Loading may be deferred until
  // the picture is first drawn; an unknown picture reports ok = false.
  virtual TextureId texture(const std::string& name) = 0;
  virtual TextureInfo info(TextureId id) = 0;
  // A hint that these pictures are about to be shown (the views a tap can lead to).
  virtual void prefetch(const std::vector<TextureId>& ids) { (void)ids; }
  // True when prefetch() reads and decodes off the caller's thread (worth
  // asking for ahead of time); false when it would do the work at once.
  virtual bool prefetchesInBackground() const { return false; }

  virtual FontMetrics fontMetrics(FontFace face, int pixelSize) = 0;
  virtual GlyphInfo glyph(FontFace face, int pixelSize, char32_t codepoint) = 0;

  // Shows one frame. Screen-space items use screen pixels of `screenWidth` x
  // `screenHeight` (the game's idea of the screen).
  virtual void present(const DrawList& list) = 0;
  // Writes the last presented frame as a 24-bit RGB PNG. Returns false on failure.
  virtual bool capturePng(const std::string& path, int* width, int* height) = 0;
  // Number of pictures whose pixels are currently held in memory.
  virtual int loadedTextureCount() const { return 0; }
};

}  // namespace vesk::platform
