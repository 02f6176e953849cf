#include "engine/field_types.h"

#include <cstdlib>

#include "engine/field_readers.h"

namespace vesk {
namespace {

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

}  // namespace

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


bool FieldTraits<bool>::read(const YAML::Node& n, bool& out, FieldContext&, std::string* err) {
  return readScalar(n, out, err, "true or false");
}

bool FieldTraits<int>::read(const YAML::Node& n, int& out, FieldContext&, std::string* err) {
  return readScalar(n, out, err, "a whole number");
}

bool FieldTraits<float>::read(const YAML::Node& n, float& out, FieldContext&, std::string* err) {
  return readScalar(n, out, err, "a number");
}

bool FieldTraits<std::string>::read(const YAML::Node& n, std::string& out, FieldContext&, std::string* err) {
  if (n.IsNull()) {
    out.clear();
    return true;
  }
  return readScalar(n, out, err, "a text");
}

bool FieldTraits<Vec2>::read(const YAML::Node& n, Vec2& out, FieldContext&, std::string* err) {
  return readFloats(n, &out.x, 2, err);
}

bool FieldTraits<Vec3>::read(const YAML::Node& n, Vec3& out, FieldContext&, std::string* err) {
  return readFloats(n, &out.x, 3, err);
}

bool FieldTraits<Color>::read(const YAML::Node& n, Color& out, FieldContext&, std::string* err) {
  return readColor(n, out, err);
}

bool FieldTraits<Sprite>::read(const YAML::Node& n, Sprite& out, FieldContext& ctx, std::string* err) {
  std::string name;
  if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
  out = name.empty() ? Sprite{} : ctx.sprite(name);
  if (!name.empty() && out.id == platform::kNoTexture) {
    *err = "no picture \"" + name + "\"";
    return false;
  }
  return true;
}

bool FieldTraits<AudioClip>::read(const YAML::Node& n, AudioClip& out, FieldContext& ctx, std::string* err) {
  std::string name;
  if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
  out = name.empty() ? AudioClip{} : ctx.clip(name);
  if (!name.empty() && out.id == 0) {
    *err = "no sound \"" + name + "\"";
    return false;
  }
  return true;
}

std::string scalarText(const YAML::Node& n) { return isScalar(n) ? n.Scalar() : std::string(); }

int listLength(const YAML::Node& n) { return isSequence(n) ? static_cast<int>(n.size()) : -1; }

bool forEachEntry(const YAML::Node& n, const std::function<bool(size_t index, const YAML::Node& entry)>& fn) {
  if (!isSequence(n)) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    if (!fn(i, n[i])) return false;
  }
  return true;
}

}  // namespace vesk
