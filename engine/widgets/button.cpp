#include "engine/widgets/button.h"

#include "engine/registry.h"
#include "engine/widgets/image.h"
#include "engine/world.h"

namespace vesk {
namespace {

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

Graphic* Button::lookGraphic() const {
  if (auto* img = gameObject()->GetComponent<Image>()) return img;
  for (auto& c : gameObject()->components())
    if (!c->destroyed())
      if (Graphic* g = c->asGraphic()) return g;
  return nullptr;
}

void Button::setPressedLook(bool pressed) {
  if (pressed == pressed_) return;
  if (Graphic* g = lookGraphic()) {
    if (pressed) {
      savedColor_ = g->color;
      tintedColor_ = Color{savedColor_.r * pressedTint.r, savedColor_.g * pressedTint.g,
                           savedColor_.b * pressedTint.b, savedColor_.a};
      g->color = tintedColor_;
    } else if (sameColor(g->color, tintedColor_)) {
      // Put the colour back unless something else (a selection, a fade) set its own meanwhile.
      g->color = savedColor_;
    }
    g->SetVerticesDirty();
  }
  pressed_ = pressed;
}

void Button::pointerDown(float, float) {
  ++presses_;
  pressedAt_ = world().time();
  setPressedLook(true);
}

void Button::pointerUp(float, float, bool inside) {
  // A quick tap keeps its look a moment, so that it is seen at all.
  if (world().time() - pressedAt_ + 1e-9 < kMinPressedLook && gameObject()->activeInHierarchy())
    StartCoroutine(releaseLater(presses_));
  else
    setPressedLook(false);
  if (inside && interactable_) click();
}

Sequence Button::releaseLater(long long press) {
  while (world().time() - pressedAt_ + 1e-9 < kMinPressedLook) {
    co_await NextFrame{};
    if (press != presses_) co_return;  // pressed again: that press releases itself
  }
  setPressedLook(false);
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
