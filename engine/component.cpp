/*
 * Switches a component on and off, pairing OnEnable with OnDisable, and hands its delayed calls
 * and sequences to its object's world, so those calls need object_ to be set.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace vesk {

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on || destroyed()) return;
  enabled_ = on;
  if (on && object_) object_->world().noteActivation();
  // Until awoken_ is set, or while the object is inactive, only the flag changes and neither
  // moment runs here.
  if (!object_ || !object_->activeInHierarchy() || !awoken_) return;
  if (on && !onEnableCalled_) {
    // Set before the call, so an OnEnable that disables its own component still gets its
    // OnDisable.
    onEnableCalled_ = true;
    OnEnable();
  } else if (!on && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed() && object_ && object_->activeInHierarchy();
}

void Component::Invoke(const std::string& op, float seconds) {
  // A component without a type finds no operation and ends in the same error as an unknown name.
  const OpInfo* info = type_ ? type_->findOp(op) : nullptr;
  if (!info || info->arg != ArgKind::None) {
    Log::error("Trying to Invoke method: " + (type_ ? type_->name : std::string("?")) + "." + op +
               " couldn't be called.");
    return;
  }
  world().invoke(this, info, seconds);
}

void Component::CancelInvoke() { world().cancelInvokes(this); }

bool Component::IsInvoking(const std::string& op) const { return world().isInvoking(this, op); }

void Component::StartCoroutine(Sequence seq) { world().startSequence(this, std::move(seq)); }

void Component::StopAllCoroutines() { world().stopSequences(this); }

}  // namespace vesk
