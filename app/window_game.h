// The game in an SDL window, set up and run one frame at a time the same way
// by the desktop program and by the web page: the window and its devices, the
// settings store, the session on its first scene. The caller owns the loop
// (a blocking loop on the desktop, the browser's display frames in a page).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sdl/desktop_window.h"

namespace vesk {

// The window's options that every front end shares: the content, the
// pictures found through `resources`, messages to `log`.
platform::sdl::DesktopOptions windowOptions(const std::string& contentDir, const platform::Resources& resources,
                                            platform::LogSink* log);

class WindowGame {
 public:
  // The devices beside the window's own: a system of the front end's (or the
  // window's when null) and the store, made once the window is open (its
  // system knows the data folder).
  using MakeSystem = std::function<std::unique_ptr<platform::sdl::SdlSystem>(platform::sdl::DesktopWindow&)>;
  using MakeStore = std::function<std::unique_ptr<platform::SettingsStore>(platform::System&)>;

  WindowGame(platform::sdl::DesktopOptions options, MakeSystem makeSystem, MakeStore makeStore);
  ~WindowGame();

  // Opens the window and starts the session on `firstScene` (the build's
  // first when empty). False with the reason, for the player, in `error`.
  bool start(const std::string& firstScene, std::string* error);

  // One frame: input, the frame's time (at most 0.1 s), the world, then
  // `afterWorld` and one step of the sound's warm-up. True when the window
  // was closed or the game asked to quit.
  bool frame(const std::function<void()>& afterWorld = {});
  // Leaving: the last writes reach the store, the sound stops cleanly.
  void finish();

  platform::sdl::DesktopWindow& window() { return *window_; }
  platform::sdl::SdlSystem& system() { return *system_; }
  Session& session() { return *session_; }

 private:
  platform::sdl::DesktopOptions options_;
  MakeSystem makeSystem_;
  MakeStore makeStore_;
  std::unique_ptr<platform::sdl::DesktopWindow> window_;
  std::unique_ptr<platform::sdl::SdlSystem> ownSystem_;
  platform::sdl::SdlSystem* system_ = nullptr;
  std::unique_ptr<platform::SettingsStore> store_;
  std::unique_ptr<Session> session_;
  std::vector<platform::InputEvent> events_;
  double last_ = 0;
};

// Shows every room view and close-up, one a frame, pass after pass (for the
// memory measurements of both front ends).
class ViewTour {
 public:
  // One step; true when this step ended a pass (passes() says how many).
  bool step(World& world);
  int passes() const { return passes_; }

 private:
  int index_ = -1, passes_ = 0;
};

}  // namespace vesk
