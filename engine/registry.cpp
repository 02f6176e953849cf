/*
 * Looks up component types by name. The searches for an operation, a field or an ancestor climb
 * from the type itself through its bases, so a type's own entry hides a base's entry of the same
 * name.
 */
#include "engine/registry.h"

#include <cstdlib>
#include <sstream>

#include "engine/scene_object.h"

namespace vesk {

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry reg;
  return reg;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

const OpInfo* TypeInfo::findOp(const std::string& op) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->ops.find(op);
    if (it != t->ops.end()) return &it->second;
  }
  return nullptr;
}

const FieldInfo* TypeInfo::findField(const std::string& field) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    auto it = t->fields.find(field);
    if (it != t->fields.end()) return &it->second;
  }
  return nullptr;
}

// A type counts as its own ancestor; a null `other` gives false, as the loop ends before it
// compares null.
bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

}  // namespace vesk
