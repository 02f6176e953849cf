// What the game's shared managers report to whoever watches the game (the
// scripted runner's trace, the tests): each sound effect actually played and
// each drawing pass of the fade overlay. A watcher is the world's observer
// that also takes these; the runtime itself knows nothing of them.
#pragma once
#include "engine/world.h"

namespace vesk {

class GameObserver {
 public:
  virtual ~GameObserver() = default;
  virtual void onSfx(int /*number*/) {}
  virtual void onOverlay(float /*alpha*/) {}
};

// The world's observer as a game observer, or null when nobody (or a plain
// runtime observer) watches.
inline GameObserver* gameObserver(World& w) { return dynamic_cast<GameObserver*>(w.observer()); }

}  // namespace vesk
