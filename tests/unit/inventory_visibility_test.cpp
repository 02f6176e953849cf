// Icons and scenery that follow the flags every frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Icons I1..I10, all shown in the file, and the eight scenery pieces with the
// visibility the room gives them (K2..K4 start hidden, the others shown).
std::string visibilityScene() {
  std::string s = "objects:\n";
  for (int k = 1; k <= 10; ++k) s += "  - name: I" + std::to_string(k) + "\n";
  for (int k = 1; k <= 8; ++k) {
    s += "  - name: K" + std::to_string(k) + "\n";
    if (k >= 2 && k <= 4) s += "    active: false\n";
  }
  // Both components sit on the one Rules object: the ImageDelVesk entry added below continues this
  // components list and needs the same indentation.
  s += "  - name: Rules\n    components:\n      - type: IconShowDelVesk\n";
  for (int k = 1; k <= 10; ++k) s += "        Item" + std::to_string(k) + ": I" + std::to_string(k) + "\n";
  s += "      - type: ImageDelVesk\n";
  for (int k = 1; k <= 8; ++k) s += "        Kesi" + std::to_string(k) + ": K" + std::to_string(k) + "\n";
  return s;
}

struct Room {
  WorldFixture w;
  Room() {
    w.scene("vis", visibilityScene());
    w.start("vis");
  }
  // Returns a reference, so tests can both write a flag and chain assignments over several.
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  bool shown(const std::string& name) { return w.find(name)->activeSelf(); }
  std::string icons() {  // "1..........": '1' where the icon is shown
    std::string s;
    for (int k = 1; k <= 10; ++k) s += shown("I" + std::to_string(k)) ? '1' : '.';
    return s;
  }
  std::string scenery() {
    std::string s;
    for (int k = 1; k <= 8; ++k) s += shown("K" + std::to_string(k)) ? '1' : '.';
    return s;
  }
};

TEST(Icons, ANewGameHasNoIconAndTheSceneryAsLaidOut) {
  Room r;
  // No frame is run by this test, and the file has all the icons active, so starting the scene
  // must already have applied the icon rule.
  EXPECT_EQ(r.icons(), "..........");
  EXPECT_EQ(r.scenery(), "1...1111");
}

struct IconCase {
  const char* name;
  std::vector<int> flagsOn;
  const char* icons;
};

// GoogleTest finds this through the type's namespace and prints the case name in failures instead
// of raw bytes.
void PrintTo(const IconCase& c, std::ostream* os) { *os << c.name; }

class IconRule : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconRule, ShownExactlyWhileHeldAndNotUsedUp) {
  const IconCase& c = GetParam();
  Room r;
  for (int f : c.flagsOn) r.flag(f) = true;
  r.w.frame();
  EXPECT_EQ(r.icons(), c.icons);
}

// For item k, flag k means held and flag 20 + k used up; 10 + k is the selection and is ignored.
// In SelectedAndUsedUp, item 3 is held but 23 hides it, while item 7 is held with only 17 beside
// it, so the seventh mark alone is '1'.
INSTANTIATE_TEST_SUITE_P(
    Table, IconRule,
    ::testing::Values(IconCase{"EachHeld", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, "1111111111"},
                      IconCase{"SomeHeld", {2, 5, 10}, ".1..1....1"},
                      // a used-up item has no icon, although it stays picked up
                      IconCase{"UsedUpOnes", {1, 2, 3, 4, 6, 8, 21, 22, 23, 24, 26, 28}, ".........."},
                      IconCase{"UsedUpWithoutPickup", {21, 25, 30}, ".........."},
                      // the selection flags play no part
                      IconCase{"SelectedAndUsedUp", {3, 13, 23, 7, 17}, "......1..."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Icons, EveryFrameOverwritesAnyOtherChangeBothWays) {
  Room r;
  r.flag(1) = r.flag(21) = true;
  r.flag(3) = true;
  r.w.frame();
  EXPECT_EQ(r.icons(), "..1.......");
  // I1 is held but used up, I3 is held and unused; each is now forced to the opposite of its rule,
  // and one frame must undo both.
  r.w.find("I1")->SetActive(true);
  r.w.find("I3")->SetActive(false);
  r.w.frame();
  EXPECT_EQ(r.icons(), "..1.......");
  r.flag(21) = false;  // item 1 comes back in its second form
  r.w.frame();
  EXPECT_EQ(r.icons(), "1.1.......");
}

struct SceneryCase {
  const char* name;
  std::vector<int> flagsOn;
  const char* scenery;  // K1..K8 after a frame
};

void PrintTo(const SceneryCase& c, std::ostream* os) { *os << c.name; }

class SceneryRule : public ::testing::TestWithParam<SceneryCase> {};

TEST_P(SceneryRule, EachFlagSwitchesItsPieces) {
  const SceneryCase& c = GetParam();
  Room r;
  for (int f : c.flagsOn) r.flag(f) = true;
  r.w.frame();
  EXPECT_EQ(r.scenery(), c.scenery);
}

// Each result starts from the layout "1...1111". 108 hides K1, 111 shows K2 to K4, 113 hides K5
// and K6, 116 hides K7 and K8. All four together therefore give ".111....".
INSTANTIATE_TEST_SUITE_P(
    Table, SceneryRule,
    ::testing::Values(SceneryCase{"MirrorFogged", {108}, "....1111"}, SceneryCase{"HobOn", {111}, "11111111"},
                      SceneryCase{"PaintingWiped", {113}, "1.....11"}, SceneryCase{"BoardsGone", {116}, "1...11.."},
                      SceneryCase{"All", {108, 111, 113, 116}, ".111...."},
                      // neighbouring flags switch nothing
                      SceneryCase{"Neighbours", {107, 109, 110, 112, 114, 115, 117}, "1...1111"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Scenery, UntilItsFlagARuleLeavesItsPiecesAlone) {
  Room r;
  // Unlike the icon rule, a scenery rule writes nothing while its flag is clear, so these two
  // changes must outlast the frames.
  r.w.find("K2")->SetActive(true);
  r.w.find("K7")->SetActive(false);
  r.w.frames(2);
  EXPECT_EQ(r.scenery(), "11..11.1");
  // 111 adds K3 and K4 to the K2 shown by hand, and 116 hides K8 beside the K7 already hidden,
  // hence "111111..".
  r.flag(111) = r.flag(116) = true;
  r.w.frame();
  EXPECT_EQ(r.scenery(), "111111..");
  // once acting, a rule keeps writing its pieces
  r.w.find("K3")->SetActive(false);
  r.w.find("K8")->SetActive(true);
  r.w.frame();
  EXPECT_EQ(r.scenery(), "111111..");
}

}  // namespace
}  // namespace vesk
