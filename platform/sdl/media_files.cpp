/*
 * Checks picture and sound bytes against their own headers before a decoder sees them, and encodes
 * surfaces back to PNG. declaredPictureSize picks the PNG or the SVG header reader, and
 * decodePicture runs it first, then holds the PNG decoder to that size or has the SVG drawn at it.
 * loadPicture and checkAssetFile add the file reading and put the path before a decoding reason.
 * encodePng goes the other way, through a stream over a string. Calls share no state; a failure
 * travels back as false or null, with its reason in a string.
 */
#include "platform/sdl/media_files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/files.h"

namespace vesk::platform::sdl {

namespace {

// Only the file name is lowered, so the suffix must be given in lower case: "A.PNG" matches
// ".png", but nothing would match ".PNG".
bool endsWith(const std::string& s, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// Returns false in every case, so a check can record its reason and leave in one statement;
// functions that return a pointer call it and then return null. With a null `why` the text is
// dropped.
bool fail(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

bool withinLimits(double w, double h, int* width, int* height, std::string* why) {
  // Written as !(w > 0) so that NaN is refused along with zero and negative sizes.
  if (!(w > 0) || !(h > 0)) return fail(why, "declares no size");
  // The product is taken in double, where two 32-bit sides from a PNG header cannot overflow. 4096
  // x 2048 is exactly 8388608 pixels and passes; 4096 x 2049 does not.
  if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > double(kMaxPicturePixels)) {
    char size[64];
    std::snprintf(size, sizeof size, "%.0f x %.0f", w, h);
    return fail(why, std::string("declares ") + size + " pixels, more than a picture may have (" +
                         std::to_string(kMaxPictureSide) + " a side, " +
                         std::to_string(kMaxPicturePixels >> 20) + " megapixels in all)");
  }
  *width = static_cast<int>(std::ceil(w));
  *height = static_cast<int>(std::ceil(h));
  return true;
}

// ---- PNG: the first chunk is IHDR, whose first eight bytes are the size.
bool pngSize(const std::string& b, int* width, int* height, std::string* why) {
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (b.size() < 8 || std::memcmp(b.data(), sig, 8) != 0) return fail(why, "not a PNG picture");
  // 33 bytes are the signature (8) and a whole IHDR chunk: length 4, type 4, data 13, checksum 4.
  // This keeps the reads of the width at 16 and the height at 20 inside the buffer.
  if (b.size() < 33 || b.compare(12, 4, "IHDR") != 0) return fail(why, "a PNG picture without its header (cut short?)");
  auto be32 = [&](std::size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  };
  if (!withinLimits(double(be32(16)), double(be32(20)), width, height, why)) return false;
  // Every chunk must fit in the file: the decoder believes a chunk's length
  // and would inflate a gigabyte of nothing for a chunk that claims one.
  bool pixels = false;
  // Walks from chunk to chunk, starting behind the signature. A chunk takes 12 bytes besides its
  // data, so an IHDR at 8 with 13 bytes of data leads to the next chunk at 33.
  for (std::size_t at = 8;;) {
    if (at + 12 > b.size()) return fail(why, "a PNG picture cut short (it has no end chunk)");
    std::uint32_t length = be32(at);
    std::string type = b.substr(at + 4, 4);
    // The subtraction cannot wrap, because at + 12 <= size was checked just before. Comparing this
    // way round also avoids adding an unchecked length to `at`.
    if (length > b.size() - at - 12)
      return fail(why, "a PNG picture cut short (its \"" + type + "\" chunk declares " + std::to_string(length) +
                           " bytes, " + std::to_string(b.size() - at - 12) + " are left)");
    if (type == "IDAT") pixels = true;
    if (type == "IEND") break;
    at += 12 + length;
  }
  if (!pixels) return fail(why, "a PNG picture without any pixels");
  return true;
}

// ---- SVG: the root element's width and height (or its viewBox), read the
// way the rasteriser reads them: numbers with an optional absolute unit, at
// 96 pixels to the inch.
void skipSpace(const std::string& s, std::size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
}

// Skips the XML declaration, comments, processing instructions and a DOCTYPE
// before the first element. False when the text ends or is not XML.
bool skipProlog(const std::string& s, std::size_t& i) {
  // A UTF-8 byte order mark may precede the text and is stepped over.
  if (s.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
  for (;;) {
    skipSpace(s, i);
    if (i >= s.size() || s[i] != '<') return false;
    std::size_t end;
    if (s.compare(i, 4, "<!--") == 0) {
      // The search starts behind the opening four characters, so the dashes of "<!-->" are not
      // taken for the end of the comment as well.
      end = s.find("-->", i + 4);
      if (end == std::string::npos) return false;
      i = end + 3;
    } else if (s.compare(i, 2, "<?") == 0) {
      end = s.find("?>", i + 2);
      if (end == std::string::npos) return false;
      i = end + 2;
    } else if (s.compare(i, 9, "<!DOCTYPE") == 0) {
      // An internal subset may hold '>' inside brackets.
      int depth = 0;
      // In <!DOCTYPE svg [<!ENTITY a "b">]> the first '>' is met at depth 1 and passed over; the
      // one after ']' is at depth 0 and ends the declaration.
      for (end = i + 9; end < s.size(); ++end) {
        if (s[end] == '[') ++depth;
        else if (s[end] == ']') --depth;
        else if (s[end] == '>' && depth <= 0) break;
      }
      if (end >= s.size()) return false;
      i = end + 1;
    } else {
      // `i` now rests on the '<' of something other than the three kinds above; svgSize goes on
      // from there and compares it with "<svg".
      return true;
    }
  }
}

// A length in pixels; NaN when the text is not a plain absolute length.
double svgLength(const std::string& v) {
  const char* p = v.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  char* end = nullptr;
  double n = std::strtod(p, &end);
  // strtod also accepts "inf" and "nan", so a parsed number must be finite too. NaN tells svgSize
  // to fall back to the viewBox.
  if (end == p || !std::isfinite(n)) return NAN;
  // Only blanks after the unit are dropped: "10px " is 10, while "10 px" keeps the blank before
  // its unit and gives NaN.
  std::string unit(end);
  while (!unit.empty() && (unit.back() == ' ' || unit.back() == '\t')) unit.pop_back();
  if (unit.empty() || unit == "px") return n;
  // 72 points, 6 picas, 25.4 mm and 2.54 cm each make one inch, so "36pt" is 48 pixels.
  if (unit == "pt") return n * 96.0 / 72.0;
  if (unit == "pc") return n * 96.0 / 6.0;
  if (unit == "mm") return n * 96.0 / 25.4;
  if (unit == "cm") return n * 96.0 / 2.54;
  if (unit == "in") return n * 96.0;
  return NAN;  // %, em, ex: relative, the viewBox decides
}

// Collects width, height and viewBox from the root element in one pass, then settles each side on
// its own. Nothing behind the root's opening tag is looked at.
bool svgSize(const std::string& s, int* width, int* height, std::string* why) {
  // XML has no NUL character, and the rasteriser would read only up to it.
  if (s.find('\0') != std::string::npos) return fail(why, "not an SVG drawing (it holds a NUL byte)");
  std::size_t i = 0;
  // The name must end after "<svg", so "<svgx" and "<svg:svg" are refused. A text that stops right
  // there passes this test and is refused in the loop as an element that does not end.
  if (!skipProlog(s, i) || s.compare(i, 4, "<svg") != 0 ||
      (i + 4 < s.size() && !(s[i + 4] == ' ' || s[i + 4] == '\t' || s[i + 4] == '\r' || s[i + 4] == '\n' ||
                             s[i + 4] == '>' || s[i + 4] == '/')))
    return fail(why, "not an SVG drawing (its first element is not <svg>)");
  i += 4;
  std::string w, h, viewBox;
  // The element is read strictly (the rasteriser reads it its own way, and
  // the two must agree on the size): names of letters, digits and -_:.,
  // quoted values without < or >, and an end of > or />.
  auto nameChar = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == ':' || c == '.';
  };
  for (;;) {
    skipSpace(s, i);
    if (i >= s.size()) return fail(why, "an SVG drawing whose <svg> element does not end");
    if (s[i] == '>') break;
    if (s[i] == '/') {
      if (i + 1 < s.size() && s[i + 1] == '>') break;
      return fail(why, "an SVG drawing with a malformed <svg> element");
    }
    std::size_t nameStart = i;
    while (i < s.size() && nameChar(s[i])) ++i;
    if (i == nameStart) return fail(why, "an SVG drawing with a malformed <svg> element");
    std::string name = s.substr(nameStart, i - nameStart);
    skipSpace(s, i);
    if (i >= s.size() || s[i] != '=') return fail(why, "an SVG drawing with a malformed <svg> element");
    ++i;
    skipSpace(s, i);
    if (i >= s.size() || (s[i] != '"' && s[i] != '\'')) return fail(why, "an SVG drawing with a malformed <svg> element");
    char quote = s[i++];
    // The value runs to the same kind of quote that opened it, so the other kind may stand inside.
    std::size_t close = s.find(quote, i);
    if (close == std::string::npos) return fail(why, "an SVG drawing whose <svg> element does not end");
    std::string value = s.substr(i, close - i);
    if (value.find_first_of("<>") != std::string::npos)
      return fail(why, "an SVG drawing with a malformed <svg> element");
    i = close + 1;
    // Applies to every attribute of the root, not just the three sizes: a line break or a
    // non-ASCII byte in any value refuses the drawing. Tab is the one control character let
    // through.
    for (char c : value)
      if (static_cast<unsigned char>(c) >= 0x80 || (static_cast<unsigned char>(c) < 0x20 && c != '\t'))
        return fail(why, "an SVG drawing with a malformed <svg> element");
    std::string* slot = name == "width" ? &w : name == "height" ? &h : name == "viewBox" ? &viewBox : nullptr;
    // An empty slot means "not seen yet", so an empty value is stored as one blank. That way a
    // second width is still noticed after width="", and the blank itself later parses as no size.
    if (slot) {
      if (!slot->empty()) return fail(why, "an SVG drawing whose <svg> element says its " + name + " twice");
      *slot = value.empty() ? " " : value;
    }
  }
  double vw = NAN, vh = NAN;
  if (!viewBox.empty()) {
    for (char& c : viewBox)
      if (c == ',') c = ' ';
    double v[4];
    const char* p = viewBox.c_str();
    int n = 0;
    // "0,0,200,100" has become "0 0 200 100" by now and gives v[2] = 200 and v[3] = 100. With
    // fewer than four numbers vw and vh stay NaN, as if there were no viewBox.
    for (; n < 4; ++n) {
      char* end = nullptr;
      v[n] = std::strtod(p, &end);
      if (end == p) break;
      p = end;
    }
    if (n == 4) {
      vw = v[2];
      vh = v[3];
    }
  }
  double pw = w.empty() ? NAN : svgLength(w), ph = h.empty() ? NAN : svgLength(h);
  // Each side falls back separately: width="50%" height="40" with viewBox="0 0 200 100" gives 200
  // x 40.
  double fw = std::isnan(pw) ? vw : pw, fh = std::isnan(ph) ? vh : ph;
  if (std::isnan(fw) || std::isnan(fh)) return fail(why, "an SVG drawing that declares no size (width and height, or a viewBox)");
  return withinLimits(fw, fh, width, height, why);
}

}  // namespace

PictureFormat pictureFormatOf(const std::string& path) {
  return endsWith(path, ".svg") ? PictureFormat::Svg : PictureFormat::Png;
}

// Either output may be null, and neither is touched on failure. The readers get local variables,
// so they can write without asking.
bool declaredPictureSize(const std::string& bytes, PictureFormat format, int* width, int* height, std::string* why) {
  int w = 0, h = 0;
  bool ok = format == PictureFormat::Svg ? svgSize(bytes, &w, &h, why) : pngSize(bytes, &w, &h, why);
  if (ok) {
    if (width) *width = w;
    if (height) *height = h;
  }
  return ok;
}

namespace {
// A PNG straight to 32-bit pixels in the order the window and the shrinking
// filter use. SDL_image gives an opaque picture 24-bit pixels, which cost a
// conversion of the whole picture afterwards (9 ms for a screen) and a
// second full-size buffer beside the first.
SDL_Surface* decodePng(const std::string& bytes, int w, int h, std::string* why) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  // libpng's simplified API expects a zeroed structure with its version set before reading begins.
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    fail(why, std::string("cannot be decoded: ") + img.message);
    png_image_free(&img);
    return nullptr;
  }
  // The surface is made from w and h, but libpng writes img.width by img.height pixels into it.
  // Without this match a larger picture would run past the surface's memory.
  if (int(img.width) != w || int(img.height) != h) {
    png_image_free(&img);
    fail(why, "decodes to another size than it declares");
    return nullptr;
  }
  // SDL names ARGB8888 by the 32-bit value, libpng names its formats by byte order. On a
  // little-endian machine the value's lowest byte, blue, comes first in memory, hence BGRA there.
  img.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    png_image_free(&img);
    fail(why, std::string("no memory for its pixels: ") + SDL_GetError());
    return nullptr;
  }
  // The stride counts components, one byte each in these formats, so SDL's pitch can be passed as
  // it is. Finishing also releases libpng's state, which is why the success path has no
  // png_image_free.
  if (!png_image_finish_read(&img, nullptr, s->pixels, s->pitch, nullptr)) {
    fail(why, std::string("cannot be decoded: ") + img.message);
    png_image_free(&img);
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}
}  // namespace

