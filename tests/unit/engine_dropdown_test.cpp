// The dropdown's open list as a player handles it: it follows a drag however
// long, glides after a flick, scrolls with the wheel, and a tap chooses the
// row under the finger, never a row cut off at the list's edge.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;
using T = platform::InputEvent::Type;

// 100 options; the list opens under the dropdown (y 100 to 230) with five rows
// of 100: its rows panel spans y 230 to 730, so it scrolls 0 to 9500.
std::string scene() {
  std::string s =
      "objects:\n"
      "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
      "      - name: Pick\n        position: [90, 100, 0]\n        size: [900, 130]\n        anchor: [0, 0]\n"
      "        pivot: [0, 0]\n        components:\n          - {type: Image}\n"
      "          - type: Dropdown\n            visibleRows: 5\n            rowHeight: 100\n            options: [";
  for (int i = 0; i < 100; ++i) s += (i ? ", \"Row " : "\"Row ") + std::to_string(i) + "\"";
  return s + "]\n";
}

class OpenList : public ::testing::Test {
 protected:
  void SetUp() override {
    w.scene("pick", scene());
    w.start("pick");
    dd = w.find("Pick")->GetComponent<Dropdown>();
    w.tap(540, 165);
    ASSERT_TRUE(dd->expanded());
    ASSERT_FLOAT_EQ(dd->scrollOffset(), 0);
  }
  void send(std::vector<platform::InputEvent> events) { w.session->frame(events); }
  void down(float y) { send({{T::PointerDown, 540, y, 1}}); }
  void move(float y) { send({{T::PointerMove, 540, y, 1}}); }
  void up(float y) { send({{T::PointerUp, 540, y, 1}}); }
  void wheel(float x, float y, float steps) {
    platform::InputEvent e{T::Wheel, x, y, 0};
    e.wheel = steps;
    send({e});
  }
  // A drag of `distance` upwards in steps of `step` per frame, starting at y 700.
  void dragUp(float distance, float step) {
    down(700);
    for (float d = step; d < distance + step / 2; d += step) move(700 - std::min(d, distance));
  }
  WorldFixture w;
  Dropdown* dd = nullptr;
};

TEST_F(OpenList, ADragMovesTheListAsFarAsTheFingerWhateverItsLength) {
  struct Case {
    float distance;
    float scroll;
  } cases[] = {{50, 50}, {250, 250}, {1000, 1000}, {4000, 4000}, {20000, 9500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    dd->scrollBy(-1e6f);
    dragUp(c.distance, 50);
    EXPECT_FLOAT_EQ(dd->scrollOffset(), c.scroll);
    // Held still before letting go: no glide.
    w.frames(10);
    up(700 - c.distance);
    w.frames(30);
    EXPECT_FLOAT_EQ(dd->scrollOffset(), c.scroll);
    EXPECT_TRUE(dd->expanded());
    EXPECT_EQ(dd->value(), 0);
  }
}

TEST_F(OpenList, DraggingBackDownReturnsToTheTopAndStopsThere) {
  dragUp(300, 50);
  for (float y = 450; y <= 1200; y += 50) move(y);
  EXPECT_FLOAT_EQ(dd->scrollOffset(), 0);
  up(1200);
}

TEST_F(OpenList, AFlickGlidesOnThenSlowsToAStop) {
  dragUp(400, 40);  // 40 units a frame: 2400 units a second
  float atRelease = dd->scrollOffset();
  up(300);
  EXPECT_GT(dd->flingSpeed(), Dropdown::kFlingMinSpeed);
  w.frames(5);
  float gliding = dd->scrollOffset();
  EXPECT_GT(gliding, atRelease);
  w.frames(240);
  EXPECT_EQ(dd->flingSpeed(), 0);
  float stopped = dd->scrollOffset();
  EXPECT_GT(stopped, gliding);
  EXPECT_LT(stopped, dd->maxScroll());
  w.frames(10);
  EXPECT_FLOAT_EQ(dd->scrollOffset(), stopped);
}

TEST_F(OpenList, ATouchStopsAGlidingListWithoutChoosing) {
  dragUp(400, 40);
  up(300);
  w.frames(3);
  ASSERT_GT(dd->flingSpeed(), Dropdown::kFlingMinSpeed);
  down(500);
  float caught = dd->scrollOffset();
  w.frames(5);
  EXPECT_FLOAT_EQ(dd->scrollOffset(), caught);
  up(500);
  EXPECT_TRUE(dd->expanded());
  EXPECT_EQ(dd->value(), 0);
}

TEST_F(OpenList, TheWheelScrollsTheListUnderTheMouseOnly) {
  struct Step {
    float x, y, steps, scroll;
  } steps[] = {
      {540, 400, -2, 300},   // down the list, 1.5 rows a step
      {540, 400, -1, 450},
      {540, 400, 1, 300},
      {540, 400, 5, 0},       // not past the top
      {540, 1500, -3, 0},     // over the dimmed screen: nothing
      {540, 400, -100, 9500}, // not past the bottom
  };
  for (const Step& s : steps) {
    wheel(s.x, s.y, s.steps);
    EXPECT_FLOAT_EQ(dd->scrollOffset(), s.scroll) << s.steps << " at " << s.y;
  }
  EXPECT_TRUE(dd->expanded());
}

TEST_F(OpenList, ATapChoosesTheRowUnderItAfterScrolling) {
  dragUp(350, 50);
  w.frames(10);
  up(350);
  ASSERT_FLOAT_EQ(dd->scrollOffset(), 350);
  // y 290 is 60 into the panel: 410 into the list, row 4.
  w.tap(540, 290);
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value(), 4);
}

TEST_F(OpenList, APressThatWobblesLessThanTheSlopIsStillATap) {
  down(450);
  move(460);
  move(445);
  up(455);
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value(), 2);  // y 450 is 220 into the list
}

TEST_F(OpenList, ARowCutOffAtTheTopIsNeitherDrawnNorTappedAboveTheList) {
  dd->scrollBy(150);  // row 1 spans y 180 to 280 on the canvas: its top half lies above the panel
  w.frame();
  for (const auto& item : w.world().drawList().items)
    for (size_t q = 0; q + 3 < item.vertices.size(); q += 4) {
      const auto& v = item.vertices;
      bool empty = v[q].x == v[q + 2].x || v[q].y == v[q + 2].y;
      if (empty || v[q].y >= 230 - 0.01f || v[q + 2].y <= 180) continue;
      // Anything drawn there is the dropdown itself or the dimmed screen, not a row.
      EXPECT_TRUE(v[q].x <= 0.01f || v[q].y <= 100.01f) << "a quad at " << v[q].x << ", " << v[q].y;
    }
  w.tap(540, 200);  // over the cut-off half of row 1: the dimmed screen takes it
  EXPECT_FALSE(dd->expanded());
  EXPECT_EQ(dd->value(), 0);
}

}  // namespace
}  // namespace vesk
