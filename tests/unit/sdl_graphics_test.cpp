// The offscreen graphics: the picture cache, drawing, capture and glyphs.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstring>
#include <memory>
#include <string>

#include "platform/sdl/offscreen_graphics.h"
#include "sdl_test_support.h"

namespace vesk::platform::sdl {
namespace {

using testing::Capture;
using testing::RecordingLog;
using testing::TempDir;

// One quad covering x, y, w, h (canvas units, or screen pixels for screen-space items).
DrawItem quad(TextureId tex, float x, float y, float w, float h, Rgba8 color = {}, bool screen = false) {
  DrawItem item;
  item.texture = tex;
  item.screenSpace = screen;
  item.vertices = {{x, y, color, 0, 0}, {x + w, y, color, 1, 0}, {x + w, y + h, color, 1, 1}, {x, y + h, color, 0, 1}};
  return item;
}

DrawList listOf(std::initializer_list<DrawItem> items) {
  DrawList l;
  l.items = items;
  return l;
}

bool sameColor(SDL_Color a, SDL_Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string str(SDL_Color c) {
  return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

constexpr SDL_Color kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};

class OffscreenGraphicsTest : public ::testing::Test {
 protected:
  // A small output keeps captures quick; 108 x 192 is the canvas at a tenth.
  std::unique_ptr<OffscreenGraphics> make(int w = 108, int h = 192, std::size_t budget = std::size_t(128) << 20,
                                          GraphicsOptions g = {}) {
    // The faces the game ships, read from the content folder as the game reads them.
    std::filesystem::copy(std::string(VESK_SOURCE_DIR) + "/content/fonts", content.path() + "/fonts",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    OffscreenOptions o;
    o.width = w;
    o.height = h;
    o.graphics = g;
    o.graphics.pictureBudgetBytes = budget;
    auto gfx = std::make_unique<OffscreenGraphics>(content.path(), resolver, &log, o);
    EXPECT_TRUE(gfx->ready());
    return gfx;
  }
  Capture capture(OffscreenGraphics& g) {
    Capture c;
    std::string path = content.file("out/frame.png");
    int w = 0, h = 0;
    EXPECT_TRUE(g.capturePng(path, &w, &h));
    EXPECT_TRUE(testing::readCapture(path, c));
    EXPECT_EQ(c.width, w);
    EXPECT_EQ(c.height, h);
    return c;
  }

  TempDir content;
  RecordingLog log;
  std::vector<std::string> resolved;
  ResourceResolver resolver = [this](const std::string& name) {
    resolved.push_back(name);
    return name == "flag/JP" ? content.path() + "/resources/jp.png" : std::string();
  };
};

TEST_F(OffscreenGraphicsTest, TextureNamesAPictureWithoutReadingIt) {
  auto g = make();
  TextureId late = g->texture("art/late");
  EXPECT_NE(late, kNoTexture);
  EXPECT_EQ(g->texture("art/late"), late);
  EXPECT_NE(g->texture("art/other"), late);
  EXPECT_EQ(g->loadedTextureCount(), 0);
  // The file appears only after the name was given out: it was not looked at yet.
  ASSERT_TRUE(testing::writePng(content.file("art/late.png"), 12, 7, kRed));
  TextureInfo info = g->info(late);
  EXPECT_TRUE(info.ok);
  EXPECT_EQ(info.width, 12);
  EXPECT_EQ(info.height, 7);
  EXPECT_EQ(g->loadedTextureCount(), 1);
  // The name with its extension is the same picture file.
  EXPECT_EQ(g->info(g->texture("art/late.png")).width, 12);
}

TEST_F(OffscreenGraphicsTest, PresentOnlyKeepsTheListUntilCapture) {
  ASSERT_TRUE(testing::writePng(content.file("art/a.png"), 8, 8, kRed));
  auto g = make();
  TextureId a = g->texture("art/a");
  for (int i = 0; i < 100; ++i) g->present(listOf({quad(a, 0, 0, 1080, 1920)}));
  EXPECT_EQ(g->loadedTextureCount(), 0);
  Capture c = capture(*g);
  EXPECT_EQ(g->loadedTextureCount(), 1);
  EXPECT_TRUE(sameColor(c.at(54, 96), kRed)) << str(c.at(54, 96));
}

TEST_F(OffscreenGraphicsTest, BudgetHoldsWhileManyPicturesAreDrawnInTurn) {
  constexpr int kPictures = 24, kSide = 32;
  constexpr std::size_t kBytes = kSide * kSide * 4;
  for (int i = 0; i < kPictures; ++i)
    ASSERT_TRUE(testing::writePng(content.file("art/view" + std::to_string(i) + ".png"), kSide, kSide,
                                  SDL_Color{Uint8(i * 10), 100, 50, 255}));
  // Room for five and a half pictures.
  auto g = make(108, 192, kBytes * 11 / 2);
  int most = 0;
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kPictures; ++i) {
      TextureId t = g->texture("art/view" + std::to_string(i));
      g->present(listOf({quad(t, 0, 0, 1080, 1920)}));
      Capture c = capture(*g);
      ASSERT_TRUE(sameColor(c.at(50, 90), SDL_Color{Uint8(i * 10), 100, 50, 255}))
          << "view " << i << " round " << round << ": " << str(c.at(50, 90));
      EXPECT_LE(g->loadedPictureBytes(), g->pictureBudgetBytes());
      most = std::max(most, g->loadedTextureCount());
    }
  EXPECT_EQ(most, 5);
  EXPECT_EQ(g->loadedTextureCount(), 5);
}

TEST_F(OffscreenGraphicsTest, LeastRecentlyUsedPictureGoesFirst) {
  for (const char* n : {"a", "b", "c"}) ASSERT_TRUE(testing::writePng(content.file(std::string("art/") + n + ".png"), 16, 16, kRed));
  auto g = make(108, 192, 16 * 16 * 4 * 2);
  TextureId a = g->texture("art/a"), b = g->texture("art/b"), c = g->texture("art/c");
  g->prefetch({a, b});
  g->prefetch({a});  // a is now the more recent one
  EXPECT_EQ(g->loadedTextureCount(), 2);
  g->prefetch({c});  // b goes, a stays
  EXPECT_EQ(g->loadedTextureCount(), 2);
  // Deleting the files shows which pictures are still held: a held one draws, b must be read again.
  std::filesystem::remove(content.path() + "/art/a.png");
  std::filesystem::remove(content.path() + "/art/b.png");
  g->present(listOf({quad(a, 0, 0, 540, 1920), quad(b, 540, 0, 540, 1920, {}, false)}));
  Capture shot = capture(*g);
  EXPECT_TRUE(sameColor(shot.at(20, 96), kRed)) << str(shot.at(20, 96));
  EXPECT_TRUE(sameColor(shot.at(90, 96), kBlack)) << str(shot.at(90, 96));
  EXPECT_EQ(log.count("art/b.png"), 1);
}

TEST_F(OffscreenGraphicsTest, EvictedPictureDrawsAgain) {
  ASSERT_TRUE(testing::writePng(content.file("art/red.png"), 16, 16, kRed));
  ASSERT_TRUE(testing::writePng(content.file("art/blue.png"), 16, 16, kBlue));
  auto g = make(108, 192, 16 * 16 * 4);  // one picture at a time
  TextureId red = g->texture("art/red"), blue = g->texture("art/blue");
  for (auto [tex, want] : {std::pair{red, kRed}, {blue, kBlue}, {red, kRed}, {blue, kBlue}}) {
    g->present(listOf({quad(tex, 0, 0, 1080, 1920)}));
    Capture c = capture(*g);
    EXPECT_TRUE(sameColor(c.at(54, 96), want)) << str(c.at(54, 96));
    EXPECT_EQ(g->loadedTextureCount(), 1);
  }
  EXPECT_TRUE(log.lines.empty());
}

// Prefetched in the background: every picture arrives whole, once, inside the budget.
TEST_F(OffscreenGraphicsTest, BackgroundPrefetchDeliversEveryPictureWithinTheBudget) {
  constexpr int kPictures = 12, kSide = 32;
  for (int i = 0; i < kPictures; ++i)
    ASSERT_TRUE(testing::writePng(content.file("art/p" + std::to_string(i) + ".png"), kSide, kSide,
                                  SDL_Color{Uint8(20 * i), 200, 10, 255}));
  GraphicsOptions o;
  o.backgroundLoading = true;
  auto g = make(108, 192, kSide * kSide * 4 * 4, o);  // room for four
  std::vector<TextureId> ids;
  for (int i = 0; i < kPictures; ++i) ids.push_back(g->texture("art/p" + std::to_string(i)));
  TextureId gone = g->texture("art/none");
  g->prefetch({ids[0], ids[1], ids[2], gone});
  g->prefetch({ids[0], ids[1], ids[2]});  // asked again while on the way: not read twice
  for (int i = 0; i < kPictures; ++i) {
    if (i + 1 < kPictures) g->prefetch({ids[i + 1]});  // the next view is read while this one shows
    g->present(listOf({quad(ids[i], 0, 0, 1080, 1920)}));
    Capture c = capture(*g);
    EXPECT_TRUE(sameColor(c.at(54, 96), SDL_Color{Uint8(20 * i), 200, 10, 255})) << i << ": " << str(c.at(54, 96));
    EXPECT_LE(g->loadedPictureBytes(), g->pictureBudgetBytes());
    EXPECT_LE(g->loadedTextureCount(), 4);
  }
  EXPECT_FALSE(g->info(gone).ok);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.count("art/none"), 1);
}

TEST_F(OffscreenGraphicsTest, BackgroundPrefetchMayStillRunWhenTheGraphicsGo) {
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(testing::writePng(content.file("art/q" + std::to_string(i) + ".png"), 256, 256, kBlue));
  GraphicsOptions o;
  o.backgroundLoading = true;
  auto g = make(108, 192, std::size_t(128) << 20, o);
  std::vector<TextureId> ids;
  for (int i = 0; i < 30; ++i) ids.push_back(g->texture("art/q" + std::to_string(i)));
  g->prefetch(ids);
  TextureInfo first = g->info(ids[0]);  // waits for that one only
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.width, 256);
  g.reset();  // the rest may be on the way: nothing leaks or crashes
}

TEST_F(OffscreenGraphicsTest, PictureLargerThanTheBudgetStillDraws) {
  ASSERT_TRUE(testing::writePng(content.file("art/small.png"), 4, 4, kBlue));
  ASSERT_TRUE(testing::writePng(content.file("art/big.png"), 64, 64, kRed));
  auto g = make(108, 192, 1024);
  g->prefetch({g->texture("art/small")});
  g->present(listOf({quad(g->texture("art/big"), 0, 0, 1080, 1920)}));
  Capture c = capture(*g);
  EXPECT_TRUE(sameColor(c.at(54, 96), kRed));
  EXPECT_EQ(g->loadedTextureCount(), 1);
}

TEST_F(OffscreenGraphicsTest, MissingPictureLogsOnceAndDrawsNothing) {
  auto g = make();
  TextureId gone = g->texture("art/nothing");
  EXPECT_FALSE(g->info(gone).ok);
  DrawList l = listOf({quad(kNoTexture, 0, 0, 1080, 1920, {0, 0, 255, 255}), quad(gone, 0, 0, 1080, 1920),
                       quad(kNoTexture, 0, 0, 540, 1920, {255, 0, 0, 255})});
  for (int i = 0; i < 3; ++i) {
    g->present(l);
    Capture c = capture(*g);
    // The items around the missing picture are drawn as if it were not there.
    EXPECT_TRUE(sameColor(c.at(20, 96), kRed));
    EXPECT_TRUE(sameColor(c.at(90, 96), kBlue));
  }
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.count("art/nothing.png"), 1);
  EXPECT_EQ(g->loadedTextureCount(), 0);
  // An id never handed out draws nothing either.
  g->present(listOf({quad(9999, 0, 0, 1080, 1920)}));
  EXPECT_TRUE(sameColor(capture(*g).at(54, 96), kBlack));
}

