// A control's call to a component's operation, as a scene spells it.
#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"

namespace vesk {

// A bound call from a control to a component's operation (set in the scene
// or added in code). `dynamic` passes the control's value as the argument.
struct Binding {
  Ref<Component> target;
  const OpInfo* op = nullptr;
  OpArg arg;
  bool dynamic = false;
  Ref<GameObject> object;  // for SetActive bindings
  int setActive = -1;      // -1: an operation call; 0 or 1: hide or show `object`
  std::string describe;  // "Canvas/Room MovesVesk.STAGE002" for messages
};

void callBinding(const Binding& b, const OpArg* dynamicValue);

// A control telling what happened to it (a click, a new value): its bound
// calls, then the listeners added in code, each with the control's value.
// Both lists are copied first, since a call may change or destroy the control.
// `value` is what dynamic bindings receive (null for a click).
template <class... Args>
void notifyControl(const std::vector<Binding>& calls, const std::vector<std::function<void(Args...)>>& listeners,
                   const OpArg* value, std::type_identity_t<Args>... args) {
  std::vector<Binding> bound = calls;
  std::vector<std::function<void(Args...)>> ls = listeners;
  for (const Binding& b : bound) callBinding(b, value);
  for (auto& l : ls) l(args...);
}

// Scene files spell a binding as {target: PATH, type: TYPE, op: OP, arg: VALUE},
// or {target: PATH, op: SetActive, arg: true|false} to show or hide an object.
template <>
struct FieldTraits<Binding> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, Binding& out, FieldContext& ctx, std::string* err);
};

}  // namespace vesk
