// Device services: language codes, folders, links, network and screen.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/sdl/sdl_system.h"
#include "sdl_test_support.h"

namespace vesk::platform::sdl {
namespace {

using testing::RecordingLog;
using testing::TempDir;

struct LocaleCase {
  const char* language;
  const char* country;
  const char* expected;
};

class LanguageForLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LanguageForLocale, MapsToTheGameCode) {
  EXPECT_EQ(languageForLocale(GetParam().language, GetParam().country), GetParam().expected)
      << GetParam().language << " / " << GetParam().country;
}

INSTANTIATE_TEST_SUITE_P(Locales, LanguageForLocale,
                         ::testing::Values(LocaleCase{"en", "US", "en"}, LocaleCase{"en", "", "en"},
                                           LocaleCase{"ja", "JP", "ja"}, LocaleCase{"JA", "", "ja"},
                                           LocaleCase{"ko", "KR", "ko"}, LocaleCase{"zh", "TW", "zh-Hant"},
                                           LocaleCase{"zh", "HK", "zh-Hant"}, LocaleCase{"zh", "MO", "zh-Hant"},
                                           LocaleCase{"zh", "CN", "zh-Hans"}, LocaleCase{"zh", "SG", "zh-Hans"},
                                           LocaleCase{"zh", "", "zh-Hans"}, LocaleCase{"zh-Hant", "", "zh-Hant"},
                                           LocaleCase{"zh_Hant", "US", "zh-Hant"},
                                           LocaleCase{"zh-Hans", "HK", "zh-Hans"}, LocaleCase{"zh_TW", "", "zh-Hant"},
                                           LocaleCase{"de", "AT", "de"}, LocaleCase{"", "", "en"}));

// Sets environment variables for one test and puts the old values back.
class Env {
 public:
  void set(const char* name, const char* value) {
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~Env() {
    for (auto& [name, old] : saved_) {
      if (old) setenv(name.c_str(), old->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

TEST(SdlSystem, FoldersFollowTheXdgVariablesAndAreMade) {
  TempDir tmp;
  Env env;
  env.set("XDG_CACHE_HOME", (tmp.path() + "/cache/").c_str());
  env.set("XDG_DATA_HOME", (tmp.path() + "/data").c_str());
  SdlSystem sys(SystemOptions{});
  EXPECT_EQ(sys.cacheFolder(), tmp.path() + "/cache/vesk");
  EXPECT_EQ(sys.dataFolder(), tmp.path() + "/data/vesk");
  EXPECT_TRUE(std::filesystem::is_directory(sys.cacheFolder()));
  EXPECT_TRUE(std::filesystem::is_directory(sys.dataFolder()));
}

TEST(SdlSystem, FoldersFallBackToTheHomeFolder) {
  TempDir tmp;
  Env env;
  env.set("HOME", tmp.path().c_str());
  env.set("XDG_CACHE_HOME", nullptr);
  env.set("XDG_DATA_HOME", "relative/paths/are/ignored");
  SdlSystem sys(SystemOptions{});
  EXPECT_EQ(sys.cacheFolder(), tmp.path() + "/.cache/vesk");
  EXPECT_EQ(sys.dataFolder(), tmp.path() + "/.local/share/vesk");
  EXPECT_TRUE(std::filesystem::is_directory(tmp.path() + "/.local/share/vesk"));
}

// Without HOME (a service, a bare container) the folders are those of the
// user's own home, never below the folder the game was started from.
TEST(SdlSystem, WithoutHomeTheFoldersAreInTheUsersHomeNeverTheCurrentFolder) {
  passwd* user = getpwuid(geteuid());
  if (!user || !user->pw_dir || user->pw_dir[0] != '/') GTEST_SKIP() << "this user has no home folder";
  const std::string home = user->pw_dir;
  TempDir tmp;
  Env env;
  env.set("XDG_CACHE_HOME", nullptr);
  env.set("XDG_DATA_HOME", nullptr);
  env.set("XDG_CONFIG_HOME", nullptr);
  // The user's own home is what this test is about: the folders it makes there go again.
  std::vector<std::string> made;
  for (const char* sub : {"/.cache", "/.cache/vesk", "/.local", "/.local/share", "/.local/share/vesk"})
    if (!std::filesystem::exists(home + sub)) made.push_back(home + sub);
  std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(tmp.path());
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    env.set("HOME", value);
    EXPECT_EQ(files::homeFolder(), home);
    EXPECT_EQ(files::configFolder(), home + "/.config");
    SdlSystem sys(SystemOptions{});
    EXPECT_EQ(sys.dataFolder(), home + "/.local/share/vesk");
    EXPECT_EQ(sys.cacheFolder(), home + "/.cache/vesk");
  }
  std::filesystem::current_path(before);
  for (auto it = made.rbegin(); it != made.rend(); ++it) {
    std::error_code ec;
    std::filesystem::remove(*it, ec);  // only while empty: nothing of the user's goes
  }
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/.local")) << "the store went below the current folder";
  EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/relative"));
}

TEST(SdlSystem, OnlyWebAddressesAreHandedOn) {
  // A file address is held against the cache folder: this test's own, not one in the real home.
  TempDir tmp;
  Env env;
  env.set("HOME", tmp.path().c_str());
  env.set("XDG_CACHE_HOME", (tmp.path() + "/cache").c_str());
  RecordingLog log;
  SystemOptions o;
  o.log = &log;
  SdlSystem sys(o);
  for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "intent://scan", "mailto:a@b.c",
                          "httpx://example.com", "http:example.com", "https://exa mple.com", "https://a\nb",
                          "", "-https://example.com"}) {
    std::size_t before = log.lines.size();
    sys.openUrl(url);
    ASSERT_EQ(log.lines.size(), before + 1) << url;
    EXPECT_NE(log.lines.back().find("refused"), std::string::npos) << url;
  }
  EXPECT_EQ(sys.cacheFolder(), tmp.path() + "/cache/vesk");
}

// The desktop's opener says whether a browser took the address: its exit
// status, or why it could not start; a refused address fails at once. The
// game is never held while the opener works.
TEST(SdlSystem, TheOpenersAnswerIsTheOutcomeOfALink) {
  TempDir tmp;
  const std::string slow = tmp.path() + "/slow-opener";
  {
    std::FILE* f = std::fopen(slow.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("#!/bin/sh\nsleep 1\nexit 0\n", f);
    std::fclose(f);
    std::filesystem::permissions(slow, std::filesystem::perms::owner_all);
  }
  struct Case {
    std::string opener;
    std::string url;
    UrlState state;
    std::string why;  // the start of the reason given
  } cases[] = {
      {"true", "https://example.com/page", UrlState::Opened, ""},
      {"false", "https://example.com/page", UrlState::Failed, "false ended with status 1"},
      {tmp.path() + "/no-such-opener", "https://example.com/page", UrlState::Failed,
       tmp.path() + "/no-such-opener cannot be started: "},
      {"true", "javascript:alert(1)", UrlState::Failed, "only http and https addresses open"},
      {slow, "http://example.com/", UrlState::Opened, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opener + " " + c.url);
    RecordingLog log;
    SystemOptions o;
    o.log = &log;
    o.urlOpener = c.opener;
    SdlSystem sys(o);
    UrlTicket t = sys.openUrl(c.url);
    if (c.opener == slow) {
      EXPECT_EQ(sys.urlOutcome(t).state, UrlState::Pending);  // handed on; the game goes on meanwhile
    }
    UrlOutcome out = sys.urlOutcome(t);
    for (int i = 0; i < 3000 && out.state == UrlState::Pending; ++i) {  // up to 30 s: a loaded machine starts programs slowly
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      out = sys.urlOutcome(t);
    }
    EXPECT_EQ(out.state, c.state);
    EXPECT_EQ(out.why.rfind(c.why, 0), 0u) << out.why;
  }
  SdlSystem sys(SystemOptions{});
  EXPECT_EQ(sys.urlOutcome(12345).state, UrlState::Opened);  // a ticket it never gave: nothing to report
}

TEST(SdlSystem, ForcedOfflineIsNeverReachable) {
  SystemOptions o;
  o.forceOffline = true;
  SdlSystem sys(o);
  EXPECT_FALSE(sys.internetReachable());
}

TEST(SdlSystem, ScreenWithoutAWindowAndOtherServices) {
  RecordingLog log;
  SystemOptions o;
  o.screenWidth = 720;
  o.screenHeight = 1280;
  o.log = &log;
  o.resolver = [](const std::string& name) { return name == "flag/JP" ? std::string("/res/jp.png") : std::string(); };
  SdlSystem sys(o);
  ScreenInfo s = sys.screen();
  EXPECT_EQ(s.width, 720);
  EXPECT_EQ(s.height, 1280);
  EXPECT_EQ(s.safeArea.x, 0);
  EXPECT_EQ(s.safeArea.y, 0);
  EXPECT_EQ(s.safeArea.w, 720);
  EXPECT_EQ(s.safeArea.h, 1280);
  EXPECT_GT(s.scale, 0);
  EXPECT_EQ(sys.resourcePath("flag/JP"), "/res/jp.png");
  EXPECT_EQ(sys.resourcePath("flag/XX"), "");
  EXPECT_EQ(sys.kind(), PlatformKind::Desktop);
  EXPECT_FALSE(sys.quitRequested());
  sys.requestQuit();
  EXPECT_TRUE(sys.quitRequested());
  sys.share("/tmp/shared img.png", "Share", "text");
  EXPECT_EQ(log.count("/tmp/shared img.png"), 1);
}

TEST(SdlSystem, LanguageComesFromTheEnvironmentLocale) {
  Env env;
  // SDL lists LANG first, then LANGUAGE; the first preference wins.
  env.set("LANGUAGE", nullptr);
  env.set("LANG", "ja_JP.UTF-8");
  EXPECT_EQ(SdlSystem(SystemOptions{}).language(), "ja");
  env.set("LANG", "zh_TW.UTF-8");
  EXPECT_EQ(SdlSystem(SystemOptions{}).language(), "zh-Hant");
  env.set("LANG", "C.UTF-8");  // no language at all
  EXPECT_EQ(SdlSystem(SystemOptions{}).language(), "en");
}

}  // namespace
}  // namespace vesk::platform::sdl
