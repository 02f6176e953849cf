// The item bar's selection: taps on slots, the selection frames, the close
// button and the scene start, on a small scene with the bar's ten frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "inventory/item_waku_vesk.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Ten frames F1..F10 (all shown in the file, so the scene start has something
// to hide), a panel standing on a close-up, and the bar. `emptyFrame` leaves
// that frame's reference out.
std::string barScene(int emptyFrame = 0) {
  std::string s = "objects:\n  - name: Panel\n    position: [30000, 0, 0]\n";
  for (int k = 1; k <= 10; ++k) s += "  - name: F" + std::to_string(k) + "\n";
  s += "  - name: Bar\n    components:\n      - type: ItemWakuVesk\n        PanelItems: Panel\n";
  for (int k = 1; k <= 10; ++k)
    if (k != emptyFrame) s += "        Waku" + std::to_string(k) + ": F" + std::to_string(k) + "\n";
  return s;
}

struct Bar {
  WorldFixture w;
  explicit Bar(int emptyFrame = 0) {
    w.scene("bar", barScene(emptyFrame));
    w.start("bar");
    w.observer.sfx.clear();
  }
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  GameObject* frame(int k) { return w.find("F" + std::to_string(k)); }
  void tap(int slot) { w.call("ItemWakuVesk", slotTapName(slot)); }
  // Slots whose selection flag is set, and slots whose frame is shown.
  std::vector<int> selectedSlots() {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (flag(10 + k)) out.push_back(k);
    return out;
  }
  std::vector<int> shownFrames() {
    std::vector<int> out;
    for (int k = 1; k <= 10; ++k)
      if (frame(k)->activeSelf()) out.push_back(k);
    return out;
  }
};

using Slots = std::vector<int>;

TEST(ItemBarStart, HidesEveryFrameAndClearsTheSelectionOfAContinuedGame) {
  WorldFixture w;
  w.scene("before", "objects:\n  - name: X\n");
  w.scene("bar", barScene());
  w.start("before");
  auto& flags = veskFlagManager::Instance()->flags;
  for (int i = 11; i <= 20; ++i) flags[i] = true;
  flags[3] = flags[23] = flags[81] = true;
  ASSERT_TRUE(w.world().loadSceneNow("bar"));
  w.frame();
  for (int k = 1; k <= 10; ++k) {
    EXPECT_FALSE(flags[10 + k]) << k;
    EXPECT_FALSE(w.find("F" + std::to_string(k))->activeSelf()) << k;
  }
  // Only the selection goes: what was picked up and used stays.
  EXPECT_TRUE(flags[3]);
  EXPECT_TRUE(flags[23]);
  EXPECT_TRUE(flags[81]);
  EXPECT_TRUE(w.observer.sfx.empty());
}

// Without the flag store (a scene without the services) every operation stops
// where it needs the flags; the frames are still hidden at scene start.
TEST(ItemBarStart, WithoutTheFlagStoreOperationsStopQuietly) {
  WorldFixture w;
  std::string s = barScene();
  s += "      - {type: MoveAboutItemsVesk, PanelItems: Panel}\n      - {type: IconShowDelVesk, Item1: F1}\n";
  s += "      - {type: ItemIconVesk, Icon1_1: F2}\n      - {type: ImageDelVesk, Kesi1: F3}\n";
  w.scene("bare", s, false);
  w.start("bare");
  w.find("F1")->SetActive(true);
  w.find("F2")->SetActive(true);
  w.find("F3")->SetActive(true);
  w.call("ItemWakuVesk", "ITEM01waku");
  w.call("MoveAboutItemsVesk", "OpenItem1");
  w.call("ItemWakuVesk", "ITEM_CLOSE");
  w.frames(2);
  EXPECT_EQ(w.find("Panel")->localPosition.x, 30000);
  EXPECT_TRUE(w.find("F1")->activeSelf());
  EXPECT_TRUE(w.find("F2")->activeSelf());
  EXPECT_TRUE(w.find("F3")->activeSelf());
  EXPECT_FALSE(w.find("F4")->activeSelf());  // hidden by the scene start before it needed the flags
}

TEST(ItemBarTap, FirstTapSelectsSecondTapDeselects) {
  Bar b;
  b.flag(4) = true;
  b.tap(4);
  EXPECT_EQ(b.selectedSlots(), Slots{4});
  EXPECT_EQ(b.shownFrames(), Slots{4});
  EXPECT_EQ(b.w.observer.sfx, std::vector<int>{8});
  b.tap(4);
  EXPECT_EQ(b.selectedSlots(), Slots{});
  EXPECT_EQ(b.shownFrames(), Slots{});
  EXPECT_EQ(b.w.observer.sfx, (std::vector<int>{8, 8}));
}

TEST(ItemBarTap, SwitchingSlotsMovesTheFrameWithOneSound) {
  Bar b;
  b.flag(2) = b.flag(9) = true;
  b.tap(2);
  b.w.observer.sfx.clear();
  b.tap(9);
  EXPECT_EQ(b.selectedSlots(), Slots{9});
  EXPECT_EQ(b.shownFrames(), Slots{9});
  EXPECT_EQ(b.w.observer.sfx, std::vector<int>{8});
}

