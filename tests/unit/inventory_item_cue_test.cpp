// Where a new item went: its icon flies from the view into its slot and the
// slot glows, as soon as it comes on, or once the close-up that shows it
// closes; a new form of an item in the bar does the same; an item that was
// already there when the room began, or one that leaves, cues nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/widgets.h"
#include "inventory/item_cue_vesk.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Two slots on a bar under a 1080 x 1000 view; slot 2's icon has a form
// overlay (Form2). The close-up panel is closed at x = -2500.
const char* kScene =
    "objects:\n"
    "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
    "      - name: View\n        size: [1080, 1000]\n        anchor: [0, 0]\n        pivot: [0, 0]\n"
    "        children:\n"
    "          - name: PanelItems\n            position: [-2500, 0, 0]\n"
    "      - name: Bar\n        position: [0, 1500, 0]\n        size: [1080, 270]\n        anchor: [0, 0]\n"
    "        pivot: [0, 0]\n"
    "        components:\n"
    "          - {type: ItemCueVesk, Item1: Item1, Glow1: Glow1, Item2: Item2, Glow2: Glow2,"
    " PanelItems: Canvas/View/PanelItems, FlyFrom: Canvas/View}\n"
    "        children:\n"
    "          - name: Slot1\n            position: [8, 2, 0]\n            size: [200, 130]\n"
    "            anchor: [0, 0]\n            pivot: [0, 0]\n            children:\n"
    "              - {name: Glow1, active: false, stretch: true, components: [{type: Image}]}\n"
    "              - {name: Item1, active: false, size: [110, 110], components: [{type: Image}]}\n"
    "          - name: Slot2\n            position: [224, 2, 0]\n            size: [200, 130]\n"
    "            anchor: [0, 0]\n            pivot: [0, 0]\n            children:\n"
    "              - {name: Glow2, active: false, stretch: true, components: [{type: Image}]}\n"
    "              - name: Item2\n                active: false\n                size: [110, 110]\n"
    "                components: [{type: Image}]\n"
    "                children:\n"
    "                  - {name: Form2, active: false, stretch: true, components: [{type: Image}]}\n";

