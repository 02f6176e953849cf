// Saved progress through the room's save button and the title's continue:
// the keys each flag lands under, how stored values read back, and a save
// that survives the end of the process.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>

#include "core/flag_stores.h"
#include "core/saved_records.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

// The room's windows controller with its "saved" message, and the title controller.
const char* kSaveScene =
    "objects:\n"
    "  - name: Saved\n"
    "  - name: Net\n"
    "  - name: Windows\n"
    "    components: [{type: MovesWindowVesk, seikou: Saved, NetworkWindow: Net}]\n";
const char* kTitleScene =
    "objects:\n"
    "  - name: Net\n"
    "  - name: Title\n"
    "    components: [{type: MovesTitleVesk, NetworkWindow: Net}]\n";

// Looks the store up on each call and does not check for null, so it may be used only once a scene
// with a flag store has started.
bool& flagAt(int i) { return veskFlagManager::Instance()->flags[i]; }

TEST(SavedProgress, SaveWritesEveryFlagUnderItsThreeDigitKey) {
  WorldFixture w;
  w.scene("room", kSaveScene);
  w.start("room");
  for (int i : {7, 42, 255}) flagAt(i) = true;
  // Emptied so that the sound checked below can only come from the save.
  w.observer.sfx.clear();
  w.call("MovesWindowVesk", "Save");
  // Clear flags must be stored as 0, not left out: a missing key would read back as nullopt and
  // fail here.
  for (int i = 0; i < 256; ++i) {
    bool set = i == 7 || i == 42 || i == 255;
    EXPECT_EQ(w.store->get(gameFlagKey(i)), std::optional<int>(set ? 1 : 0)) << i;
  }
  // Spelled out, because the loop builds its keys with gameFlagKey and would not notice if the key
  // format itself changed.
  EXPECT_EQ(w.store->get("veskflag007"), std::optional<int>(1));
  EXPECT_EQ(w.store->get("veskflag042"), std::optional<int>(1));
  EXPECT_EQ(w.store->get("veskflag255"), std::optional<int>(1));
  // 256 is one past the last flag, and veskflag7 is the key without its zero padding.
  EXPECT_EQ(w.store->get("veskflag256"), std::nullopt);
  EXPECT_EQ(w.store->get("veskflag7"), std::nullopt);
  // The consent record is the consent screen's alone.
  EXPECT_EQ(w.store->get("gd000"), std::nullopt);
  EXPECT_EQ(w.observer.sfx, std::vector<int>{0});
  EXPECT_TRUE(w.find("Saved")->activeSelf());
}

TEST(SavedProgress, ConsentKeysAreGdAndThreeDigits) {
  EXPECT_EQ(consentFlagKey(0), "gd000");
  EXPECT_EQ(consentFlagKey(1), "gd001");
  EXPECT_EQ(gameFlagKey(0), "veskflag000");
  EXPECT_EQ(gameFlagKey(255), "veskflag255");
}

// One stored record and how continue must read it; nullopt means the key is never written.
struct StoredValue {
  std::optional<int> value;
  bool readsSet;
};

class ContinueReads : public ::testing::TestWithParam<StoredValue> {};

TEST_P(ContinueReads, AnyValueButZeroIsSetAndAMissingKeyIsClear) {
  WorldFixture w;
  w.scene("title", kTitleScene);
  if (GetParam().value) w.store->set("veskflag042", *GetParam().value);
  w.start("title");
  // Starts from the opposite of the wanted result, so a continue that did nothing would fail: for
  // a stored 0 the flag begins true and must end false.
  flagAt(42) = !GetParam().readsSet;  // continue overwrites whatever the flag held
  w.call("MovesTitleVesk", "LoadScene");
  EXPECT_EQ(flagAt(42), GetParam().readsSet);
}

INSTANTIATE_TEST_SUITE_P(StoredValues, ContinueReads,
                         ::testing::Values(StoredValue{1, true}, StoredValue{0, false}, StoredValue{2, true},
                                           StoredValue{-1, true}, StoredValue{INT_MIN, true},
                                           StoredValue{std::nullopt, false}));

// The store is empty here, so setting all 256 flags first shows that continue clears them rather
// than skipping missing keys.
TEST(SavedProgress, ContinueWithoutAnyRecordClearsEveryFlag) {
  WorldFixture w;
  w.scene("title", kTitleScene);
  w.start("title");
  for (int i = 0; i < 256; ++i) flagAt(i) = true;
  w.call("MovesTitleVesk", "LoadScene");
  for (int i = 0; i < 256; ++i) EXPECT_FALSE(flagAt(i)) << i;
}

TEST(SavedProgress, NewGameLeavesTheRecordAndContinueBringsItBack) {
  WorldFixture w;
  w.scene("room", kSaveScene);
  w.scene("title", kTitleScene);
  w.start("room");
  flagAt(42) = true;
  flagAt(147) = true;
  w.call("MovesWindowVesk", "Save");
  ASSERT_TRUE(w.world().loadSceneNow("title"));
  w.frame();
  w.call("MovesTitleVesk", "NewScene");
  EXPECT_FALSE(flagAt(42));
  EXPECT_EQ(w.store->get("veskflag042"), std::optional<int>(1));
  // The earlier save stored 0 for flag 8, so continue must turn it off again while 42 and 147 come
  // back on.
  flagAt(8) = true;  // played on without saving
  ASSERT_TRUE(w.world().loadSceneNow("title"));
  w.frame();
  w.call("MovesTitleVesk", "LoadScene");
  EXPECT_TRUE(flagAt(42));
  EXPECT_TRUE(flagAt(147));
  EXPECT_FALSE(flagAt(8));
}

TEST(SavedProgress, ASaveOutlivesTheProcess) {
  // The process id keeps test processes running at the same time off each other's file; a leftover
  // under the same name is removed before use.
  auto path = std::filesystem::temp_directory_path() / ("vesk-save-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  {
    // The inner scope destroys this fixture before the next one opens the same path, which stands
    // in for a restart.
    WorldFixture w(path.string());
    w.scene("room", kSaveScene);
    w.start("room");
    flagAt(115) = true;
    flagAt(149) = true;
    w.call("MovesWindowVesk", "Save");
  }
  {
    WorldFixture w(path.string());
    w.scene("title", kTitleScene);
    w.start("title");
    // Shows that the flags in memory start clear, so the values after continue must come from the
    // file.
    EXPECT_FALSE(flagAt(115));
    w.call("MovesTitleVesk", "LoadScene");
    EXPECT_TRUE(flagAt(115));
    EXPECT_TRUE(flagAt(149));
    // A neighbour of a saved flag, to catch keys shifted by one or everything being set.
    EXPECT_FALSE(flagAt(114));
  }
  std::filesystem::remove(path);
}

TEST(SavedProgress, SaveWithoutAFlagStoreWritesNothingAndShowsNothing) {
  WorldFixture w;
  // Saved starts inactive here, so a message shown by mistake would be seen. The final false
  // leaves the scene without a flag store.
  w.scene("bare",
          "objects:\n  - name: Saved\n    active: false\n  - name: Windows\n"
          "    components: [{type: MovesWindowVesk, seikou: Saved}]\n",
          false);
  w.start("bare");
  w.call("MovesWindowVesk", "Save");
  // An ordinary save would store 0 for this clear flag, so a missing key proves that nothing was
  // written.
  EXPECT_EQ(w.store->get("veskflag000"), std::nullopt);
  EXPECT_FALSE(w.find("Saved")->activeSelf());
}

}  // namespace
}  // namespace vesk
