// Close-ups of the items (which picture each slot opens in each state, and
// the 41 direct close-up operations) and the icons' earlier-form pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Matches the x that kCloseupScene gives Panel. It lies one 2500 step left of the first close-up
// at x = 0, so a closed panel can't be mistaken for any picture in the list.
constexpr float kClosed = -2500;

// Only PanelItems is wired to the component. Frame4 is a bare object that starts active, there so
// a test can check that opening an item leaves it alone.
const char* kCloseupScene = R"(objects:
  - name: Panel
    position: [-2500, 0, 0]
  - name: Frame4
  - name: Bar
    components:
      - type: MoveAboutItemsVesk
        PanelItems: Panel
)";

// Each test, and each row of the parameter table, builds its own. Sounds are cleared after the
// scene has started, so a later check for silence covers only the operations the test calls.
struct Closeups {
  WorldFixture w;
  Closeups() {
    w.scene("closeups", kCloseupScene);
    w.start("closeups");
    w.observer.sfx.clear();
  }
  // Returns a reference into the live flag store, so assigning through it changes what the next
  // operation reads.
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  float panelX() { return w.find("Panel")->localPosition.x; }
};

// The 41 close-ups in panel order: close-up k stands at x = 2500 k.
const std::vector<std::string> kCloseups = {
    "ITEM1_1",  "ITEM1_2",  "ITEM1_3",  "ITEM2_1",  "ITEM2_2",  "ITEM2_3",   "ITEM3_1",   "ITEM3_2",  "ITEM3_3",
    "ITEM4_1",  "ITEM4_2",  "ITEM4_3",  "ITEM5_1",  "ITEM5_2",  "ITEM5_3",   "ITEM6_1",   "ITEM6_2",  "ITEM6_3",
    "ITEM7_1",  "ITEM7_2",  "ITEM7_3",  "ITEM8_1",  "ITEM8_2",  "ITEM8_3",   "ITEM8_4",   "ITEM9_1",  "ITEM9_2",
    "ITEM9_3",  "ITEM9_4",  "ITEM10_1", "ITEM10_2", "ITEM10_3", "ITEM10_4",  "ITEM10_5",  "ITEM10_6", "ITEM10_7",
    "ITEM10_8", "ITEM10_9", "ITEM10_10", "ITEM10_11", "ITEM10_12"};

// The position comes from the name's index in kCloseups: ITEM2_1 has index 3, so x = 7500. The
// order of that list is therefore part of the expectation.
float closeupX(const std::string& name) {
  for (size_t k = 0; k < kCloseups.size(); ++k)
    if (kCloseups[k] == name) return 2500.0f * static_cast<float>(k);
  // The fallback of 0 is also the real position of ITEM1_1, so an unknown name has to be reported
  // here or a typo could pass as that picture.
  ADD_FAILURE() << "no close-up " << name;
  return 0;
}

TEST(CloseupOps, EachOfThe41PutsThePanelOnItsPicture) {
  Closeups c;
  ASSERT_EQ(kCloseups.size(), 41u);
  for (const std::string& name : kCloseups) {
    // Starting from an offset on all three axes proves that the operation writes each of them.
    // Without the reset, y and z would still be 0 from the previous round.
    c.w.find("Panel")->localPosition = Vec3{123, 45, 6};
    c.w.call("MoveAboutItemsVesk", name);
    Vec3 p = c.w.find("Panel")->localPosition;
    EXPECT_EQ(p.x, closeupX(name)) << name;
    EXPECT_EQ(p.y, 0) << name;
    EXPECT_EQ(p.z, 0) << name;
  }
  // The loop takes its expectations from kCloseups itself, so these literals pin the list down:
  // ITEM8_4 has index 24 (60000), ITEM9_1 index 25 (62500) and ITEM10_12 index 40 (100000).
  EXPECT_EQ(closeupX("ITEM8_4"), 60000);
  EXPECT_EQ(closeupX("ITEM9_1"), 62500);
  EXPECT_EQ(closeupX("ITEM10_12"), 100000);
  EXPECT_TRUE(c.w.observer.sfx.empty());
}

