// The icon of slot k shows exactly while item k is in the bar (held and not
// used up), written every frame in both directions.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class IconShowDelVesk : public Component {
 public:
  std::array<Ref<GameObject>, 10> Item;  // Item1 ... Item10, the slot icons

  void Update() override;

  // Icon1SD ... Icon10SD: the icon of slot `slot` (1..10) follows its flags.
  void iconSD(int slot);
};

void registerIconShowDelVesk(TypeRegistry& reg);

}  // namespace vesk
