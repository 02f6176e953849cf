// Every refusal answers, and a wrong item in hand gets another answer than
// empty hands: "The balcony door is locked." with nothing selected, "That
// doesn't fit the lock." with the cloth. The game's own rules are run on a
// stage that writes down what it is asked to say; the flags are the live store's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// Does what it is asked and writes down the lines.
struct Listener : rules::Stage {
  std::vector<std::string> said;
  bool say(const std::string& key) override {
    said.push_back(key);
    return true;
  }
  bool showView(int) override { return true; }
  bool showCloseup(int) override { return true; }
  bool hideFrame(int) override { return true; }
  bool stopWater() override { return true; }
  bool setShown(int, bool) override { return true; }
  bool callLater(const std::string&, float) override { return true; }
};

struct Refusal {
  const char* type;
  const char* op;
  std::vector<const char*> flags;  // set before the tap (names)
  const char* item;                // held and selected for the second tap
  const char* emptyHands;          // the line with nothing selected
  const char* withItem;            // the line with `item` selected
};

const Refusal kRefusals[] = {
    {"MovesVesk", "Item1use1vesk", {}, "cloth", "door_locked", "no_fit_lock"},
    {"MovesVesk", "Item1use1vesk", {"key_taken_from_cash_box"}, "key", "door_locked", "key_too_small"},
    {"MovesVesk", "Item1use2vesk", {}, "magnifier", "drawer_locked", "no_fit_keyhole"},
    {"MovesVesk", "Item1use3vesk", {}, "cloth", "balcony_locked", "no_fit_lock"},
    {"MovesVesk", "Item1use3vesk", {"key_taken_from_cash_box"}, "key", "balcony_locked", "key_too_small"},
    {"MovesVesk", "Item2use1vesk", {}, "kettle", "lamp_no_bulb", "no_fit_lamp"},
    {"MovesVesk", "Item3use1vesk", {}, "cloth", "tap_off", "tap_off_wrong_item"},
    {"MovesVesk", "Item3use2vesk", {}, "bulb", "hob_cold", "no_heating"},
    {"MovesVesk", "Item4use1vesk", {}, "cloth", "torch_empty", "no_fit_bay"},
    {"MovesVesk", "Item5use1vesk", {}, "key", "painting_dusty", "no_wiping"},
    {"MovesVesk", "Item5use1vesk", {"sponge_taken"}, "capsule", "painting_dusty", "sponge_too_wet"},
    {"MovesVesk", "Item5use1vesk", {"painting_wiped"}, "cloth", "painting_clean", "painting_clean_already"},
    {"MovesVesk", "Item6use1vesk", {}, "cloth", "frame_screws", "no_turning_screws"},
    {"MovesVesk", "Item7use1vesk", {}, "cloth", "note_tiny", "no_reading"},
    {"MovesVesk", "Item9use1vesk", {}, "cloth", "window_light", "nothing_in_light"},
    {"MovesVesk", "Item9use1vesk", {"photo_frame_taken"}, "photo_frame", "window_light", "frame_shut_to_light"},
    // the cloth and the glass on the wiped board point towards another light; anything else just does nothing
    {"MovesVesk", "Item10use1vesk", {}, "cloth", "whiteboard_wiped", "whiteboard_cloth"},
    {"MovesVesk", "Item10use1vesk", {}, "magnifier", "whiteboard_wiped", "whiteboard_magnifier"},
    {"MovesVesk", "Item10use1vesk", {}, "key", "whiteboard_wiped", "whiteboard_unchanged"},
    {"MovesVesk", "Item10use1vesk", {"uv_torch_taken"}, "uv_torch", "whiteboard_wiped", "torch_dead"},
    {"MovesVesk", "Item10use2vesk", {}, "cloth", "poster_sky", "poster_unchanged"},
    {"MovesVesk", "Item10use2vesk", {"uv_torch_taken"}, "uv_torch", "poster_sky", "torch_dead"},
    {"VeskAmime1", "Anime1", {}, "cloth", "basin_dry", "basin_dry_wrong_item"},
    {"VeskAmime1", "Anime1", {"kettle_in_hand"}, "kettle", "basin_dry", "kettle_empty"},
    {"VeskAmime2", "Anime1", {"mirror_steamed"}, "cloth", "basin_hot", "not_in_water"},
};

class RefusalLines : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusalLines, AWrongItemGetsItsOwnLineAndChangesNothing) {
  const Refusal& r = GetParam();
  WorldFixture w;
  w.scene("flat", "objects: []\n");
  w.start("flat");
  veskFlagManager* fm = veskFlagManager::Instance();
  ASSERT_NE(fm, nullptr);
  const rules::Book& book = rules::book();
  for (const char* f : r.flags) fm->flags[book.flag(f)] = true;
  const rules::TypeRules* type = book.type(r.type);
  ASSERT_NE(type, nullptr);
  const rules::Rule* op = type->op(r.op);
  ASSERT_NE(op, nullptr);

  auto tap = [&] {
    std::vector<bool> before(fm->flags.begin(), fm->flags.end());
    Listener l;
    rules::run(l, *op);
    EXPECT_EQ(std::vector<bool>(fm->flags.begin(), fm->flags.end()), before) << "a refusal changed a flag";
    return l.said;
  };
  EXPECT_EQ(tap(), std::vector<std::string>{r.emptyHands});
  fm->flags[book.flag(std::string(r.item) + ".held")] = true;
  fm->flags[book.flag(std::string(r.item) + ".selected")] = true;
  EXPECT_EQ(tap(), std::vector<std::string>{r.withItem});
  // Two lines a player can tell apart, in every language.
  const rules::Remark* a = book.remark(r.emptyHands);
  const rules::Remark* b = book.remark(r.withItem);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  for (size_t i = 0; i < a->text.size(); ++i) EXPECT_NE(a->text[i], b->text[i]) << rules::Remark::kLanguages[i];
}

INSTANTIATE_TEST_SUITE_P(Flat, RefusalLines, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal>& i) {
                           return std::string(i.param.type) + "_" + i.param.op + "_" + std::to_string(i.index);
                         });

// Whatever the flat's rules come to hold: the last, catch-all case of a use
// (or of a cut-scene's start) that refuses with a line has a second line for
// a wrong item in hand.
TEST(RefusalLines, EveryCatchAllRefusalOfTheFlatTellsAWrongItemApart) {
  int seen = 0;
  for (const rules::TypeRules& t : rules::book().types()) {
    for (const rules::Rule& op : t.ops) {
      if (op.group != "uses" && op.group != "start") continue;
      if (op.cases.empty() || !op.cases.back().when.empty()) continue;
      for (const rules::Step& s : op.cases.back().steps) {
        if (s.what != rules::Do::Say) continue;
        ++seen;
        SCOPED_TRACE(t.type + "." + op.name);
        EXPECT_FALSE(s.withItem.empty()) << "says '" << s.name << "' whether or not an item is in hand";
        EXPECT_NE(s.withItem, s.name);
      }
    }
  }
  EXPECT_GT(seen, 0);
}

// The two-line form is read as written, and an unknown second line is named.
TEST(RefusalLines, TheTwoLineSayStepIsReadAndChecked) {
  const char* remarks =
      "remarks:\n"
      "  shut: {en: Shut., ja: a, ko: b, zh-Hant: c}\n"
      "  no_fit: {en: No., ja: d, ko: e, zh-Hant: f}\n";
  rules::Book good = rules::load({{"remarks.yaml", remarks},
                                  {"rules.yaml", "Door:\n  uses:\n    Open:\n      - do: [say shut no_fit]\n"}});
  EXPECT_TRUE(good.errors().empty());
  const rules::Step& s = good.type("Door")->op("Open")->cases[0].steps[0];
  EXPECT_EQ(s.name, "shut");
  EXPECT_EQ(s.withItem, "no_fit");
  rules::Book bad = rules::load({{"remarks.yaml", remarks},
                                 {"rules.yaml", "Door:\n  uses:\n    Open:\n      - do: [say shut it_creaks]\n"}});
  EXPECT_EQ(bad.errors(),
            std::vector<std::string>{"rules.yaml:4: unknown remark 'it_creaks' (content/texts/remarks.yaml)"});
}

// A use that does something says what it did, unless it takes the player to
// another view: filling the kettle or wiping the painting only changes the
// picture in front of them, and a silent change reads as a tap gone wrong.
TEST(DoneLines, EveryUseThatChangesAFlagInPlaceSaysWhatWasDone) {
  int seen = 0;
  for (const rules::TypeRules& t : rules::book().types()) {
    for (const rules::Rule& op : t.ops) {
      if (op.group != "uses") continue;
      for (size_t c = 0; c < op.cases.size(); ++c) {
        bool sets = false, moves = false, says = false;
        for (const rules::Step& s : op.cases[c].steps) {
          sets |= s.what == rules::Do::SetFlag;
          moves |= s.what == rules::Do::View;
          says |= s.what == rules::Do::Say;
        }
        if (!sets || moves) continue;
        ++seen;
        EXPECT_TRUE(says) << t.type << "." << op.name << " case " << c + 1 << " changes the flat without a word";
      }
    }
  }
  EXPECT_GT(seen, 0);
}

}  // namespace
}  // namespace vesk
