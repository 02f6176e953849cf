#include "app/session.h"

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