TEST_F(OffscreenGraphicsTest, UnreadablePictureIsReportedAsMissing) {
  testing::writeText(content.file("art/broken.png"), "not a picture at all");
  auto g = make();
  EXPECT_FALSE(g->info(g->texture("art/broken")).ok);
  EXPECT_EQ(log.count("broken.png"), 1);
}

TEST_F(OffscreenGraphicsTest, SvgPictureIsUsedWhenThereIsNoPng) {
  testing::writeText(content.file("art/shape.svg"),
                     "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'>"
                     "<rect width='30' height='20' fill='#0000ff'/></svg>");
  auto g = make();
  TextureId t = g->texture("art/shape");
  TextureInfo info = g->info(t);
  ASSERT_TRUE(info.ok);
  EXPECT_EQ(info.width, 30);
  EXPECT_EQ(info.height, 20);
  g->present(listOf({quad(t, 0, 0, 1080, 1920)}));
  EXPECT_TRUE(sameColor(capture(*g).at(54, 96), kBlue));
}

TEST_F(OffscreenGraphicsTest, ResourcePicturesComeThroughTheResolver) {
  ASSERT_TRUE(testing::writePng(content.file("resources/jp.png"), 9, 6, kRed));
  auto g = make();
  TextureInfo jp = g->info(g->texture("res:flag/JP"));
  EXPECT_TRUE(jp.ok);
  EXPECT_EQ(jp.width, 9);
  EXPECT_FALSE(g->info(g->texture("res:flag/XX")).ok);
  EXPECT_EQ(resolved, (std::vector<std::string>{"flag/JP", "flag/XX"}));
  EXPECT_EQ(log.count("res:flag/XX"), 1);
}

