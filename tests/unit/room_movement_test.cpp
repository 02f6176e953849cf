// Movement between views: each operation with its flag clear and set, with
// every other flag clear and with every other flag set (so a movement reading
// the wrong flag shows), the three-flag and two-flag spots, and a movement
// without the flag store.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "room_fixture.h"

namespace vesk {
namespace {

using testing::grouped;
using testing::RoomFixture;
using Trace = std::vector<std::string>;

struct OneFlagCase {
  std::string op;
  int flag;
  Trace whenSet, whenClear;  // what the tap does, sounds in their place
};

void PrintTo(const OneFlagCase& c, std::ostream* os) { *os << c.op; }

const std::vector<OneFlagCase> kOneFlag = {
    {"LRbox1zuvo", 110, {"view STAGE062", "sfx 4"}, {"view STAGE056"}},
    {"LRbox2zuvo", 118, {"view STAGE105", "sfx 4"}, {"view STAGE099"}},
    {"LRbox3yaxe", 95, {"sfx 4", "view STAGE182"}, {"view STAGE176"}},
    {"Idou01vesk", 104, {"closeup ITEM3_3", "sfx 9"}, {"closeup ITEM3_2", "sfx 9"}},
    {"Idou02vesk", 106, {}, {"closeup ITEM10_2"}},
    {"Idou03vesk", 85, {"view STAGE008", "sfx 12"}, {"view STAGE006"}},
    {"Idou04vesk", 81, {"view STAGE012", "sfx 13"}, {"view STAGE010"}},
    {"Idou05vesk", 80, {"view STAGE016", "sfx 12"}, {"view STAGE014"}},
    {"Idou06vesk", 78, {"view STAGE020", "sfx 13"}, {"view STAGE018"}},
    {"Idou09vesk", 90, {"view STAGE045", "sfx 12"}, {"view STAGE043"}},
    {"Idou10vesk", 84, {"view STAGE051", "sfx 13"}, {"view STAGE050", "sfx 13"}},
    {"Idou11vesk", 112, {"view STAGE049"}, {"view STAGE048"}},
    {"Idou12vesk", 79, {"view STAGE056", "sfx 21"}, {"view STAGE054"}},
    {"Idou13vesk", 82, {"view STAGE066", "sfx 24"}, {"view STAGE065", "sfx 24"}},
    {"Idou14vesk", 83, {"view STAGE076", "sfx 25"}, {"view STAGE075", "sfx 25"}},
    {"Idou15vesk", 107, {"view STAGE085", "sfx 26"}, {"view STAGE084", "sfx 26"}},
    {"Idou16vesk", 107, {"view STAGE090", "sfx 28"}, {"view STAGE089", "sfx 28"}},
    {"Idou17vesk", 115, {"view STAGE095", "sfx 30"}, {}},
    {"Idou18vesk", 115, {"view STAGE095", "sfx 30"}, {"view STAGE094"}},
    {"Idou19vesk", 115, {}, {"view STAGE092"}},
    {"Idou20vesk", 116, {"view STAGE099", "sfx 32"}, {}},
    {"Idou21vesk", 86, {"view STAGE061"}, {"view STAGE060"}},
    {"Idou22vesk", 89, {"view STAGE078"}, {"view STAGE077"}},
};

std::vector<int> allFlagsBut(int except) {
  std::vector<int> out;
  for (int i = 0; i < flag::kGameFlagCount; ++i)
    if (i != except) out.push_back(i);
  return out;
}

class OneFlagMovement : public ::testing::TestWithParam<OneFlagCase> {};

TEST_P(OneFlagMovement, FollowsItsFlagOnly) {
  const OneFlagCase& c = GetParam();
  struct Setting {
    const char* what;
    std::vector<int> on;
    const Trace& want;
  };
  std::vector<int> all = allFlagsBut(-1);
  const Setting settings[] = {
      {"new game", {}, c.whenClear},
      {"only its flag", {c.flag}, c.whenSet},
      {"every flag but its own", allFlagsBut(c.flag), c.whenClear},
      {"every flag", all, c.whenSet},
  };
  for (const Setting& s : settings) {
    RoomFixture r;
    r.set(s.on);
    auto before = r.flags();
    EXPECT_EQ(r.run(c.op), grouped(s.want)) << s.what;
    EXPECT_EQ(r.flags(), before) << s.what;  // movement never writes a flag
  }
}

INSTANTIATE_TEST_SUITE_P(Room, OneFlagMovement, ::testing::ValuesIn(kOneFlag),
                         [](const auto& info) { return info.param.op; });

// The kitchen corner: flags 108, 109 and 88 in all eight combinations; the
// four that match no case leave the view as it was.
TEST(ThreeFlagMovement, Idou07veskKnowsFourCasesOfEight) {
  struct Row {
    bool f108, f109, f88;
    Trace want;
  };
  const Row rows[] = {
      {true, true, true, {"view STAGE028"}},   {true, true, false, {"view STAGE027"}},
      {true, false, false, {"view STAGE025"}}, {false, false, false, {"view STAGE023"}},
      {true, false, true, {}},                 {false, true, true, {}},
      {false, true, false, {}},                {false, false, true, {}},
  };
  for (const Row& row : rows) {
    RoomFixture r;
    r.run("STAGE042");
    r.flags()[108] = row.f108;
    r.flags()[109] = row.f109;
    r.flags()[88] = row.f88;
    std::string at = std::to_string(row.f108) + std::to_string(row.f109) + std::to_string(row.f88);
    EXPECT_EQ(r.run("Idou07vesk"), row.want) << "108 109 88 = " << at;
    EXPECT_EQ(r.view(), row.want.empty() ? 42 : std::stoi(row.want[0].substr(10))) << at;
  }
}

TEST(TwoFlagMovement, Idou08veskShowsTheChangedSpotOnlyWhileItem3LiesThere) {
  struct Row {
    bool f111, f81;
    int view;
  };
  const Row rows[] = {{true, false, 40}, {true, true, 38}, {false, true, 38}, {false, false, 38}};
  for (const Row& row : rows) {
    RoomFixture r;
    r.flags()[111] = row.f111;
    r.flags()[81] = row.f81;
    char want[16];
    std::snprintf(want, sizeof want, "view STAGE%03d", row.view);
    EXPECT_EQ(r.run("Idou08vesk"), Trace{want}) << "111 " << row.f111 << ", 81 " << row.f81;
  }
}

// Without the services nothing flag-driven happens: no movement, no pickup,
// no use; an ending without its sound-effect player stops before the fade and
// keeps the controller. Oyuwaku needs no flag and still shows its view.
TEST(RoomWithoutServices, FlagOperationsDoNothing) {
  RoomFixture r(testing::Scenes{}, false);
  for (const char* op : {"Idou06vesk", "Idou10vesk", "Idou07vesk", "Idou08vesk", "LRbox2zuvo", "Item1get1vesk",
                         "Item6get1vesk", "Item1use1vesk", "Item3use1vesk", "GameEnding1"}) {
    EXPECT_EQ(r.run(op), Trace{}) << op;
    EXPECT_EQ(r.view(), 1) << op;
    EXPECT_EQ(r.closeup(), "closed") << op;
  }
  EXPECT_EQ(r.w.world().countComponents(TypeRegistry::global().typeOf<MovesVesk>()), 1);
  EXPECT_EQ(r.run("Oyuwaku"), Trace{"view STAGE040"});
}

}  // namespace
}  // namespace vesk
