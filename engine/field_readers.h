// The scene loader's side of field values: yaml-cpp itself, shape tests that
// are safe on a key a mapping does not have, and scalar conversion. Included by
// the loader and by the engine's own field readers, never by component headers.
#pragma once
#include <yaml-cpp/yaml.h>

#include <string>

#include "engine/field_types.h"

namespace vesk {

inline bool isScalar(const YAML::Node& n) { return n.IsDefined() && n.IsScalar(); }
inline bool isSequence(const YAML::Node& n) { return n.IsDefined() && n.IsSequence(); }
inline bool isMap(const YAML::Node& n) { return n.IsDefined() && n.IsMap(); }
inline bool isNull(const YAML::Node& n) { return !n.IsDefined() || n.IsNull(); }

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

}  // namespace vesk
