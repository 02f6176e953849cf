// Where a scene parks its windows off screen. A window's parking place is the
// position its scene file gives it; the component that slides it notes that
// place when the scene wakes and sends the window back there to close it, so
// each place is written once, in the scene's data.
#pragma once
#include <utility>
#include <vector>

#include "engine/scene_object.h"

namespace vesk {

class Parking {
 public:
  // Notes where `window` stands now as its parking place (the first note of a window holds).
  void note(const GameObject* window);
  // Its parking place; a window never noted is parked where it stands.
  Vec3 place(const GameObject* window) const;

 private:
  std::vector<std::pair<const GameObject*, Vec3>> places_;
};

}  // namespace vesk
