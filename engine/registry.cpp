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

bool TypeInfo::isA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == other) return true;
  return false;
}

bool readFloats(const YAML::Node& n, float* out, int count, std::string* err) {
  if (!n.IsSequence() || static_cast<int>(n.size()) != count) {
    *err = "expected a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!readScalar(n[i], out[i], err, "a number")) return false;
  }
  return true;
}

bool readColor(const YAML::Node& n, Color& out, std::string* err) {
  if (n.IsSequence()) {
    float v[4] = {1, 1, 1, 1};
    if (n.size() != 3 && n.size() != 4) {
      *err = "expected a colour [r, g, b] or [r, g, b, a]";
      return false;
    }
    for (size_t i = 0; i < n.size(); ++i)
      if (!readScalar(n[i], v[i], err, "a number")) return false;
    out = Color{v[0], v[1], v[2], v[3]};
    return true;
  }
  if (n.IsScalar()) {
    const std::string& s = n.Scalar();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        if (end && *end == '\0') {
          if (s.size() == 7) v = (v << 8) | 0xFF;
          out = Color{((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
                      (v & 0xFF) / 255.0f};
          return true;
        }
      }
    }
  }
  *err = "expected a colour like \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  return false;
}

GameObject* resolveObjectField(const YAML::Node& n, FieldContext& ctx, std::string* err, bool* isNull) {
  *isNull = false;
  if (n.IsNull() || (n.IsScalar() && n.Scalar().empty())) {
    *isNull = true;
    return nullptr;
  }
  if (!n.IsScalar()) {
    *err = "expected an object path";
    return nullptr;
  }
  GameObject* obj = ctx.findObject(n.Scalar());
  if (!obj) *err = "no object \"" + n.Scalar() + "\" in this scene";
  return obj;
}

}  // namespace vesk
