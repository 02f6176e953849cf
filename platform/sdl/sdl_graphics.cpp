#include "platform/sdl/sdl_graphics.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <unistd.h>

#include "platform/files.h"
#include "platform/sdl/canvas_mapping.h"
#include "platform/sdl/media_files.h"

namespace vesk::platform::sdl {

namespace {

bool endsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::char_traits<char>::length(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// A picture's copy at half its size, made beside it by the content build
// (for the screens, views and close-ups): "art/screens/launch@half.png".
constexpr const char* kHalfCopy = "@half.png";

// Pictures are blended and, being scaled to the window, filtered smoothly.
void prepare(SDL_Texture* tex) {
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
}

const char* faceName(FontFace face) {
  switch (face) {
    case FontFace::Latin: return "Latin";
    case FontFace::Japanese: return "Japanese";
    case FontFace::Korean: return "Korean";
    case FontFace::TraditionalChinese: return "Traditional Chinese";
  }
  return "?";
}

// The name of a face's font in the content's fonts/ folder (with .ttf or .otf).
const char* faceFileName(FontFace face) {
  switch (face) {
    case FontFace::Latin: return "latin";
    case FontFace::Japanese: return "japanese";
    case FontFace::Korean: return "korean";
    case FontFace::TraditionalChinese: return "traditional-chinese";
  }
  return "latin";
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, std::string contentDir, ResourceResolver resolver, LogSink* log,
                         GraphicsOptions options)
    : renderer_(renderer),
      contentDir_(std::move(contentDir)),
      resolver_(std::move(resolver)),
      log_(log),
      options_(std::move(options)) {
  while (!contentDir_.empty() && contentDir_.back() == '/') contentDir_.pop_back();
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else if (log_) {
    log_->write(LogLevel::Error, std::string("text: the font engine did not start: ") + TTF_GetError());
  }
  if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // The decoder is set up here, on this thread, not first by the worker.
  IMG_Init(IMG_INIT_PNG);
}

SdlGraphics::~SdlGraphics() {
  if (worker_.joinable()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
  }
  for (Decoded& d : decoded_)
    if (d.surface) SDL_FreeSurface(d.surface);
  for (Entry& e : entries_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  for (Face& f : faces_)
    if (f.font) TTF_CloseFont(f.font);
  if (ttfReady_) TTF_Quit();
}

// ---- pictures -------------------------------------------------------------

TextureId SdlGraphics::texture(const std::string& name) {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  Entry e;
  e.name = name;
  entries_.push_back(std::move(e));
  TextureId id = static_cast<TextureId>(entries_.size());
  byName_.emplace(name, id);
  return id;
}

SdlGraphics::Entry* SdlGraphics::entry(TextureId id) {
  if (id == kNoTexture || id > entries_.size()) return nullptr;
  return &entries_[id - 1];
}

TextureInfo SdlGraphics::info(TextureId id) {
  Entry* e = entry(id);
  if (!e) return {};
  if (!e->sized && !e->missing && !e->isGlyph) residentPicture(id);
  e = entry(id);
  if (e->missing) return {};
  return {e->width, e->height, true};
}

void SdlGraphics::prefetch(const std::vector<TextureId>& ids) {
  if (!options_.backgroundLoading) {
    for (TextureId id : ids) residentPicture(id);
    return;
  }
  collectDecoded();
  {
    // What was asked for before and not begun is no longer wanted: the
    // player has moved on, and these come first.
    std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(jobs_, [&](const std::pair<TextureId, std::string>& job) {
      if (std::find(ids.begin(), ids.end(), job.first) != ids.end()) return false;
      pending_.erase(job.first);
      return true;
    });
  }
  bool queued = false;
  for (TextureId id : ids) {
    Entry* e = entry(id);
    if (!e || e->isGlyph || e->missing || pending_.count(id)) continue;
    if (e->tex) {
      touch(id);
      continue;
    }
    std::string path = findPicture(e->name);
    if (path.empty()) {
      entries_[id - 1].missing = true;
      continue;
    }
    pending_.insert(id);
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.emplace_back(id, std::move(path));
    queued = true;
  }
  if (!queued) return;
  if (!worker_.joinable()) worker_ = std::thread([this] { decodeLoop(); });
  wake_.notify_one();
}

void SdlGraphics::decodeLoop() {
  for (;;) {
    std::pair<TextureId, std::string> job;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    Decoded d;
    d.id = job.first;
    d.path = std::move(job.second);
    d.surface = loadPicture(d.path, &d.error);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      decoded_.push_back(std::move(d));
    }
    finished_.notify_all();
  }
}

void SdlGraphics::collectDecoded() {
  if (pending_.empty()) return;
  std::vector<Decoded> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ready.swap(decoded_);
  }
  for (Decoded& d : ready) {
    pending_.erase(d.id);
    if (!d.surface) {
      if (log_) log_->write(LogLevel::Error, "picture " + d.error);
      entries_[d.id - 1].missing = true;
    } else if (entries_[d.id - 1].tex) {
      SDL_FreeSurface(d.surface);
    } else {
      install(d.id, d.surface, endsWith(d.path, kHalfCopy));
    }
  }
}

void SdlGraphics::waitForDecoded(TextureId id) {
  while (pending_.count(id)) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      finished_.wait(lock, [this] { return !decoded_.empty(); });
    }
    collectDecoded();
  }
}

