/*
 * Implements an object tree and its 2D layout. Each object caches whether it is active in the
 * hierarchy; SetActive and setParent refresh that cache down the subtree, and SetActive then sends
 * the enable and disable moments from it. Layout works from the pivot: local transforms chain up
 * the parents to the canvas, and corners, bounds and hit tests all start from that result.
 */
#include "engine/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/world.h"

namespace vesk {

// Returns false and leaves `out` untouched when the determinant is almost zero, as with a zero
// scale. For a=2, d=4, b=c=0 and tx=10, det is 8, so the inverse has a=0.5, d=0.25 and tx=-5.
bool Affine::invert(Affine* out) const {
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  *out = Affine{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  return true;
}

// Children take this object's new value as their parent state, so one inactive or destroyed
// ancestor makes the whole subtree inactive.
void GameObject::refreshHierarchy(bool parentActive) {
  hierActive_ = parentActive && active_ && !destroyed();
  for (auto& ch : children_) ch->refreshHierarchy(hierActive_);
}

void GameObject::SetActive(bool on) {
  if (active_ == on || destroyed()) return;
  bool parentActive = !parent_ || parent_->activeInHierarchy();
  active_ = on;
  refreshHierarchy(parentActive);
  if (on) world_->noteActivation();
  // Under an inactive parent only the own flag changes: nothing in the subtree becomes active or
  // inactive in the hierarchy, so no moments are due.
  if (parentActive) activationChanged(on);
}

// Sends enable or disable moments through the subtree whose active state in
// the hierarchy just changed. Objects switched off themselves are skipped.
void GameObject::activationChanged(bool nowActive) {
  // The objects, and below the components of each, are gathered as Refs before any callback runs,
  // since a callback may add, move or destroy them while the loops go on. Parents come before
  // their children.
  std::vector<Ref<GameObject>> objs;
  std::function<void(GameObject*)> collect = [&](GameObject* o) {
    objs.emplace_back(o);
    for (auto& ch : o->children_)
      if (ch->active_) collect(ch.get());
  };
  collect(this);
  for (auto& r : objs) {
    GameObject* o = r.get();
    if (!o) continue;
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& cr : comps) {
      Component* c = cr.get();
      if (!c) continue;
      if (nowActive) {
        // An earlier Awake or OnEnable may have switched this object off again; its remaining
        // components must then not be woken.
        if (!o->activeInHierarchy()) break;
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        if (c->enabled() && !c->onEnableCalled_ && !c->destroyed()) {
          // Set before the call, so that a nested activation from inside OnEnable does not enable
          // the component twice. The flag also pairs the moments: OnDisable goes only to
          // components that had OnEnable.
          c->onEnableCalled_ = true;
          c->OnEnable();
        }
      } else if (c->onEnableCalled_) {
        c->onEnableCalled_ = false;
        c->OnDisable();
      }
    }
  }
}

// Looks at direct children only; of several with the same name the first wins.
GameObject* GameObject::child(const std::string& name) const {
  for (auto& ch : children_)
    if (!ch->destroyed() && ch->name_ == name) return ch.get();
  return nullptr;
}

void GameObject::setParent(GameObject* parent) {
  if (parent == parent_ || parent == this) return;
  // Holds a reference during the move, because erasing the object from its old parent's list could
  // otherwise release the last owner. The object must already be owned by a shared_ptr.
  std::shared_ptr<GameObject> self = shared_from_this();
  if (parent_) {
    std::erase(parent_->children_, self);
  } else {
    world_->detachRoot(this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(self);
    scene_ = parent->scene_;
  } else {
    world_->attachRoot(self);
  }
  // Runs after the new link is set, since the cached state depends on the new ancestors. The local
  // position is kept, so the place on the canvas may change.
  refreshHierarchy(!parent || parent->activeInHierarchy());
}

int GameObject::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t i = 0; i < parent_->children_.size(); ++i)
    if (parent_->children_[i].get() == this) return static_cast<int>(i);
  return 0;
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  // Moves one entry and keeps the order of the rest: moving B in A B C D gives A C D B.
  if (it != v.end()) std::rotate(it, it + 1, v.end());
}

