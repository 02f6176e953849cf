// The tweening facility: move an object's local position to a target over a
// duration. A new move of an object still moving starts a second tween; both
// advance, and the last to end decides where the object rests. A duration of
// 0 lands on the target at the next tween update.
#pragma once
#include <vector>

#include "engine/ref.h"
#include "platform/types.h"

namespace vesk {

class GameObject;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad };

float applyEase(Ease ease, float t);

class Tweens {
 public:
  void moveLocal(GameObject* target, Vec3 to, float duration, Ease ease = Ease::OutQuad);
  void update(float dt);
  bool moving(const GameObject* target) const;
  // Where a moving object comes to rest: the target of its move that ends
  // last. False when nothing moves it.
  bool restingPlace(const GameObject* target, Vec3* to) const;
  size_t count() const { return tweens_.size(); }
  void clear() { tweens_.clear(); }

 private:
  struct Tween {
    Ref<GameObject> target;
    Vec3 from, to;
    float duration = 0, elapsed = 0;
    Ease ease = Ease::OutQuad;
  };
  std::vector<Tween> tweens_;
};

}  // namespace vesk