SDL_Surface* decodePicture(const std::string& bytes, PictureFormat format, std::string* why) {
  int w = 0, h = 0;
  if (!declaredPictureSize(bytes, format, &w, &h, why)) return nullptr;
  if (format == PictureFormat::Png) return decodePng(bytes, w, h, why);
  // The stream reads from `bytes` without copying them, so it is closed before this function
  // returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    fail(why, std::string("cannot be read: ") + SDL_GetError());
    return nullptr;
  }
  // An SVG is drawn at exactly the size checked above, whatever else it says.
  SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
  // IMG_LoadSizedSVG_RW leaves its stream open, so it is closed here whether or not the drawing
  // worked.
  SDL_RWclose(rw);
  if (!s) {
    fail(why, std::string("cannot be decoded: ") + IMG_GetError());
    return nullptr;
  }
  if (s->w <= 0 || s->h <= 0 || s->w > kMaxPictureSide || s->h > kMaxPictureSide) {
    SDL_FreeSurface(s);
    fail(why, "decodes to another size than it declares");
    return nullptr;
  }
  return s;
}

// An error from reading is passed on unchanged; only a decoding reason gets the path put before
// it. The caller owns the returned surface.
SDL_Surface* loadPicture(const std::string& path, std::string* error) {
  files::ReadResult file = files::read(path, files::Kind::Picture);
  if (!file.ok) {
    fail(error, file.error);
    return nullptr;
  }
  std::string why;
  SDL_Surface* s = decodePicture(file.bytes, pictureFormatOf(path), &why);
  if (!s) fail(error, path + ": " + why);
  return s;
}