TEST_F(OffscreenGraphicsTest, CaptureIsA24BitRgbPngOfTheOutput) {
  auto g = make(200, 100);
  g->present(listOf({quad(kNoTexture, 0, 0, 1080, 1920, {255, 255, 255, 255})}));
  std::string path = content.file("out/shot.png");
  int w = 0, h = 0;
  ASSERT_TRUE(g->capturePng(path, &w, &h));
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  Capture c;
  ASSERT_TRUE(testing::readCapture(path, c));
  EXPECT_EQ(c.colorType, 2);  // truecolour, no alpha channel
  EXPECT_EQ(c.bitDepth, 8);
  SDL_Surface* back = IMG_Load(path.c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 200);
  EXPECT_EQ(back->h, 100);
  EXPECT_EQ(back->format->BytesPerPixel, 3);
  EXPECT_EQ(back->format->Amask, 0u);
  SDL_FreeSurface(back);
  EXPECT_FALSE(g->capturePng(content.path() + "/no/such/folder/x.png", &w, &h));
}

TEST_F(OffscreenGraphicsTest, CanvasIsLetterboxedAndScreenSpaceIsNot) {
  // 200 x 200 output: the canvas is 112.5 pixels wide in the middle, bars on both sides.
  auto g = make(200, 200);
  g->present(listOf({
      quad(kNoTexture, -500, 0, 2080, 1920, {255, 255, 255, 255}),       // spills past the canvas: clipped
      quad(kNoTexture, 0, 0, 10, 10, {0, 255, 0, 255}, /*screen=*/true),  // screen pixels, in the left bar
  }));
  Capture c = capture(*g);
  EXPECT_TRUE(sameColor(c.at(100, 100), kWhite));
  EXPECT_TRUE(sameColor(c.at(46, 100), kWhite));
  EXPECT_TRUE(sameColor(c.at(153, 100), kWhite));
  EXPECT_TRUE(sameColor(c.at(40, 100), kBlack)) << str(c.at(40, 100));
  EXPECT_TRUE(sameColor(c.at(160, 100), kBlack)) << str(c.at(160, 100));
  EXPECT_TRUE(sameColor(c.at(5, 5), SDL_Color{0, 255, 0, 255})) << str(c.at(5, 5));
  EXPECT_TRUE(sameColor(c.at(15, 5), kBlack));
}

TEST_F(OffscreenGraphicsTest, ScreenSpaceFollowsTheScreenSizeTheGameWasTold) {
  auto g = make(200, 400);
  g->setScreenSize(100, 100);  // the game thinks the screen is 100 x 100: its full-screen fade covers everything
  g->present(listOf({quad(kNoTexture, 0, 0, 100, 50, {255, 0, 0, 255}, true)}));
  // The capture is of that screen: 100 x 100, its top half red.
  Capture c = capture(*g);
  EXPECT_TRUE(sameColor(c.at(1, 1), kRed));
  EXPECT_TRUE(sameColor(c.at(98, 48), kRed));
  EXPECT_TRUE(sameColor(c.at(50, 52), kBlack));
}

TEST_F(OffscreenGraphicsTest, ItemsBlendInListOrderWithVertexTint) {
  ASSERT_TRUE(testing::writePng(content.file("art/white.png"), 4, 4, kWhite));
  auto g = make();
  TextureId white = g->texture("art/white");
  g->present(listOf({
      quad(kNoTexture, 0, 0, 1080, 1920, {0, 0, 255, 255}),
      quad(white, 0, 0, 540, 1920, {255, 0, 0, 255}),     // tinted red, opaque
      quad(kNoTexture, 0, 0, 1080, 960, {255, 255, 255, 128}),  // half-transparent white over the top half
  }));
  Capture c = capture(*g);
  EXPECT_TRUE(sameColor(c.at(20, 150), kRed)) << str(c.at(20, 150));
  EXPECT_TRUE(sameColor(c.at(90, 150), kBlue));
  EXPECT_TRUE(sameColor(c.at(20, 40), SDL_Color{255, 128, 128, 255}, 4)) << str(c.at(20, 40));
  EXPECT_TRUE(sameColor(c.at(90, 40), SDL_Color{128, 128, 255, 255}, 4)) << str(c.at(90, 40));
}

