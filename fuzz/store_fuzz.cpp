// Bytes as the settings store file. Opening it must never crash or lose the
// game: either it opens, or the bad file is put aside and an empty store takes
// its place, or the game runs on memory. A save committed on disk must then be
// there, whole, at the next open.
#include <cstdint>

#include "core/saved_records.h"
#include "fuzz/fuzz_support.h"
#include "platform/sqlite_store.h"

using namespace vesk;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silenceStdErr();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::path dir = fuzzing::workDir("store");
  for (auto& e : fs::directory_iterator(dir)) fs::remove(e.path());
  const std::string path = (dir / "settings.db").string();
  fuzzing::writeFile(path, data, size);
  fuzzing::QuietLog log;
  bool committed = false, onDisk = false;
  uint32_t mix = size;
  for (size_t i = 0; i < size && i < 64; ++i) mix = mix * 31 + data[i];
  {
    platform::SqliteStore s(path, &log);
    onDisk = s.onDisk();
    for (int i = 0; i < 256; i += 17) (void)s.get(gameFlagKey(i));
    (void)s.get("");
    for (int i = 0; i < 256; ++i) s.set(gameFlagKey(i), (mix >> (i % 32)) & 1);
    s.set(consentFlagKey(0), 1);
    committed = s.commit();
    if (!onDisk) FUZZ_CHECK(log.lines > 0, "a store that is not on disk must say so");
  }
  if (committed && onDisk) {
    platform::SqliteStore again(path, &log);
    FUZZ_CHECK(again.keptAsidePath().empty(), "a store the game saved into was put aside at the next open");
    for (int i = 0; i < 256; ++i) {
      auto v = again.get(gameFlagKey(i));
      FUZZ_CHECK(v && *v == int((mix >> (i % 32)) & 1), "the committed save is not there whole: " + gameFlagKey(i));
    }
    FUZZ_CHECK(again.get(consentFlagKey(0)) == 1, "consent flag lost");
  }
  return 0;
}
