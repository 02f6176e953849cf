// Writes a buffer as a 16-bit PCM mono WAV file (RIFF, little-endian).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace sfxgen {

namespace wav_detail {
inline void put16(std::vector<unsigned char>& b, uint32_t v) {
  b.push_back(static_cast<unsigned char>(v & 0xff));
  b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
inline void put32(std::vector<unsigned char>& b, uint32_t v) {
  put16(b, v & 0xffff);
  put16(b, v >> 16);
}
inline void tag(std::vector<unsigned char>& b, const char* t) { b.insert(b.end(), t, t + 4); }
}  // namespace wav_detail

// Samples are floats in [-1, 1]; they are rounded to the nearest 16-bit value
// and clamped, so a sample of exactly 1.0 becomes 32767. Returns false when
// the file cannot be written.
inline bool writeWav(const std::string& path, const std::vector<double>& samples, uint32_t rate) {
  using namespace wav_detail;
  const auto n = static_cast<uint32_t>(samples.size());
  std::vector<unsigned char> b;
  b.reserve(44 + 2 * static_cast<size_t>(n));
  tag(b, "RIFF");
  put32(b, 36 + 2 * n);
  tag(b, "WAVE");
  tag(b, "fmt ");
  put32(b, 16);        // fmt chunk size
  put16(b, 1);         // PCM
  put16(b, 1);         // mono
  put32(b, rate);      // sample rate
  put32(b, rate * 2);  // byte rate
  put16(b, 2);         // block align
  put16(b, 16);        // bits per sample
  tag(b, "data");
  put32(b, 2 * n);
  for (double s : samples) {
    const double v = std::clamp(std::round(s * 32767.0), -32767.0, 32767.0);
    put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  return static_cast<bool>(f);
}

}  // namespace sfxgen
