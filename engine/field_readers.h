// The scene loader's side of field values: the parsed file's values, shape
// tests that are safe on a key a mapping does not have, and scalar conversion.
// Included by the loader and by the engine's own field readers, never by
// component headers.
#pragma once
#include <string>

#include "engine/content_tree.h"
#include "engine/field_types.h"

namespace vesk {

inline bool isScalar(const ContentNode& n) { return n.isScalar(); }
inline bool isSequence(const ContentNode& n) { return n.isSequence(); }
inline bool isMap(const ContentNode& n) { return n.isMap(); }
inline bool isNull(const ContentNode& n) { return n.isNull(); }

template <class V>
bool readScalar(const ContentNode& n, V& out, std::string* err, const char* what) {
  if (!n.isScalar()) {
    *err = std::string("expected ") + what;
    return false;
  }
  if (!n.to(out)) {
    *err = std::string("expected ") + what + ", found \"" + n.text() + "\"";
    return false;
  }
  return true;
}

}  // namespace vesk
