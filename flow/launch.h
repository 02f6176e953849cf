// The launch screen: it restores the consent record and, two seconds later,
// sends the player to the title when the consent screen was finished in an
// earlier launch, otherwise to the consent screen.
#pragma once

#include "engine/component.h"
#include "engine/registry.h"

namespace vesk {

class splashMove : public Component {
 public:
  void Start() override;
  void Go1();
};

void registerSplashMove(TypeRegistry& reg);

}  // namespace vesk
