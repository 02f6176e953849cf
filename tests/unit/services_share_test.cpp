// Screenshot sharing: the menu's slide, the moment of the capture, the file
// (place, size, 24-bit RGB without alpha, overwritten by the next share), the
// share sheet and its trace, the desktop panel, and the link buttons.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/links.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "platform/sdl/offscreen_graphics.h"
#include "platform/sdl/sdl_system.h"
#include "services/share.h"
#include "support/world_fixture.h"

namespace vesk {
namespace {

using testing::WorldFixture;

struct ShareTrace : testing::RecordingObserver {
  struct Event {
    std::string path, subject, text;
    int width, height;
  };
  std::vector<Event> shares;
  void onShare(const std::string& p, const std::string& s, const std::string& t, int w, int h) override {
    shares.push_back({p, s, t, w, h});
  }
};

// A cache folder that cannot be written to.
class NoCacheSystem : public platform::HeadlessSystem {
 public:
  std::string cacheFolder() override { return "/nonexistent/vesk/cache"; }
};

// The top-left pixel and the centre pixel of a PNG file, as read back by SDL_image.
struct Picture {
  int width = 0, height = 0, bytesPerPixel = 0;
  bool hasAlpha = true;
  SDL_Color centre{0, 0, 0, 0};
  bool ok = false;
};

Picture readPicture(const std::string& path) {
  Picture p;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) return p;
  p.ok = true;
  p.width = s->w;
  p.height = s->h;
  p.bytesPerPixel = s->format->BytesPerPixel;
  p.hasAlpha = s->format->Amask != 0;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba) {
    const uint8_t* px = static_cast<const uint8_t*>(rgba->pixels) + (rgba->h / 2) * rgba->pitch + (rgba->w / 2) * 4;
    p.centre = SDL_Color{px[0], px[1], px[2], px[3]};
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(s);
  return p;
}

// The PNG header itself: bit depth 8 and colour type 2 (RGB, no alpha).
void expectRgb24Header(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> head(26);
  f.read(reinterpret_cast<char*>(head.data()), head.size());
  ASSERT_EQ(f.gcount(), 26);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  EXPECT_EQ(head[24], 8) << "bit depth";
  EXPECT_EQ(head[25], 2) << "colour type (2 is RGB without alpha)";
}

// A blue room behind a red menu window, parked at x 3000 by the scene and
// standing on the screen once the player opened it, and the sharing component;
// drawn by the offscreen renderer at 270 x 480 pixels.
const char* kRoom =
    "objects:\n"
    "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
    "      - name: Room\n        size: [1080, 1920]\n        anchor: [0, 0]\n        pivot: [0, 0]\n"
    "        components: [{type: Image, color: '#0000FF'}]\n"
    "      - name: MenuWindow\n        position: [3000, 0, 0]\n        size: [1080, 1920]\n        anchor: [0, 0]\n"
    "        pivot: [0, 0]\n"
    "        components: [{type: Image, color: '#FF0000'}]\n"
    "      - name: SharePanel\n        active: false\n        children:\n"
    "          - name: Subject\n            components: [{type: Text, text: Share}]\n"
    "          - name: Message\n            components: [{type: Text, text: Screenshot saved.}]\n"
    "          - name: Body\n            components: [{type: Text}]\n"
    "      - name: ShareService\n        components:\n"
    "          - {type: Share, Menuwindow: Canvas/MenuWindow, SharePanel: Canvas/SharePanel,"
    " SharePanelText: Canvas/SharePanel/Body}\n";

struct ShareRoom {
  WorldFixture w;
  std::unique_ptr<platform::sdl::OffscreenGraphics> gfx;
  ShareTrace trace;
  explicit ShareRoom(platform::PlatformKind kind = platform::PlatformKind::Android) {
    platform::sdl::OffscreenOptions o;
    o.width = 270;
    o.height = 480;
    gfx = std::make_unique<platform::sdl::OffscreenGraphics>(
        std::string(VESK_CONTENT_DIR), [](const std::string&) { return std::string(); }, &w.log, o);
    w.world().platform().graphics = gfx.get();
    w.world().setObserver(&trace);
    w.system.platformKind = kind;
    w.scene("room", kRoom);
    w.world().setDeltaTime(0.1f);
    w.start("room");
    menu()->localPosition = Vec3{};  // the menu is open
  }
  std::string path() { return w.system.cacheFolder() + "/shared img.png"; }
  GameObject* menu() { return w.find("MenuWindow"); }
  // Presses share and runs frames until the share sheet opens (at most `limit`); the frames it took.
  int shareAndWait(int limit = 30) {
    size_t before = w.system.shares.size();
    w.call("Share", "GoShare");
    for (int k = 1; k <= limit; ++k) {
      if (w.system.shares.size() > before) return k;
      w.frame();
    }
    return -1;
  }
};

TEST(Share, MenuSlidesAwayAndTheScreenIsCapturedAboutOneSecondLater) {
  ShareRoom r;
  std::filesystem::remove(r.path());
  r.w.call("Share", "GoShare");  // frame 1 of the share (time 0.1 s after the press at its end)
  // Within 0.8 s the menu has reached its closed place.
  r.w.frames(8);
  EXPECT_NEAR(r.menu()->localPosition.x, 3000, 0.01);
  EXPECT_NEAR(r.menu()->localPosition.y, 0, 0.01);
  EXPECT_TRUE(r.w.system.shares.empty()) << "0.9 s after the press is too early";
  r.w.frames(2);
  ASSERT_EQ(r.w.system.shares.size(), 1u);
  const auto& s = r.w.system.shares[0];
  EXPECT_EQ(s.path, r.path());
  EXPECT_EQ(s.subject, "Share");
  EXPECT_EQ(s.text, links::address("store_page"));
  EXPECT_FALSE(s.text.empty());
  // The picture shows the room, not the menu.
  Picture p = readPicture(r.path());
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.centre.r, 0);
  EXPECT_EQ(p.centre.b, 255);
  // The menu stays closed afterwards, and nothing more is shared.
  r.w.frames(20);
  EXPECT_EQ(r.w.system.shares.size(), 1u);
  EXPECT_NEAR(r.menu()->localPosition.x, 3000, 0.01);
}

