// The desktop window on SDL's dummy video driver: no display needed, the
// same window, renderer, event queue and frame pacing as on a screen.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/desktop_window.h"
#include "sdl_test_support.h"

namespace vesk::platform::sdl {
namespace {

class DesktopWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
      saved_.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    DesktopOptions o;
    o.contentDir = content.path();
    o.log = &log;
    window = std::make_unique<DesktopWindow>(o);
    ASSERT_TRUE(window->ok()) << window->error();
  }
  void TearDown() override {
    window.reset();
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

  testing::TempDir content;
  testing::RecordingLog log;
  std::unique_ptr<DesktopWindow> window;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopWindowTest, PortraitResizableWindowNamedAfterTheGame) {
  SDL_Window* w = window->window();
  EXPECT_STREQ(SDL_GetWindowTitle(w), "vesk");
  int ww = 0, wh = 0;
  SDL_GetWindowSize(w, &ww, &wh);
  EXPECT_EQ(ww, 540);
  EXPECT_EQ(wh, 960);
  EXPECT_TRUE(SDL_GetWindowFlags(w) & SDL_WINDOW_RESIZABLE);
  // The screen the game is told of is the renderer's output, all of it safe.
  ScreenInfo s = window->system().screen();
  EXPECT_EQ(s.width, 540);
  EXPECT_EQ(s.height, 960);
  EXPECT_EQ(s.safeArea.w, 540);
  EXPECT_EQ(s.safeArea.h, 960);
  EXPECT_EQ(window->system().kind(), PlatformKind::Desktop);
}

TEST_F(DesktopWindowTest, QueuedClickReachesTheGameInCanvasUnits) {
  std::vector<InputEvent> drain;
  window->input().poll(drain);
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 135;
  e.button.y = 240;
  SDL_PushEvent(&e);
  e.type = SDL_MOUSEBUTTONUP;
  SDL_PushEvent(&e);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  std::vector<InputEvent> out;
  window->input().poll(out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, InputEvent::Type::PointerDown);
  EXPECT_NEAR(out[0].x, 270, 0.01f);
  EXPECT_NEAR(out[0].y, 480, 0.01f);
  EXPECT_EQ(out[1].type, InputEvent::Type::PointerUp);
  EXPECT_EQ(out[2].type, InputEvent::Type::Quit);
}

TEST_F(DesktopWindowTest, CapturesWhatItPresented) {
  DrawList l;
  DrawItem item;
  Rgba8 red{255, 0, 0, 255};
  item.vertices = {{0, 0, red, 0, 0}, {1080, 0, red, 1, 0}, {1080, 1920, red, 1, 1}, {0, 1920, red, 0, 1}};
  l.items.push_back(item);
  window->graphics().present(l);
  std::string path = content.file("shot.png");
  int w = 0, h = 0;
  ASSERT_TRUE(window->graphics().capturePng(path, &w, &h));
  testing::Capture c;
  ASSERT_TRUE(testing::readCapture(path, c));
  EXPECT_EQ(c.colorType, 2);
  EXPECT_EQ(c.width, 540);
  EXPECT_EQ(c.height, 960);
  SDL_Color mid = c.at(270, 480);
  EXPECT_EQ(mid.r, 255);
  EXPECT_EQ(mid.g, 0);
}

// The cap is a lower bound on the time frames take: an idle loop sleeps
// instead of spinning. (Sleeping can only make it longer, never flaky.)
TEST_F(DesktopWindowTest, IdleLoopIsHeldToSixtyFramesASecond) {
  DrawList empty;
  double start = window->seconds();
  for (int i = 0; i < 60; ++i) {
    window->graphics().present(empty);
    window->waitForNextFrame();
  }
  double took = window->seconds() - start;
  // A driver that reports vsync without waiting is found out within 8 frames.
  EXPECT_GE(took, 50.0 / 60.0);
  EXPECT_GT(window->seconds(), start);
}

// The window opens X's input method without its compose table (the game takes
// no typed text); whatever the player had set for it is there again after,
// for every program the game starts.
TEST(DesktopWindowEnvironment, ComposeSettingIsThePlayersAgainOnceTheWindowIsOpen) {
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  for (const char* name : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "XCOMPOSEFILE"})
    saved.emplace_back(name, std::getenv(name) ? std::optional<std::string>(std::getenv(name)) : std::nullopt);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (std::optional<std::string> players : {std::optional<std::string>(), std::optional<std::string>("/home/p/.XCompose")}) {
    if (players) setenv("XCOMPOSEFILE", players->c_str(), 1);
    else unsetenv("XCOMPOSEFILE");
    testing::TempDir content;
    DesktopOptions o;
    o.contentDir = content.path();
    auto window = std::make_unique<DesktopWindow>(o);
    ASSERT_TRUE(window->ok()) << window->error();
    const char* now = std::getenv("XCOMPOSEFILE");
    if (players) {
      ASSERT_NE(now, nullptr);
      EXPECT_EQ(std::string(now), *players);
    } else {
      EXPECT_EQ(now, nullptr) << now;
    }
  }
  for (auto& [name, value] : saved) {
    if (value) setenv(name.c_str(), value->c_str(), 1);
    else unsetenv(name.c_str());
  }
}

}  // namespace
}  // namespace vesk::platform::sdl
