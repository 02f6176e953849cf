// The pressed look of buttons: every press is seen, a quick tap included, on
// a button with an image or with only a label; a tint of 1 shows nothing; the
// colour comes back as it was, unless something else set its own meanwhile.
#include <gtest/gtest.h>

#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;
using T = platform::InputEvent::Type;

// Three buttons side by side: an image, a bare label, a hotspot with a tint of 1.
const char* kButtons = R"(objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - name: Pic
        position: [0, 0, 0]
        size: [300, 200]
        anchor: [0, 0]
        pivot: [0, 0]
        components:
          - {type: Image, color: '#FFFFFF'}
          - {type: Button}
      - name: Words
        position: [400, 0, 0]
        size: [300, 200]
        anchor: [0, 0]
        pivot: [0, 0]
        components:
          - {type: Text, text: "Privacy policy", color: '#FFFFFF'}
          - {type: Button}
      - name: Spot
        position: [800, 0, 0]
        size: [200, 200]
        anchor: [0, 0]
        pivot: [0, 0]
        components:
          - {type: Image, color: '#FFFFFF00'}
          - {type: Button, pressedTint: [1, 1, 1, 1]}
)";

struct Buttons {
  WorldFixture w;
  Buttons() {
    w.scene("b", kButtons, false);
    w.world().setDeltaTime(1.0f / 60);
    w.start("b");
  }
  Color color(const char* name) {
    GameObject* o = w.find(name);
    if (auto* img = o->GetComponent<Image>()) return img->color;
    return o->GetComponent<Text>()->color;
  }
  bool pressed(const char* name) { return w.find(name)->GetComponent<Button>()->showsPressed(); }
  void send(std::vector<platform::InputEvent> e) { w.session->frame(e); }
};

struct Spot {
  const char* name;
  float x, y;
  bool tinted;  // shows a pressed look at all
};
const Spot kSpots[] = {{"Pic", 150, 100, true}, {"Words", 550, 100, true}, {"Spot", 900, 100, false}};

TEST(ButtonLook, AQuickTapIsSeenForAMomentThenTheColourComesBack) {
  for (const Spot& s : kSpots) {
    SCOPED_TRACE(s.name);
    Buttons b;
    Color before = b.color(s.name);
    int clicks = 0;
    b.w.find(s.name)->GetComponent<Button>()->listeners.push_back([&] { ++clicks; });
    b.w.tap(s.x, s.y);  // press and release in one frame
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b.color(s.name).r < before.r, s.tinted);
    b.w.frames(3);  // 50 ms on: still shown
    EXPECT_EQ(b.color(s.name).r < before.r, s.tinted);
    b.w.frames(8);  // past the moment
    EXPECT_FALSE(b.pressed(s.name));
    EXPECT_FLOAT_EQ(b.color(s.name).r, before.r);
    EXPECT_FLOAT_EQ(b.color(s.name).a, before.a);
  }
}

TEST(ButtonLook, AHeldPressShowsUntilItsReleaseAndNoLonger) {
  Buttons b;
  b.send({{T::PointerDown, 150, 100, 1}});
  b.w.frames(30);
  EXPECT_TRUE(b.pressed("Pic"));
  EXPECT_LT(b.color("Pic").r, 1.0f);
  b.send({{T::PointerUp, 150, 100, 1}});
  EXPECT_FALSE(b.pressed("Pic"));
  EXPECT_FLOAT_EQ(b.color("Pic").r, 1.0f);
}

TEST(ButtonLook, TapsInQuickSuccessionEndWithTheOriginalColour) {
  Buttons b;
  for (int i = 0; i < 5; ++i) {
    b.w.tap(150, 100);
    b.w.frame();
  }
  EXPECT_TRUE(b.pressed("Pic"));
  b.w.frames(10);
  EXPECT_FALSE(b.pressed("Pic"));
  EXPECT_FLOAT_EQ(b.color("Pic").r, 1.0f);  // never a tint of a tint
}

TEST(ButtonLook, AColourSetByTheGameDuringThePressIsKept) {
  Buttons b;
  b.w.tap(150, 100);
  b.w.find("Pic")->GetComponent<Image>()->color = Color{0.2f, 0.4f, 0.6f, 1};  // a selection look, say
  b.w.frames(10);
  EXPECT_FALSE(b.pressed("Pic"));
  EXPECT_FLOAT_EQ(b.color("Pic").r, 0.2f);
}

TEST(ButtonLook, AButtonHiddenDuringItsLookComesBackUnpressed) {
  Buttons b;
  b.w.tap(150, 100);
  b.w.find("Pic")->SetActive(false);
  b.w.frame();
  b.w.find("Pic")->SetActive(true);
  b.w.frame();
  EXPECT_FALSE(b.pressed("Pic"));
  EXPECT_FLOAT_EQ(b.color("Pic").r, 1.0f);
}

}  // namespace
}  // namespace vesk
