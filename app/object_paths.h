// How the scripted runner and the browser test name an object of the world:
//   "Type.field" or "Type.field[i]"  the object a component's reference field holds
//                                    (the first live component of that type)
//   "A/B/C"                          a path from a root object down its children
//   "Name"                           the first object so named
#pragma once
#include <string>

#include "engine/world.h"

namespace vesk {

// The object, or null when there is none; a path that cannot name one (a
// type without that reference field, a bad index) is an error, in `error`.
GameObject* findObjectByPath(World& world, const std::string& path, std::string* error);

}  // namespace vesk
