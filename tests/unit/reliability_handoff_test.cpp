// What leaves the game: addresses handed to the browser (only http and https,
// passed on as they are, anything else refused and logged), and the second
// video network's API key, which must never show up in a log line, the
// runner's trace or a label on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/runner.h"
#include "core/links.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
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
      EXPECT_EQ(game.system.openedUrls.back(), a.url);
    } else {
      EXPECT_EQ(game.system.openedUrls.size(), opened) << "handed on: " << a.url;
      EXPECT_TRUE(game.log.has("refused to open")) << "not logged: " << a.url;
    }
  }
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
      if (auto* t = o->GetComponent<Text>()) EXPECT_EQ(t->text().find(key), std::string::npos) << o->path();
    });
  }
  for (auto& l : game.log.lines) EXPECT_EQ(l.find(key), std::string::npos) << l;
  ::unsetenv("VESK_VIDEO2_API_KEY");
}

}  // namespace
}  // namespace vesk::reliability
