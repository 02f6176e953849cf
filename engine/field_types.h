// How scene files spell the values of component fields.
//   bool, int, float, string: plain scalars
//   Vec2 / Vec3: [x, y] / [x, y, z]
//   Color: [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA"
//   Sprite: a picture name ("art/views/stage001"), AudioClip: a clip name ("audio/se03.wav")
//   Ref<GameObject>, Ref<SomeComponent>: an object path in the same scene ("Canvas/PanelRooms")
//   std::vector<X>, std::array<X, N>: a list
#pragma once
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

// Field values are read from the scene loader's parsed files
// (engine/content_tree.h, included by engine/field_readers.h).
class ContentNode;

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

template <class V, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, bool& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<int> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, int& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<float> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, float& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<std::string> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, std::string& out, FieldContext& ctx, std::string* err);
};

// A field written in the scene as one string that the game parses itself (a
// condition and the like): `template <> struct FieldTraits<T> :
// TextFieldTraits<T, parseT> {};`, where parseT fills T or returns false with
// *err naming what is wrong.
template <class T, bool (*Parse)(const std::string& text, T& out, std::string* err)>
struct TextFieldTraits {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, T& out, FieldContext& ctx, std::string* err) {
    std::string text;
    if (!FieldTraits<std::string>::read(n, text, ctx, err)) return false;
    return Parse(text, out, err);
  }
};

template <>
struct FieldTraits<Vec2> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, Vec2& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<Vec3> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, Vec3& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<Color> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, Color& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<Sprite> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, Sprite& out, FieldContext& ctx, std::string* err);
};
template <>
struct FieldTraits<AudioClip> {
  static constexpr bool kIsReference = false;
  static bool read(const ContentNode& n, AudioClip& out, FieldContext& ctx, std::string* err);
};

// The object a reference field names (null for an empty value, with *isNull set).
GameObject* resolveObjectField(const ContentNode& n, FieldContext& ctx, std::string* err, bool* isNull);
// The text of a scalar value (empty for anything else), for messages.
std::string scalarText(const ContentNode& n);
// The number of entries of a list value, or -1 when the value is not a list.
int listLength(const ContentNode& n);
// Calls `fn` with each entry of a list value in order; stops at the first false.
bool forEachEntry(const ContentNode& n, const std::function<bool(size_t index, const ContentNode& entry)>& fn);

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kIsReference = true;
  static bool read(const ContentNode& n, Ref<T>& out, FieldContext& ctx, std::string* err) {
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
        *err = "the object \"" + scalarText(n) + "\" has no component of the type this field needs";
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
  static bool read(const ContentNode& n, std::vector<X>& out, FieldContext& ctx, std::string* err) {
    int length = listLength(n);
    if (length < 0) {
      *err = "expected a list";
      return false;
    }
    out.clear();
    out.resize(length);
    return forEachEntry(n, [&](size_t i, const ContentNode& entry) {
      if (FieldTraits<X>::read(entry, out[i], ctx, err)) return true;
      *err = "entry " + std::to_string(i) + ": " + *err;
      return false;
    });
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
  static bool read(const ContentNode& n, std::array<X, N>& out, FieldContext& ctx, std::string* err) {
    int length = listLength(n);
    if (length < 0 || static_cast<size_t>(length) > N) {
      *err = "expected a list of at most " + std::to_string(N) + " entries";
      return false;
    }
    return forEachEntry(n, [&](size_t i, const ContentNode& entry) {
      if constexpr (std::is_same_v<X, bool>) {
        bool b = false;
        if (!FieldTraits<bool>::read(entry, b, ctx, err)) return false;
        out[i] = b;
        return true;
      } else {
        return FieldTraits<X>::read(entry, out[i], ctx, err);
      }
    });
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
