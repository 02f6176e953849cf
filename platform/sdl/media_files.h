// Picture and sound files as the game reads them: through the file service
// (regular files within their size limit), then checked before decoding. A
// picture must declare its size in its header (a PNG's IHDR, an SVG's width
// and height or viewBox) and stay within kMaxPictureSide a side and
// kMaxPicturePixels in all, so a small file cannot ask for gigabytes; an SVG
// is rasterised at exactly the size it declares. A sound must be a WAV file.
//
// The window, the offscreen graphics, the content check and the fuzzers all
// use these functions, so they refuse the same files with the same words.
#pragma once
#include <cstddef>
#include <string>

struct SDL_Surface;

namespace vesk::platform::sdl {

inline constexpr int kMaxPictureSide = 4096;
inline constexpr std::size_t kMaxPicturePixels = std::size_t(8) << 20;  // 8 megapixels, 32 MB of pixels

enum class PictureFormat { Png, Svg };

// The format a file name says (".svg" is SVG, everything else PNG).
PictureFormat pictureFormatOf(const std::string& path);

// The size the picture's header declares, without decoding it. False (and
// why) for a file that is not of the format, declares no size, or declares
// more than the limits.
bool declaredPictureSize(const std::string& bytes, PictureFormat format, int* width, int* height, std::string* why);

// The decoded picture (the caller frees it), or null and why.
SDL_Surface* decodePicture(const std::string& bytes, PictureFormat format, std::string* why);

// Reads and decodes the picture file at `path`; null and "PATH: why" on failure.
SDL_Surface* loadPicture(const std::string& path, std::string* error);

// The surface as PNG bytes (for the captures, written with the file
// service); false and why when it cannot be encoded.
bool encodePng(SDL_Surface* surface, std::string* out, std::string* why);

// Whether the bytes are a WAV file whose chunks all fit in it (checked
// before the mixer decodes a sound); false and why otherwise.
bool wavChunksFit(const std::string& bytes, std::string* why);

// Whether the bytes are a WAV sound that decodes (the same decoder the mixer
// uses for WAV files); false and why otherwise.
bool checkSound(const std::string& bytes, std::string* why);

// Reads and decodes one content file by its extension (.png, .svg, .wav);
// false and "PATH: why" on failure. Other files are not assets: true.
bool checkAssetFile(const std::string& path, std::string* error);

}  // namespace vesk::platform::sdl
