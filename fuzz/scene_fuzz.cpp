// Bytes as a scene file: written to scenes/fuzz.yaml in a temp content folder
// (with the four services and a small part to include), loaded through the
// scene library as the game loads a scene, then played for a few frames with a
// tap. A scene that does not load must say why, naming its file.
#include <cstdint>

#include "app/session.h"
#include "engine/world.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "platform/sqlite_store.h"

using namespace vesk;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silenceStdErr();
  fs::path dir = fuzzing::workDir("scene");
  fs::create_directories(dir / "scenes/parts");
  fs::copy_file(VESK_SOURCE_DIR "/content/scenes/parts/services.yaml", dir / "scenes/parts/services.yaml",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "scenes/parts/lamp.yaml") << "objects:\n  - name: Lamp\n    size: [10, 10]\n"
                                                   "    components: [{type: Image}, {type: Button}]\n";
  std::ofstream(dir / "scenes/build.yaml") << "scenes: [fuzz]\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fs::path dir = fuzzing::workDir("scene");
  fuzzing::writeFile(dir / "scenes/fuzz.yaml", data, size);
  fuzzing::QuietLog log;
  platform::HeadlessDevices devices(dir.string(), ":memory:", &log);
  {
    Session session(devices.platform(), dir.string());
    std::string err;
    if (session.world().loadSceneNow("fuzz", &err)) {
      using T = platform::InputEvent::Type;
      session.frame({});
      session.frame({{T::PointerDown, 5, 5, 1}, {T::PointerUp, 5, 5, 1}});
      session.frame({{T::Back}});
    } else {
      FUZZ_CHECK(err.find("scenes/") != std::string::npos, err);
    }
  }
  return 0;
}
