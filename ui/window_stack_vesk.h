// A window opened over another (the follow-us, hint, music or share window
// over the menu) reads as on top: while any of them is on screen, the window
// under it is shaded dark as a whole, its heading and close button included,
// deeper the further the one on top has slid in. The shade only draws; the
// window on top keeps taking every tap, as before.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;

class WindowStackVesk : public Component {
 public:
  Ref<GameObject> Under;             // the window others open over (the menu)
  Ref<GameObject> Shade;             // a dark cover inside it, drawn over its panel; hidden while nothing is on top
  std::vector<Ref<GameObject>> Over;  // the windows that open over it
  float ShadeAlpha = 0.8f;           // the shade's opacity with a window fully on top
  float Width = 1080;                // a window this far from its place (or further) is off screen

  void Start() override;
  void Update() override;
  // How much of the way a window on top has come in, from 0 (none) to 1.
  float covered() const { return covered_; }

 private:
  float onScreen(const GameObject* w) const;
  float covered_ = 0;
};

void registerWindowStackVesk(TypeRegistry& reg);

}  // namespace vesk
