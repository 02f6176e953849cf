// sfxgen: synthesises every sound of vesk from its recipe, at build time.
//
// Usage: sfxgen OUTDIR
// Writes OUTDIR/audio/se00.wav .. se33.wav (the sound-effect table),
// bgm_room.wav, bgm_ending.wav, bgm_title.wav and water.wav, all
// 16-bit PCM mono at 22050 Hz. Nothing is read from anywhere: every sample
// comes from the recipes in effects.h and music.h, and every random choice
// from a fixed seed, so two runs write the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "dsp.h"
#include "effects.h"
#include "music.h"
#include "wav.h"

namespace {

bool write(const std::filesystem::path& dir, const std::string& name, const sfxgen::Buf& b) {
  const auto path = (dir / (name + ".wav")).string();
  if (!sfxgen::writeWav(path, b, sfxgen::kRate)) {
    std::fprintf(stderr, "sfxgen: cannot write %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = std::filesystem::path(argv[1]) / "audio";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
    return 1;
  }

  bool ok = true;
  const auto& effects = sfxgen::fx::table();
  for (size_t i = 0; i < effects.size(); ++i) {
    const auto& e = effects[i];
    sfxgen::Buf b = e.make();
    sfxgen::removeDc(b);
    sfxgen::normalize(b, e.peakDb);
    sfxgen::fades(b, e.fadeIn, e.fadeOut);
    const std::string name = std::string("se") + static_cast<char>('0' + i / 10) + static_cast<char>('0' + i % 10);
    ok = write(dir, name, b) && ok;
  }
  ok = write(dir, "bgm_room", sfxgen::music::room()) && ok;
  ok = write(dir, "bgm_ending", sfxgen::music::ending()) && ok;
  ok = write(dir, "bgm_title", sfxgen::music::title()) && ok;
  ok = write(dir, "water", sfxgen::music::water()) && ok;
  return ok ? 0 : 1;
}
