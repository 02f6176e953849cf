/*
 * Shades one window by how far others have slid over it: each Update takes the largest on-screen
 * fraction and derives covered(), the shade's visibility and its opacity from it.
 */
#include "ui/window_stack_vesk.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_object.h"
#include "engine/widgets.h"

namespace vesk {

float WindowStackVesk::onScreen(const GameObject* w) const {
  if (!w || !w->activeInHierarchy() || Width <= 0) return 0;
  // The larger axis offset decides: with Width 1080, a window at x 270, y 0 gives 1 - 270/1080 =
  // 0.75, and a ShadeAlpha of 0.8 then yields opacity 0.6.
  float away = std::max(std::abs(w->localPosition.x), std::abs(w->localPosition.y));
  return std::clamp(1 - away / Width, 0.0f, 1.0f);
}

void WindowStackVesk::Start() {
  if (GameObject* s = Shade.get()) s->SetActive(false);
}

void WindowStackVesk::Update() {
  float top = 0;
  if (onScreen(Under.get()) > 0)
    for (const auto& w : Over) top = std::max(top, onScreen(w.get()));
  covered_ = top;
  GameObject* s = Shade.get();
  if (!s) return;
  s->SetActive(top > 0);
  if (auto* img = s->GetComponent<Image>()) img->color.a = ShadeAlpha * top;
}

void registerWindowStackVesk(TypeRegistry& reg) {
  reg.add<WindowStackVesk>("WindowStackVesk")
      .field("Under", &WindowStackVesk::Under)
      .field("Shade", &WindowStackVesk::Shade)
      .field("Over", &WindowStackVesk::Over)
      .field("ShadeAlpha", &WindowStackVesk::ShadeAlpha)
      .field("Width", &WindowStackVesk::Width);
}

}  // namespace vesk
