// The web front end's own rules: the browser's settings store (one record
// holding every value, written whole on commit, refused writes reported and
// retried, damaged records not trusted), which links open, phone or desktop.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "app/session.h"
#include "engine/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/web/web_rules.h"
#include "platform/web/web_store.h"
#include "sdl_test_support.h"

namespace vesk::platform::web {
namespace {

using sdl::testing::RecordingLog;

// The page's storage as a plain string, which can be told to refuse writes.
struct FakeSlot : TextSlot {
  // No value means that nothing has ever been stored, which differs from a stored empty text.
  std::optional<std::string> text;
  bool refuse = false;
  std::string reason = "QuotaExceededError";
  // Counts accepted writes; a refused one leaves both this and the text as they were.
  int writes = 0;
  std::optional<std::string> read() override { return text; }
  // On refusal the reason goes through why without a null check, so the caller must pass a valid
  // pointer.
  bool write(const std::string& t, std::string* why) override {
    if (refuse) {
      *why = reason;
      return false;
    }
    ++writes;
    text = t;
    return true;
  }
};

TEST(WebStore, RecordRoundTripsEveryValue) {
  // The smallest int is written as a subtraction because the literal 2147483648 doesn't fit an
  // int.
  std::map<std::string, int> values{{"flag_3", 1}, {"item.kettle", -7}, {"max", 2147483647}, {"min", -2147483647 - 1}};
  std::map<std::string, int> back;
  std::string why;
  ASSERT_TRUE(decodeSettings(encodeSettings(values), &back, &why)) << why;
  EXPECT_EQ(back, values);
  // back still holds the four values from above, so this also shows that decoding replaces the
  // map's contents instead of adding to them. A record of no values is valid, unlike an empty
  // text.
  ASSERT_TRUE(decodeSettings(encodeSettings({}), &back, &why)) << why;
  EXPECT_TRUE(back.empty());
}

// A record is the line "vesk-settings 1" followed by key=value lines, each ended by a newline. The
// last newline matters: without it "b=2" could be the beginning of a longer number, so the record
// counts as cut short. 2147483648 is one more than the largest int.
TEST(WebStore, DamagedRecordsAreRejectedWithTheLine) {
  struct Case {
    const char* name;
    std::string text;
    const char* problem;
  } cases[] = {
      {"empty", "", "line 0: empty"},
      {"another format", "{\"a\":1}\n", "line 1: not a settings record"},
      {"cut short", "vesk-settings 1\na=1\nb=2", "line 3: the last line is cut short"},
      {"no equals", "vesk-settings 1\na=1\nb\n", "line 3: no '='"},
      {"empty key", "vesk-settings 1\n=4\n", "line 2: empty key"},
      {"no value", "vesk-settings 1\na=\n", "line 2: no value for a"},
      {"not a number", "vesk-settings 1\na=1x\n", "line 2: the value of a is not a whole number: 1x"},
      {"too large", "vesk-settings 1\na=2147483648\n", "not a whole number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An entry put in beforehand shows that a failed decode leaves the caller's map alone.
    std::map<std::string, int> values{{"kept", 1}};
    std::string why;
    EXPECT_FALSE(decodeSettings(c.text, &values, &why));
    EXPECT_NE(why.find(c.problem), std::string::npos) << why;
    EXPECT_EQ(values.size(), 1u);  // nothing half-read
  }
}

// Follows the count of writes: 0 after a commit with no changes, 1 after two sets and a commit,
// and still 1 after setting a to the value it already has.
TEST(WebStore, CommitWritesEverythingAtOnceAndOnlyWhenChanged) {
  FakeSlot slot;
  RecordingLog log;
  {
    WebStore store(&slot, &log);
    EXPECT_FALSE(store.get("a"));
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(slot.writes, 0);  // nothing to write
    store.set("a", 1);
    store.set("b", 2);
    EXPECT_EQ(store.get("a"), 1);  // reads see writes at once
    EXPECT_FALSE(slot.text);       // not stored before the commit
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(slot.writes, 1);
    store.set("a", 1);  // the same value: nothing to write
    EXPECT_TRUE(store.commit());
    EXPECT_EQ(slot.writes, 1);
  }
  // A second store on the same slot can know the values from the stored text alone.
  WebStore reopened(&slot, &log);
  EXPECT_EQ(reopened.get("a"), 1);
  EXPECT_EQ(reopened.get("b"), 2);
  EXPECT_TRUE(log.lines.empty());
}

// Two commits fail for the same reason but log one line, so a game that saves often doesn't fill
// the log. The change stays pending: once writes are accepted, a commit succeeds without another
// set.
TEST(WebStore, RefusedWriteIsReportedOnceAndRetried) {
  FakeSlot slot;
  RecordingLog log;
  WebStore store(&slot, &log);
  slot.refuse = true;
  store.set("saved", 5);
  EXPECT_FALSE(store.commit());
  EXPECT_FALSE(store.commit());
  EXPECT_EQ(log.count("QuotaExceededError"), 1);
  EXPECT_EQ(store.get("saved"), 5);  // the game keeps running on memory
  EXPECT_TRUE(store.dirty());
  slot.refuse = false;
  EXPECT_TRUE(store.commit());
  EXPECT_FALSE(store.dirty());
  WebStore reopened(&slot, &log);
  EXPECT_EQ(reopened.get("saved"), 5);
}

// The reason's text selects the kind of trouble: the two quota errors give DiskFull, the others
// Unusable. A successful write clears all three states again.
TEST(WebStore, RefusalsSayWhyAndThatTheProgressIsOnlyInMemory) {
  struct Case {
    const char* reason;
    SaveTrouble trouble;
  } cases[] = {
      {"QuotaExceededError", SaveTrouble::DiskFull},
      {"NS_ERROR_DOM_QUOTA_REACHED", SaveTrouble::DiskFull},
      {"SecurityError", SaveTrouble::Unusable},  // storage denied (private mode, site settings)
      {"TypeError: window.localStorage is null", SaveTrouble::Unusable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    FakeSlot slot;
    slot.refuse = true;
    slot.reason = c.reason;
    WebStore store(&slot, nullptr);
    EXPECT_EQ(store.trouble(), SaveTrouble::None);
    store.set("a", 1);
    // A change that is merely waiting for its commit doesn't count as unsaved; a refused write
    // does.
    EXPECT_FALSE(store.unsaved());
    EXPECT_FALSE(store.commitNow());
    EXPECT_EQ(store.trouble(), c.trouble);
    EXPECT_TRUE(store.memoryOnly());
    EXPECT_TRUE(store.unsaved());
    slot.refuse = false;
    EXPECT_TRUE(store.commitNow());
    EXPECT_EQ(store.trouble(), SaveTrouble::None);
    EXPECT_FALSE(store.memoryOnly());
    EXPECT_FALSE(store.unsaved());
  }
  // With no slot at all the store still accepts values, but a commit fails as Unusable. The null
  // log is accepted too.
  WebStore noStorage(nullptr, nullptr);
  noStorage.set("a", 1);
  EXPECT_FALSE(noStorage.commit());
  EXPECT_EQ(noStorage.trouble(), SaveTrouble::Unusable);
}

// The room's save button on a browser store that refuses the write: the
// menu says "Could not save", why, and that the progress lasts only as long
// as the page; once the browser takes writes again the same button says "Saved!".
TEST(WebStore, TheSaveButtonTellsThePlayerWhenTheBrowserRefuses) {
  // Platform keeps plain pointers to these objects. They are declared before the session so that
  // they are destroyed after it.
  HeadlessSystem system;
  HeadlessAudio audio(VESK_CONTENT_DIR);
  HeadlessInput input;
  RecordingLog log;
  FakeSlot slot;
  WebStore store(&slot, &log);
  Platform p;
  p.system = &system;
  p.audio = &audio;
  p.store = &store;
  p.input = &input;
  p.log = &log;
  Session session(p, VESK_CONTENT_DIR);
  std::string err;
  ASSERT_TRUE(session.world().loadSceneNow("veskroom1", &err)) << err;
  session.frame({});
  const TypeInfo* windows = TypeRegistry::global().find("MovesWindowVesk");
  ASSERT_NE(windows, nullptr);
  const OpInfo* save = windows->findOp("Save");
  ASSERT_NE(save, nullptr);
  // Calls the Save operation inside a frame, looking the component up anew on each press. If it
  // weren't found nothing would be pressed, and the checks after the press would fail.
  auto pressSave = [&] {
    session.frame({}, [&] {
      if (Component* c = session.world().findComponent(windows, true)) save->call(*c, OpArg{});
    });
  };
  // A missing path is reported and counts as inactive, so the test goes on without using a null
  // object.
  auto active = [&](const std::string& path) {
    GameObject* o = session.world().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeSelf();
  };
  const std::string panel = "Canvas/MenuWindow/Panel/";
  struct Refusal {
    const char* reason;
    const char* line;
  } refusals[] = {{"QuotaExceededError", "DiskFull"}, {"SecurityError", "Unusable"}};
  // The second refusal follows the first with no success between them, so the menu has to switch
  // from the DiskFull line to the Unusable one. Of the four reason lines just the matching one may
  // show.
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.reason);
    slot.refuse = true;
    slot.reason = r.reason;
    pressSave();
    EXPECT_FALSE(active(panel + "Saved"));
    EXPECT_TRUE(active(panel + "NotSaved"));
    for (const char* line : {"DiskFull", "Unusable", "Locked", "ReadOnly"})
      EXPECT_EQ(active(panel + "NotSaved/" + line), std::string(line) == r.line) << line;
    EXPECT_TRUE(active(panel + "NotSaved/MemoryOnly"));
    EXPECT_FALSE(slot.text);
  }
  slot.refuse = false;
  pressSave();
  EXPECT_TRUE(active(panel + "Saved"));
  EXPECT_FALSE(active(panel + "NotSaved"));
  ASSERT_TRUE(slot.text);
  // The press must have stored the game's flags, not merely an empty record.
  EXPECT_NE(slot.text->find("veskflag000="), std::string::npos);
}

// The last line has no value and no newline, so the whole record is dropped, even the sound flag=1
// before it. Keys containing '=' or a newline would break the line format; set refuses them, logs
// each one and leaves the store unchanged.
TEST(WebStore, DamagedRecordStartsAfreshAndKeysThatCannotBeStoredAreRefused) {
  FakeSlot slot;
  slot.text = "vesk-settings 1\nflag=1\nflag_2=";
  RecordingLog log;
  WebStore store(&slot, &log);
  EXPECT_FALSE(store.get("flag"));
  EXPECT_EQ(log.count("cannot be read"), 1);
  store.set("bad=key", 1);
  store.set("bad\nkey", 1);
  EXPECT_FALSE(store.dirty());
  EXPECT_EQ(log.count("cannot be stored"), 2);
}

// A link needs the scheme http or https in either letter case, then "//" and a host that isn't
// empty. Spaces and control characters are refused wherever they stand.
TEST(WebRules, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool opens;
  } cases[] = {
      {"https://example.org/privacy", true},
      {"HTTP://example.org", true},
      {"http://example.org/a?b=c#d", true},
      {"javascript:alert(1)", false},
      {"data:text/html,<b>x</b>", false},
      {"file:///cache/vesk_share.png", false},
      {"https:example.org", false},
      {"https://", false},
      {"https:///path", false},
      {"https://exa mple.org", false},
      {"https://example.org/\nline", false},  // control characters
      {"https://example.org/\x01", false},
      {"https://example.org/\t", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isWebLink(c.url), c.opens) << c.url;
  // A newline as the very last character, and DEL (0x7f), which lies above the printable ASCII
  // range and so needs a check of its own.
  EXPECT_FALSE(isWebLink(std::string("https://example.org/") + '\n'));
  EXPECT_FALSE(isWebLink(std::string("https://example.org/") + '\x7f'));
}

// Both signs must be present, touch and a phone's user agent; one alone gives Desktop.
TEST(WebRules, OnlyTouchPhonesBehaveAsThePhoneBuild) {
  EXPECT_EQ(kindForBrowser(true, true), PlatformKind::Android);
  EXPECT_EQ(kindForBrowser(true, false), PlatformKind::Desktop);  // a touch-screen laptop
  EXPECT_EQ(kindForBrowser(false, true), PlatformKind::Desktop);  // a phone's user agent on a desktop
  EXPECT_EQ(kindForBrowser(false, false), PlatformKind::Desktop);
}

}  // namespace
}  // namespace vesk::platform::web
