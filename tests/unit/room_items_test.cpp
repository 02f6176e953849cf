// Item pickups and uses: each pickup's steps in their order, each use with its
// condition met and with each condition flag wrong in turn, the drawer spot's
// three stages, item 4's two pieces in both orders, the delayed Oyuwaku, and
// the two endings removing the controller.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "room_fixture.h"

namespace vesk {
namespace {

using testing::grouped;
using testing::RoomFixture;
using testing::Scenes;
using Trace = std::vector<std::string>;

// ---------------------------------------------------------------- pickups

struct PickupCase {
  std::string op;
  std::vector<int> before;  // flags set before the tap
  Trace want;
};

void PrintTo(const PickupCase& c, std::ostream* os) { *os << c.op; }

const std::vector<PickupCase> kPickups = {
    {"Item1get1vesk", {}, {"set 78", "set 1", "sfx 1", "closeup ITEM1_1", "view STAGE020"}},
    {"Item1get2vesk", {1, 21, 78, 110}, {"set 79", "clear 21", "sfx 1", "closeup ITEM1_2", "view STAGE056"}},
    {"Item2get1vesk", {}, {"set 2", "set 80", "sfx 1", "closeup ITEM2_1", "view STAGE016"}},
    {"Item3get1vesk", {}, {"set 81", "set 3", "sfx 1", "closeup ITEM3_1", "view STAGE012"}},
    {"Item3get2vesk", {3, 23, 104, 111}, {"set 81", "clear 23", "sfx 1", "closeup ITEM3_3", "view STAGE038"}},
    {"Item5get1vesk", {}, {"set 5", "set 84", "sfx 1", "closeup ITEM5_1", "view STAGE051"}},
    {"Item6get1vesk", {}, {"set 6", "set 85", "sfx 1", "view STAGE008", "closeup ITEM6_1"}},
    {"Item7get1vesk", {}, {"set 7", "set 86", "sfx 1", "closeup ITEM7_1", "view STAGE061"}},
    {"Item8get1vesk", {}, {"set 8", "set 87", "sfx 1", "closeup ITEM8_1", "view STAGE035"}},
    {"Item8get2vesk", {8, 28, 87, 109}, {"clear 28", "set 88", "sfx 1", "closeup ITEM8_2", "view STAGE028"}},
    {"Item9get1vesk", {}, {"set 9", "set 89", "sfx 1", "closeup ITEM9_1", "view STAGE078"}},
    {"Item10get1vesk", {}, {"set 10", "set 90", "sfx 1", "closeup ITEM10_1", "view STAGE045"}},
    // Item 4: the first piece taken shows ITEM4_1, the second ITEM4_2, whichever spot it is.
    {"Item4get1vesk", {}, {"set 4", "set 82", "sfx 1", "closeup ITEM4_1", "view STAGE066"}},
    {"Item4get2vesk", {}, {"set 4", "set 83", "sfx 1", "closeup ITEM4_1", "view STAGE076"}},
    {"Item4get1vesk", {4, 83}, {"set 82", "sfx 1", "closeup ITEM4_2", "view STAGE066"}},
    {"Item4get2vesk", {4, 82}, {"set 83", "sfx 1", "closeup ITEM4_2", "view STAGE076"}},
};

class Pickup : public ::testing::TestWithParam<PickupCase> {};

// The flags are written before the sound, the pictures change after it.
TEST_P(Pickup, StepsInTheirOrder) {
  const PickupCase& c = GetParam();
  RoomFixture r;
  r.set(c.before);
  EXPECT_EQ(r.run(c.op), grouped(c.want));
}

INSTANTIATE_TEST_SUITE_P(Room, Pickup, ::testing::ValuesIn(kPickups),
                         [](const auto& info) { return info.param.op + "_" + std::to_string(info.index); });

TEST(PickupItem4, BothOrdersShowTheSamePairOfCloseups) {
  for (auto order : {std::pair{"Item4get1vesk", "Item4get2vesk"}, std::pair{"Item4get2vesk", "Item4get1vesk"}}) {
    RoomFixture r;
    r.run(order.first);
    EXPECT_EQ(r.closeup(), "ITEM4_1") << order.first;
    r.run(order.second);
    EXPECT_EQ(r.closeup(), "ITEM4_2") << order.second;
    EXPECT_TRUE(r.flags()[4] && r.flags()[82] && r.flags()[83]);
  }
}

// ---------------------------------------------------------------- uses

struct UseCase {
  std::string op;
  std::vector<std::pair<int, bool>> condition;  // flag, the state it must have
  Trace holds;
  Trace fails;
};

void PrintTo(const UseCase& c, std::ostream* os) { *os << c.op; }

const std::vector<UseCase> kUses = {
    {"Item1use1vesk", {{11, true}, {79, true}}, {"sfx 4", "view STAGE004"}, {"sfx 10"}},
    {"Item1use3vesk",
     {{11, true}, {79, true}, {115, false}},
     {"set 115", "set 21", "clear 11", "hide Waku1", "sfx 4", "view STAGE068"},
     {}},
    {"Item2use1vesk",
     {{12, true}, {80, true}},
     {"set 107", "set 22", "clear 12", "hide Waku2", "sfx 1", "view STAGE085"},
     {}},
    {"Item3use1vesk",
     {{13, true}, {81, true}, {104, false}},
     {"set 104", "sfx 1", "closeup ITEM3_3"},
     {"sfx 16", "water stop", "view STAGE036"}},
    {"Item3use2vesk",
     {{13, true}, {81, true}, {104, true}, {111, false}},
     {"set 111", "set 23", "clear 13", "clear 81", "hide Waku3", "sfx 18", "view STAGE039"},
     {}},
    {"Item4use1vesk",
     {{14, true}, {82, true}, {83, true}},
     {"set 106", "set 24", "clear 14", "hide Waku4", "sfx 1", "closeup ITEM10_3"},
     {}},
    {"Item5use1vesk", {{15, true}, {84, true}, {113, false}}, {"set 113", "sfx 23"}, {}},
    {"Item6use1vesk",
     {{16, true}, {85, true}},
     {"set 105", "set 26", "clear 16", "hide Waku6", "sfx 1", "closeup ITEM9_3"},
     {}},
    {"Item7use1vesk", {{17, true}, {86, true}}, {"set 112", "sfx 19", "view STAGE049"}, {}},
    {"Item8use1vesk", {{18, true}, {87, true}, {109, false}}, {"set 109", "set 28", "clear 18", "hide Waku8", "sfx 1"}, {}},
    {"Item9use1vesk", {{19, true}, {89, true}, {105, true}}, {"sfx 29", "view STAGE093"}, {}},
    {"Item10use1vesk", {{20, true}, {90, true}, {106, true}}, {"sfx 6", "view STAGE087"}, {}},
    {"Item10use2vesk", {{20, true}, {90, true}, {106, true}}, {"sfx 6", "view STAGE101"}, {}},
};

class Use : public ::testing::TestWithParam<UseCase> {};

void meet(RoomFixture& r, const std::vector<std::pair<int, bool>>& condition) {
  for (auto [f, on] : condition) r.flags()[f] = on;
}

TEST_P(Use, StepsWhenTheConditionHolds) {
  const UseCase& c = GetParam();
  RoomFixture r;
  meet(r, c.condition);
  EXPECT_EQ(r.run(c.op), grouped(c.holds));
}

TEST_P(Use, EachWrongConditionFlagTakesTheFailingBranch) {
  const UseCase& c = GetParam();
  for (size_t i = 0; i < c.condition.size(); ++i) {
    RoomFixture r;
    meet(r, c.condition);
    r.flags()[c.condition[i].first] = !c.condition[i].second;
    EXPECT_EQ(r.run(c.op), grouped(c.fails)) << "flag " << c.condition[i].first;
  }
}

// A new game, nothing selected: only the two uses with a failing branch do anything.
TEST_P(Use, NewGameWithNothingSelected) {
  const UseCase& c = GetParam();
  RoomFixture r;
  EXPECT_EQ(r.run(c.op), grouped(c.fails));
}

INSTANTIATE_TEST_SUITE_P(Room, Use, ::testing::ValuesIn(kUses), [](const auto& info) { return info.param.op; });

// Uses that do not consume their item can be repeated; the guarded ones act once.
TEST(UseRepeated, NonConsumingUsesRepeatAndGuardedOnesActOnce) {
  RoomFixture r;
  meet(r, {{17, true}, {86, true}});
  r.run("Item7use1vesk");
  r.run("STAGE001");
  EXPECT_EQ(r.run("Item7use1vesk"), grouped({"sfx 19", "view STAGE049"}));  // flag 112 already set
  EXPECT_TRUE(r.flags()[17] && !r.flags()[27]);

  meet(r, {{15, true}, {84, true}});
  EXPECT_EQ(r.run("Item5use1vesk"), grouped({"set 113", "sfx 23"}));
  EXPECT_EQ(r.run("Item5use1vesk"), Trace{});
  EXPECT_TRUE(r.flags()[15] && !r.flags()[25]);

  meet(r, {{13, true}, {81, true}});
  r.run("Item3use1vesk");
  r.run("MizuPlay");
  EXPECT_EQ(r.run("Item3use1vesk"), grouped({"sfx 16", "water stop", "view STAGE036"}));
}

// The drawer spot: tapped without item 1 it does nothing; item 1 opens it
// (no view change); afterwards any tap looks inside, before and after item 8
// has been taken from it.
TEST(UseDrawer, Item1use2veskInItsThreeStages) {
  RoomFixture r;
  EXPECT_EQ(r.run("Item1use2vesk"), Trace{});
  r.set({1, 78});
  EXPECT_EQ(r.run("Item1use2vesk"), Trace{}) << "item 1 held but not selected";
  r.set({11});
  r.clear({78});
  EXPECT_EQ(r.run("Item1use2vesk"), Trace{}) << "selected but flag 78 clear";
  r.set({78});
  EXPECT_EQ(r.run("Item1use2vesk"), grouped({"set 110", "set 21", "clear 11", "hide Waku1", "sfx 4"}));
  EXPECT_EQ(r.run("Item1use2vesk"), grouped({"view STAGE034", "sfx 15"})) << "nothing selected now";
  r.run("Item8get1vesk");
  r.run("STAGE001");
  EXPECT_EQ(r.run("Item1use2vesk"), grouped({"view STAGE035", "sfx 15"}));
  r.set({11, 12});
  EXPECT_EQ(r.run("Item1use2vesk"), Trace{"sfx 15"}) << "already on STAGE035, selection ignored";
}

// A consuming use leaves the other frames alone and the item out of the bar.
TEST(UseConsumes, OnlyItsOwnFrameIsHidden) {
  RoomFixture r;
  meet(r, {{16, true}, {85, true}, {6, true}});
  r.run("Item6use1vesk");
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(r.w.find("Waku" + std::to_string(i))->activeSelf(), i != 6) << i;
  EXPECT_TRUE(r.flags()[6]) << "possession stays";
}

// A missing frame ends the use at that step: the flags already written stay,
// the sound and the view do not come.
TEST(UseConsumes, MissingFrameEndsTheStepsThere) {
  RoomFixture r;
  r.w.world().Destroy(r.w.find("Waku2"));
  r.w.frame();
  meet(r, {{12, true}, {80, true}});
  EXPECT_EQ(r.run("Item2use1vesk"), grouped({"set 107", "set 22", "clear 12"}));
}

// ---------------------------------------------------------------- Oyuwaku

TEST(Oyuwaku, FourSecondsAfterItem3use2veskEvenAfterMoving) {
  RoomFixture r;
  r.w.world().setDeltaTime(0.25f);
  meet(r, {{13, true}, {81, true}, {104, true}});
  r.run("Item3use2vesk");
  EXPECT_EQ(r.view(), 39);
  r.runFor(1.5);
  r.run("STAGE002");       // the player walks away
  r.run("Item3use2vesk");  // and taps the spot's operation again: refused, no second call
  EXPECT_EQ(r.runFor(1.5), Trace{}) << "3.5 s after the use";
  EXPECT_EQ(r.view(), 2);
  EXPECT_EQ(r.runFor(1), Trace{"view STAGE040"}) << "4.5 s after the use";
  EXPECT_EQ(r.runFor(6), Trace{}) << "it runs once";
}

TEST(Oyuwaku, DiesWithTheController) {
  RoomFixture r(Scenes{{"veskending1", "objects:\n  - name: End\n"}});
  r.w.world().setDeltaTime(0.25f);
  meet(r, {{13, true}, {81, true}, {104, true}});
  r.run("Item3use2vesk");
  r.runFor(1.5);
  r.run("GameEnding1");  // the fade loads the ending 3 s from now, after Oyuwaku's moment
  r.runFor(2.5);
  ASSERT_EQ(r.w.world().currentScene(), "room");
  EXPECT_EQ(r.view(), 39) << "4.25 s after the use, the controller gone";
}

// ---------------------------------------------------------------- endings

TEST(Ending, RemovesTheControllerAndFadesToItsScene) {
  struct Row {
    const char* op;
    Trace sounds;
    const char* scene;
  };
  const Row rows[] = {{"GameEnding1", {"sfx 11"}, "veskending1"}, {"GameEnding2", {"sfx 20", "sfx 33"}, "veskending2"}};
  for (const Row& row : rows) {
    RoomFixture r(Scenes{{"veskending1", "objects:\n  - name: End1\n"}, {"veskending2", "objects:\n  - name: End2\n"}});
    r.w.world().setDeltaTime(0.5f);
    r.set({11, 79});
    auto before = r.flags();
    EXPECT_EQ(r.run(row.op), row.sounds) << row.op;
    EXPECT_EQ(r.w.world().countComponents(TypeRegistry::global().typeOf<MovesVesk>()), 0) << row.op;
    ASSERT_NE(r.w.find("RoomController"), nullptr) << "only the component goes, not its object";
    // Taps during the fade reach no controller.
    EXPECT_EQ(r.run("Item1use1vesk"), Trace{}) << row.op;
    EXPECT_EQ(r.run("Idou06vesk"), Trace{}) << row.op;
    EXPECT_EQ(r.run(row.op), Trace{}) << row.op;
    EXPECT_EQ(r.flags(), before) << "an ending changes no flag";
    EXPECT_EQ(r.w.world().currentScene(), "room");
    r.runFor(3.5);
    EXPECT_EQ(r.w.world().currentScene(), row.scene) << row.op;
  }
}

}  // namespace
}  // namespace vesk