int SdlGraphics::loadedTextureCount() const { return residentCount_; }

void SdlGraphics::touch(TextureId id) {
  Entry& e = entries_[id - 1];
  lru_.splice(lru_.begin(), lru_, e.lruPos);
}

void SdlGraphics::evict(TextureId id) {
  Entry& e = entries_[id - 1];
  picturesChanged_ = true;
  // SDL flushes any queued drawing that still uses the texture before freeing it.
  SDL_DestroyTexture(e.tex);
  e.tex = nullptr;
  residentBytes_ -= e.bytes;
  e.bytes = 0;
  --residentCount_;
  lru_.erase(e.lruPos);
}

SDL_Texture* SdlGraphics::residentPicture(TextureId id) {
  Entry* e = entry(id);
  if (!e) return nullptr;
  if (e->isGlyph) return e->tex;
  if (e->tex) {
    touch(id);
    return e->tex;
  }
  if (e->missing) return nullptr;
  if (pending_.count(id)) {
    waitForDecoded(id);
    Entry& done = entries_[id - 1];
    if (done.tex) {
      touch(id);
      return done.tex;
    }
    if (done.missing) return nullptr;
  }
  return load(id) ? entries_[id - 1].tex : nullptr;
}

std::string SdlGraphics::findPicture(const std::string& name) {
  std::string tried;
  if (name.rfind("res:", 0) == 0) {
    std::string path = resolver_ ? resolver_(name.substr(4)) : std::string();
    if (!path.empty() && files::isFile(path)) return path;
    tried = path.empty() ? "no such resource" : path;
  } else {
    std::string base = name;
    if (endsWith(base, ".png") || endsWith(base, ".svg")) base.resize(base.size() - 4);
    // Shown at half its size or less (a window of 540 x 960 on a plain
    // screen), a picture with a half-size copy is read from that: a quarter of
    // the pixels to inflate, nothing to shrink. The first frame of every scene
    // is one of these, drawn before anything could be read ahead.
    if (options_.shrinkToOutput && outputScale() <= 0.5f + 1e-4f) {
      std::string half = contentDir_ + "/" + base + kHalfCopy;
      if (files::isFile(half)) return half;
    }
    for (const char* ext : {".png", ".svg"}) {
      std::string path = contentDir_ + "/" + base + ext;
      if (files::isFile(path)) return path;
      if (!tried.empty()) tried += ", ";
      tried += path;
    }
  }
  if (log_) log_->write(LogLevel::Error, "picture " + name + " not found (" + tried + ")");
  return {};
}