TEST(Share, FileIsAWholeScreen24BitRgbPngInTheCacheFolder) {
  ShareRoom r;
  ASSERT_GT(r.shareAndWait(), 0);
  EXPECT_EQ(std::filesystem::path(r.path()).parent_path(), std::filesystem::path(r.w.system.cacheFolder()));
  EXPECT_EQ(std::filesystem::path(r.path()).filename(), "shared img.png");
  Picture p = readPicture(r.path());
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.width, 270);
  EXPECT_EQ(p.height, 480);
  EXPECT_EQ(p.bytesPerPixel, 3);
  EXPECT_FALSE(p.hasAlpha);
  expectRgb24Header(r.path());
}

// A headless run told of another screen captures that screen, not its drawing surface.
TEST(Share, CaptureTakesTheScreensSize) {
  struct Case {
    int width, height;
  } cases[] = {{540, 960}, {720, 1600}, {270, 480}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    ShareRoom r;
    r.gfx->setScreenSize(c.width, c.height);
    ASSERT_GT(r.shareAndWait(), 0);
    Picture p = readPicture(r.path());
    ASSERT_TRUE(p.ok);
    EXPECT_EQ(p.width, c.width);
    EXPECT_EQ(p.height, c.height);
    EXPECT_EQ(p.bytesPerPixel, 3);
    EXPECT_EQ(p.centre.b, 255);  // still the room's picture
    ASSERT_EQ(r.trace.shares.size(), 1u);
    EXPECT_EQ(r.trace.shares[0].width, c.width);
    EXPECT_EQ(r.trace.shares[0].height, c.height);
  }
}

TEST(Share, TraceEventCarriesThePathTextsAndPictureSize) {
  ShareRoom r;
  ASSERT_GT(r.shareAndWait(), 0);
  ASSERT_EQ(r.trace.shares.size(), 1u);
  const auto& e = r.trace.shares[0];
  EXPECT_EQ(e.path, r.path());
  EXPECT_EQ(e.subject, "Share");
  EXPECT_EQ(e.text, links::address("store_page"));
  EXPECT_EQ(e.width, 270);
  EXPECT_EQ(e.height, 480);
}

TEST(Share, ASecondShareOverwritesTheSameFile) {
  ShareRoom r;
  ASSERT_GT(r.shareAndWait(), 0);
  EXPECT_EQ(readPicture(r.path()).centre.b, 255);
  r.w.find("Room")->GetComponent<Image>()->color = Color{0, 1, 0, 1};
  ASSERT_GT(r.shareAndWait(), 0);
  ASSERT_EQ(r.w.system.shares.size(), 2u);
  EXPECT_EQ(r.w.system.shares[1].path, r.w.system.shares[0].path);
  Picture p = readPicture(r.path());
  EXPECT_EQ(p.centre.g, 255);
  EXPECT_EQ(p.centre.b, 0);
  int files = 0;
  for (auto& entry : std::filesystem::directory_iterator(r.w.system.cacheFolder()))
    if (entry.path().extension() == ".png") ++files;
  EXPECT_EQ(files, 1);
}

