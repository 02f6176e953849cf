// Scene objects: a name, an own active state, a place among its parent's
// children, a UI rectangle and a list of components.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "platform/types.h"

namespace vesk {

class World;

// The rectangle of an object, in canvas units, y down. The object's pivot
// sits at `anchor` (a fraction of the parent's rectangle) plus the local
// position; the rectangle extends around the pivot.
struct RectLayout {
  Vec2 size{100, 100};
  Vec2 anchor{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  bool stretch = false;  // size follows the parent's size
  bool clip = false;     // nothing of the subtree lies outside this rectangle (skipped whole when off screen)
  bool mask = false;     // the subtree is drawn, and takes taps, only inside this (unrotated) rectangle
};

// A 2D affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this * local
  Affine then(const Affine& l) const {
    return Affine{a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
                  a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
  }
  // No rotation or shear: a rectangle stays a rectangle with the same sides.
  bool axisAligned() const { return b == 0 && c == 0; }
  bool invert(Affine* out) const;
};

class GameObject : public Destroyable, public std::enable_shared_from_this<GameObject> {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }

  bool activeSelf() const { return active_; }
  // Active itself and every ancestor active (kept up to date on every change).
  bool activeInHierarchy() const { return hierActive_; }
  void SetActive(bool on);

  Vec3 localPosition;
  float rotationZ = 0;  // degrees, counter-clockwise on screen
  RectLayout rect;
  // A root drawn after the drawing pass (the fade), as a window of the
  // system lies over the whole game: full-screen ads.
  bool overDrawingPass = false;

  GameObject* parent() const { return parent_; }
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }
  GameObject* child(const std::string& name) const;
  // Moves this object under `parent` (nullptr: a root of its scene), last among the children.
  void setParent(GameObject* parent);
  int siblingIndex() const;
  void SetAsLastSibling();
  void SetAsFirstSibling();

  int scene() const { return scene_; }
  bool persistent() const;  // survives scene changes (itself or a root that does)

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  Component* componentOfType(const TypeInfo* type) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Adds a component of a registered type; its moments start as a scene's do.
  template <class T>
  T* AddComponent();
  Component* addComponent(const TypeInfo* type);

  World& world() const { return *world_; }

  // The transform from this object's pivot frame to its parent's (to the canvas for a root).
  // (Inline: the drawing pass and every hit test work it out for each object they pass.)
  Affine localTransform() const {
    Vec2 psize{1080, 1920};
    Vec2 ppivot{0, 0};
    if (parent_) {
      psize = parent_->sizeInLayout();
      ppivot = parent_->rect.pivot;
    }
    // Anchor point inside the parent's rectangle, measured from the parent's pivot.
    Vec2 anchor = rect.stretch ? rect.pivot : rect.anchor;
    float tx = (anchor.x - ppivot.x) * psize.x + localPosition.x;
    float ty = (anchor.y - ppivot.y) * psize.y + localPosition.y;
    if (rotationZ == 0) return Affine{1, 0, 0, 1, tx, ty};
    return rotatedTransform(tx, ty);
  }
  // The full transform from this object's pivot frame to the canvas.
  Affine worldTransform() const;
  Vec2 sizeInLayout() const { return rect.stretch ? stretchedSize() : rect.size; }  // the size after stretching
  // The rectangle's four corners on the canvas, in the order top-left, top-right, bottom-right, bottom-left.
  void corners(Vec2 out[4]) const;
  bool containsCanvasPoint(float x, float y) const;
  // The same with the world transform already known.
  bool containsCanvasPoint(const Affine& world, float x, float y) const;
  void corners(const Affine& world, Vec2 out[4]) const;
  // The rectangle's bounding box on the canvas (the rectangle itself where `world` does not rotate).
  struct Bounds {
    float x0, y0, x1, y1;
    bool contains(float x, float y) const { return x >= x0 && y >= y0 && x <= x1 && y <= y1; }
  };
  Bounds canvasBounds(const Affine& world) const {
    if (!world.axisAligned()) return rotatedBounds(world);
    Vec2 s = sizeInLayout();
    float x0 = -rect.pivot.x * s.x, y0 = -rect.pivot.y * s.y;
    float ax = world.a * x0 + world.tx, bx = world.a * (x0 + s.x) + world.tx;
    float ay = world.d * y0 + world.ty, by = world.d * (y0 + s.y) + world.ty;
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
  }

  std::string path() const;  // "Root/Child/Grandchild"

 private:
  friend class World;
  friend class SceneLibrary;
  Vec2 stretchedSize() const;
  Affine rotatedTransform(float tx, float ty) const;
  Bounds rotatedBounds(const Affine& world) const;
  void activationChanged(bool nowActive);
  void refreshHierarchy(bool parentActive);

  std::string name_;
  bool active_ = true;
  bool hierActive_ = true;
  GameObject* parent_ = nullptr;
  std::vector<std::shared_ptr<GameObject>> children_;
  std::vector<std::shared_ptr<Component>> components_;
  World* world_ = nullptr;
  int scene_ = 0;
  bool dontDestroyOnLoad_ = false;
};

}  // namespace vesk

#include "engine/registry.h"

namespace vesk {
template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(addComponent(TypeRegistry::global().typeOf<T>()));
}
}  // namespace vesk

namespace vesk {
template <class T>
T* componentOn(GameObject* obj) {
  return obj ? obj->GetComponent<T>() : nullptr;
}

template <class T>
GameObject* FieldTraits<Ref<T>>::objectAt(Ref<T>& r, int index) {
  if (index != 0) return nullptr;
  if constexpr (std::is_same_v<T, GameObject>) {
    return r.get();
  } else {
    T* c = r.get();
    return c ? c->gameObject() : nullptr;
  }
}
}  // namespace vesk
