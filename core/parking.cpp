/*
 * Remembers the first position noted for each window, by pointer; an unknown window gets its
 * present position, null a default Vec3.
 */
#include "core/parking.h"

namespace vesk {

void Parking::note(const GameObject* window) {
  if (!window) return;
  for (const auto& [w, at] : places_)
    if (w == window) return;
  places_.emplace_back(window, window->localPosition);
}

Vec3 Parking::place(const GameObject* window) const {
  for (const auto& [w, at] : places_)
    if (w == window) return at;
  return window ? window->localPosition : Vec3{};
}

}  // namespace vesk
