/*
 * Turns a scene's description of a call into a Binding and carries it out later. Reading resolves
 * the object, component and operation once, so that a call needs no lookup by name. A binding
 * either shows or hides an object or calls a component's operation, with a fixed argument or the
 * control's value.
 */
#include "engine/widgets/binding.h"

#include "engine/field_readers.h"

namespace vesk {

void callBinding(const Binding& b, const OpArg* dynamicValue) {
  // Bindings of this kind have no target or operation, so they are finished here, even when the
  // object is gone.
  if (b.setActive >= 0) {
    if (GameObject* o = b.object.get()) o->SetActive(b.setActive == 1);
    return;
  }
  Component* c = b.target.get();
  if (!c || !b.op) return;
  // A null value, as for a click, sends the stored argument even if the binding is dynamic.
  if (b.dynamic && dynamicValue) {
    OpArg a = *dynamicValue;
    // Numbers are converted to the kind the operation takes: a slider value of 2.7 reaches an Int
    // operation as 2. Text and numbers are not converted into each other.
    if (b.op->arg == ArgKind::Int && a.kind == ArgKind::Float) a.i = static_cast<int>(a.f);
    if (b.op->arg == ArgKind::Float && a.kind == ArgKind::Int) a.f = static_cast<float>(a.i);
    a.kind = b.op->arg;
    b.op->call(*c, a);
  } else {
    b.op->call(*c, b.arg);
  }
}

// On false `err` holds the reason and `out` may be partly filled, so the caller must not use it.
bool FieldTraits<Binding>::read(const ContentNode& n, Binding& out, FieldContext& ctx, std::string* err) {
  if (!n.isMap() || !isScalar(n["target"]) || !isScalar(n["op"])) {
    *err = "a binding is {target: PATH, type: TYPE, op: OPERATION[, arg: VALUE]}";
    return false;
  }
  out = Binding{};
  const std::string path = n["target"].text();
  const std::string op = n["op"].text();
  GameObject* obj = ctx.findObject(path);
  if (!obj) {
    *err = "no object \"" + path + "\" in this scene";
    return false;
  }
  // Only without a type does SetActive mean the object itself; with one, it is looked up as an
  // operation of that component.
  if (op == "SetActive" && !n["type"].isDefined()) {
    bool on = true;
    // The argument is required, since showing or hiding has no dynamic form.
    if (!n["arg"].isDefined() || !FieldTraits<bool>::read(n["arg"], on, ctx, err)) {
      *err = "SetActive needs arg: true or false";
      return false;
    }
    out.object = Ref<GameObject>(obj);
    out.setActive = on ? 1 : 0;
    out.describe = path + " SetActive";
    return true;
  }
  if (!isScalar(n["type"])) {
    *err = "a binding needs the \"type\" of the component to call";
    return false;
  }
  const std::string typeName = n["type"].text();
  const TypeInfo* type = TypeRegistry::global().find(typeName);
  if (!type) {
    *err = "unknown component type \"" + typeName + "\"";
    return false;
  }
  // The component must already be on the object when the binding is read.
  Component* c = obj->componentOfType(type);
  if (!c) {
    *err = "the object \"" + path + "\" has no " + typeName;
    return false;
  }
  const OpInfo* info = type->findOp(op);
  if (!info) {
    *err = typeName + " has no operation \"" + op + "\"";
    return false;
  }
  out.target = Ref<Component>(c);
  // The binding keeps a pointer, not a copy, so the operation's entry must outlive it.
  out.op = info;
  out.describe = path + " " + typeName + "." + op;
  ContentNode arg = n["arg"];
  out.arg.kind = info->arg;
  switch (info->arg) {
    case ArgKind::None:
      if (arg.isDefined()) {
        *err = typeName + "." + op + " takes no argument";
        return false;
      }
      break;
    case ArgKind::Int:
      // Leaving out the argument is what makes a binding dynamic: the control's value is passed at
      // each call. The Float and String cases follow the same rule.
      if (!arg.isDefined()) out.dynamic = true;
      else if (!FieldTraits<int>::read(arg, out.arg.i, ctx, err)) return false;
      break;
    case ArgKind::Float:
      if (!arg.isDefined()) out.dynamic = true;
      else if (!FieldTraits<float>::read(arg, out.arg.f, ctx, err)) return false;
      break;
    case ArgKind::String:
      if (!arg.isDefined()) out.dynamic = true;
      else if (!FieldTraits<std::string>::read(arg, out.arg.s, ctx, err)) return false;
      break;
    case ArgKind::StringFloat:
      // A pair must be written out in full, as a control's single value could not supply both
      // parts; this case never sets `dynamic`.
      if (!isSequence(arg) || arg.size() != 2 || !FieldTraits<std::string>::read(arg[0], out.arg.s, ctx, err) ||
          !FieldTraits<float>::read(arg[1], out.arg.f, ctx, err)) {
        *err = typeName + "." + op + " takes arg: [TEXT, NUMBER]";
        return false;
      }
      break;
  }
  return true;
}

}  // namespace vesk