bool SdlGraphics::load(TextureId id) {
  const std::string name = entries_[id - 1].name;
  std::string path = findPicture(name);
  std::string error;
  SDL_Surface* surface = path.empty() ? nullptr : loadPicture(path, &error);
  if (!surface) {
    if (!path.empty() && log_) log_->write(LogLevel::Error, "picture " + error);
    entries_[id - 1].missing = true;
    return false;
  }
  return install(id, surface, endsWith(path, kHalfCopy));
}

// True when no pixel of the picture lets anything through.
static bool isOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

bool SdlGraphics::opaqueAt(TextureId id) const {
  return id != kNoTexture && id <= entries_.size() && entries_[id - 1].opaque;
}

// How much smaller than the canvas the output is (1 when it is as large or larger).
float SdlGraphics::outputScale() const {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return 1;
  float s = std::min(float(w) / options_.canvasWidth, float(h) / options_.canvasHeight);
  return s < 1 ? s : 1;
}

bool SdlGraphics::install(TextureId id, SDL_Surface* surface, bool halfCopy) {
  const std::string& name = entries_[id - 1].name;
  // The game knows a picture by its own size, whichever copy was read.
  int fullW = halfCopy ? surface->w * 2 : surface->w, fullH = halfCopy ? surface->h * 2 : surface->h;
  // A picture shown smaller than it is drawn is made smaller once, here, with
  // a smooth filter: every frame is then a plain copy, and it takes less memory.
  float scale = options_.shrinkToOutput ? outputScale() : 1.0f;
  float shrinkBy = halfCopy ? scale * 2 : scale;
  bool shrunk = halfCopy;
  if (shrinkBy < 0.95f && surface->w > 8 && surface->h > 8) {
    int w2 = std::max(1, static_cast<int>(std::lround(surface->w * shrinkBy)));
    int h2 = std::max(1, static_cast<int>(std::lround(surface->h * shrinkBy)));
    // Decoded pictures mostly come in these pixels already; others are converted for the filter.
    SDL_Surface* converted = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                                 ? nullptr
                                 : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* argb = converted ? converted : surface->format->format == SDL_PIXELFORMAT_ARGB8888 ? surface : nullptr;
    SDL_Surface* small = argb ? SDL_CreateRGBSurfaceWithFormat(0, w2, h2, 32, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (small && SDL_SoftStretchLinear(argb, nullptr, small, nullptr) == 0) {
      SDL_FreeSurface(surface);
      surface = small;
      small = nullptr;
      shrunk = true;
    }
    if (small) SDL_FreeSurface(small);
    if (converted) SDL_FreeSurface(converted);
  }
  scaleOfPictures_ = scale;
  bool opaque = isOpaque(surface);
  // Room is made before the texture exists, so the budget is passed by at
  // most the one picture that alone is larger than it.
  std::size_t bytes = std::size_t(surface->w) * std::size_t(surface->h) * 4;
  while (!lru_.empty() && residentBytes_ + bytes > options_.pictureBudgetBytes) evict(lru_.back());
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surface);
  Entry& e = entries_[id - 1];
  e.width = fullW;
  e.height = fullH;
  SDL_FreeSurface(surface);
  if (!tex) {
    if (log_) log_->write(LogLevel::Error, "picture " + name + " cannot be made a texture: " + SDL_GetError());
    e.missing = true;
    return false;
  }
  prepare(tex);
  // A large shrunk picture (a view, a screen) is drawn at about its own size: a
  // plain copy. Small ones (flags, icons) may be drawn larger and keep the smooth filter.
  if (shrunk && std::size_t(fullW) * std::size_t(fullH) > std::size_t(512) * 512)
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeNearest);
  e.opaque = opaque;
  e.sized = true;
  e.tex = tex;
  picturesChanged_ = true;
  e.bytes = bytes;
  residentBytes_ += bytes;
  ++residentCount_;
  lru_.push_front(id);
  e.lruPos = lru_.begin();
  return true;
}