namespace {

// An SDL stream that appends to a string (the encoder writes, and may seek back).
struct StringSink {
  std::string* out;
  // Where the next write goes; after a seek it may lie before or beyond the end of the string.
  std::size_t pos = 0;
};

Sint64 sinkSize(SDL_RWops* rw) { return Sint64(static_cast<StringSink*>(rw->hidden.unknown.data1)->out->size()); }

// With 100 bytes written, an offset of -8 from the end moves to 92. Seeking beyond the end is
// allowed and changes nothing until a write. SDL_SetError returns -1, the value a failed seek must
// give.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? Sint64(s->pos) : Sint64(s->out->size());
  Sint64 to = base + offset;
  if (to < 0) return SDL_SetError("seek before the start");
  s->pos = std::size_t(to);
  return to;
}

// The stream is for writing only: a read delivers zero objects.
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  auto* s = static_cast<StringSink*>(rw->hidden.unknown.data1);
  std::size_t n = size * count;
  // Grows the string only when the write reaches past its end: 4 bytes at position 10 of 12 make
  // it 14 long, while a write after seeking back overwrites in place. A gap left by a seek is
  // filled with zeros.
  if (s->pos + n > s->out->size()) s->out->resize(s->pos + n);
  std::memcpy(&(*s->out)[s->pos], data, n);
  s->pos += n;
  return count;
}

