// Drawing on any SDL_Renderer: pictures from the content folder (PNG, or SVG
// rasterised at its own size) and from the application resources, glyphs
// through SDL2_ttf, and the draw list as textured triangles.
//
// Pictures are named at once and loaded when they are first drawn (or asked
// about, or prefetched). Their pixels live in a cache with a fixed budget;
// the least recently used picture goes when a new one does not fit, and is
// loaded again the next time it is drawn. A picture larger than the whole
// budget is still loaded (it has to be shown) and is then the only one held.
// With background loading on, prefetch() reads and decodes the pictures on a
// worker thread; they become textures at the next present(). Drawing a
// picture still on its way waits for it rather than reading it twice.
//
// Fonts: a face's font in the content's fonts/ folder (latin, japanese,
// korean or traditional-chinese, .ttf or .otf) is used when it is there;
// otherwise the file the options name (the system's fonts by default).
//
// Glyph pictures are small and kept for the whole run, outside the budget;
// each (face, pixel size, character) is rendered once, white on transparent,
// and cropped to the glyph's own box.
#pragma once

#include <cstddef>
#include <functional>
#include <condition_variable>
#include <deque>
#include <list>
#include <mutex>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/graphics.h"
#include "platform/log.h"

// SDL's types by name only: the program and its tests include this header
// without SDL's headers on their path.
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace vesk::platform::sdl {

// Maps an application resource name ("flag/JP", the part after "res:") to a
// file path, or to an empty string when there is no such resource.
using ResourceResolver = std::function<std::string(const std::string&)>;

struct FontFile {
  std::string path;
  int index = 0;  // face index inside a collection file (.ttc)
};

inline constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kNotoSansCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

struct GraphicsOptions {
  // Pixels held for pictures, counted as 4 bytes per pixel.
  std::size_t pictureBudgetBytes = std::size_t(128) << 20;
  // One face per language, so that Japanese, Korean and Traditional Chinese
  // each get their own glyph forms. The collection holds JP, KR, SC, TC, HK in
  // that order.
  FontFile latin{kDejaVuSans, 0};
  FontFile japanese{kNotoSansCjk, 0};
  FontFile korean{kNotoSansCjk, 1};
  FontFile traditionalChinese{kNotoSansCjk, 3};
  float canvasWidth = 1080, canvasHeight = 1920;
  // prefetch() decodes on a worker thread instead of at once (the window
  // turns this on; headless runs keep loading in step with their frames).
  bool backgroundLoading = false;
  // Pictures shown smaller than drawn are made smaller once when loaded (the
  // window); off for captures, which want every picture at its own size.
  bool shrinkToOutput = false;
  // The output keeps its pixels from one present to the next (SDL's software
  // renderer on a window): each frame draws again only where it differs from
  // the one on screen. Not for renderers whose back buffer is lost on present.
  bool redrawChangesOnly = false;
  // The output goes on showing the last frame while nothing new is presented
  // (a browser's canvas): a frame like the one shown is not drawn or sent.
  bool keepsUnchangedFrames = false;
};

// Font metrics follow the usual typographic sense: ascent is the height above
// the baseline, descent the depth below it (a positive number), lineHeight the
// distance from one baseline to the next.
// A glyph's picture has its top-left corner at (pen x + minX, baseline - maxY).
class SdlGraphics : public Graphics {
 public:
  SdlGraphics(SDL_Renderer* renderer, std::string contentDir, ResourceResolver resolver, LogSink* log,
              GraphicsOptions options = {});
  ~SdlGraphics() override;
  SdlGraphics(const SdlGraphics&) = delete;
  SdlGraphics& operator=(const SdlGraphics&) = delete;

  TextureId texture(const std::string& name) override;
  TextureInfo info(TextureId id) override;
  void prefetch(const std::vector<TextureId>& ids) override;
  bool prefetchesInBackground() const override { return options_.backgroundLoading; }

  FontMetrics fontMetrics(FontFace face, int pixelSize) override;
  GlyphInfo glyph(FontFace face, int pixelSize, char32_t codepoint) override;

  // Draws the list and shows it. Canvas items are letterboxed onto the
  // renderer's output; screen-space items are in output pixels.
  void present(const DrawList& list) override;
  bool capturePng(const std::string& path, int* width, int* height) override;
  int loadedTextureCount() const override;

  // The game's idea of the screen, in pixels, when it differs from the
  // renderer's output (a headless run told of another screen): screen-space
  // items are then stretched from it onto the output. 0 x 0 (the default):
  // screen pixels are output pixels.
  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
    onScreenValid_ = false;
  }

  std::size_t loadedPictureBytes() const { return residentBytes_; }
  std::size_t pictureBudgetBytes() const { return options_.pictureBudgetBytes; }
  SDL_Renderer* renderer() const { return renderer_; }
  // How many times drawing had to wait for a picture to be read and decoded
  // (one not prefetched, or prefetched too late): each is a frame the player sees late.
  int visibleWaits() const { return visibleWaits_; }
  // The next present draws the whole output again (with redrawChangesOnly).
  void redrawAll() { onScreenValid_ = false; }

 protected:
  // Clears the output to black and draws the list into it, without showing
  // it; with `only`, just that part of the output.
  void rasterise(const DrawList& list, const SDL_Rect* only = nullptr);
  // The list shown last (capturePng draws it again: after a present the
  // back buffer of an accelerated renderer holds nothing reliable).
  DrawList lastList_;
  int visibleWaits_ = 0;
  // What the output holds (redrawChangesOnly): lastList_ drawn at this size,
  // unless a picture has come or gone since.
  bool onScreenValid_ = false, picturesChanged_ = false;
  int onScreenW_ = 0, onScreenH_ = 0;
  void refreshPictures();
  SDL_Rect outputBounds(const DrawItem& item, float outW, float outH) const;
  bool changedArea(const DrawList& next, int outW, int outH, SDL_Rect* out) const;

 private:
  struct Entry {
    bool isGlyph = false;
    std::string name;              // pictures: the name given to texture()
    SDL_Texture* tex = nullptr;    // resident pixels, or null
    int width = 0, height = 0;     // known once loaded the first time
    bool sized = false;
    bool missing = false;          // the picture could not be found or read (logged once)
    bool opaque = false;           // every pixel fully opaque: drawn without blending when untinted
    std::size_t bytes = 0;
    std::list<TextureId>::iterator lruPos;
  };
  struct Face {
    _TTF_Font* font = nullptr;
    int size = 0;
    bool tried = false;
  };

  struct Decoded {
    TextureId id = kNoTexture;
    SDL_Surface* surface = nullptr;  // null when the file could not be read
    std::string path, error;
  };

  Entry* entry(TextureId id);
  SDL_Texture* residentPicture(TextureId id);  // loads when needed; null if missing
  bool load(TextureId id);
  std::string findPicture(const std::string& name);  // the file, or empty (logged)
  // Takes the surface; `halfCopy`: it is the picture's copy at half its size.
  bool install(TextureId id, SDL_Surface* surface, bool halfCopy);
  void collectDecoded();                               // pictures the worker finished
  void waitForDecoded(TextureId id);
  void decodeLoop();
  void evict(TextureId id);
  void touch(TextureId id);
  _TTF_Font* font(FontFace face, int pixelSize);
  const FontFile& fontFile(FontFace face) const;
  void drawItem(const DrawItem& item, float outW, float outH);
  bool drawAxisAligned(const DrawItem& item, SDL_Texture* tex);
  float outputScale() const;
  bool opaqueAt(TextureId id) const;
  float scaleOfPictures_ = 0;  // the output scale the resident pictures were made for

  SDL_Renderer* renderer_;
  std::string contentDir_;
  ResourceResolver resolver_;
  LogSink* log_;
  GraphicsOptions options_;

  std::vector<Entry> entries_;  // id - 1
  std::unordered_map<std::string, TextureId> byName_;
  std::list<TextureId> lru_;  // most recently used first
  std::size_t residentBytes_ = 0;
  int residentCount_ = 0;

  Face faces_[4];
  std::map<std::tuple<int, int, char32_t>, GlyphInfo> glyphs_;

  // Background loading: jobs go to the worker, decoded surfaces come back.
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  std::deque<std::pair<TextureId, std::string>> jobs_;
  std::vector<Decoded> decoded_;
  bool stopping_ = false;
  std::unordered_set<TextureId> pending_;  // main thread only

  std::vector<float> scratchXY_;
  std::vector<int> indices_;
  bool ttfReady_ = false;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace vesk::platform::sdl