TEST(Share, QuickPressesEachCaptureOnce) {
  ShareRoom r;
  r.w.call("Share", "GoShare");
  r.w.call("Share", "GoShare");
  r.w.frames(15);
  EXPECT_EQ(r.w.system.shares.size(), 2u);
  EXPECT_EQ(r.trace.shares.size(), 2u);
}

TEST(Share, AFileThatCannotBeWrittenOpensNoShareSheet) {
  ShareRoom r;
  NoCacheSystem broken;
  r.w.world().platform().system = &broken;
  r.w.call("Share", "GoShare");
  r.w.frames(15);
  EXPECT_TRUE(broken.shares.empty());
  EXPECT_TRUE(r.trace.shares.empty());
  r.w.world().platform().system = &r.w.system;
}

// The file bytes, or "(none)" when there is no file.
std::string fileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return "(none)";
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A link planted under the share file's name: the capture replaces the link
// with its own file and never writes through it to what it points at.
TEST(Share, APlantedLinkIsReplacedNotWrittenThrough) {
  namespace fs = std::filesystem;
  ShareRoom r;
  const fs::path target = fs::path(r.w.system.cacheFolder()).parent_path() / "someone else's file";
  std::ofstream(target) << "keep me";
  fs::remove(r.path());
  fs::create_symlink(target, r.path());
  ASSERT_GT(r.shareAndWait(), 0);
  EXPECT_EQ(fileBytes(target.string()), "keep me");
  EXPECT_FALSE(fs::is_symlink(r.path()));
  EXPECT_TRUE(readPicture(r.path()).ok);
  fs::remove(target);
}

