// A button: tinted while pressed, calls its bindings on a tap.
#pragma once
#include <functional>
#include <vector>

#include "engine/widgets/binding.h"
#include "engine/widgets/graphic.h"

namespace vesk {

class Button : public Component, public PointerHandler {
 public:
  bool interactable_ = true;
  std::vector<Binding> onClick;
  std::vector<std::function<void()>> listeners;  // added in code
  Color pressedTint{0.78f, 0.78f, 0.78f, 1};

  bool interactable() const override { return interactable_; }
  void pointerDown(float x, float y) override;
  void pointerUp(float x, float y, bool inside) override;
  void OnDisable() override;
  void click();  // what a tap does

 private:
  void setPressedLook(bool pressed);
  bool pressed_ = false;
  Color savedColor_;
};

void registerButtonType(TypeRegistry& reg);

}  // namespace vesk
