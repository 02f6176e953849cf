// A tap on a busy cover makes its words flash: they dim at once and come back
// to their own opacity, while nothing under the cover answers the tap.
#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "support/world_fixture.h"
#include "ui/tap_flash.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// A button under a cover that takes taps and flashes its words ("Words", at
// 0.8 opacity of their own); 0.1 s frames.
const char* kCover = R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - name: Under
        position: [0, 0, 0]
        size: [1080, 1920]
        anchor: [0, 0]
        pivot: [0, 0]
        components:
          - {type: Image}
          - {type: Button}
      - name: Cover
        position: [0, 0, 0]
        size: [1080, 1920]
        anchor: [0, 0]
        pivot: [0, 0]
        components:
          - {type: Image, color: '#1D1A1AFA'}
          - {type: TapFlash, Target: Canvas/Cover/Words, Duration: 0.4, Dim: 0.25}
          - type: Button
            onClick:
              - {target: Canvas/Cover, type: TapFlash, op: Flash}
        children:
          - name: Words
            position: [90, 1200, 0]
            size: [900, 100]
            anchor: [0, 0]
            pivot: [0, 0]
            components:
              - {type: Text, text: "Now loading", color: '#FFFFFFCC', raycastTarget: false}
)";

struct Cover {
  WorldFixture w;
  int underTaps = 0;
  Cover() {
    w.scene("c", kCover, false);
    w.world().setDeltaTime(0.1f);
    w.start("c");
    w.find("Under")->GetComponent<Button>()->listeners.push_back([this] { ++underTaps; });
  }
  float alpha() { return w.find("Words")->GetComponent<Text>()->color.a; }
};

TEST(TapFlash, ATapOnTheCoverDimsItsWordsAndTheyComeBackToTheirOwnOpacity) {
  Cover c;
  const float full = 0.8f;
  EXPECT_NEAR(c.alpha(), full, 0.01f);
  c.w.tap(540, 900);
  EXPECT_EQ(c.underTaps, 0);
  // Dimmed in the frame of the tap (its own steps then ran one frame on).
  EXPECT_LT(c.alpha(), full * 0.5f);
  float before = c.alpha();
  c.w.frame();
  EXPECT_GT(c.alpha(), before);  // coming back
  c.w.frames(4);
  EXPECT_NEAR(c.alpha(), full, 0.01f);
  c.w.frames(5);
  EXPECT_NEAR(c.alpha(), full, 0.01f);  // and stays there
}

TEST(TapFlash, TapsInQuickSuccessionNeverDimTheWordsForGood) {
  Cover c;
  for (int i = 0; i < 6; ++i) {
    c.w.tap(540, 900);
    c.w.frame();
  }
  EXPECT_LT(c.alpha(), 0.8f);  // still answering the last tap
  c.w.frames(6);
  EXPECT_NEAR(c.alpha(), 0.8f, 0.01f);  // each restart began from the words' own opacity
  EXPECT_EQ(c.underTaps, 0);
}

TEST(TapFlash, ACoverTakenAwayMidFlashLeavesItsWordsWhole) {
  Cover c;
  c.w.tap(540, 900);
  c.w.find("Cover")->SetActive(false);
  c.w.frame();
  EXPECT_NEAR(c.alpha(), 0.8f, 0.01f);
  c.w.find("Cover")->SetActive(true);
  c.w.frames(2);
  EXPECT_NEAR(c.alpha(), 0.8f, 0.01f);
}

TEST(TapFlash, WithoutATargetATapDoesNothingElse) {
  WorldFixture w;
  w.scene("n", "objects:\n  - name: Flasher\n    components: [{type: TapFlash}]\n", false);
  w.start("n");
  w.call("TapFlash", "Flash");
  w.frames(2);
  EXPECT_FALSE(w.find("Flasher")->GetComponent<TapFlash>()->flashing());
}

}  // namespace
}  // namespace vesk
