/*
 * Checks the mapping between the 1080 by 1920 canvas and an output of another size. A
 * parameterised table pins the scale and offsets that fit works out. The other tests send points
 * through toCanvas and toOutput, covering the bars and an output of zero size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/canvas_mapping.h"

namespace vesk::platform::sdl {
namespace {

// The offsets are in output pixels and give the bar on one side only: 2400 high at scale 1 leaves
// 480 over, so offsetY is 240.
struct FitCase {
  const char* name;
  float outW, outH;
  float scale, offsetX, offsetY;
};

class CanvasFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(CanvasFit, ScalesToFitAndCentresWithBars) {
  const FitCase& c = GetParam();
  CanvasMapping m = CanvasMapping::fit(c.outW, c.outH);
  EXPECT_NEAR(m.scale, c.scale, 1e-5f);
  EXPECT_NEAR(m.offsetX, c.offsetX, 1e-3f);
  EXPECT_NEAR(m.offsetY, c.offsetY, 1e-3f);
  // The canvas never leaves the output and touches it on two opposite sides.
  RectF r = m.canvasRect();
  EXPECT_GE(r.x, -1e-3f);
  EXPECT_GE(r.y, -1e-3f);
  EXPECT_LE(r.x + r.w, c.outW + 1e-3f);
  EXPECT_LE(r.y + r.h, c.outH + 1e-3f);
  EXPECT_TRUE(std::abs(r.w - c.outW) < 1e-2f || std::abs(r.h - c.outH) < 1e-2f);
}

// The smaller ratio wins: for 1920 by 1080 it is 1080 / 1920 = 0.5625, the canvas is 607.5 wide,
// and (1920 - 607.5) / 2 = 656.25. Case names become test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outputs, CanvasFit,
                         ::testing::Values(FitCase{"exact", 1080, 1920, 1.0f, 0, 0},
                                           FitCase{"half", 540, 960, 0.5f, 0, 0},
                                           FitCase{"square_pillarbox", 1000, 1000, 1000.0f / 1920, 218.75f, 0},
                                           FitCase{"landscape_pillarbox", 1920, 1080, 1080.0f / 1920, 656.25f, 0},
                                           FitCase{"tall_letterbox", 1080, 2400, 1.0f, 0, 240},
                                           FitCase{"narrow_letterbox", 540, 1200, 0.5f, 0, 120}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasMapping, WindowPixelRoundTripsThroughCanvas) {
  for (auto [w, h] : {std::pair{540.f, 960.f}, {1000.f, 1000.f}, {1080.f, 2400.f}, {777.f, 333.f}}) {
    CanvasMapping m = CanvasMapping::fit(w, h);
    // Some of these points fall in the bars, so clamping to the canvas in either direction would
    // break the round trip.
    for (Vec2 p : {Vec2{0, 0}, Vec2{w / 2, h / 2}, Vec2{w - 1, h - 1}, Vec2{13.5f, 200.25f}}) {
      Vec2 back = m.toOutput(m.toCanvas(p));
      EXPECT_NEAR(back.x, p.x, 1e-3f) << w << "x" << h;
      EXPECT_NEAR(back.y, p.y, 1e-3f) << w << "x" << h;
    }
  }
}

TEST(CanvasMapping, CanvasCornersLandOnTheCanvasArea) {
  CanvasMapping m = CanvasMapping::fit(1000, 1000);
  Vec2 tl = m.toOutput({0, 0}), br = m.toOutput({1080, 1920});
  EXPECT_NEAR(tl.x, 218.75f, 1e-3f);
  EXPECT_NEAR(tl.y, 0, 1e-3f);
  EXPECT_NEAR(br.x, 781.25f, 1e-3f);
  EXPECT_NEAR(br.y, 1000, 1e-3f);
  // The centre of the window is the centre of the canvas; a point in a bar is off the canvas.
  Vec2 c = m.toCanvas({500, 500});
  EXPECT_NEAR(c.x, 540, 1e-3f);
  EXPECT_NEAR(c.y, 960, 1e-3f);
  // (100 - 218.75) / 0.5208 is about -228.
  EXPECT_LT(m.toCanvas({100, 500}).x, 0);
  EXPECT_GT(m.toCanvas({900, 500}).x, 1080);
}

TEST(CanvasMapping, EmptyOutputKeepsAUsableMapping) {
  CanvasMapping m = CanvasMapping::fit(0, 0);
  // A scale of 0 would make the way back to the canvas divide by zero.
  EXPECT_GT(m.scale, 0);
  Vec2 c = m.toCanvas({10, 10});
  EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y));
}

}  // namespace
}  // namespace vesk::platform::sdl
