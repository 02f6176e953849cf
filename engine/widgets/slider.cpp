/*
 * Maps a pointer position along the slider's width to a value, and a value back to the width of
 * the fill and the place of the handle. A press or drag goes through dragTo to setValue, which
 * stores and lays out before it notifies.
 */
#include "engine/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/registry.h"

namespace vesk {

void Slider::setValueWithoutNotify(float v) {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  value_ = v;
  layout();
}

void Slider::setValue(float v) {
  float before = value_;
  setValueWithoutNotify(v);
  // Compared after clamping and rounding, so a drag that stays within one whole number notifies
  // nobody.
  if (value_ == before) return;
  OpArg a;
  a.kind = ArgKind::Float;
  a.f = value_;
  notifyControl(onValueChanged, listeners, &a, value_);
}

void Slider::dragTo(float x, float y) {
  if (!interactable_) return;
  GameObject* o = gameObject();
  Affine inv;
  // An object scaled to nothing has no inverse transform, so the point cannot be placed on it.
  if (!o->worldTransform().invert(&inv)) return;
  Vec2 p = inv.apply({x, y});
  Vec2 s = o->sizeInLayout();
  float x0 = -o->rect.pivot.x * s.x;
  float t = s.x > 0 ? std::clamp((p.x - x0) / s.x, 0.0f, 1.0f) : 0;
  // With limits 10 and 30, a point a quarter of the way along gives 15.
  setValue(minValue + t * (maxValue - minValue));
}

void Slider::layout() {
  GameObject* o = gameObject();
  if (!o) return;
  float range = maxValue - minValue;
  float t = range != 0 ? std::clamp((value_ - minValue) / range, 0.0f, 1.0f) : 0;
  Vec2 s = o->sizeInLayout();
  if (GameObject* f = fillRect.get()) {
    f->rect.stretch = false;
    f->rect.anchor = {0, 0.5f};
    f->rect.pivot = {0, 0.5f};
    f->rect.size = {s.x * t, f->rect.size.y};
    f->localPosition = {0, 0, 0};
  }
  if (GameObject* h = handleRect.get()) {
    h->rect.anchor = {0, 0.5f};
    h->localPosition = {s.x * t, 0, 0};
  }
}

void registerSliderType(TypeRegistry& reg) {
  reg.add<Slider>("Slider")
      .field("minValue", &Slider::minValue)
      .field("maxValue", &Slider::maxValue)
      .field("wholeNumbers", &Slider::wholeNumbers)
      .field("interactable", &Slider::interactable_)
      .field("value", &Slider::value_)
      .field("fillRect", &Slider::fillRect)
      .field("handleRect", &Slider::handleRect)
      .field("onValueChanged", &Slider::onValueChanged);
}

}  // namespace vesk