// Frees the stream object alone; the sink is a local of encodePng and the string belongs to its
// caller.
int sinkClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

// Replaces whatever `out` held. After a failure it may contain part of a picture, so use it only
// when the result is true.
bool encodePng(SDL_Surface* surface, std::string* out, std::string* why) {
  out->clear();
  StringSink sink{out};
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return fail(why, std::string("no memory to encode the picture: ") + SDL_GetError());
  rw->size = sinkSize;
  rw->seek = sinkSeek;
  rw->read = sinkRead;
  rw->write = sinkWrite;
  rw->close = sinkClose;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  // The 1 hands the stream over to be closed, which runs sinkClose and frees `rw`; it must not be
  // touched afterwards.
  bool ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
  // What was written must be a whole PNG of the surface's size.
  int w = 0, h = 0;
  if (!ok) return fail(why, std::string("the picture cannot be encoded: ") + IMG_GetError());
  (void)w, (void)h;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto be32 = [&](std::size_t at) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(out->data()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
  };
  // 45 bytes are the least a PNG's frame takes: signature 8, IHDR 25, IEND 12. The length test
  // comes first because the reads behind it rely on it. The last 8 bytes are IEND's type and
  // checksum, so its name starts at size - 8.
  if (out->size() < 45 || std::memcmp(out->data(), sig, 8) != 0 || out->compare(12, 4, "IHDR") != 0 ||
      be32(16) != std::uint32_t(surface->w) || be32(20) != std::uint32_t(surface->h) ||
      out->compare(out->size() - 8, 4, "IEND") != 0)
    return fail(why, "the encoded picture is not whole");
  return true;
}