// Slots that cannot be selected: nothing changes and nothing sounds.
struct Refused {
  const char* name;
  std::vector<int> flagsOn;  // set before the tap
  Slots framesShown;         // frames shown before the tap
  int slot;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class ItemBarRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ItemBarRefuses, LeavesFlagsFramesAndSoundAlone) {
  const Refused& c = GetParam();
  Bar b;
  for (int f : c.flagsOn) b.flag(f) = true;
  for (int k = 1; k <= 10; ++k) b.frame(k)->SetActive(false);
  for (int k : c.framesShown) b.frame(k)->SetActive(true);
  auto before = veskFlagManager::Instance()->flags;
  b.tap(c.slot);
  EXPECT_EQ(veskFlagManager::Instance()->flags, before);
  EXPECT_EQ(b.shownFrames(), c.framesShown);
  EXPECT_TRUE(b.w.observer.sfx.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ItemBarRefuses,
    ::testing::Values(Refused{"NotPickedUp", {}, {}, 1}, Refused{"NotPickedUpWhileAnotherIsSelected", {2, 12}, {2}, 5},
                      Refused{"UsedUp", {3, 23}, {}, 3},
                      // a stale selection of a used-up item is not dropped by its slot either
                      Refused{"UsedUpButStillFlaggedSelected", {8, 18, 28}, {8}, 8},
                      Refused{"SelectionFlagWithoutTheItem", {16}, {6}, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemBarTap, AnItemBackInItsSecondFormIsSelectableAgain) {
  Bar b;
  b.flag(1) = b.flag(21) = true;
  b.tap(1);
  EXPECT_EQ(b.selectedSlots(), Slots{});
  b.flag(21) = false;  // the second pickup
  b.tap(1);
  EXPECT_EQ(b.selectedSlots(), Slots{1});
  EXPECT_EQ(b.shownFrames(), Slots{1});
}

TEST(ItemBarTap, SelectingLeavesExactlyOneSelectionWhateverOthersWrote) {
  Bar b;
  b.flag(5) = true;
  for (int k : {1, 3, 7, 10}) {
    b.flag(10 + k) = true;
    b.frame(k)->SetActive(true);
  }
  b.tap(5);
  EXPECT_EQ(b.selectedSlots(), Slots{5});
  EXPECT_EQ(b.shownFrames(), Slots{5});
}

TEST(ItemBarTap, DeselectingTouchesOnlyItsOwnFlagAndFrame) {
  Bar b;
  b.flag(5) = true;
  b.tap(5);
  b.flag(12) = true;  // written behind the bar's back
  b.frame(2)->SetActive(true);
  b.tap(5);
  EXPECT_EQ(b.selectedSlots(), Slots{2});
  EXPECT_EQ(b.shownFrames(), Slots{2});
}

// Any run of taps over a bar where every item is held, some used up, keeps at
// most one selection, and the frames show exactly the selection.
TEST(ItemBarTap, AnyRunOfTapsKeepsAtMostOneSelectionMatchingTheFrames) {
  Bar b;
  for (int k = 1; k <= 10; ++k) b.flag(k) = true;
  b.flag(22) = b.flag(26) = true;
  unsigned state = 12345;
  for (int step = 0; step < 300; ++step) {
    state = state * 1103515245u + 12345u;
    int slot = 1 + static_cast<int>((state >> 16) % 10);
    b.tap(slot);
    Slots sel = b.selectedSlots();
    ASSERT_LE(sel.size(), 1u) << "step " << step << " slot " << slot;
    ASSERT_EQ(b.shownFrames(), sel) << "step " << step;
    ASSERT_FALSE(b.flag(12) || b.flag(16)) << "a used-up item got selected at step " << step;
  }
}

TEST(ItemBarClose, ClosesThePanelAndDropsAnySelection) {
  Bar b;
  b.flag(3) = b.flag(7) = true;
  b.tap(3);
  b.flag(17) = true;  // a second selection written elsewhere
  b.frame(7)->SetActive(true);
  b.w.observer.sfx.clear();
  b.w.call("ItemWakuVesk", "ITEM_CLOSE");
  EXPECT_EQ(b.w.observer.sfx, std::vector<int>{8});
  Vec3 p = b.w.find("Panel")->localPosition;
  EXPECT_EQ(p.x, -2500);
  EXPECT_EQ(p.y, 0);
  EXPECT_EQ(p.z, 0);
  EXPECT_EQ(b.selectedSlots(), Slots{});
  EXPECT_EQ(b.shownFrames(), Slots{});
  EXPECT_TRUE(b.flag(3));
  EXPECT_TRUE(b.flag(7));
}

TEST(ItemBarClose, WithNothingSelectedStillSoundsAndCloses) {
  Bar b;
  b.w.call("ItemWakuVesk", "ITEM_CLOSE");
  EXPECT_EQ(b.w.observer.sfx, std::vector<int>{8});
  EXPECT_EQ(b.w.find("Panel")->localPosition.x, -2500);
}

TEST(ItemBarTap, AFrameLeftOutOfTheSceneStopsOnlyTheFrameStep) {
  Bar b(7);
  b.flag(2) = true;
  b.tap(2);
  // The flags are written before the frames; the frames up to the gap are set.
  EXPECT_EQ(b.selectedSlots(), Slots{2});
  EXPECT_TRUE(b.frame(2)->activeSelf());
  b.flag(7) = true;
  b.tap(7);  // selecting the slot without a frame must not fall over
  EXPECT_EQ(b.selectedSlots(), Slots{7});
}

}  // namespace
}  // namespace vesk
