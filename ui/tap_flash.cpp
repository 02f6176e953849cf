/*
 * Dims a graphic on a tap and brings its alpha back over time. Flash stores the full alpha and
 * starts the countdown left_, Update runs it down, and apply scales the stored alpha; left_ above
 * zero means a flash is running.
 */
#include "ui/tap_flash.h"

#include <algorithm>

#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {
namespace {

Graphic* graphicOf(GameObject* o) {
  if (!o) return nullptr;
  for (auto& c : o->components())
    if (!c->destroyed())
      if (Graphic* g = c->asGraphic()) return g;
  return nullptr;
}

}  // namespace

void TapFlash::Flash() {
  Graphic* g = graphicOf(Target.get());
  if (!g) return;
  // A tap during a flash starts it over from the same full opacity.
  if (left_ <= 0) fullAlpha_ = g->color.a;
  left_ = Duration;
  apply(Dim);
}

void TapFlash::Update() {
  if (left_ <= 0) return;
  left_ = std::max(0.0f, left_ - world().deltaTime());
  // With Duration 0.4, Dim 0.3 and 0.2 seconds left, half is done and the share is 0.65.
  float done = Duration > 0 ? 1 - left_ / Duration : 1;
  apply(Dim + (1 - Dim) * done);
}

// Restores full opacity at once, so a flash cut short does not leave the graphic dim.
void TapFlash::OnDisable() {
  if (left_ <= 0) return;
  left_ = 0;
  apply(1);
}

void TapFlash::apply(float share) {
  Graphic* g = graphicOf(Target.get());
  if (!g) return;
  g->color.a = fullAlpha_ * std::clamp(share, 0.0f, 1.0f);
  g->SetVerticesDirty();
}

void registerTapFlash(TypeRegistry& reg) {
  reg.add<TapFlash>("TapFlash")
      .field("Target", &TapFlash::Target)
      .field("Duration", &TapFlash::Duration)
      .field("Dim", &TapFlash::Dim)
      .op("Flash", &TapFlash::Flash);
}

}  // namespace vesk