// ---- text -----------------------------------------------------------------

const FontFile& SdlGraphics::fontFile(FontFace face) const {
  switch (face) {
    case FontFace::Japanese: return options_.japanese;
    case FontFace::Korean: return options_.korean;
    case FontFace::TraditionalChinese: return options_.traditionalChinese;
    case FontFace::Latin: break;
  }
  return options_.latin;
}

TTF_Font* SdlGraphics::font(FontFace face, int pixelSize) {
  int slot = static_cast<int>(face);
  if (slot < 0 || slot > 3 || pixelSize <= 0 || !ttfReady_) return nullptr;
  Face& f = faces_[slot];
  if (!f.font) {
    if (f.tried) return nullptr;  // already reported
    f.tried = true;
    // A font shipped with the content comes first, then the configured file.
    auto open = [&](FontFace which, std::string& why) -> TTF_Font* {
      std::vector<FontFile> candidates;
      if (!contentDir_.empty())
        for (const char* ext : {".ttf", ".otf"})
          candidates.push_back({contentDir_ + "/fonts/" + faceFileName(which) + ext, 0});
      candidates.push_back(fontFile(which));
      TTF_Font* opened = nullptr;
      for (std::size_t i = 0; i < candidates.size() && !opened; ++i) {
        const FontFile& file = candidates[i];
        bool configured = i + 1 == candidates.size();
        bool missing = false;
        int fd = files::openForReading(file.path, files::Kind::Font, &why, &missing);
        if (fd < 0) {
          // The content's font is optional; one that is there but unusable is said.
          if (!configured && !missing && log_) log_->write(LogLevel::Warning, "text: " + why);
          if (!configured) why.clear();
          continue;
        }
        std::FILE* fp = fdopen(fd, "rb");
        SDL_RWops* rw = fp ? SDL_RWFromFP(fp, SDL_TRUE) : nullptr;
        if (!rw) {
          if (fp) std::fclose(fp);
          else ::close(fd);
          why = file.path + ": cannot be read";
          continue;
        }
        // The font reads its file as it needs it; closing the font closes the file.
        opened = TTF_OpenFontIndexRW(rw, 1, pixelSize, file.index);
        if (!opened) why = file.path + " (face " + std::to_string(file.index) + "): " + TTF_GetError();
      }
      return opened;
    };
    std::string why;
    f.font = open(face, why);
    if (!f.font && log_)
      log_->write(LogLevel::Error, std::string("text: the ") + faceName(face) + " font cannot be opened: " + why);
    // A broken face would leave its labels blank: another face draws them,
    // the CJK faces first (each of them also has every Latin letter).
    for (FontFace other : {FontFace::Japanese, FontFace::TraditionalChinese, FontFace::Korean, FontFace::Latin}) {
      if (f.font) break;
      if (other == face) continue;
      std::string otherWhy;
      f.font = open(other, otherWhy);
      if (f.font && log_)
        log_->write(LogLevel::Warning, std::string("text: ") + faceName(face) + " labels are drawn with the " +
                                           faceName(other) + " font");
    }
    if (!f.font) return nullptr;
    f.size = pixelSize;
  }
  if (f.size != pixelSize) {
    if (TTF_SetFontSize(f.font, pixelSize) != 0) return nullptr;
    f.size = pixelSize;
  }
  return f.font;
}

FontMetrics SdlGraphics::fontMetrics(FontFace face, int pixelSize) {
  TTF_Font* f = font(face, pixelSize);
  if (!f) return {};
  FontMetrics m;
  m.ascent = static_cast<float>(TTF_FontAscent(f));
  m.descent = static_cast<float>(-TTF_FontDescent(f));
  m.lineHeight = static_cast<float>(TTF_FontLineSkip(f));
  m.ok = true;
  return m;
}

