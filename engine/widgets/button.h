// A button: tinted while pressed, calls its bindings on a tap.
//
// The pressed look tints the button's own graphic (its image, or its label
// when it has no image) by `pressedTint`. A tap shorter than kMinPressedLook
// (a quick tap, or a mouse click whose press and release land in one frame)
// keeps the look until that long after the press, so every tap is seen to
// land. A tint of 1 (views, hotspots) shows nothing, as those answer otherwise.
#pragma once
#include <functional>
#include <vector>

#include "engine/sequence.h"
#include "engine/widgets/binding.h"
#include "engine/widgets/graphic.h"

namespace vesk {

class Button : public Component, public PointerHandler {
 public:
  static constexpr double kMinPressedLook = 0.12;  // seconds

  bool interactable_ = true;
  std::vector<Binding> onClick;
  std::vector<std::function<void()>> listeners;  // added in code
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};

  bool interactable() const override { return interactable_; }
  void pointerDown(float x, float y) override;
  void pointerUp(float x, float y, bool inside) override;
  void OnDisable() override;
  void click();  // what a tap does
  // The pressed look is on (held, or kept a moment after a quick tap).
  bool showsPressed() const { return pressed_; }

 private:
  Graphic* lookGraphic() const;
  void setPressedLook(bool pressed);
  Sequence releaseLater(long long press);
  bool pressed_ = false;
  Color savedColor_;
  Color tintedColor_;
  double pressedAt_ = 0;
  long long presses_ = 0;  // counts presses, so a late release belongs to its own
};

void registerButtonType(TypeRegistry& reg);

}  // namespace vesk
