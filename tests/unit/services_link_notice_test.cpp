// The link notice: a link that does not open (no browser took it, a refused
// address, no address set) is said, with the address and a way to copy it;
// a link that opens says nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/widgets.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

const char* kScene = R"(include:
  - parts/services.yaml
  - {file: parts/link_notice.yaml, into: Canvas}
objects:
  - name: Canvas
    size: [1080, 1920]
    anchor: [0, 0]
    pivot: [0, 0]
    children:
      - name: Link
        components:
          - {type: LaunchURL, URL: "URL_HERE"}
)";

struct Notice {
  explicit Notice(const std::string& url) {
    std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/content/scenes/parts/link_notice.yaml",
                               w.dir() + "/scenes/parts/link_notice.yaml");
    std::string text = kScene;
    text.replace(text.find("URL_HERE"), 8, url);
    w.scene("links", text, false);
    w.start("links");
  }
  bool shown(const std::string& path) {
    GameObject* o = w.world().findPath(path);
    return o && o->activeSelf();
  }
  WorldFixture w;
};

TEST(LinkNotice, SaysWhichLinksDidNotOpenAndShowsTheirAddress) {
  struct Case {
    const char* url;
    bool browserOpens;
    bool handedOn;  // reached the browser hand-off
    bool notice;
    bool withAddress;
    bool copy;
  } cases[] = {
      {"https://shop.example.org/vesk", true, true, false, false, false},
      {"https://shop.example.org/vesk", false, true, true, true, true},
      {"", true, false, true, false, false},
      {"javascript:alert(1)", true, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.url + "\", browser " + (c.browserOpens ? "opens" : "fails"));
    Notice n(c.url);
    n.w.system.browserOpens = c.browserOpens;
    EXPECT_FALSE(n.shown("Canvas/LinkNotice"));
    n.w.call("LaunchURL", "urlLinkOrWeb");
    n.w.frame();
    EXPECT_EQ(n.w.system.openedUrls.size(), c.handedOn ? 1u : 0u);
    EXPECT_EQ(n.shown("Canvas/LinkNotice"), c.notice);
    if (!c.notice) continue;
    EXPECT_EQ(n.shown("Canvas/LinkNotice/Window/WithAddress"), c.withAddress);
    EXPECT_EQ(n.shown("Canvas/LinkNotice/Window/NoAddress"), !c.withAddress);
    EXPECT_EQ(n.shown("Canvas/LinkNotice/Window/Copy"), c.copy);
    if (c.withAddress) {
      Text* address = n.w.world().findPath("Canvas/LinkNotice/Window/WithAddress/Address")->GetComponent<Text>();
      EXPECT_EQ(address->text(), c.url);
    }
    // The notice is drawn over everything else on the screen.
    GameObject* canvas = n.w.world().findPath("Canvas");
    EXPECT_EQ(canvas->children().back()->name(), "LinkNotice");
    n.w.call("LinkNotice", "Close");
    EXPECT_FALSE(n.shown("Canvas/LinkNotice"));
    n.w.frames(2);
    EXPECT_FALSE(n.shown("Canvas/LinkNotice"));  // said once
  }
}

TEST(LinkNotice, CopiesTheAddressThatDidNotOpen) {
  Notice n("https://shop.example.org/vesk?from=ending");
  n.w.system.browserOpens = false;
  n.w.call("LaunchURL", "urlLinkOrWeb");
  n.w.frame();
  ASSERT_TRUE(n.shown("Canvas/LinkNotice"));
  EXPECT_FALSE(n.shown("Canvas/LinkNotice/Window/Copied"));
  n.w.call("LinkNotice", "CopyAddress");
  EXPECT_EQ(n.w.system.clipboard, "https://shop.example.org/vesk?from=ending");
  EXPECT_TRUE(n.shown("Canvas/LinkNotice/Window/Copied"));
  // A second failure shows the notice afresh, without the old "copied".
  n.w.call("LinkNotice", "Close");
  n.w.call("LaunchURL", "urlLinkOrWeb");
  n.w.frame();
  EXPECT_TRUE(n.shown("Canvas/LinkNotice"));
  EXPECT_FALSE(n.shown("Canvas/LinkNotice/Window/Copied"));
}

}  // namespace
}  // namespace vesk
