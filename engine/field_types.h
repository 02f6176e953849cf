// How scene files spell the values of component fields.
//   bool, int, float, string: plain scalars
//   Vec2 / Vec3: [x, y] / [x, y, z]
//   Color: [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
//   Sprite: a picture name ("art/views/stage001"), AudioClip: a clip name ("audio/se03.wav")
//   Ref<GameObject>, Ref<SomeComponent>: an object path in the same scene ("Canvas/PanelRooms")
//   std::vector<X>, std::array<X, N>: a list
#pragma once
#include <yaml-cpp/yaml.h>

#include <array>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/ref.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "platform/types.h"

namespace vesk {

class GameObject;
class Component;

struct Sprite {
  std::string name;
  platform::TextureId id = platform::kNoTexture;
  bool empty() const { return name.empty(); }
  bool operator==(const Sprite& o) const { return name == o.name; }
};

struct AudioClip {
  std::string name;
  platform::ClipId id = 0;
  bool empty() const { return name.empty(); }
};

// What a field reader may ask of the loader.
struct FieldContext {
  std::function<GameObject*(const std::string& path)> findObject;
  std::function<Sprite(const std::string& name)> sprite;
  std::function<AudioClip(const std::string& name)> clip;
};

// Defined in scene_object.h (needs the complete scene object).
template <class T>
T* componentOn(GameObject* obj);

// Shape tests that are safe on a key the mapping does not have.
inline bool isScalar(const YAML::Node& n) { return n.IsDefined() && n.IsScalar(); }
inline bool isSequence(const YAML::Node& n) { return n.IsDefined() && n.IsSequence(); }
inline bool isMap(const YAML::Node& n) { return n.IsDefined() && n.IsMap(); }
inline bool isNull(const YAML::Node& n) { return !n.IsDefined() || n.IsNull(); }

template <class V, class Enable = void>
struct FieldTraits;

template <class V>
bool readScalar(const YAML::Node& n, V& out, std::string* err, const char* what) {
  if (!n.IsScalar()) {
    *err = std::string("expected ") + what;
    return false;
  }
  try {
    out = n.as<V>();
  } catch (const YAML::Exception&) {
    *err = std::string("expected ") + what + ", found \"" + n.Scalar() + "\"";
    return false;
  }
  return true;
}

template <>
struct FieldTraits<bool> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, bool& out, FieldContext&, std::string* err) {
    return readScalar(n, out, err, "true or false");
  }
};
template <>
struct FieldTraits<int> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, int& out, FieldContext&, std::string* err) {
    return readScalar(n, out, err, "a whole number");
  }
};
template <>
struct FieldTraits<float> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, float& out, FieldContext&, std::string* err) {
    return readScalar(n, out, err, "a number");
  }
};
template <>
struct FieldTraits<std::string> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, std::string& out, FieldContext&, std::string* err) {
    if (n.IsNull()) {
      out.clear();
      return true;
    }
    return readScalar(n, out, err, "a text");
  }
};

bool readFloats(const YAML::Node& n, float* out, int count, std::string* err);
bool readColor(const YAML::Node& n, Color& out, std::string* err);

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, Vec2& out, FieldContext&, std::string* err) {
    return readFloats(n, &out.x, 2, err);
  }
};
template <>
struct FieldTraits<Vec3> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, Vec3& out, FieldContext&, std::string* err) {
    return readFloats(n, &out.x, 3, err);
  }
};
template <>
struct FieldTraits<Color> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, Color& out, FieldContext&, std::string* err) {
    return readColor(n, out, err);
  }
};
template <>
struct FieldTraits<Sprite> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, Sprite& out, FieldContext& ctx, std::string* err) {
    std::string name;
    if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
    out = name.empty() ? Sprite{} : ctx.sprite(name);
    if (!name.empty() && out.id == platform::kNoTexture) {
      *err = "no picture \"" + name + "\"";
      return false;
    }
    return true;
  }
};
template <>
struct FieldTraits<AudioClip> {
  static constexpr bool kIsReference = false;
  static bool read(const YAML::Node& n, AudioClip& out, FieldContext& ctx, std::string* err) {
    std::string name;
    if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
    out = name.empty() ? AudioClip{} : ctx.clip(name);
    if (!name.empty() && out.id == 0) {
      *err = "no sound \"" + name + "\"";
      return false;
    }
    return true;
  }
};

GameObject* resolveObjectField(const YAML::Node& n, FieldContext& ctx, std::string* err, bool* isNull);

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kIsReference = true;
  static bool read(const YAML::Node& n, Ref<T>& out, FieldContext& ctx, std::string* err) {
    bool isNull = false;
    GameObject* obj = resolveObjectField(n, ctx, err, &isNull);
    if (isNull) {
      out.reset();
      return true;
    }
    if (!obj) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out = Ref<GameObject>(obj);
    } else {
      T* c = componentOn<T>(obj);
      if (!c) {
        *err = "the object \"" + n.Scalar() + "\" has no component of the type this field needs";
        return false;
      }
      out = Ref<T>(c);
    }
    return true;
  }
  static GameObject* objectAt(Ref<T>& r, int index);
};

template <class X>
struct FieldTraits<std::vector<X>> {
  static constexpr bool kIsReference = FieldTraits<X>::kIsReference;
  static bool read(const YAML::Node& n, std::vector<X>& out, FieldContext& ctx, std::string* err) {
    if (!n.IsSequence()) {
      *err = "expected a list";
      return false;
    }
    out.clear();
    out.resize(n.size());
    for (size_t i = 0; i < n.size(); ++i) {
      if (!FieldTraits<X>::read(n[i], out[i], ctx, err)) {
        *err = "entry " + std::to_string(i) + ": " + *err;
        return false;
      }
    }
    return true;
  }
  static GameObject* objectAt(std::vector<X>& v, int index) {
    if constexpr (kIsReference) {
      if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
      return FieldTraits<X>::objectAt(v[index], 0);
    } else {
      return nullptr;
    }
  }
};

template <class X, size_t N>
struct FieldTraits<std::array<X, N>> {
  static constexpr bool kIsReference = FieldTraits<X>::kIsReference;
  static bool read(const YAML::Node& n, std::array<X, N>& out, FieldContext& ctx, std::string* err) {
    if (!n.IsSequence() || n.size() > N) {
      *err = "expected a list of at most " + std::to_string(N) + " entries";
      return false;
    }
    for (size_t i = 0; i < n.size(); ++i) {
      if constexpr (std::is_same_v<X, bool>) {
        bool b = false;
        if (!FieldTraits<bool>::read(n[i], b, ctx, err)) return false;
        out[i] = b;
      } else if (!FieldTraits<X>::read(n[i], out[i], ctx, err)) {
        return false;
      }
    }
    return true;
  }
  static GameObject* objectAt(std::array<X, N>& v, int index) {
    if constexpr (kIsReference) {
      if (index < 0 || index >= static_cast<int>(N)) return nullptr;
      return FieldTraits<X>::objectAt(v[index], 0);
    } else {
      return nullptr;
    }
  }
};

}  // namespace vesk
