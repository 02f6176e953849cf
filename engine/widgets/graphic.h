// What every drawn, tappable widget shares, and the pointer interface of controls.
#pragma once
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "platform/graphics.h"

namespace vesk {

// Something drawn in the scene pass and hit by taps.
class Graphic : public Component {
 public:
  Graphic() { graphic_ = this; }
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;
  // Adds this graphic's quads to the list (canvas units); `world` is its object's transform.
  virtual void emit(platform::DrawList& list, const Affine& world) = 0;
  void SetVerticesDirty() { dirty_ = true; }

 protected:
  bool dirty_ = true;
};

class MeshEffect : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  virtual void ModifyMesh(std::vector<platform::Vertex>& vertices) = 0;
  void markGraphicDirty();
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool interactable() const = 0;
  virtual void pointerDown(float /*x*/, float /*y*/) {}
  virtual void pointerDrag(float /*x*/, float /*y*/) {}
  // `inside`: the pointer came up over the same control it went down on.
  virtual void pointerUp(float /*x*/, float /*y*/, bool /*inside*/) {}
  // The mouse wheel over the control turned by `steps` (positive: towards the
  // top). False passes the wheel on to the control's parents.
  virtual bool pointerWheel(float /*x*/, float /*y*/, float /*steps*/) { return false; }
};

// The Graphic and MeshEffect types, for scenes.
void registerGraphicTypes(TypeRegistry& reg);

}  // namespace vesk