GlyphInfo SdlGraphics::glyph(FontFace face, int pixelSize, char32_t codepoint) {
  auto key = std::make_tuple(static_cast<int>(face), pixelSize, codepoint);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  GlyphInfo g;
  TTF_Font* f = font(face, pixelSize);
  if (!f) return g;  // a missing font is not cached: the report came with the first try
  // A sign the face lacks (an arrow in the Latin face, a bullet in a CJK
  // face) comes from another face.
  for (FontFace other : {FontFace::Japanese, FontFace::TraditionalChinese, FontFace::Korean, FontFace::Latin}) {
    if (TTF_GlyphIsProvided32(f, codepoint) || other == face) continue;
    TTF_Font* o = font(other, pixelSize);
    if (o && TTF_GlyphIsProvided32(o, codepoint)) f = o;
  }
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (!TTF_GlyphIsProvided32(f, codepoint) ||
      TTF_GlyphMetrics32(f, codepoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
    if (log_) {
      char cp[16];
      std::snprintf(cp, sizeof cp, "U+%04X", static_cast<unsigned>(codepoint));
      log_->write(LogLevel::Error, std::string("text: the ") + faceName(face) + " font has no glyph for " + cp);
    }
    glyphs_.emplace(key, g);
    return g;
  }
  g.advance = static_cast<float>(advance);
  g.ok = true;
  int w = maxx - minx, h = maxy - miny;
  if (w > 0 && h > 0) {
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) {
      if (log_) log_->write(LogLevel::Error, std::string("text: a glyph cannot be drawn: ") + TTF_GetError());
      g.ok = false;
      glyphs_.emplace(key, g);
      return g;
    }
    // The rendered picture is one line tall, its top on the ascent line and
    // its left edge at the pen (or at the bearing when that is negative).
    // Cut out the glyph's own box.
    SDL_Rect src{minx - std::min(0, minx), TTF_FontAscent(f) - maxy, w, h};
    SDL_Rect bounds{0, 0, rendered->w, rendered->h};
    SDL_Rect cut;
    if (!SDL_IntersectRect(&src, &bounds, &cut)) cut = bounds;
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, cut.w, cut.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* tex = nullptr;
    if (box) {
      SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(rendered, &cut, box, nullptr);
      tex = SDL_CreateTextureFromSurface(renderer_, box);
      SDL_FreeSurface(box);
    }
    SDL_FreeSurface(rendered);
    if (!tex) {
      if (log_) log_->write(LogLevel::Error, std::string("text: a glyph texture cannot be made: ") + SDL_GetError());
      g.ok = false;
      glyphs_.emplace(key, g);
      return g;
    }
    prepare(tex);
    Entry e;
    e.isGlyph = true;
    e.tex = tex;
    e.width = cut.w;
    e.height = cut.h;
    e.sized = true;
    entries_.push_back(std::move(e));
    g.texture = static_cast<TextureId>(entries_.size());
    g.minX = static_cast<float>(minx + (cut.x - src.x));
    g.maxY = static_cast<float>(maxy - (cut.y - src.y));
    g.width = static_cast<float>(cut.w);
    g.height = static_cast<float>(cut.h);
  }
  glyphs_.emplace(key, g);
  return g;
}

// ---- drawing --------------------------------------------------------------