struct Bar {
  WorldFixture w;
  static constexpr float kDt = 0.02f;
  // `before`: set up the scene's objects before its first frame (items already in the bar).
  explicit Bar(const std::function<void(Bar&)>& before = {}) {
    w.scene("room", kScene);
    w.world().setDeltaTime(kDt);
    std::string err;
    EXPECT_TRUE(w.world().loadSceneNow("room", &err)) << err;
    if (before) before(*this);
    w.frame();
  }
  ItemCueVesk& cue() { return *w.find("Bar")->GetComponent<ItemCueVesk>(); }
  GameObject* icon(int k) { return w.find("Item" + std::to_string(k)); }
  GameObject* glow(int k) { return w.find("Glow" + std::to_string(k)); }
  void wait(float s) { w.frames(static_cast<int>(std::ceil(s / kDt))); }
  // The icon's centre on the canvas.
  Vec2 at(int k) {
    Vec2 c[4];
    icon(k)->corners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  bool atRest(int k, float restX) {
    return icon(k)->localPosition.x == restX && icon(k)->localPosition.y == 0 && icon(k)->rect.size.x == 110 &&
           icon(k)->rect.size.y == 110;
  }
  void closeUp(bool open) { w.find("PanelItems")->localPosition.x = open ? 5000 : -2500; }
};

TEST(ItemCue, ANewItemFliesFromTheViewIntoItsSlotAndTheSlotGlows) {
  struct Case {
    const char* name;
    bool closeUpFirst;  // the pickup shows its close-up first
  } cases[] = {{"no close-up", false}, {"after its close-up", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bar b;
    Vec2 rest = b.at(2);
    b.w.frame([&] {
      if (c.closeUpFirst) b.closeUp(true);
      b.icon(2)->SetActive(true);
    });
    if (c.closeUpFirst) {
      // nothing moves while the close-up is up, however long the player looks
      b.wait(2);
      EXPECT_TRUE(b.cue().waiting(2));
      EXPECT_FALSE(b.cue().flying(2));
      EXPECT_FALSE(b.glow(2)->activeSelf());
      // nor is the icon drawn in its slot yet: it comes with its flight
      EXPECT_EQ(b.icon(2)->rect.size.x, 0);
      b.w.frame([&] { b.closeUp(false); });
    }
    // it leaves from the middle of the view, larger, and heads for its slot
    b.w.frame();
    ASSERT_TRUE(b.cue().flying(2));
    Vec2 start = b.at(2);
    EXPECT_NEAR(start.x, 540, 60);
    EXPECT_NEAR(start.y, 500, 60);
    EXPECT_GT(b.icon(2)->rect.size.x, 150);
    b.wait(b.cue().FlyTime / 2);
    Vec2 mid = b.at(2);
    EXPECT_LT(std::abs(mid.y - rest.y), std::abs(start.y - rest.y));
    EXPECT_FALSE(b.glow(2)->activeSelf());
    // it lands exactly where it lives, and the slot glows about a second and a half
    b.wait(b.cue().FlyTime / 2 + 0.05f);
    EXPECT_FALSE(b.cue().flying(2));
    EXPECT_TRUE(b.atRest(2, 0));
    EXPECT_TRUE(b.glow(2)->activeSelf());
    EXPECT_GT(b.glow(2)->GetComponent<Image>()->color.a, 0.5f);
    b.wait(1.0f);
    EXPECT_TRUE(b.glow(2)->activeSelf());
    b.wait(0.6f);
    EXPECT_FALSE(b.glow(2)->activeSelf());
    EXPECT_FALSE(b.cue().glowing(2));
    // the other slot was never touched
    EXPECT_FALSE(b.glow(1)->activeSelf());
    EXPECT_TRUE(b.atRest(1, 0));
  }
}

TEST(ItemCue, ANewFormOfAnItemInTheBarCuesAgainAndAnItemLeavingDoesNot) {
  Bar b([](Bar& s) { s.icon(2)->SetActive(true); });
  b.wait(1);
  EXPECT_FALSE(b.cue().flying(2)) << "an item already in the bar as the room begins is not new";
  EXPECT_FALSE(b.glow(2)->activeSelf());
  // the kettle filled: its overlay comes on
  b.w.frame([&] { b.w.find("Form2")->SetActive(true); });
  b.w.frame();
  EXPECT_TRUE(b.cue().flying(2));
  b.wait(b.cue().FlyTime + 0.1f);
  EXPECT_TRUE(b.glow(2)->activeSelf());
  b.wait(2);
  // used up: the icon goes, and nothing plays
  b.w.frame([&] { b.icon(2)->SetActive(false); });
  b.wait(1);
  EXPECT_FALSE(b.cue().flying(2));
  EXPECT_FALSE(b.glow(2)->activeSelf());
  // a form picture whose image is switched off counts as a change too
  b.w.frame([&] { b.icon(2)->SetActive(true); });
  b.wait(b.cue().FlyTime + b.cue().GlowTime + 0.2f);
  b.w.frame([&] { b.w.find("Form2")->GetComponent<Image>()->setEnabled(false); });
  b.w.frame();
  EXPECT_TRUE(b.cue().flying(2));
}

// Until its cue plays a new item is not drawn in its slot (it comes with its
// flight), but an item that only took a new form stays drawn there: the
// player never sees the slot of something in hand go empty.
TEST(ItemCue, OnlyANewItemIsLeftOutOfItsSlotUntilItsCuePlays) {
  struct Case {
    const char* name;
    bool inBarBefore;  // slot 2 held its item as the room began
    bool closeUp;      // the change happens with a close-up open (else behind slot 1's flight)
    bool drawnMeanwhile;
  } cases[] = {
      {"new item, close-up open", false, true, false},
      {"new form, close-up open", true, true, true},
      {"new item, behind another flight", false, false, false},
      {"new form, behind another flight", true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bar b([&](Bar& s) {
      if (c.inBarBefore) s.icon(2)->SetActive(true);
    });
    b.w.frame([&] {
      if (c.closeUp)
        b.closeUp(true);
      else
        b.icon(1)->SetActive(true);
      b.icon(2)->SetActive(true);
      if (c.inBarBefore) b.w.find("Form2")->SetActive(true);
    });
    b.w.frame();
    ASSERT_TRUE(b.cue().waiting(2));
    if (c.closeUp) b.wait(1);
    EXPECT_EQ(b.icon(2)->rect.size.x, c.drawnMeanwhile ? 110 : 0);
    if (c.drawnMeanwhile) {
      EXPECT_TRUE(b.atRest(2, 0));
    }
    // then its cue plays as ever, and it ends in its slot
    if (c.closeUp) b.w.frame([&] { b.closeUp(false); });
    b.wait(b.cue().FlyTime + 0.05f);
    if (!c.closeUp) b.wait(b.cue().FlyTime + 0.05f);
    EXPECT_FALSE(b.cue().waiting(2));
    EXPECT_FALSE(b.cue().flying(2));
    EXPECT_TRUE(b.atRest(2, 0));
    EXPECT_TRUE(b.glow(2)->activeSelf());
  }
}

// The slot may move while the icon flies (the bar makes room for it): the
// flight keeps leaving from the view and ends wherever the slot is now.
TEST(ItemCue, AFlightEndsOnItsSlotAlsoWhenTheSlotMovesMeanwhile) {
  Bar b;
  b.w.frame([&] { b.icon(2)->SetActive(true); });
  ASSERT_TRUE(b.cue().flying(2));
  Vec2 start = b.at(2);
  b.w.frame([&] { b.w.find("Slot2")->localPosition.x += 432; });
  // one frame on it has barely moved from where it left, not jumped with the slot
  EXPECT_NEAR(b.at(2).x, start.x, 40);
  EXPECT_NEAR(b.at(2).y, start.y, 40);
  b.wait(b.cue().FlyTime + 0.05f);
  EXPECT_FALSE(b.cue().flying(2));
  EXPECT_TRUE(b.atRest(2, 0));
  EXPECT_NEAR(b.at(2).x, 224 + 432 + 100, 0.01f);
}

TEST(ItemCue, TwoItemsAtOnceFlyOneAfterTheOther) {
  Bar b;
  b.w.frame([&] {
    b.icon(1)->SetActive(true);
    b.icon(2)->SetActive(true);
  });
  b.w.frame();
  EXPECT_TRUE(b.cue().flying(1));
  EXPECT_TRUE(b.cue().waiting(2));
  EXPECT_EQ(b.icon(2)->rect.size.x, 0) << "the second icon waits for its own flight";
  b.wait(b.cue().FlyTime + 0.05f);
  EXPECT_TRUE(b.atRest(1, 0));
  EXPECT_TRUE(b.cue().flying(2));
  EXPECT_TRUE(b.glow(1)->activeSelf());
  b.wait(b.cue().FlyTime + 0.05f);
  EXPECT_TRUE(b.atRest(2, 0));
  EXPECT_TRUE(b.glow(2)->activeSelf());
}

TEST(ItemCue, AnItemThatLeavesInFlightIsPutBackAtOnce) {
  Bar b;
  b.w.frame([&] { b.icon(1)->SetActive(true); });
  b.wait(0.1f);
  ASSERT_TRUE(b.cue().flying(1));
  b.w.frame([&] { b.icon(1)->SetActive(false); });
  b.w.frame();
  EXPECT_FALSE(b.cue().flying(1));
  EXPECT_TRUE(b.atRest(1, 0));
  EXPECT_FALSE(b.glow(1)->activeSelf());
}

}  // namespace
}  // namespace vesk