// Which close-up an open operation shows for the given flags (none: the panel stays closed).
struct Open {
  // Becomes the last part of the test's name, so it must be unique in the table and contain only
  // letters, digits or underscores.
  const char* name;
  int slot;
  std::vector<int> flagsOn;
  std::optional<std::string> shows;
};

// gtest finds this by argument-dependent lookup when it prints a parameter, so it must stay in the
// same namespace as Open.
void PrintTo(const Open& o, std::ostream* os) { *os << o.name; }

class OpenItem : public ::testing::TestWithParam<Open> {};

TEST_P(OpenItem, ShowsThePictureOfTheItemsForm) {
  const Open& o = GetParam();
  Closeups c;
  for (int f : o.flagsOn) c.flag(f) = true;
  c.w.call("MoveAboutItemsVesk", "OpenItem" + std::to_string(o.slot));
  if (o.shows)
    EXPECT_EQ(c.panelX(), closeupX(*o.shows));
  else
    EXPECT_EQ(c.panelX(), kClosed);
}

// Rows that open something set the slot's selection flag, 10 + slot, plus flags from 78 up that
// pick the form. In slot 4, either 82 or 83 alone gives ITEM4_1 and both give ITEM4_2, while in
// slot 8 flag 88 counts only together with 87. The flag numbered like the slot itself is not
// enough: {3, 13} opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, OpenItem,
    ::testing::Values(
        Open{"Key", 1, {1, 11, 78}, "ITEM1_1"}, Open{"FrontDoorKey", 1, {1, 11, 78, 79}, "ITEM1_2"},
        Open{"KeyNotSelected", 1, {1, 78}, std::nullopt},
        Open{"KeySecondFormWithoutTheFirstPickup", 1, {11, 79}, std::nullopt},
        Open{"Bulb", 2, {12, 80}, "ITEM2_1"}, Open{"BulbSelectionOfAnotherSlot", 2, {13, 80}, std::nullopt},
        Open{"Kettle", 3, {13, 81}, "ITEM3_1"},
        // after the second pickup (which itself shows ITEM3_3) the slot still opens the first picture
        Open{"KettleHeated", 3, {13, 81, 104, 111}, "ITEM3_1"},
        Open{"KettleNotInHand", 3, {3, 13}, std::nullopt},
        Open{"FirstBatteryPiece", 4, {14, 82}, "ITEM4_1"}, Open{"SecondBatteryPieceAlone", 4, {14, 83}, "ITEM4_1"},
        Open{"BothBatteries", 4, {14, 82, 83}, "ITEM4_2"}, Open{"NoBattery", 4, {4, 14}, std::nullopt},
        Open{"Cloth", 5, {15, 84}, "ITEM5_1"}, Open{"Screwdriver", 6, {16, 85}, "ITEM6_1"},
        Open{"Magnifier", 7, {17, 86}, "ITEM7_1"}, Open{"Capsule", 8, {18, 87}, "ITEM8_1"},
        Open{"Flower", 8, {18, 87, 88}, "ITEM8_2"}, Open{"FlowerWithoutTheCapsule", 8, {18, 88}, std::nullopt},
        Open{"PhotoFrame", 9, {19, 89}, "ITEM9_1"}, Open{"PhotoFrameOpened", 9, {19, 89, 105}, "ITEM9_3"},
        Open{"Torch", 10, {20, 90}, "ITEM10_1"},
        // the batteries in the torch do not change what the slot opens
        Open{"TorchWithBatteries", 10, {20, 90, 106}, "ITEM10_1"},
        Open{"TorchNotTaken", 10, {10, 20}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(OpenItem, NeverSoundsNorTouchesTheSelectionOrItsFrame) {
  Closeups c;
  c.flag(4) = c.flag(14) = c.flag(82) = true;
  // Plain auto makes a copy. A reference would compare the store with itself and always match.
  auto before = veskFlagManager::Instance()->flags;
  c.w.call("MoveAboutItemsVesk", "OpenItem4");
  EXPECT_EQ(c.panelX(), closeupX("ITEM4_1"));
  EXPECT_EQ(veskFlagManager::Instance()->flags, before);
  EXPECT_TRUE(c.w.find("Frame4")->activeSelf());
  EXPECT_TRUE(c.w.observer.sfx.empty());
}

TEST(OpenItem, AnOpenCloseupIsReplacedWithoutClosingFirst) {
  Closeups c;
  // A direct operation puts up a close-up without setting any flags; this one stands at x = 77500.
  c.w.call("MoveAboutItemsVesk", "ITEM10_3");
  c.flag(19) = c.flag(89) = true;
  c.w.call("MoveAboutItemsVesk", "OpenItem9");
  EXPECT_EQ(c.panelX(), closeupX("ITEM9_1"));
  // an open operation that finds no row leaves the close-up on screen
  c.w.call("MoveAboutItemsVesk", "OpenItem2");
  // Neither 12 nor 80 is set, so slot 2 has nothing to show, and the panel must stay at 62500
  // rather than go back to -2500.
  EXPECT_EQ(c.panelX(), closeupX("ITEM9_1"));
}

// The earlier-form pictures on the icons of slots 1, 4, 8 and 9.
const char* kIconScene = R"(objects:
  - name: P1
  - name: P4
  - name: P8
  - name: P9
  - name: Icons
    components:
      - type: ItemIconVesk
        Icon1_1: P1
        Icon4_1: P4
        Icon8_1: P8
        Icon9_1: P9
)";

struct IconCase {
  const char* name;
  // Set once the scene has started, so the change has to be picked up by the single frame that
  // follows.
  std::vector<int> flagsOn;
  std::vector<std::string> hidden;  // the pictures gone after a frame
};

void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class IconVariants : public ::testing::TestWithParam<IconCase> {};

// All four pictures start active, and each is checked in both directions, so a row also fails if a
// flag hides a picture that belongs to another slot.
TEST_P(IconVariants, HideTheEarlierFormOnceTheItemHasChanged) {
  const IconCase& c = GetParam();
  WorldFixture w;
  w.scene("icons", kIconScene);
  w.start("icons");
  for (int f : c.flagsOn) veskFlagManager::Instance()->flags[f] = true;
  w.frame();
  for (const char* p : {"P1", "P4", "P8", "P9"}) {
    bool gone = std::find(c.hidden.begin(), c.hidden.end(), p) != c.hidden.end();
    EXPECT_EQ(w.find(p)->activeSelf(), !gone) << p;
  }
}

// Flags 79, 88 and 105 each hide one picture by themselves, whereas P4 goes only when 82 and 83
// are both set.
INSTANTIATE_TEST_SUITE_P(
    Table, IconVariants,
    ::testing::Values(IconCase{"NewGame", {}, {}},
                      // the first pickups and the plain possession flags change no icon
                      IconCase{"FirstFormsHeld", {1, 4, 8, 9, 78, 87, 89}, {}},
                      IconCase{"FrontDoorKey", {79}, {"P1"}}, IconCase{"OneBatteryPiece", {82}, {}},
                      IconCase{"OtherBatteryPiece", {83}, {}}, IconCase{"BothBatteries", {82, 83}, {"P4"}},
                      IconCase{"Flower", {88}, {"P8"}}, IconCase{"FrameOpened", {105}, {"P9"}},
                      IconCase{"Everything", {79, 82, 83, 88, 105}, {"P1", "P4", "P8", "P9"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconVariants, OnlyEverHide) {
  WorldFixture w;
  w.scene("icons", kIconScene);
  w.start("icons");
  w.find("P4")->SetActive(false);  // hidden by the scene or someone else, flags clear
  w.frames(2);
  EXPECT_FALSE(w.find("P4")->activeSelf());
  veskFlagManager::Instance()->flags[79] = true;
  w.frame();
  EXPECT_FALSE(w.find("P1")->activeSelf());
  // Flag 79 is still on, so a picture shown again by other code must be gone after the next frame.
  // Hiding it once, at the moment the flag changes, would not pass.
  w.find("P1")->SetActive(true);
  w.frame();
  EXPECT_FALSE(w.find("P1")->activeSelf());
}

}  // namespace
}  // namespace vesk
