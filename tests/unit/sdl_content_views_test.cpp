// Every room view of the built content drawn in turn through the offscreen
// graphics at the default picture budget: the pictures held never pass the
// budget, however many views there are.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/sdl/offscreen_graphics.h"
#include "sdl_test_support.h"

namespace vesk::platform::sdl {
namespace {

#ifdef VESK_CONTENT_DIR
constexpr const char* kContent = VESK_CONTENT_DIR;
#else
constexpr const char* kContent = "";
#endif

TEST(SdlContentViews, PictureBudgetHoldsWhileEveryViewIsVisited) {
  namespace fs = std::filesystem;
  fs::path views = fs::path(kContent) / "art" / "views";
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(views, ec))
    // Each view once (not its half-size copy, which the window reads in its place).
    if (e.path().extension() == ".png" && !e.path().stem().string().ends_with("@half"))
      names.push_back("art/views/" + e.path().stem().string());
  if (names.size() < 2) GTEST_SKIP() << "no built room views in " << views;
  std::sort(names.begin(), names.end());

  testing::RecordingLog log;
  testing::TempDir out;
  OffscreenOptions o;
  o.width = 108;  // the canvas at a tenth: the pictures are full size, the captures small
  o.height = 192;
  OffscreenGraphics g(kContent, {}, &log, o);
  ASSERT_TRUE(g.ready());
  const std::size_t budget = g.pictureBudgetBytes();
  ASSERT_EQ(budget, std::size_t(128) << 20);

  std::size_t smallest = SIZE_MAX;
  int most = 0;
  // Every view, then the first ones again: long evicted by then, they load anew.
  std::vector<std::string> visits = names;
  visits.insert(visits.end(), names.begin(), names.begin() + std::min<std::size_t>(names.size(), 20));
  for (const std::string& name : visits) {
    TextureId t = g.texture(name);
    DrawList l;
    DrawItem item;
    item.texture = t;
    item.vertices = {{0, 0, {}, 0, 0}, {1080, 0, {}, 1, 0}, {1080, 1920, {}, 1, 1}, {0, 1920, {}, 0, 1}};
    l.items.push_back(item);
    g.present(l);
    int w = 0, h = 0;
    ASSERT_TRUE(g.capturePng(out.path() + "/frame.png", &w, &h));
    TextureInfo info = g.info(t);  // loaded by the drawing above
    ASSERT_TRUE(info.ok) << name;
    smallest = std::min(smallest, std::size_t(info.width) * info.height * 4);
    ASSERT_LE(g.loadedPictureBytes(), budget) << "after " << name;
    most = std::max(most, g.loadedTextureCount());
  }
  EXPECT_LE(std::size_t(most), budget / smallest);
  EXPECT_GT(most, 1);  // the cache does keep pictures between views
  EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace
}  // namespace vesk::platform::sdl
