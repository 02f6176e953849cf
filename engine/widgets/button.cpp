#include "engine/widgets/button.h"

#include "engine/registry.h"
#include "engine/widgets/image.h"

namespace vesk {

void Button::setPressedLook(bool pressed) {
  if (pressed == pressed_) return;
  auto* img = gameObject()->GetComponent<Image>();
  if (img) {
    if (pressed) {
      savedColor_ = img->color;
      img->color = Color{savedColor_.r * pressedTint.r, savedColor_.g * pressedTint.g, savedColor_.b * pressedTint.b,
                         savedColor_.a};
    } else {
      img->color = savedColor_;
    }
  }
  pressed_ = pressed;
}

void Button::pointerDown(float, float) { setPressedLook(true); }

void Button::pointerUp(float, float, bool inside) {
  setPressedLook(false);
  if (inside && interactable_) click();
}

void Button::OnDisable() { setPressedLook(false); }

void Button::click() {
  notifyControl(onClick, listeners, nullptr);
}

void registerButtonType(TypeRegistry& reg) {
  reg.add<Button>("Button")
      .field("interactable", &Button::interactable_)
      .field("onClick", &Button::onClick)
      .field("pressedTint", &Button::pressedTint);
}

}  // namespace vesk
