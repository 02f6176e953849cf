// The answer to a tap on something that is busy, such as the title's
// loading cover: the target's graphic (a label or an image) dims at once and
// comes back to its own opacity over `Duration` seconds, so the player sees
// the tap land even though nothing under it can answer yet.
#pragma once
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;

class TapFlash : public Component {
 public:
  Ref<GameObject> Target;  // carries the graphic that flashes
  float Duration = 0.4f;   // seconds back to full
  float Dim = 0.3f;        // the share of its opacity the graphic drops to

  // Bound to the busy thing's button: starts the flash (again, from a new tap).
  void Flash();
  void Update() override;
  void OnDisable() override;
  bool flashing() const { return left_ > 0; }

 private:
  void apply(float share);
  float left_ = 0;
  float fullAlpha_ = 1;
};

void registerTapFlash(TypeRegistry& reg);

}  // namespace vesk