bool wavChunksFit(const std::string& bytes, std::string* why) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return fail(why, "not a WAV sound");
  // The decoder takes each chunk's length at its word and reserves it first:
  // a small file declaring gigabytes of sound must not get that far.
  bool format = false, data = false;
  // Starts behind "RIFF", the overall length and "WAVE"; that overall length is not consulted.
  // Fewer than 8 bytes left over cannot hold a chunk header and end the walk.
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.data()) + at + 4;
    std::uint64_t length = std::uint64_t(p[0]) | (std::uint64_t(p[1]) << 8) | (std::uint64_t(p[2]) << 16) |
                           (std::uint64_t(p[3]) << 24);
    std::string id = bytes.substr(at, 4);
    if (length > bytes.size() - at - 8)
      return fail(why, "a WAV sound whose \"" + id + "\" chunk declares " + std::to_string(length) +
                           " bytes, more than the file holds");
    format = format || id == "fmt ";
    data = data || id == "data";
    // RIFF pads chunks to an even length without counting the pad: a chunk of 5 bytes moves `at`
    // by 8 + 5 + 1 = 14.
    at += 8 + length + (length & 1);
  }
  if (!format || !data) return fail(why, "a WAV sound without its format or its sound (cut short?)");
  return true;
}

bool checkSound(const std::string& bytes, std::string* why) {
  if (!wavChunksFit(bytes, why)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return fail(why, std::string("cannot be read: ") + SDL_GetError());
  SDL_AudioSpec format;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  // The 1 makes SDL close the stream, so there is no SDL_RWclose here on either path.
  bool ok = SDL_LoadWAV_RW(rw, 1, &format, &buf, &len) != nullptr;
  if (!ok) return fail(why, std::string("cannot be decoded: ") + SDL_GetError());
  SDL_FreeWAV(buf);
  // A data chunk of length 0 passes the chunk walk, so silence of this kind is caught only after
  // decoding.
  if (len == 0) return fail(why, "a WAV sound without any sound in it");
  return true;
}

bool checkAssetFile(const std::string& path, std::string* error) {
  bool sound = endsWith(path, ".wav");
  // Decided by name before any reading, so other files are never opened here.
  if (!sound && !endsWith(path, ".png") && !endsWith(path, ".svg")) return true;
  files::ReadResult file = files::read(path, sound ? files::Kind::Sound : files::Kind::Picture);
  if (!file.ok) return fail(error, file.error);
  std::string why;
  if (sound) {
    if (!checkSound(file.bytes, &why)) return fail(error, path + ": " + why);
    return true;
  }
  SDL_Surface* s = decodePicture(file.bytes, pictureFormatOf(path), &why);
  if (!s) return fail(error, path + ": " + why);
  // The picture was decoded only to prove that it can be.
  SDL_FreeSurface(s);
  return true;
}

}  // namespace vesk::platform::sdl