void GameObject::SetAsFirstSibling() {
  if (!parent_) return;
  auto& v = parent_->children_;
  auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == this; });
  if (it != v.end()) std::rotate(v.begin(), it, it + 1);
}

// Only the topmost ancestor's flag counts; a flag set on a child has no effect while it has a
// parent.
bool GameObject::persistent() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->dontDestroyOnLoad_;
}

Component* GameObject::componentOfType(const TypeInfo* type) const {
  for (auto& c : components_)
    if (!c->destroyed() && c->type() && c->type()->isA(type)) return c.get();
  return nullptr;
}

Component* GameObject::addComponent(const TypeInfo* type) {
  if (!type || !type->make) return nullptr;
  std::shared_ptr<Component> c = type->make();
  c->object_ = this;
  c->type_ = type;
  components_.push_back(c);
  world_->registerComponent(c.get());
  // On an inactive object Awake and OnEnable wait until activationChanged reaches the component.
  if (activeInHierarchy()) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled() && !c->destroyed() && !c->onEnableCalled_) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
  return c.get();
}

Vec2 GameObject::stretchedSize() const {
  // A stretched parent asks its own parent in turn, so a chain of stretched objects takes the size
  // of the first fixed one, or the root canvas size.
  if (parent_) return parent_->sizeInLayout();
  return Vec2{1080, 1920};
}

Affine GameObject::rotatedTransform(float tx, float ty) const {
  // The angle is negated to turn counter-clockwise on screen: at 90 degrees the local point (1, 0)
  // maps to (0, -1), which is up.
  float rad = -rotationZ * std::numbers::pi_v<float> / 180.0f;  // y points down
  float cs = std::cos(rad), sn = std::sin(rad);
  return Affine{cs, sn, -sn, cs, tx, ty};
}

Affine GameObject::worldTransform() const {
  return parent_ ? parent_->worldTransform().then(localTransform()) : localTransform();
}

void GameObject::corners(Vec2 out[4]) const { corners(worldTransform(), out); }

void GameObject::corners(const Affine& t, Vec2 out[4]) const {
  Vec2 s = sizeInLayout();
  // The pivot is the origin of the local frame, so a width of 100 with pivot 0.5 runs from -50 to
  // 50.
  float x0 = -rect.pivot.x * s.x, y0 = -rect.pivot.y * s.y;
  float x1 = x0 + s.x, y1 = y0 + s.y;
  out[0] = t.apply({x0, y0});
  out[1] = t.apply({x1, y0});
  out[2] = t.apply({x1, y1});
  out[3] = t.apply({x0, y1});
}

GameObject::Bounds GameObject::rotatedBounds(const Affine& t) const {
  Vec2 c[4];
  corners(t, c);
  return {std::min({c[0].x, c[1].x, c[2].x, c[3].x}), std::min({c[0].y, c[1].y, c[2].y, c[3].y}),
          std::max({c[0].x, c[1].x, c[2].x, c[3].x}), std::max({c[0].y, c[1].y, c[2].y, c[3].y})};
}

bool GameObject::containsCanvasPoint(float x, float y) const { return containsCanvasPoint(worldTransform(), x, y); }

bool GameObject::containsCanvasPoint(const Affine& world, float x, float y) const {
  // Without rotation the bounding box is the rectangle itself. Otherwise the box would be too
  // large, so the point is taken back into the local frame and tested there; edges count as
  // inside.
  if (world.axisAligned() && world.a != 0 && world.d != 0) return canvasBounds(world).contains(x, y);
  Affine inv;
  if (!world.invert(&inv)) return false;
  Vec2 p = inv.apply({x, y});
  Vec2 s = sizeInLayout();
  float x0 = -rect.pivot.x * s.x, y0 = -rect.pivot.y * s.y;
  return p.x >= x0 && p.y >= y0 && p.x <= x0 + s.x && p.y <= y0 + s.y;
}

std::string GameObject::path() const {
  if (!parent_) return name_;
  return parent_->path() + "/" + name_;
}

}  // namespace vesk