TEST_F(OffscreenGraphicsTest, SeveralQuadsInOneItem) {
  auto g = make();
  DrawItem two = quad(kNoTexture, 0, 0, 100, 100, {255, 0, 0, 255});
  DrawItem second = quad(kNoTexture, 980, 1820, 100, 100, {255, 0, 0, 255});
  two.vertices.insert(two.vertices.end(), second.vertices.begin(), second.vertices.end());
  g->present(listOf({two}));
  Capture c = capture(*g);
  EXPECT_TRUE(sameColor(c.at(4, 4), kRed));
  EXPECT_TRUE(sameColor(c.at(104, 188), kRed));
  EXPECT_TRUE(sameColor(c.at(54, 96), kBlack));
}

// ---- glyphs ---------------------------------------------------------------

struct GlyphCase {
  const char* name;
  FontFace face;
  char32_t codepoint;
};

class GlyphFaces : public OffscreenGraphicsTest, public ::testing::WithParamInterface<GlyphCase> {};

TEST_P(GlyphFaces, RendersWithItsOwnFace) {
  auto g = make();
  GlyphInfo gi = g->glyph(GetParam().face, 48, GetParam().codepoint);
  ASSERT_TRUE(gi.ok) << (log.lines.empty() ? "" : log.lines.back());
  EXPECT_NE(gi.texture, kNoTexture);
  EXPECT_GT(gi.width, 0);
  EXPECT_GT(gi.height, 0);
  EXPECT_GT(gi.advance, 0);
  EXPECT_GT(gi.maxY, 0);  // every tested letter rises above the baseline
  EXPECT_TRUE(log.lines.empty());
  // Asked again, the same picture.
  EXPECT_EQ(g->glyph(GetParam().face, 48, GetParam().codepoint).texture, gi.texture);
  FontMetrics m = g->fontMetrics(GetParam().face, 48);
  EXPECT_TRUE(m.ok);
  EXPECT_GT(m.ascent, 0);
  EXPECT_GT(m.descent, 0);
  EXPECT_GE(m.lineHeight, m.ascent + m.descent - 1);
  EXPECT_LE(gi.maxY, m.ascent + 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, GlyphFaces,
                         ::testing::Values(GlyphCase{"latin", FontFace::Latin, U'A'},
                                           GlyphCase{"japanese", FontFace::Japanese, U'\u3042'},
                                           GlyphCase{"korean", FontFace::Korean, U'\uD55C'},
                                           GlyphCase{"traditional_chinese", FontFace::TraditionalChinese,
                                                     U'\u9EBC'}),
                         [](const auto& info) { return std::string(info.param.name); });

// The white pixels of a glyph drawn at its picture's size fill that picture's
// box: the picture is cut to the glyph, not to the line.
TEST_F(OffscreenGraphicsTest, GlyphPictureIsCutToTheGlyph) {
  auto g = make(200, 200);
  for (auto [face, cp] : {std::pair{FontFace::Latin, U'A'}, {FontFace::Latin, U'g'}, {FontFace::Latin, U'j'},
                          {FontFace::Japanese, U'\u3042'}}) {
    GlyphInfo gi = g->glyph(face, 64, cp);
    ASSERT_TRUE(gi.ok);
    g->present(listOf({quad(gi.texture, 20, 20, gi.width, gi.height, {255, 255, 255, 255}, true)}));
    Capture c = capture(*g);
    int x0 = 999, y0 = 999, x1 = -1, y1 = -1;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        if (c.at(x, y).r > 40) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    SCOPED_TRACE(std::to_string(static_cast<unsigned>(cp)));
    EXPECT_NEAR(x0, 20, 1);
    EXPECT_NEAR(y0, 20, 1);
    EXPECT_NEAR(x1, 20 + gi.width - 1, 1);
    EXPECT_NEAR(y1, 20 + gi.height - 1, 1);
  }
  // 'g' hangs below the baseline, 'A' does not.
  GlyphInfo a = g->glyph(FontFace::Latin, 64, U'A'), gg = g->glyph(FontFace::Latin, 64, U'g');
  EXPECT_NEAR(a.maxY - a.height, 0, 1);
  EXPECT_LT(gg.maxY - gg.height, -5);
}

// The same character has different forms in Japanese and Traditional Chinese
// type; each language must get its own face of the collection.
TEST_F(OffscreenGraphicsTest, JapaneseAndTraditionalChineseFormsDiffer) {
  auto g = make(200, 200);
  auto draw = [&](FontFace face) {
    GlyphInfo gi = g->glyph(face, 96, U'\u76F4');  // "straight", drawn differently in the two traditions
    EXPECT_TRUE(gi.ok);
    g->present(listOf({quad(gi.texture, 10, 10, gi.width, gi.height, {255, 255, 255, 255}, true)}));
    return capture(*g).rgb;
  };
  auto jp = draw(FontFace::Japanese), tc = draw(FontFace::TraditionalChinese), kr = draw(FontFace::Korean);
  EXPECT_NE(jp, tc);
  EXPECT_NE(kr, tc);
}

// A face that cannot be opened (missing, or not a font at all) is reported
// once with its file, and its labels are drawn with another face instead of
// being left blank; only when no face opens is there no text.
TEST_F(OffscreenGraphicsTest, BrokenFontIsReportedAndAnotherFaceDrawsItsLabels) {
  struct Case {
    const char* name;
    FontFile GraphicsOptions::*slot;
    FontFace face;
    char32_t letter;
    const char* shipped;  // the content's file of the face: removed, or made garbage
    bool garbage;
  } cases[] = {
      {"missing Korean", &GraphicsOptions::korean, FontFace::Korean, U'\uD55C', "korean.otf", false},
      {"broken Latin", &GraphicsOptions::latin, FontFace::Latin, U'a', "latin.ttf", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.lines.clear();
    std::filesystem::remove_all(content.path() + "/fonts");
    GraphicsOptions o;
    (o.*c.slot).path = content.path() + "/nowhere/" + c.shipped;  // no system font behind it either
    auto g = make(108, 192, std::size_t(128) << 20, o);
    std::string shipped = content.path() + "/fonts/" + c.shipped;
    std::filesystem::remove(shipped);
    if (c.garbage) std::ofstream(shipped) << "not a font";
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(g->glyph(c.face, 32, c.letter).ok);
      EXPECT_TRUE(g->fontMetrics(c.face, 32).ok);
    }
    EXPECT_EQ(log.count(c.shipped), 1);
    EXPECT_EQ(log.count("labels are drawn with the"), 1);
    EXPECT_TRUE(g->glyph(FontFace::Japanese, 32, U'\u3042').ok);
  }
  std::filesystem::remove_all(content.path() + "/fonts");
  GraphicsOptions none;
  for (FontFile* f : {&none.latin, &none.japanese, &none.korean, &none.traditionalChinese})
    f->path = content.path() + "/nowhere/missing.otf";
  auto g = make(108, 192, std::size_t(128) << 20, none);
  std::filesystem::remove_all(content.path() + "/fonts");
  EXPECT_FALSE(g->glyph(FontFace::Latin, 32, U'a').ok);
  EXPECT_FALSE(g->fontMetrics(FontFace::Korean, 32).ok);
}

TEST_F(OffscreenGraphicsTest, CharacterTheFontLacksIsReported) {
  auto g = make();
  GlyphInfo gi = g->glyph(FontFace::Latin, 32, U'\u9AD4');  // no CJK in the Latin face
  EXPECT_FALSE(gi.ok);
  EXPECT_EQ(log.count("U+9AD4"), 1);
  // A space has an advance and nothing to draw.
  GlyphInfo space = g->glyph(FontFace::Latin, 32, U' ');
  EXPECT_TRUE(space.ok);
  EXPECT_GT(space.advance, 0);
}

TEST_F(OffscreenGraphicsTest, GlyphsStayOutsideThePictureCount) {
  auto g = make();
  for (char32_t c = U'a'; c <= U'z'; ++c) ASSERT_TRUE(g->glyph(FontFace::Latin, 20, c).ok);
  // Switching sizes back and forth keeps each size's own picture.
  GlyphInfo small = g->glyph(FontFace::Latin, 20, U'M'), big = g->glyph(FontFace::Latin, 60, U'M');
  EXPECT_GT(big.width, small.width * 2);
  EXPECT_EQ(g->glyph(FontFace::Latin, 20, U'M').width, small.width);
  EXPECT_EQ(g->loadedTextureCount(), 0);
}

}  // namespace
}  // namespace vesk::platform::sdl

