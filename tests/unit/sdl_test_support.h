// Small helpers shared by the SDL backend's tests: a log that remembers its
// lines, a temporary folder, and pictures and sounds written on the spot.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log.h"

namespace vesk::platform::sdl::testing {

// Keeps the text of each line in the order written and drops the level. `count` gives the number
// of lines containing `part`, so a line that contains it twice still counts once.
struct RecordingLog : LogSink {
  std::vector<std::string> lines;
  void write(LogLevel, const std::string& text) override { lines.push_back(text); }
  int count(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
};

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk_sdl_XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer ending in a null
    // character.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    char* made = mkdtemp(buf.data());
    path_ = made ? made : tmpl;
  }
  ~TempDir() {
    // The error-code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  // Makes the parent folders but not the file itself: for "a/b.png" the folder "a" exists
  // afterwards and the caller writes b.png.
  std::string file(const std::string& rel) const {
    std::filesystem::path p = std::filesystem::path(path_) / rel;
    std::filesystem::create_directories(p.parent_path());
    return p.string();
  }

 private:
  std::string path_;
};

// A picture of one colour.
inline bool writePng(const std::string& path, int w, int h, SDL_Color c) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A mono 16-bit sound of a sine tone.
inline void writeWav(const std::string& path, double seconds, int rate = 22050) {
  // The number of samples, with any fraction dropped: half a second at 22050 gives 11025.
  auto n = static_cast<uint32_t>(seconds * rate);
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  f.write("RIFF", 4);
  // The RIFF size counts everything after its own field: 36 bytes of headers plus two per sample,
  // so 11025 samples give 36 + 22050 = 22086.
  u32(36 + n * 2);
  f.write("WAVEfmt ", 8);
  // The format chunk is 16 bytes long: PCM, one channel, the sample rate, the bytes per second,
  // two bytes per sample frame and 16 bits per sample.
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(n * 2);
  // The value switches between -8000 and 8000 every 25 samples. A full period is 50 samples, which
  // at the default rate is 441 Hz.
  for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * ((i / 25) % 2 ? 1 : -1))));
}

// A captured frame read back: RGB pixels and the PNG's own header fields.
struct Capture {
  int width = 0, height = 0;
  int bitDepth = 0, colorType = -1;  // from the PNG header: colour type 2 is RGB without alpha
  std::vector<uint8_t> rgb;
  // Rows follow each other without padding, three bytes per pixel. In a picture 10 wide, the pixel
  // at (1, 2) starts at byte (2 * 10 + 1) * 3 = 63. The alpha is fixed at 255 because none is
  // stored.
  SDL_Color at(int x, int y) const {
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2], 255};
  }
};

inline bool readCapture(const std::string& path, Capture& out) {
  std::ifstream f(path, std::ios::binary);
  // The first 33 bytes of a PNG are the 8-byte signature and the whole IHDR chunk. Its data starts
  // at byte 16 with width and height, four bytes each, which puts the bit depth at 24 and the
  // colour type at 25. They are read from the file because the surface is converted below and no
  // longer tells them.
  std::vector<unsigned char> head(33);
  if (!f.read(reinterpret_cast<char*>(head.data()), 33)) return false;
  out.bitDepth = head[24];
  out.colorType = head[25];
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(s);
  if (!rgb) return false;
  out.width = rgb->w;
  out.height = rgb->h;
  out.rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
  // Copied row by row because the surface's pitch may be larger than width * 3, while
  // `Capture::at` expects packed rows.
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&out.rgb[static_cast<size_t>(y) * rgb->w * 3], static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch,
                static_cast<size_t>(rgb->w) * 3);
  SDL_FreeSurface(rgb);
  return true;
}

}  // namespace vesk::platform::sdl::testing
