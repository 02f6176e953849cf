// Scenery that changes for good once something has happened in the flat:
// the mirror fogs, the hob glows, the dust is wiped, the boards fall.
// Each rule rewrites its objects every frame while its flag is set.
#pragma once
#include <array>

#include "engine/component.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

class ImageDelVesk : public Component {
 public:
  std::array<Ref<GameObject>, 8> Kesi;  // Kesi1 ... Kesi8

  // Del1Vesk ... Del4Vesk (in this order): rule `rule` (1..4).
  void applyRule(int rule);
  void Update() override;
};

void registerImageDelVesk(TypeRegistry& reg);

}  // namespace vesk
