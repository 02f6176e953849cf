#include "app/session.h"

#include "core/rules.h"

#include "engine/log.h"
#include "game/register.h"

namespace vesk {

Session::Session(platform::Platform platform, const std::string& contentDir)
    : platform_(platform), scenes_(contentDir) {
  registerAllTypes();
  Log::setSink(platform.log);
  world_ = std::make_unique<World>(platform_, &scenes_);
}

Session::~Session() {
  commitStore();
  world_.reset();
}

bool Session::start(const std::string& scene, std::string* error) {
  // The flat's rules are part of the content: a game with broken rules does not start.
  if (const auto& problems = rules::book().errors(); !problems.empty()) {
    if (error) {
      error->clear();
      for (auto& p : problems) *error += p + "\n";
    }
    return false;
  }
  std::string name = scene;
  if (name.empty()) {
    std::vector<std::string> build;
    std::vector<ContentError> errors;
    if (!scenes_.readBuild(&build, &errors)) {
      if (error) {
        error->clear();
        for (auto& e : errors) *error += e.str() + "\n";
      }
      return false;
    }
    name = build.front();
  }
  return world_->loadSceneNow(name, error);
}

void Session::frame(const std::vector<platform::InputEvent>& events, const World::InputHook& hook) {
  // Every frame's writes are committed at its end, so pausing or quitting loses nothing.
  world_->runFrame(events, hook);
  commitStore();
}

void Session::commitStore() {
  if (platform_.store) platform_.store->commit();
}

}  // namespace vesk
