// Scenery that changes for good once something has happened in the flat:
// the mirror fogs, the hob glows, the dust is wiped, the boards fall. Each
// rule (Del1Vesk ... of content/flat/inventory.yaml) rewrites its objects
// (Kesi1 ... Kesi8) every frame while its flag is set.
#pragma once
#include "core/rule_component.h"

namespace vesk {

class ImageDelVesk : public RuleComponent {
 public:
  ImageDelVesk() : RuleComponent("ImageDelVesk") {}
  void Update() override { runGroup("every_frame"); }
};

void registerImageDelVesk(TypeRegistry& reg);

}  // namespace vesk
