/*
 * Opens the window, builds the store and session on its devices, then advances the game one frame
 * per call. start() must succeed before frame(), which dereferences what it built; finish()
 * commits the store and stops the sound. ViewTour separately steps a loaded world through its
 * views and close-ups.
 */
#include "app/window_game.h"

#include <algorithm>

#include "core/views.h"
#include "room/moves_vesk.h"

namespace vesk {

platform::sdl::DesktopOptions windowOptions(const std::string& contentDir, const platform::Resources& resources,
                                            platform::LogSink* log) {
  platform::sdl::DesktopOptions o;
  o.contentDir = contentDir;
  // Captured by copy, so the resolver holds no reference to the caller's object.
  o.resolver = [resources](const std::string& name) { return resources.path(name); };
  o.log = log;
  return o;
}

WindowGame::WindowGame(platform::sdl::DesktopOptions options, MakeSystem makeSystem, MakeStore makeStore)
    : options_(std::move(options)), makeSystem_(std::move(makeSystem)), makeStore_(std::move(makeStore)) {}

WindowGame::~WindowGame() {
  // The session's components go before the devices they use.
  session_.reset();
  store_.reset();
  ownSystem_.reset();
}

bool WindowGame::start(const std::string& firstScene, std::string* error) {
  window_ = std::make_unique<platform::sdl::DesktopWindow>(options_);
  if (!window_->ok()) {
    *error = "cannot open the game window: " + window_->error();
    return false;
  }
  // A missing factory and one that returns null both fall back to the window's own system.
  if (makeSystem_) ownSystem_ = makeSystem_(*window_);
  system_ = ownSystem_ ? ownSystem_.get() : &window_->system();
  store_ = makeStore_(*system_);
  platform::Platform p{&window_->graphics(), &window_->audio(), system_, store_.get(),
                       &window_->input(), options_.log};
  session_ = std::make_unique<Session>(p, options_.contentDir);
  std::string err;
  if (!session_->start(firstScene, &err)) {
    *error = "the game's content could not be loaded:\n" + err;
    return false;
  }
  // Read after loading, so the first frame's step leaves out the load time.
  last_ = window_->seconds();
  return true;
}

bool WindowGame::frame(const std::function<void()>& afterWorld) {
  events_.clear();
  window_->input().poll(events_);
  bool closed = std::any_of(events_.begin(), events_.end(),
                            [](const platform::InputEvent& e) { return e.type == platform::InputEvent::Type::Quit; });
  double now = window_->seconds();
  // A 0.25 s stall counts as 0.1 s; a clock that stood still or ran back gives 0, replaced below
  // by 1/60 s.
  float dt = static_cast<float>(std::clamp(now - last_, 0.0, 0.1));
  last_ = now;
  session_->world().setDeltaTime(dt > 0 ? dt : 1.0f / 60);
  session_->frame(events_);
  if (afterWorld) afterWorld();
  window_->audio().warmUp();
  return closed || system_->quitRequested();
}

void WindowGame::finish() {
  if (session_) session_->commitStore();
  if (window_ && window_->ok()) window_->audio().stopForExit();
}

bool ViewTour::step(World& world) {
  auto* m = world.FindObjectOfType<MovesVesk>();
  if (!m) return false;  // still on the way to the room
  ++index_;
  // Views count from 1, close-ups from 0: index 0 shows view 1, index kViewCount close-up 0.
  if (index_ < views::kViewCount) {
    m->showView(index_ + 1);
  } else if (index_ < views::kViewCount + views::closeupCount()) {
    m->showCloseup(index_ - views::kViewCount);
  } else {
    // The step past the last close-up shows nothing; it rewinds so the next one starts at view 1.
    index_ = -1;
    ++passes_;
    return true;
  }
  return false;
}

}  // namespace vesk
