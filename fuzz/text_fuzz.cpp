// Bytes as the text of a label (arbitrary UTF-8, valid or not), laid out with
// the game's fonts in each face, at a few sizes, in a box narrow enough to
// wrap: one quad per character, every vertex a finite point.
#include <cmath>
#include <cstdint>

#include "app/session.h"
#include "engine/utf8.h"
#include "engine/widgets/text.h"
#include "engine/world.h"
#include "fuzz/fuzz_support.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_graphics.h"

using namespace vesk;
namespace fs = std::filesystem;

namespace {

struct Stage {
  // Declared first because graphics and devices are given its address: members are destroyed in
  // reverse order, so the log outlives them.
  fuzzing::QuietLog log;
  platform::sdl::OffscreenGraphics graphics;
  platform::HeadlessDevices devices;
  std::unique_ptr<Session> session;
  Text* label = nullptr;

  explicit Stage(const fs::path& dir)
      : graphics(dir.string(), nullptr, &log, small()), devices(dir.string(), ":memory:", &log) {
    devices.graphics = &graphics;
    session = std::make_unique<Session>(devices.platform(), dir.string());
    std::string err;
    if (!session->world().loadSceneNow("label", &err)) {
      // silenceStdErr swaps only the buffer of std::cerr, so this message still comes out.
      fprintf(stderr, "the label scene does not load: %s\n", err.c_str());
      __builtin_trap();
    }
    GameObject* o = session->world().findAny("Label");
    label = o ? o->GetComponent<Text>() : nullptr;
    if (!label) __builtin_trap();
  }
  // Static, since the constructor calls it before any member after the log is built. Each side is
  // a tenth of the 1080 by 1920 canvas.
  static platform::sdl::OffscreenOptions small() {
    platform::sdl::OffscreenOptions o;
    o.width = 108, o.height = 192;
    return o;
  }
};

// Made once and kept for the whole run. The label is shared by all inputs, so each one sets face,
// size, alignment and text anew.
Stage* g_stage = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silenceStdErr();
  fs::path dir = fuzzing::workDir("text");
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes/build.yaml") << "scenes: [label]\n";
  std::ofstream(dir / "scenes/label.yaml") << "objects:\n  - name: Canvas\n    size: [1080, 1920]\n    children:\n"
                                              "      - name: Label\n        size: [300, 400]\n"
                                              "        components: [{type: Text}]\n";
  // Comes after the files are written: the constructor loads the label scene from them.
  g_stage = new Stage(dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* faces[] = {"auto", "latin", "ja", "ko", "zh-Hant"};
  static const int sizes[] = {12, 40, 97};
  static const TextAlign aligns[] = {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerCenter,
                                     TextAlign::MiddleRight};
  Text* label = g_stage->label;
  // The first byte picks all three settings: 37 gives face 37 % 5 = 2 (ja), size index 7 % 3 = 1
  // (40) and alignment 37 / 15 = 2 (LowerCenter). From 60 on the combinations repeat.
  label->face = faces[data[0] % 5];
  label->setFontSize(sizes[(data[0] / 5) % 3]);
  label->alignment = aligns[(data[0] / 15) % 4];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  label->setText(text);
  label->rebuild();
  const auto& v = label->vertices();
  // Zero for a text over the limit as well as for an empty one, which skips the per-character
  // check; whole quads and finite points are still required.
  std::size_t shown = text.size() <= Text::kMaxLabelBytes ? decodeUtf8(text).size() : 0;
  FUZZ_CHECK(v.size() % 4 == 0, "a partial quad");
  if (shown) FUZZ_CHECK(v.size() == shown * 4, "not one quad per character");
  for (const auto& p : v) FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "a vertex off every map");
  g_stage->session->frame({});
  return 0;
}
