// Which control a held tap belongs to: the one it went down on, when the
// finger comes up over it, and also when the finger held still while the
// control moved (a window sliding in) or trembled over its edge; never a
// control that went away or was covered meanwhile, nor one the finger
// dragged away from.
#include <gtest/gtest.h>

#include <map>

#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;
using T = platform::InputEvent::Type;

// Two views on a strip (the room's panel), a hotspot on each, and a window
// parked off the canvas with a button on it.
const char* kScene = R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - name: Panel
        size: [1080, 1920]
        anchor: [0, 0]
        pivot: [0, 0]
        children:
          - name: ViewA
            size: [1080, 1920]
            anchor: [0, 0]
            pivot: [0, 0]
            clip: true
            components: [{type: Image}, {type: Button}]
            children:
              - name: SpotA
                position: [400, 1200, 0]
                size: [250, 150]
                anchor: [0, 0]
                pivot: [0, 0]
                components: [{type: Image}, {type: Button}]
          - name: ViewB
            position: [2500, 0, 0]
            size: [1080, 1920]
            anchor: [0, 0]
            pivot: [0, 0]
            clip: true
            components: [{type: Image}, {type: Button}]
            children:
              - name: SpotB
                position: [400, 1200, 0]
                size: [250, 150]
                anchor: [0, 0]
                pivot: [0, 0]
                components: [{type: Image}, {type: Button}]
      - name: Window
        position: [3000, 0, 0]
        size: [1080, 1920]
        anchor: [0, 0]
        pivot: [0, 0]
        clip: true
        components: [{type: Image}]
        children:
          - name: Close
            position: [100, 100, 0]
            size: [200, 200]
            anchor: [0, 0]
            pivot: [0, 0]
            components: [{type: Image}, {type: Button}]
)";

struct Scene {
  WorldFixture w;
  std::map<std::string, int> clicks;
  Scene() {
    w.scene("s", kScene, false);
    w.start("s");
    for (const char* n : {"ViewA", "SpotA", "ViewB", "SpotB", "Close"})
      w.find(n)->GetComponent<Button>()->listeners.push_back([this, n] { ++clicks[n]; });
  }
  void send(std::vector<platform::InputEvent> e) { w.session->frame(e); }
};

// What happens while the finger is down, between its press and its release.
enum class Meanwhile { Nothing, WindowSlidesIn, WindowLandsOver, ViewChanges };

struct HeldTap {
  const char* name;
  Meanwhile meanwhile;
  bool windowOpen;    // the window starts on the canvas, sliding in
  float x, y;         // pressed here
  float dx, dy;       // the finger's last position, relative to the press
  bool dragged;       // the finger went far out and came back to (dx, dy)
  const char* taps;   // the control that takes the tap, or "" for none
};

const HeldTap kHeldTaps[] = {
    {"still", Meanwhile::Nothing, false, 525, 1275, 0, 0, false, "SpotA"},
    // a finger trembles: it comes up just past the hotspot's edge
    {"trembles_over_the_edge", Meanwhile::Nothing, false, 645, 1275, 12, 0, false, "SpotA"},
    {"trembles_less_than_the_slop", Meanwhile::Nothing, false, 402, 1202, -14, -14, false, "SpotA"},
    // further than a tap wanders: a drag off the control cancels it
    {"moves_away", Meanwhile::Nothing, false, 645, 1275, 60, 0, false, ""},
    {"drags_out_and_back_off_the_edge", Meanwhile::Nothing, false, 645, 1275, 12, 0, true, ""},
    {"drags_out_and_back_onto_it", Meanwhile::Nothing, false, 600, 1275, 12, 0, true, "SpotA"},
    // the window's button slides under a still finger as the window comes in
    {"button_slides_while_held", Meanwhile::WindowSlidesIn, true, 0, 0, 0, 0, false, "Close"},
    // a window comes over the hotspot that was pressed: the hotspot is hidden
    {"window_covers_the_hotspot", Meanwhile::WindowLandsOver, false, 525, 1275, 0, 0, false, ""},
    // another view comes on screen: the pressed hotspot is gone from it
    {"view_changes_under_it", Meanwhile::ViewChanges, false, 525, 1275, 0, 0, false, ""},
};

class HeldTaps : public ::testing::TestWithParam<HeldTap> {};

TEST_P(HeldTaps, GoToTheControlTheFingerPressed) {
  const HeldTap& c = GetParam();
  Scene s;
  GameObject* window = s.w.find("Window");
  float x = c.x, y = c.y;
  if (c.windowOpen) {
    // Opening over 0.8 s: half way through, the close button has come onto the canvas.
    s.w.world().tweens().moveLocal(window, Vec3{0, 0, 0}, 0.8f);
    s.w.frames(24);
    Vec2 k[4];
    s.w.find("Close")->corners(k);
    ASSERT_LT(k[0].x, 1080);
    x = (k[0].x + k[2].x) / 2, y = (k[0].y + k[2].y) / 2;
  }
  s.send({{T::PointerDown, x, y, 1}});
  if (c.dragged) s.send({{T::PointerMove, x + 200, y, 1}});
  switch (c.meanwhile) {
    case Meanwhile::Nothing:
    case Meanwhile::WindowSlidesIn:
      break;
    case Meanwhile::WindowLandsOver:
      s.w.world().tweens().moveLocal(window, Vec3{0, 0, 0}, 0);
      break;
    case Meanwhile::ViewChanges:
      s.w.find("Panel")->localPosition = Vec3{-2500, 0, 0};
      break;
  }
  s.w.frames(5);  // held about a tenth of a second
  if (c.dx != 0 || c.dy != 0) s.send({{T::PointerMove, x + c.dx, y + c.dy, 1}});
  s.send({{T::PointerUp, x + c.dx, y + c.dy, 1}});
  int total = 0;
  for (auto& [name, n] : s.clicks) total += n;
  if (*c.taps) {
    EXPECT_EQ(s.clicks[c.taps], 1);
    EXPECT_EQ(total, 1);
  } else {
    EXPECT_EQ(total, 0);
  }
}

// A press whose release never came (let go outside the window) is replaced by
// the next press of the same pointer, which then taps as any other.
TEST(Route, APressAfterALostReleaseTaps) {
  Scene s;
  s.send({{T::PointerDown, 100, 100, 1}});
  s.w.frames(3);
  s.send({{T::PointerDown, 525, 1275, 1}});
  s.send({{T::PointerUp, 525, 1275, 1}});
  EXPECT_EQ(s.clicks["SpotA"], 1);
  EXPECT_EQ(s.clicks["ViewA"], 0);
}

INSTANTIATE_TEST_SUITE_P(Route, HeldTaps, ::testing::ValuesIn(kHeldTaps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk
