// The save button tells the truth: "Saved!" only when the save reached the
// file, otherwise "Could not save" with the reason; the runner's store check
// reads the file as the next launch would; leaving after a failed save warns
// once. Each case is a script played through the runner on a store file set
// up the way a player's device might have it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "tests/unit/reliability_support.h"

namespace vesk {
namespace {

using reliability::TempDir;

enum class Device { Healthy, FolderInTheWay, OtherShape, HeldByAnotherProgram };

struct SaveCase {
  const char* name;
  Device device;
  const char* checks;  // runner lines after the save button was pressed
};

const char* kToTheSaveButton =
    "start veskroom1\n"
    "call MovesWindowVesk.CloseStory\n"
    "call MovesWindowVesk.CloseHowtoplay\n"
    "call MovesWindowVesk.MenuOpen\n"
    "wait 0.85\n"
    "expect sfx 8 8 8\n"
    "flag 42 1\n"
    "press Canvas/MenuWindow/Panel/SaveButton\n";

class SaveMessage : public ::testing::TestWithParam<SaveCase> {};

// Runs the way to the save button and then LINES against the store file;
// the trace's tail and the diagnostics explain a failure.
struct ScriptRun {
  int rc;
  std::string trace, err;
  std::string tail() const { return trace.substr(trace.size() > 1500 ? trace.size() - 1500 : 0) + err; }
};
ScriptRun runAfterTheSaveButton(const TempDir& tmp, const std::string& store, const char* lines) {
  std::string script = tmp.file("save.vsk");
  std::ofstream(script) << kToTheSaveButton << lines;
  RunnerOptions o;
  o.script = script;
  o.store = store;
  o.contentDir = VESK_CONTENT_DIR;
  std::ostringstream trace, err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  int rc = runScript(o, trace);
  std::cerr.rdbuf(old);
  return {rc, trace.str(), err.str()};
}

TEST_P(SaveMessage, SaysWhatBecameOfTheSave) {
  TempDir tmp(std::string("save-") + GetParam().name);
  std::string store = tmp.file("settings.db");
  std::unique_ptr<reliability::StoreHolder> writer;
  switch (GetParam().device) {
    case Device::Healthy:
      break;
    case Device::FolderInTheWay:
      std::filesystem::create_directories(store);
      break;
    case Device::OtherShape: {
      sqlite3* db = nullptr;
      sqlite3_open(store.c_str(), &db);
      sqlite3_exec(db, "CREATE TABLE settings(key TEXT, value INTEGER); INSERT INTO settings VALUES('gd000', 1);",
                   nullptr, nullptr, nullptr);
      sqlite3_close(db);
      break;
    }
    case Device::HeldByAnotherProgram: {
      { platform::SqliteStore s(store, nullptr); }
      writer = std::make_unique<reliability::StoreHolder>(store, reliability::StoreHolder::writing());
      ASSERT_TRUE(writer->holding());
      break;
    }
  }
  ScriptRun run = runAfterTheSaveButton(tmp, store, GetParam().checks);
  EXPECT_EQ(run.rc, 0) << run.tail();
}

INSTANTIATE_TEST_SUITE_P(
    Devices, SaveMessage,
    ::testing::Values(
        SaveCase{"healthy", Device::Healthy,
                 "expect sfx 0\n"
                 "expect active Canvas/MenuWindow/Panel/Saved 1\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved 0\n"
                 "expect store veskflag042 1\n"},
        SaveCase{"folder_in_the_way", Device::FolderInTheWay,
                 "expect sfx 5\n"
                 "expect active Canvas/MenuWindow/Panel/Saved 0\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved 1\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/Unusable 1\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/Locked 0\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/MemoryOnly 1\n"
                 "expect store veskflag042 missing\n"
                 // Closing the menu takes the message with it; the next save tries again and says so again.
                 "call MovesWindowVesk.MenuClose\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved 0\n"
                 "call MovesWindowVesk.Save\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved 1\n"},
        SaveCase{"settings_table_of_another_shape", Device::OtherShape,
                 "expect active Canvas/MenuWindow/Panel/Saved 1\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved 0\n"
                 "expect store veskflag042 1\n"
                 "expect store gd000 1\n"},
        SaveCase{"held_by_another_program", Device::HeldByAnotherProgram,
                 "expect sfx 5\n"
                 "expect active Canvas/MenuWindow/Panel/Saved 0\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/Locked 1\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/Unusable 0\n"
                 "expect active Canvas/MenuWindow/Panel/NotSaved/MemoryOnly 0\n"
                 "expect store veskflag042 missing\n"}),
    [](const auto& i) { return std::string(i.param.name); });

// Leaving after a failed save: the first Yes shows the note, the second leaves;
// after a save that worked, the first Yes leaves at once.
struct LeaveCase {
  const char* name;
  bool saveFails;
  const char* leave;  // runner lines after the save
  bool quits;
};

class LeavingAfterASave : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingAfterASave, WarnsOnceWhenTheSaveDidNotWork) {
  TempDir tmp(std::string("leave-") + GetParam().name);
  std::string store = tmp.file("settings.db");
  if (GetParam().saveFails) std::filesystem::create_directories(store);
  ScriptRun run = runAfterTheSaveButton(tmp, store, GetParam().leave);
  EXPECT_EQ(run.rc, 0) << run.tail();
  EXPECT_EQ(run.trace.find("\"event\":\"quit\"") != std::string::npos, GetParam().quits);
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, LeavingAfterASave,
    ::testing::Values(
        LeaveCase{"quit_after_a_failed_save", true,
                  "key back\n"
                  "call Daiarogu.PushYes\n"
                  "expect active Canvas/QuitDialog/Panel/Unsaved 1\n"
                  "call Daiarogu.PushYes\n"
                  "expect quit\n",
                  true},
        LeaveCase{"quit_dialog_closed_and_opened_again_warns_again", true,
                  "key back\n"
                  "call Daiarogu.PushYes\n"
                  "call Daiarogu.PushNo\n"
                  "expect active Canvas/QuitDialog/Panel/Unsaved 0\n"
                  "key back\n"
                  "call Daiarogu.PushYes\n"
                  "expect active Canvas/QuitDialog/Panel/Unsaved 1\n",
                  false},
        LeaveCase{"quit_after_a_good_save", false,
                  "key back\n"
                  "call Daiarogu.PushYes\n"
                  "expect active Canvas/QuitDialog/Panel/Unsaved 0\n"
                  "expect quit\n",
                  true},
        LeaveCase{"title_after_a_failed_save", true,
                  "call TitleDaiarogu.TitleBotton\n"
                  "call TitleDaiarogu.PushYesBot\n"
                  "expect active Canvas/TitleBackWindow/Panel/Unsaved 1\n"
                  "wait 2.5\n"
                  "expect scene veskroom1\n"
                  "call TitleDaiarogu.PushYesBot\n"
                  "wait 2.5\n"
                  "expect scene vesktitle\n",
                  false},
        LeaveCase{"title_after_a_good_save", false,
                  "call TitleDaiarogu.TitleBotton\n"
                  "call TitleDaiarogu.PushYesBot\n"
                  "wait 2.5\n"
                  "expect scene vesktitle\n",
                  false}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace vesk
