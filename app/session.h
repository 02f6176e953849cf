// One run of the game on some platform: the scene library, the runtime, and
// the settings store's commits at the end of each frame, on pause and on quit.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene_file.h"
#include "engine/world.h"
#include "platform/platform.h"

namespace vesk {

class Session {
 public:
  Session(platform::Platform platform, const std::string& contentDir);
  ~Session();

  World& world() { return *world_; }
  SceneLibrary& scenes() { return scenes_; }
  // Loads the build's first scene (or `scene`); false with a message on a content error.
  bool start(const std::string& scene, std::string* error);
  // One frame; the writes it made to the store are committed at its end.
  void frame(const std::vector<platform::InputEvent>& events, const World::InputHook& hook = {});
  void commitStore();

 private:
  platform::Platform platform_;
  SceneLibrary scenes_;
  std::unique_ptr<World> world_;
};

}  // namespace vesk
