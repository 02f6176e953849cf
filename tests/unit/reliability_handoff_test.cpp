// What leaves the game: addresses handed to the browser (only http and https,
// passed on as they are, anything else refused and logged), and the second
// video network's API key, which must never show up in a log line, the
// runner's trace or a label on the screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/app.h"
#include "app/json.h"
#include "app/runner.h"
#include "core/links.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "services/ads/ad_settings.h"
#include "tests/unit/reliability_support.h"

namespace vesk::reliability {
namespace {

TEST(ReliabilityHandoff, OnlyHttpAndHttpsAddressesReachTheBrowserUnchanged) {
  struct Address {
    std::string url;
    bool opens;
  };
  const Address cases[] = {
      {"https://example.org/privacy?lang=ja#top", true},
      {"http://example.org/", true},
      {"https://example.org/$(touch%20x);`id`|&>", true},  // no shell ever sees it: handed on as one string
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://scan/#Intent;scheme=zxing;end", false},
      {"market://details?id=x", false},
      {"ftp://example.org/", false},
      {"mailto:a@example.org", false},
      {"data:text/html,<script>", false},
      {"https://", false},
      {"http:/example.org", false},
      {"", false},
      {" https://example.org/", false},
      {"https://example.org/ x", false},
      {"https://example.org/\nhttps://other.example/", false},
      {"https://example.org/\t", false},
      {std::string("https://example.org/\0evil", 25), false},
      {"https://example.org/\x7f", false},
      {"https://example.org/\x1b[2J\x1b]0;owned\x07", false},  // a terminal showing the log would obey these
      {"https://example.org/" + std::string(10 << 20, 'a'), false},  // 10 MB: more than the system would pass on
      {"https://example.org/" + std::string(links::kMaxAddressBytes - 20, 'a'), true},
      {"https://example.org/caf\xc3\xa9", true},
  };
  TempDir tmp("links");
  MiniContent content(tmp.path() / "content");
  content.scene("s");
  Launch game(content.dir(), ":memory:");
  std::string err;
  ASSERT_TRUE(game.session->start("", &err)) << err;
  for (const Address& a : cases) {
    size_t opened = game.system.openedUrls.size();
    game.log.lines.clear();
    EXPECT_EQ(links::openInBrowser(a.url), a.opens) << a.url;
    if (a.opens) {
      ASSERT_EQ(game.system.openedUrls.size(), opened + 1) << a.url;
      EXPECT_TRUE(game.system.openedUrls.back() == a.url) << a.url.substr(0, 80);
    } else {
      EXPECT_EQ(game.system.openedUrls.size(), opened) << "handed on: " << a.url.substr(0, 80);
      ASSERT_EQ(game.log.lines.size(), 1u) << a.url.substr(0, 80);
      const std::string& line = game.log.lines[0];
      EXPECT_NE(line.find("refused to open"), std::string::npos) << "not logged: " << line;
      // One printable line: no control character reaches the log, and a huge address is cut.
      EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
      for (unsigned char c : line) EXPECT_TRUE(c >= 0x20 && c != 0x7f) << "raw control character " << int(c) << " in " << line;
    }
  }
}

// The log names a 10 MB address by its start and its size; a refused address is written escaped.
TEST(ReliabilityHandoff, RefusedAddressesAreLoggedEscapedAndCut) {
  TempDir tmp("links-log");
  MiniContent content(tmp.path() / "content");
  content.scene("s");
  Launch game(content.dir(), ":memory:");
  std::string err;
  ASSERT_TRUE(game.session->start("", &err)) << err;
  const std::string huge = "https://example.org/" + std::string(10 << 20, 'a');
  EXPECT_FALSE(links::openInBrowser(huge));
  EXPECT_FALSE(links::openInBrowser("javascript:\x1b[2J\\x1b\n\xff"));
  ASSERT_EQ(game.log.lines.size(), 2u);
  EXPECT_NE(game.log.lines[0].find("... (" + std::to_string(huge.size()) + " bytes)"), std::string::npos)
      << game.log.lines[0];
  EXPECT_NE(game.log.lines[0].find("at most 8192 bytes"), std::string::npos) << game.log.lines[0];
  EXPECT_NE(game.log.lines[1].find("\"javascript:\\x1B[2J\\\\x1b\\n\\xFF\""), std::string::npos) << game.log.lines[1];
}

// A trace line stays JSON text whatever bytes it carries: a byte that is not
// UTF-8 becomes U+FFFD, control characters are escaped, UTF-8 passes as it is.
TEST(ReliabilityHandoff, TraceTextsThatAreNotUtf8StayJson) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"https://example.org/\xff\xfe", "\"https://example.org/\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"cut \xc3", "\"cut \xEF\xBF\xBD\""},
      {"overlong \xc0\xaf", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"surrogate \xed\xa0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
      {"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x94\x91", "\"caf\xc3\xa9 \xe6\x97\xa5 \xf0\x9f\x94\x91\""},
      {std::string("nul \0 esc \x1b \"q\" \\", 17), "\"nul \\u0000 esc \\u001b \\\"q\\\" \\\\\""},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonLine::quote(c.in), c.out) << c.in;
}

