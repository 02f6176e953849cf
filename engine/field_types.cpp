/*
 * Turns values of a scene file into component fields. Each read returns false with a message in
 * *err when the value has the wrong shape or names something unknown, and `err` must not be null.
 * Plain values go through readScalar, vectors and colours through the helpers below, while
 * pictures, sounds and objects are read as a name that the FieldContext then looks up.
 */
#include "engine/field_types.h"

#include <cstdlib>

#include "engine/field_readers.h"

namespace vesk {
namespace {

// Writes straight into `out`, so when a later entry fails the earlier ones are already changed.
bool readFloats(const ContentNode& n, float* out, int count, std::string* err) {
  if (!n.isSequence() || static_cast<int>(n.size()) != count) {
    *err = "expected a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!readScalar(n[i], out[i], err, "a number")) return false;
  }
  return true;
}

bool readColor(const ContentNode& n, Color& out, std::string* err) {
  if (n.isSequence()) {
    // Alpha stays 1 when the list has three entries. `out` is set only after every entry has been
    // read.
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
  if (n.isScalar()) {
    const std::string& s = n.text();
    if (s.size() == 7 || s.size() == 9) {
      if (s[0] == '#') {
        char* end = nullptr;
        unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
        // The digits must run to the end of the text: "#12G456" stops at the G and gets the error
        // below.
        if (end && *end == '\0') {
          // Adds a full alpha byte so both lengths unpack alike: "#FF8000" becomes 0xFF8000FF,
          // giving red 1, green 128/255, blue 0 and alpha 1.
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

// Null has two meanings: with *isNull set the field was left empty, otherwise the lookup failed
// and *err says why.
GameObject* resolveObjectField(const ContentNode& n, FieldContext& ctx, std::string* err, bool* isNull) {
  *isNull = false;
  if (n.isNull() || (n.isScalar() && n.text().empty())) {
    *isNull = true;
    return nullptr;
  }
  if (!n.isScalar()) {
    *err = "expected an object path";
    return nullptr;
  }
  GameObject* obj = ctx.findObject(n.text());
  if (!obj) *err = "no object \"" + n.text() + "\" in this scene";
  return obj;
}


bool FieldTraits<bool>::read(const ContentNode& n, bool& out, FieldContext&, std::string* err) {
  return readScalar(n, out, err, "true or false");
}

bool FieldTraits<int>::read(const ContentNode& n, int& out, FieldContext&, std::string* err) {
  // "3.5" is refused, because reading stops at the point and leaves text over.
  return readScalar(n, out, err, "a whole number");
}

bool FieldTraits<float>::read(const ContentNode& n, float& out, FieldContext&, std::string* err) {
  return readScalar(n, out, err, "a number");
}

bool FieldTraits<std::string>::read(const ContentNode& n, std::string& out, FieldContext&, std::string* err) {
  // An undefined node counts as null, so it gives an empty text as well, not an error.
  if (n.isNull()) {
    out.clear();
    return true;
  }
  return readScalar(n, out, err, "a text");
}

bool FieldTraits<Vec2>::read(const ContentNode& n, Vec2& out, FieldContext&, std::string* err) {
  // Relies on x and y being floats side by side, as the Vec3 reader does with its three.
  return readFloats(n, &out.x, 2, err);
}

bool FieldTraits<Vec3>::read(const ContentNode& n, Vec3& out, FieldContext&, std::string* err) {
  return readFloats(n, &out.x, 3, err);
}

bool FieldTraits<Color>::read(const ContentNode& n, Color& out, FieldContext&, std::string* err) {
  return readColor(n, out, err);
}

bool FieldTraits<Sprite>::read(const ContentNode& n, Sprite& out, FieldContext& ctx, std::string* err) {
  std::string name;
  if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
  // An empty name clears the field without asking the loader. An unknown one still replaces `out`
  // before the error is returned.
  out = name.empty() ? Sprite{} : ctx.sprite(name);
  if (!name.empty() && out.id == platform::kNoTexture) {
    *err = "no picture \"" + name + "\"";
    return false;
  }
  return true;
}

bool FieldTraits<AudioClip>::read(const ContentNode& n, AudioClip& out, FieldContext& ctx, std::string* err) {
  std::string name;
  if (!FieldTraits<std::string>::read(n, name, ctx, err)) return false;
  out = name.empty() ? AudioClip{} : ctx.clip(name);
  // Id 0 marks a clip that was not found, and is an error only when a name was given.
  if (!name.empty() && out.id == 0) {
    *err = "no sound \"" + name + "\"";
    return false;
  }
  return true;
}

std::string scalarText(const ContentNode& n) { return isScalar(n) ? n.text() : std::string(); }

// -1 keeps a value that is not a list apart from an empty list, which gives 0.
int listLength(const ContentNode& n) { return isSequence(n) ? static_cast<int>(n.size()) : -1; }

// An empty list returns true without calling `fn`; a value that is not a list returns false.
bool forEachEntry(const ContentNode& n, const std::function<bool(size_t index, const ContentNode& entry)>& fn) {
  if (!isSequence(n)) return false;
  for (size_t i = 0; i < n.size(); ++i) {
    if (!fn(i, n[i])) return false;
  }
  return true;
}

}  // namespace vesk
