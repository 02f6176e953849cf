// What the player did, already mapped to canvas units (1080 x 1920, origin top left).
#pragma once
#include <vector>

namespace vesk::platform {

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Wheel, Back, Pause, Resume, Quit };
  Type type = Type::PointerDown;
  float x = 0, y = 0;  // for Wheel: where the mouse is
  int pointer = 0;  // mouse is 0; fingers count from 1
  float wheel = 0;  // Wheel: steps turned, positive away from the player (towards the top of a list)
};

class Input {
 public:
  virtual ~Input() = default;
  // Appends everything that happened since the last call.
  virtual void poll(std::vector<InputEvent>& out) = 0;
};

}  // namespace vesk::platform