// A key nobody would write by chance, through the title and the room, with
// every device change the runner can make, a screenshot and a state dump.
TEST(ReliabilityHandoff, TheAdApiKeyIsInNoLogTraceOrLabel) {
  const std::string key = "VESKSECRET-7f3a9c21-do-not-print";
  ::setenv("VESK_VIDEO2_API_KEY", key.c_str(), 1);
  TempDir tmp("secret");
  std::string script = tmp.file("walk.vsk");
  std::ofstream(script) << "start vesktitle\n"
                           "wait 3\n"
                           "dump\n"
                           "ads failing\n"
                           "net offline\n"
                           "wait 1\n"
                           "start veskroom1\n"
                           "wait 3\n"
                           "background\nforeground\n"
                           "ads ready\nnet online\n"
                           "wait 5\n"
                           "key back\n"
                           "wait 1\n"
                           "screenshot "
                        << tmp.file("shot.png")
                        << "\n"
                           "dump\n";
  RunnerOptions o;
  o.script = script;
  o.contentDir = VESK_CONTENT_DIR;
  std::ostringstream trace, err;
  std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
  int rc = runScript(o, trace);
  std::cerr.rdbuf(old);
  EXPECT_EQ(rc, 0) << err.str();
  EXPECT_NE(trace.str().find("\"scene\",\"name\":\"veskroom1\""), std::string::npos) << "the room was not reached";
  EXPECT_EQ(trace.str().find(key), std::string::npos) << "the key is in the trace";
  EXPECT_EQ(err.str().find(key), std::string::npos) << "the key is on standard error";
  std::ifstream png(tmp.file("shot.png"), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(png)), {});
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes.find(key), std::string::npos) << "the key is in the screenshot file";

  // What the screen shows: no label of either scene holds the key.
  Launch game(VESK_CONTENT_DIR, ":memory:");
  for (const char* scene : {"vesktitle", "veskroom1"}) {
    ASSERT_TRUE(game.world().loadSceneNow(scene, nullptr)) << scene;
    for (int i = 0; i < 120; ++i) game.session->frame({});
    game.world().forEachObject([&](GameObject* o) {
      if (auto* t = o->GetComponent<Text>()) {
        EXPECT_EQ(t->text().find(key), std::string::npos) << o->path();
      }
    });
  }
  for (auto& l : game.log.lines) EXPECT_EQ(l.find(key), std::string::npos) << l;
  ::unsetenv("VESK_VIDEO2_API_KEY");
  ads::takeApiKeyFromEnvironment();
}