// A full disk (here: a process that may not grow any file past 64 bytes):
// nothing is shared, the desktop panel claims nothing, and the last whole
// picture stays as it was, with no piece of the new one beside it.
TEST(Share, AFullDiskSharesNothingAndKeepsTheLastPicture) {
  pid_t pid = fork();
  if (pid == 0) {
    int failures = 0;
    auto check = [&](bool ok, const char* what) {
      if (!ok) {
        std::fprintf(stderr, "full disk: %s\n", what);
        ++failures;
      }
    };
    {
      ShareRoom r(platform::PlatformKind::Desktop);
      check(r.shareAndWait() > 0, "the first share works");
      const std::string before = fileBytes(r.path());
      r.w.call("Share", "CloseSharePanel");
      signal(SIGXFSZ, SIG_IGN);
      struct rlimit small {64, 64};
      setrlimit(RLIMIT_FSIZE, &small);
      r.w.find("Room")->GetComponent<Image>()->color = Color{0, 1, 0, 1};
      check(r.shareAndWait() == -1, "no share sheet on a full disk");
      check(!r.w.find("SharePanel")->activeSelf(), "the panel stays closed");
      check(fileBytes(r.path()) == before, "the last picture is unchanged");
      int others = 0;
      for (auto& entry : std::filesystem::directory_iterator(r.w.system.cacheFolder()))
        if (entry.path() != r.path()) ++others;
      check(others == 0, "no piece of the new picture is left behind");
    }
    _exit(failures);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the share on a full disk crashed";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the lines above";
}

TEST(Share, WithoutAMenuThePressEndsAtOnce) {
  ShareRoom r;
  r.w.world().Destroy(r.menu());
  EXPECT_EQ(r.shareAndWait(), -1);
  EXPECT_TRUE(r.trace.shares.empty());
  // The capture itself still works when called.
  r.w.call("Share", "SSS");
  EXPECT_EQ(r.w.system.shares.size(), 1u);
}

TEST(SharePanel, DesktopShowsThePanelAndItsButtonsWork) {
  ShareRoom r(platform::PlatformKind::Desktop);
  GameObject* panel = r.w.find("SharePanel");
  // Before any share the buttons have nothing to work on.
  r.w.call("Share", "OpenSharedPicture");
  EXPECT_TRUE(r.w.system.openedUrls.empty());
  ASSERT_GT(r.shareAndWait(), 0);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_EQ(panel->siblingIndex(), static_cast<int>(panel->parent()->children().size()) - 1);
  // The panel says what happened in words: no label shows where the file lies.
  for (const char* label : {"Subject", "Message", "Body"}) {
    const std::string& shown = r.w.find(label)->GetComponent<Text>()->text();
    EXPECT_EQ(shown.find(r.w.system.cacheFolder()), std::string::npos) << label << ": " << shown;
    EXPECT_EQ(shown.find(Share::kFileName), std::string::npos) << label << ": " << shown;
  }
  EXPECT_EQ(r.w.find("Message")->GetComponent<Text>()->text(), "Screenshot saved.");
  EXPECT_EQ(r.w.find("Body")->GetComponent<Text>()->text(), links::address("store_page"));

  r.w.call("Share", "CopySharedText");
  EXPECT_EQ(r.w.system.clipboard, links::address("store_page"));
  r.w.call("Share", "OpenSharedPicture");
  ASSERT_EQ(r.w.system.openedUrls.size(), 1u);
  EXPECT_EQ(r.w.system.openedUrls[0], Share::fileUrl(r.path()));
  EXPECT_NE(r.w.system.openedUrls[0].find("shared%20img.png"), std::string::npos);
  // The desktop's opener takes exactly this address.
  EXPECT_TRUE(platform::sdl::isCachedFileUrl(r.w.system.openedUrls[0], r.w.system.cacheFolder()));
  r.w.call("Share", "CloseSharePanel");
  EXPECT_FALSE(panel->activeSelf());
}

TEST(SharePanel, PhonesUseTheShareSheetOnly) {
  ShareRoom r(platform::PlatformKind::Android);
  ASSERT_GT(r.shareAndWait(), 0);
  EXPECT_FALSE(r.w.find("SharePanel")->activeSelf());
}

TEST(SharePanel, DesktopOpensOnlyFilesDirectlyInItsCacheFolder) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vesk-share-url-" + std::to_string(::getpid()));
  fs::create_directories(dir / "sub");
  std::ofstream(dir / "shared img.png") << "x";
  std::ofstream(dir / "sub" / "other.png") << "x";
  std::ofstream(dir.parent_path() / "outside.png") << "x";
  const std::string folder = dir.string();
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {
      {Share::fileUrl(folder + "/shared img.png"), true},
      {"file://" + folder + "/shared img.png", true},  // a space is a control-free character once decoded
      {Share::fileUrl(folder + "/missing.png"), false},
      {Share::fileUrl(folder + "/sub/other.png"), false},
      {Share::fileUrl(folder + "/../outside.png"), false},
      {"file://" + folder + "/%2E%2E/outside.png", false},
      {"file://" + folder + "%2Fsub%2Fother.png", false},
      {Share::fileUrl(folder + "/shared img.png") + "%0A", false},
      {"file://" + folder + "/shared%G0img.png", false},
      {Share::fileUrl(folder), false},
      {"file:" + folder + "/shared img.png", false},
      {"https://store.example.org/app/vesk", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::sdl::isCachedFileUrl(c.url, folder), c.opens) << c.url;
  std::error_code ec;
  fs::remove(dir.parent_path() / "outside.png", ec);
  fs::remove_all(dir, ec);
}

TEST(LaunchUrl, OpensWebAddressesAndRefusesAndLogsTheRest) {
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {{"https://store.example.org/app/vesk", true}, {"http://vesk.example.org/forum?x=1", true},
               {"file:///etc/passwd", false},               {"javascript:alert(1)", false},
               {"", false},                                 {"https://bad address.example.org", false}};
  for (const auto& c : cases) {
    WorldFixture w;
    std::vector<std::string> logs;
    Log::setListener([&](LogLevel, const std::string& t) { logs.push_back(t); });
    w.scene("l", "objects:\n  - name: Link\n    components: [{type: LaunchURL, URL: \"" + c.url + "\"}]\n");
    w.start("l");
    w.call("LaunchURL", "urlLinkOrWeb");
    Log::setListener({});
    if (c.opens) {
      EXPECT_EQ(w.system.openedUrls, std::vector<std::string>{c.url});
    } else {
      EXPECT_TRUE(w.system.openedUrls.empty()) << c.url;
      bool logged = false;
      for (const auto& l : logs) logged = logged || l.find("refused") != std::string::npos;
      EXPECT_TRUE(logged) << c.url;
    }
  }
}

}  // namespace
}  // namespace vesk
