/*
 * Marks the object's Graphic for rebuilding when a MeshEffect is switched on or off, so its mesh
 * is made again with or without the effect.
 */
#include "engine/widgets/graphic.h"

#include "engine/registry.h"

namespace vesk {

void MeshEffect::markGraphicDirty() {
  if (!gameObject()) return;
  if (auto* t = gameObject()->GetComponent<Graphic>()) t->SetVerticesDirty();
}
void MeshEffect::OnEnable() { markGraphicDirty(); }
void MeshEffect::OnDisable() { markGraphicDirty(); }

void registerGraphicTypes(TypeRegistry& reg) {
  reg.add<Graphic>("Graphic").field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
  reg.add<MeshEffect>("MeshEffect");
}

}  // namespace vesk