std::string fileText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A key given in the environment is taken out of it as the program starts,
// before anything could be started that inherits it. The real program, fed
// its script on a pipe: on the title (nothing has asked for the key yet) its
// environment as the player's other programs read it (/proc/PID/environ) no
// longer holds the key; in the room the second network's ad still has it (its
// video plays). Then what a program started after the game's start inherits.
TEST(ReliabilityHandoff, TheAdApiKeyLeavesTheEnvironmentAsTheGameStarts) {
  const std::string key = "0123456789abcdef0123456789abcdef7f3a9c21";  // well-formed, so the ad loads
  const std::string variable = "VESK_VIDEO2_API_KEY=" + key;
  TempDir tmp("envkey");
  const std::string script = tmp.file("title.vsk"), env = tmp.file("env"), traceFile = tmp.file("trace");
  // Each part ends with a screenshot, which shows that the game has run this far (and waits for more).
  const std::string title = "start vesktitle\nframes 2\nscreenshot " + tmp.file("title.png") + "\n";
  const std::string room = "lang ja\nstart veskroom1\nwait 3\ncall AdsMovie.MoviePlay\nwait 1\n";
  std::vector<char*> envp;
  for (char** e = environ; *e; ++e) envp.push_back(*e);
  envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);
  int in[2];  // neither end may stay open in the game, or its script never ends
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, in[0], 0);
  posix_spawn_file_actions_addopen(&files, 1, traceFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  std::string program = VESK_PROGRAM, content = VESK_CONTENT_DIR;
  char* argv[] = {program.data(), const_cast<char*>("--headless"), const_cast<char*>("--script"),
                  const_cast<char*>("-"), const_cast<char*>("--content"), content.data(), nullptr};
  pid_t game = -1;
  ASSERT_EQ(posix_spawn(&game, program.c_str(), &files, nullptr, argv, envp.data()), 0);
  posix_spawn_file_actions_destroy(&files);
  close(in[0]);
  bool written = write(in[1], title.data(), title.size()) == ssize_t(title.size());
  for (int i = 0; i < 600 && !std::filesystem::exists(tmp.file("title.png")); ++i) usleep(50'000);
  std::string own = fileText("/proc/" + std::to_string(game) + "/environ");
  written = written && write(in[1], room.data(), room.size()) == ssize_t(room.size());
  close(in[1]);
  int status = 0;
  ASSERT_EQ(waitpid(game, &status, 0), game);
  std::string trace = fileText(traceFile);
  ASSERT_TRUE(written);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << trace;
  EXPECT_NE(own.find("PATH="), std::string::npos) << "the game's environment was not read";
  EXPECT_EQ(own.find(key), std::string::npos) << "the running game's environment still shows the key";
  EXPECT_NE(trace.find("\"network\":\"video2\",\"action\":\"show\""), std::string::npos)
      << "the second network's video did not play: the ad did not get the key\n" << trace;

  // In a process of its own: the game's start on the title (the same entry as the program's), then a program started.
  std::ofstream(script) << title;
  pid_t pid = fork();
  if (pid == 0) {
    ::setenv("VESK_VIDEO2_API_KEY", key.c_str(), 1);
    int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(quiet, 1);
    ::dup2(quiet, 2);
    char* runArgv[] = {program.data(), const_cast<char*>("--headless"), const_cast<char*>("--script"),
                       const_cast<char*>(script.c_str()), const_cast<char*>("--content"), content.data(), nullptr};
    int rc = runApp(6, runArgv);
    posix_spawn_file_actions_t redirect;
    posix_spawn_file_actions_init(&redirect);
    posix_spawn_file_actions_addopen(&redirect, 1, env.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* envArgv[] = {const_cast<char*>("env"), nullptr};
    pid_t child = -1;
    if (posix_spawnp(&child, "env", &redirect, nullptr, envArgv, environ) != 0) _exit(90);
    waitpid(child, nullptr, 0);
    _exit(rc);
  }
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::string inherited = fileText(env);
  EXPECT_NE(inherited.find("PATH="), std::string::npos) << "the started program saw no environment at all";
  EXPECT_EQ(inherited.find(key), std::string::npos) << inherited;
}

}  // namespace
}  // namespace vesk::reliability