namespace vesk::platform::sdl {
namespace {

// A window-like target: the software renderer keeps its pixels from one
// present to the next, so only what changed is drawn again. Whatever the
// change, the pixels must be those of the new list drawn whole.
struct RetainedTarget {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  std::unique_ptr<SdlGraphics> g;
  RetainedTarget(const std::string& content, bool changesOnly, GraphicsOptions o = {}) {
    o.redrawChangesOnly = changesOnly;
    g = std::make_unique<SdlGraphics>(renderer, content, nullptr, nullptr, o);
  }
  ~RetainedTarget() {
    g.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  bool samePixels(const RetainedTarget& o) const {
    for (int y = 0; y < surface->h; ++y)
      if (std::memcmp(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                      static_cast<const Uint8*>(o.surface->pixels) + y * o.surface->pitch, surface->w * 4) != 0)
        return false;
    return true;
  }
};

TEST(RedrawChangesOnly, EveryChangeGivesTheWholeFramesPixels) {
  testing::TempDir content;
  ASSERT_TRUE(testing::writePng(content.file("art/a.png"), 16, 16, SDL_Color{200, 40, 40, 255}));
  ASSERT_TRUE(testing::writePng(content.file("art/b.png"), 16, 16, SDL_Color{40, 200, 40, 128}));
  RetainedTarget probe(content.path(), false);
  TextureId a = probe.g->texture("art/a"), b = probe.g->texture("art/b");
  const Rgba8 half{0, 0, 0, 128}, white{255, 255, 255, 255};
  DrawItem back = quad(a, 0, 0, 1080, 1920), panel = quad(b, 200, 300, 600, 500), dim = quad(kNoTexture, 0, 0, 1080, 1200, half);
  DrawItem glyph = quad(kNoTexture, 300, 400, 40, 60, white), glyph2 = quad(kNoTexture, 360, 400, 40, 60, white);
  DrawItem moved = quad(b, 260, 340, 600, 500), bar = quad(kNoTexture, 0, 0, 108, 10, white, true);
  struct Case {
    const char* what;
    DrawList before, after;
  } cases[] = {
      {"the same frame again", listOf({back, dim, panel}), listOf({back, dim, panel})},
      {"a window slides", listOf({back, dim, panel}), listOf({back, dim, moved})},
      {"a letter appears in the middle", listOf({back, panel, glyph2}), listOf({back, panel, glyph, glyph2})},
      {"a window closes", listOf({back, dim, panel, glyph}), listOf({back})},
      {"a window opens over the view", listOf({back}), listOf({back, dim, panel, glyph, glyph2})},
      {"the order of two overlapping items turns", listOf({back, panel, dim}), listOf({back, dim, panel})},
      {"a tint changes", listOf({back, quad(b, 200, 300, 600, 500, {255, 255, 255, 255})}),
       listOf({back, quad(b, 200, 300, 600, 500, {255, 0, 0, 255})})},
      {"screen-space bar over the letterbox", listOf({back}), listOf({back, bar})},
      {"everything different", listOf({panel}), listOf({back, glyph})},
  };
  for (const Case& c : cases) {
    RetainedTarget step(content.path(), true), whole(content.path(), false);
    step.g->texture("art/a"), step.g->texture("art/b");
    whole.g->texture("art/a"), whole.g->texture("art/b");
    step.g->present(c.before);
    step.g->present(c.after);
    whole.g->present(c.after);
    EXPECT_TRUE(step.samePixels(whole)) << c.what;
  }
}


// A picture with a copy at half its size (the full-screen pictures) is read
// from that copy where the output shows it at half its size or less, and the
// game still knows it by its own size; elsewhere the picture itself is read.
TEST(HalfSizeCopies, ReadWhereTheOutputIsHalfTheCanvasAndKnownByTheFullSize) {
  testing::TempDir content;
  const SDL_Color full{200, 40, 40, 255}, half{40, 40, 200, 255};
  ASSERT_TRUE(testing::writePng(content.file("art/screen.png"), 64, 64, full));
  ASSERT_TRUE(testing::writePng(content.file("art/screen@half.png"), 32, 32, half));
  ASSERT_TRUE(testing::writePng(content.file("art/plain.png"), 64, 64, full));
  struct Case {
    const char* what;
    int outW, outH;
    const char* picture;
    SDL_Color shown;
  } cases[] = {
      {"half the canvas, with a copy", 540, 960, "art/screen", half},
      {"less than half, with a copy (shrunk from it)", 270, 480, "art/screen", half},
      {"the whole canvas, with a copy", 1080, 1920, "art/screen", full},
      {"three quarters of the canvas", 810, 1440, "art/screen", full},
      {"half the canvas, without a copy", 540, 960, "art/plain", full},
  };
  for (const Case& c : cases) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, c.outW, c.outH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    {
      GraphicsOptions o;
      o.shrinkToOutput = true;
      SdlGraphics g(renderer, content.path(), nullptr, nullptr, o);
      TextureId id = g.texture(c.picture);
      TextureInfo info = g.info(id);
      EXPECT_EQ(info.width, 64) << c.what;
      EXPECT_EQ(info.height, 64) << c.what;
      g.present(listOf({quad(id, 0, 0, 1080, 1920)}));
      Uint8 r, gr, b;
      SDL_GetRGB(static_cast<const Uint32*>(target->pixels)[(c.outH / 2) * (target->pitch / 4) + c.outW / 2],
                 target->format, &r, &gr, &b);
      EXPECT_TRUE(sameColor(SDL_Color{r, gr, b, 255}, c.shown))
          << c.what << ": " << int(r) << ", " << int(gr) << ", " << int(b);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
  }
}

// An output that keeps its last frame: the same frame again is not drawn,
// and any change is drawn whole.
TEST(KeepsUnchangedFrames, SameFrameIsNotDrawnAndChangesAreDrawnWhole) {
  testing::TempDir content;
  ASSERT_TRUE(testing::writePng(content.file("art/a.png"), 16, 16, SDL_Color{200, 40, 40, 255}));
  ASSERT_TRUE(testing::writePng(content.file("art/b.png"), 16, 16, SDL_Color{40, 200, 40, 128}));
  GraphicsOptions keeps;
  keeps.keepsUnchangedFrames = true;
  RetainedTarget kept(content.path(), false, keeps), whole(content.path(), false);
  TextureId a = kept.g->texture("art/a"), b = kept.g->texture("art/b");
  whole.g->texture("art/a"), whole.g->texture("art/b");
  DrawList first = listOf({quad(a, 0, 0, 1080, 1920), quad(b, 200, 300, 600, 500)});
  DrawList moved = listOf({quad(a, 0, 0, 1080, 1920), quad(b, 260, 340, 600, 500)});
  kept.g->present(first);
  whole.g->present(first);
  EXPECT_TRUE(kept.samePixels(whole));
  // Marked behind the graphics' back: a frame that is drawn again would paint over it.
  SDL_FillRect(kept.surface, nullptr, SDL_MapRGB(kept.surface->format, 0, 0, 255));
  kept.g->present(first);
  Uint32 mark = SDL_MapRGB(kept.surface->format, 0, 0, 255);
  EXPECT_EQ(static_cast<Uint32*>(kept.surface->pixels)[0], mark) << "the same frame was drawn again";
  kept.g->present(moved);
  whole.g->present(moved);
  EXPECT_TRUE(kept.samePixels(whole)) << "a changed frame is drawn whole";
}

}  // namespace
}  // namespace vesk::platform::sdl
