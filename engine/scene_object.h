// Scene objects: a name, an own active state, a place among its parent's
// children, a UI rectangle and a list of components.
#pragma once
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
  Affine then(const Affine& local) const;  // this * local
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
  Affine localTransform() const;
  // The full transform from this object's pivot frame to the canvas.
  Affine worldTransform() const;
  Vec2 sizeInLayout() const;  // the size after stretching
  // The rectangle's four corners on the canvas, in the order top-left, top-right, bottom-right, bottom-left.
  void corners(Vec2 out[4]) const;
  bool containsCanvasPoint(float x, float y) const;
  // The same with the world transform already known.
  bool containsCanvasPoint(const Affine& world, float x, float y) const;
  void corners(const Affine& world, Vec2 out[4]) const;

  std::string path() const;  // "Root/Child/Grandchild"

 private:
  friend class World;
  friend class SceneLibrary;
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