void SdlGraphics::drawItem(const DrawItem& item, float outW, float outH) {
  std::size_t quads = item.vertices.size() / 4;
  if (quads == 0) return;
  SDL_Texture* tex = nullptr;
  if (item.texture != kNoTexture) {
    if (const Entry* e = entry(item.texture); e && !e->tex && !e->missing) ++visibleWaits_;
    tex = residentPicture(item.texture);
    if (!tex) return;  // a missing picture draws nothing
  }
  std::size_t n = quads * 4;
  scratchXY_.resize(n * 2);
  if (item.screenSpace) {
    float sx = 1, sy = 1;
    if (screenWidth_ > 0 && screenHeight_ > 0) {
      sx = outW / float(screenWidth_);
      sy = outH / float(screenHeight_);
    }
    for (std::size_t i = 0; i < n; ++i) {
      scratchXY_[2 * i] = item.vertices[i].x * sx;
      scratchXY_[2 * i + 1] = item.vertices[i].y * sy;
    }
  } else {
    CanvasMapping m = CanvasMapping::fit(outW, outH, options_.canvasWidth, options_.canvasHeight);
    for (std::size_t i = 0; i < n; ++i) {
      Vec2 p = m.toOutput({item.vertices[i].x, item.vertices[i].y});
      scratchXY_[2 * i] = p.x;
      scratchXY_[2 * i + 1] = p.y;
    }
  }
  if (quads == 1 && drawAxisAligned(item, tex)) return;
  while (indices_.size() < quads * 6) {
    int base = static_cast<int>(indices_.size() / 6) * 4;
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  const Vertex* v = item.vertices.data();
  static_assert(sizeof(Rgba8) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");
  SDL_RenderGeometryRaw(renderer_, tex, scratchXY_.data(), 2 * sizeof(float),
                        reinterpret_cast<const SDL_Color*>(&v->color), sizeof(Vertex), &v->u, sizeof(Vertex),
                        static_cast<int>(n), indices_.data(), static_cast<int>(quads * 6), sizeof(int));
}

// One upright quad with one colour is a plain (scaled) copy: much cheaper than
// triangles, above all on the software renderer.
bool SdlGraphics::drawAxisAligned(const DrawItem& item, SDL_Texture* tex) {
  const Vertex* v = item.vertices.data();
  const float* p = scratchXY_.data();
  bool upright = p[1] == p[3] && p[2] == p[4] && p[5] == p[7] && p[6] == p[0] && p[0] < p[2] && p[1] < p[5];
  if (!upright) return false;
  for (int k = 1; k < 4; ++k)
    if (std::memcmp(&v[k].color, &v[0].color, sizeof(Rgba8)) != 0) return false;
  if (!(v[0].u == v[3].u && v[1].u == v[2].u && v[0].v == v[1].v && v[2].v == v[3].v)) return false;
  SDL_FRect dst{p[0], p[1], p[2] - p[0], p[5] - p[1]};
  const Rgba8& c = v[0].color;
  if (!tex) {
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    return true;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  SDL_Rect src{static_cast<int>(std::lround(v[0].u * tw)), static_cast<int>(std::lround(v[0].v * th)), 0, 0};
  src.w = static_cast<int>(std::lround(v[1].u * tw)) - src.x;
  src.h = static_cast<int>(std::lround(v[3].v * th)) - src.y;
  if (src.w <= 0 || src.h <= 0) return true;
  SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(tex, c.a);
  // An opaque, untinted picture is a straight copy of its pixels.
  bool straight = c.a == 255 && opaqueAt(item.texture);
  SDL_SetTextureBlendMode(tex, straight ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderCopyF(renderer_, tex, &src, &dst);
  if (straight) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  return true;
}

void SdlGraphics::refreshPictures() {
  collectDecoded();
  // The window changed size a lot: pictures made for the old size are made again.
  float scale = options_.shrinkToOutput ? outputScale() : 1.0f;
  if (scaleOfPictures_ > 0 && std::fabs(scale - scaleOfPictures_) > 0.1f * scaleOfPictures_) {
    while (!lru_.empty()) evict(lru_.back());
    scaleOfPictures_ = scale;
  }
}

// The output pixels an item may touch, a pixel wider on each side for the
// smooth filter and rounding.
SDL_Rect SdlGraphics::outputBounds(const DrawItem& item, float outW, float outH) const {
  if (item.vertices.empty()) return SDL_Rect{0, 0, 0, 0};
  float x0 = item.vertices[0].x, x1 = x0, y0 = item.vertices[0].y, y1 = y0;
  for (const Vertex& v : item.vertices) {
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  Vec2 a{x0, y0}, b{x1, y1};
  if (item.screenSpace) {
    if (screenWidth_ > 0 && screenHeight_ > 0) {
      float sx = outW / float(screenWidth_), sy = outH / float(screenHeight_);
      a = {a.x * sx, a.y * sy}, b = {b.x * sx, b.y * sy};
    }
  } else {
    CanvasMapping m = CanvasMapping::fit(outW, outH, options_.canvasWidth, options_.canvasHeight);
    a = m.toOutput(a), b = m.toOutput(b);
  }
  int l = static_cast<int>(std::floor(std::min(a.x, b.x))) - 1, t = static_cast<int>(std::floor(std::min(a.y, b.y))) - 1;
  int r = static_cast<int>(std::ceil(std::max(a.x, b.x))) + 1, btm = static_cast<int>(std::ceil(std::max(a.y, b.y))) + 1;
  return SDL_Rect{l, t, r - l, btm - t};
}

namespace {
bool sameItem(const DrawItem& a, const DrawItem& b) {
  return a.texture == b.texture && a.screenSpace == b.screenSpace && a.vertices.size() == b.vertices.size() &&
         (a.vertices.empty() ||
          std::memcmp(a.vertices.data(), b.vertices.data(), a.vertices.size() * sizeof(Vertex)) == 0);
}
}  // namespace

// The part of the output where `next` differs from the frame on screen. The
// two lists are walked together; items in both, in the same order, draw the
// same pixels, so only the places of the others (before and now) change.
// False when nothing changed.
bool SdlGraphics::changedArea(const DrawList& next, int outW, int outH, SDL_Rect* out) const {
  const std::vector<DrawItem>& was = lastList_.items;
  const std::vector<DrawItem>& now = next.items;
  bool any = false;
  SDL_Rect acc{0, 0, 0, 0};
  auto add = [&](const DrawItem& item) {
    SDL_Rect r = outputBounds(item, float(outW), float(outH));
    if (r.w <= 0 || r.h <= 0) return;
    if (any) SDL_UnionRect(&acc, &r, &acc);
    else acc = r, any = true;
  };
  constexpr std::size_t kLookAhead = 8;  // items gone or new in a row that are still matched around
  std::size_t i = 0, j = 0;
  while (i < was.size() && j < now.size()) {
    if (sameItem(was[i], now[j])) {
      ++i, ++j;
      continue;
    }
    std::size_t k = i + 1;
    while (k < was.size() && k <= i + kLookAhead && !sameItem(was[k], now[j])) ++k;
    if (k < was.size() && k <= i + kLookAhead) {  // items gone
      for (; i < k; ++i) add(was[i]);
      continue;
    }
    k = j + 1;
    while (k < now.size() && k <= j + kLookAhead && !sameItem(was[i], now[k])) ++k;
    if (k < now.size() && k <= j + kLookAhead) {  // items new
      for (; j < k; ++j) add(now[j]);
      continue;
    }
    add(was[i++]);  // one item changed in place
    add(now[j++]);
  }
  for (; i < was.size(); ++i) add(was[i]);
  for (; j < now.size(); ++j) add(now[j]);
  SDL_Rect output{0, 0, outW, outH};
  return any && SDL_IntersectRect(&acc, &output, out);
}

void SdlGraphics::rasterise(const DrawList& list, const SDL_Rect* only) {
  refreshPictures();
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  if (only) {
    // Only this part is drawn again, from black, as a whole frame would draw it.
    SDL_RenderSetClipRect(renderer_, only);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, only);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  CanvasMapping m = CanvasMapping::fit(float(w), float(h), options_.canvasWidth, options_.canvasHeight);
  RectF area = m.canvasRect(options_.canvasWidth, options_.canvasHeight);
  int x0 = static_cast<int>(std::lround(area.x)), y0 = static_cast<int>(std::lround(area.y));
  SDL_Rect canvasClip{x0, y0, static_cast<int>(std::lround(area.x + area.w)) - x0,
                      static_cast<int>(std::lround(area.y + area.h)) - y0};
  if (only && !SDL_IntersectRect(&canvasClip, only, &canvasClip)) canvasClip = SDL_Rect{0, 0, 0, 0};
  bool clipped = false;
  for (const DrawItem& item : list.items) {
    if (only) {
      SDL_Rect b = outputBounds(item, float(w), float(h));
      if (!SDL_HasIntersection(&b, only)) continue;
    }
    // Canvas items stay inside the canvas so the bars stay black; the
    // screen-space pass may cover the whole output.
    if (item.screenSpace == clipped) {
      clipped = !item.screenSpace;
      SDL_RenderSetClipRect(renderer_, clipped ? &canvasClip : only);
    }
    drawItem(item, float(w), float(h));
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlGraphics::present(const DrawList& list) {
  const SDL_Rect* only = nullptr;
  SDL_Rect changed;
  if (options_.keepsUnchangedFrames && !options_.redrawChangesOnly) {
    refreshPictures();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // The same frame again: the output goes on showing it, nothing is sent.
    if (onScreenValid_ && w == onScreenW_ && h == onScreenH_ && !picturesChanged_ && !changedArea(list, w, h, &changed))
      return;
    onScreenW_ = w, onScreenH_ = h;
    rasterise(list);
    SDL_RenderPresent(renderer_);
    lastList_ = list;
    onScreenValid_ = true;
    picturesChanged_ = false;
    return;
  }
  if (options_.redrawChangesOnly) {
    refreshPictures();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (onScreenValid_ && w == onScreenW_ && h == onScreenH_ && !picturesChanged_) {
      if (!changedArea(list, w, h, &changed)) {
        // The same frame again: the output still holds it.
        SDL_RenderPresent(renderer_);
        return;
      }
      only = &changed;
    }
    onScreenW_ = w, onScreenH_ = h;
  }
  rasterise(list, only);
  SDL_RenderPresent(renderer_);
  lastList_ = list;
  onScreenValid_ = options_.redrawChangesOnly;
  picturesChanged_ = false;
}

bool SdlGraphics::capturePng(const std::string& path, int* width, int* height) {
  rasterise(lastList_);
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!rgb) return false;
  // Encoded in memory, then written beside the old file and renamed over it:
  // the file at `path` is always a whole picture (the old one or the new
  // one), never a cut one after a full disk or a kill, and a link planted
  // there is replaced, not written through.
  std::string png, why;
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, rgb->pixels, rgb->pitch) == 0;
  if (!ok) why = std::string("the screen cannot be read: ") + SDL_GetError();
  // A run told of another screen than its output captures that screen: the
  // output holds it stretched, so it is stretched back to the screen's size.
  if (ok && screenWidth_ > 0 && screenHeight_ > 0 && (screenWidth_ != w || screenHeight_ != h)) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, screenWidth_, screenHeight_, 24, SDL_PIXELFORMAT_RGB24);
    ok = screen && SDL_BlitScaled(rgb, nullptr, screen, nullptr) == 0;
    if (!ok) why = std::string("the screen cannot be scaled: ") + SDL_GetError();
    SDL_FreeSurface(rgb);
    rgb = screen;
    w = screenWidth_;
    h = screenHeight_;
  }
  ok = ok && rgb && encodePng(rgb, &png, &why);
  if (rgb) SDL_FreeSurface(rgb);
  ok = ok && files::writeReplacing(path, png, &why);
  if (!ok && log_)
    log_->write(LogLevel::Error, "capture failed: " + (why.rfind(path, 0) == 0 ? why : path + ": " + why));
  if (ok) {
    if (width) *width = w;
    if (height) *height = h;
  }
  return ok;
}

}  // namespace vesk::platform::sdl
