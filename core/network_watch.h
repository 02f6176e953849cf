// The no-network window that the title, the endings and the room keep in
// step with the device: every frame the window shows exactly while the
// device is offline, and flag 0 says the same for the rest of the game.
#pragma once

#include "engine/ref.h"

namespace vesk {

class GameObject;

// One frame's look at the network: hides `window` and clears flag 0 while the
// internet is reachable, shows it and sets flag 0 while it is not. An empty
// window or a missing flag store ends the step where it is needed.
void followNetwork(GameObject* window);

}  // namespace vesk
