/*
 * Moves objects by interpolating their local positions over time. moveLocal records the start and
 * the target, update advances the moves in the order they were added, and finished ones are
 * dropped after the pass. The queries read the same list.
 */
#include "engine/tween.h"

#include <algorithm>

#include "engine/scene_object.h"

namespace vesk {

float applyEase(Ease ease, float t) {
  // Time past the end is held at 1, so a long frame cannot overshoot. At t=0.5 OutQuad gives 0.75;
  // InOutQuad gives 0.125 at 0.25 and 0.875 at 0.75.
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InQuad:
      return t * t;
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

void Tweens::moveLocal(GameObject* target, Vec3 to, float duration, Ease ease) {
  if (!target) return;
  // The start is the position at the time of this call, not at the first update. A negative
  // duration becomes 0.
  tweens_.push_back(Tween{Ref<GameObject>(target), target->localPosition, to, std::max(0.0f, duration), 0, ease});
}

void Tweens::update(float dt) {
  for (auto& tw : tweens_) {
    GameObject* obj = tw.target.get();
    if (!obj) continue;
    tw.elapsed += dt;
    // A duration of 0 counts as finished, which also avoids dividing by zero.
    float t = tw.duration <= 0 ? 1.0f : tw.elapsed / tw.duration;
    float e = applyEase(tw.ease, t);
    obj->localPosition = Vec3{tw.from.x + (tw.to.x - tw.from.x) * e, tw.from.y + (tw.to.y - tw.from.y) * e,
                              tw.from.z + (tw.to.z - tw.from.z) * e};
    // Lands on the exact target, free of rounding from the interpolation.
    if (t >= 1.0f) obj->localPosition = tw.to;
  }
  std::erase_if(tweens_, [](const Tween& tw) {
    return !tw.target || tw.duration <= 0 || tw.elapsed >= tw.duration;
  });
}

// `to` is written only when a move is found. With 0.3 and 0.5 seconds left, the second move's
// target is the answer.
bool Tweens::restingPlace(const GameObject* target, Vec3* to) const {
  bool found = false;
  float left = 0;
  for (const Tween& tw : tweens_) {
    if (tw.target.get() != target) continue;
    // Of two moves ending together the later one is applied last, so it decides.
    float remaining = tw.duration - tw.elapsed;
    if (!found || remaining >= left) {
      found = true;
      left = remaining;
      *to = tw.to;
    }
  }
  return found;
}

bool Tweens::moving(const GameObject* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& tw) { return tw.target.get() == target; });
}

}  // namespace vesk
