// Furniture pictures that follow the flags in both directions every frame,
// and the conditions the scene writes for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "engine/log.h"
#include "inventory/scenery_state_vesk.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Checks two things: that a short text of flag names or numbers turns into one list of flags that
// must be set and one that must be clear, and that a scene component shows or hides its objects by
// such conditions. A Room writes a small scene with the conditions pasted in and starts it; the
// tests then write flags in the shared flag manager, run a frame and compare a string with one
// mark per object. A flag has to be written before the frame that is meant to act on it.
struct ParseCase {
  const char* text;
  bool ok;
  std::vector<int> set, clear;
};

TEST(FlagConditionText, ReadsSetAndClearFlagsAndNamesTheBadWord) {
  // Words are parted by spaces and "!" puts a flag in the clear list. Numbers run from 0 to 255,
  // so 256 fails, and so does the padded "0086". Names stand for numbers: kettle_on_hob gives 111
  // and kettle_in_hand 81.
  const ParseCase cases[] = {
      {"86", true, {86}, {}},
      {"111 !81", true, {111}, {81}},
      {"  0   !255 ", true, {0}, {255}},
      {"", false, {}, {}},
      {"   ", false, {}, {}},
      {"256", false, {}, {}},
      {"!", false, {}, {}},
      {"8x", false, {}, {}},
      {"-3", false, {}, {}},
      {"86 and 87", false, {}, {}},
      {"0086", false, {}, {}},
      {"kettle_on_hob !kettle_in_hand", true, {111}, {81}},
      {"!boards_fallen kettle.held", true, {3}, {116}},
      {"kettle_on_hobb", false, {}, {}},
      {"!", false, {}, {}},
  };
  for (const ParseCase& c : cases) {
    FlagCondition cond;
    std::string err;
    EXPECT_EQ(parseFlagCondition(c.text, cond, &err), c.ok) << "\"" << c.text << "\"";
    if (c.ok) {
      EXPECT_EQ(cond.set, c.set) << c.text;
      EXPECT_EQ(cond.clear, c.clear) << c.text;
    } else {
      EXPECT_FALSE(err.empty()) << c.text;
    }
  }
}

// The text goes into the YAML unchanged, so the caller brings the brackets and the quotes; an
// unquoted "!" would start a YAML tag. Conditions pair with Objects by position.
std::string sceneWith(const std::string& conditions) {
  return "objects:\n"
         "  - name: Frame\n"
         "  - name: Open\n"
         "    active: false\n"
         "  - name: Kettle\n"
         "  - name: Rules\n"
         "    components:\n"
         "      - type: SceneryStateVesk\n"
         "        Objects: [Frame, Open, Kettle]\n"
         "        ShownWhile: " +
         conditions + "\n";
}

struct Room {
  WorldFixture w;
  explicit Room(const std::string& conditions = "[\"!89\", \"81\", \"111 !81\"]") {
    w.scene("s", sceneWith(conditions));
    w.start("s");
  }
  // A reference into the manager's own array, so a test's write is what the component reads on the
  // next frame.
  bool& flag(int i) { return veskFlagManager::Instance()->flags[i]; }
  // Marks stand in the order Frame, Open, Kettle: "1.1" means that only Open is hidden.
  std::string shown() {
    std::string s;
    for (const char* n : {"Frame", "Open", "Kettle"}) s += w.find(n)->activeSelf() ? '1' : '.';
    return s;
  }
};

struct StateCase {
  const char* name;
  std::vector<int> flagsOn;
  const char* shown;
};

void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

class SceneryState : public ::testing::TestWithParam<StateCase> {};

TEST_P(SceneryState, EachObjectShownExactlyWhileItsConditionHolds) {
  const StateCase& c = GetParam();
  Room r;
  for (int f : c.flagsOn) r.flag(f) = true;
  r.w.frame();
  EXPECT_EQ(r.shown(), c.shown);
}

// KettleTakenBack: 89 hides Frame, 81 shows Open, and the same 81 hides Kettle although 111 is
// set, giving ".1.".
INSTANTIATE_TEST_SUITE_P(
    Table, SceneryState,
    ::testing::Values(StateCase{"NewGame", {}, "1.."},  // the kettle waits for 111 without 81
                      StateCase{"FrameTaken", {89}, "..."}, StateCase{"CupboardOpen", {81}, "11."},
                      StateCase{"KettleOnTheHob", {111}, "1.1"},
                      StateCase{"KettleTakenBack", {111, 81, 89}, ".1."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneryStateRules, FollowTheFlagsBackAndOverwriteOtherChanges) {
  Room r;
  r.flag(111) = true;
  r.w.frame();
  EXPECT_EQ(r.shown(), "1.1");
  // One object is wrongly hidden and one wrongly shown, so the next frame has to write both ways.
  r.w.find("Kettle")->SetActive(false);
  r.w.find("Open")->SetActive(true);
  r.w.frame();
  EXPECT_EQ(r.shown(), "1.1");
  r.flag(81) = true;  // taken off the hob again
  r.w.frame();
  EXPECT_EQ(r.shown(), "11.");
  r.flag(81) = false;  // and put back
  r.w.frame();
  EXPECT_EQ(r.shown(), "1.1");
}

TEST(SceneryStateRules, ABadConditionStopsTheSceneWithItsReason) {
  WorldFixture w;
  w.scene("s", sceneWith("[\"!89\", \"eighty-one\", \"111\"]"));
  std::string err;
  // Loaded directly instead of through start(), because the failure and its message are what is
  // wanted here.
  EXPECT_FALSE(w.world().loadSceneNow("s", &err));
  EXPECT_NE(err.find("eighty-one"), std::string::npos) << err;
}

TEST(SceneryStateRules, ListsOfDifferentLengthsAreReportedAndTheRestStillFollowTheFlags) {
  std::vector<std::string> lines;
  // Set before the room exists, so that lines logged while the scene loads are caught too.
  Log::setListener([&](LogLevel, const std::string& text) { lines.push_back(text); });
  {
    Room r("[\"!89\", \"81\"]");
    r.flag(81) = true;
    r.w.frame();
    EXPECT_EQ(r.shown(), "111");  // the kettle has no condition and stays as laid out
  }
  // The listener holds a reference to the local lines, so it must be taken off before this test
  // returns.
  Log::setListener(nullptr);
  bool reported = false;
  for (const std::string& l : lines) reported |= l.find("3 objects but 2 conditions") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace vesk
