/*
 * Turns a script's words for a world object into a pointer. A dot without a slash is tried first
 * as a component type and its reference field; otherwise a slash means a path and anything else a
 * name. Callers must look at `error` as well as the result: a bad field or index fills it, while
 * an object that is merely absent gives null alone.
 */
#include "app/object_paths.h"

#include "app/numbers.h"
#include "engine/scene_object.h"

namespace vesk {

GameObject* findObjectByPath(World& world, const std::string& path, std::string* error) {
  size_t dot = path.find('.');
  if (dot != std::string::npos && path.find('/') == std::string::npos) {
    // If no type has the name before the dot, the whole word is looked up as an object's name.
    if (const TypeInfo* type = TypeRegistry::global().find(path.substr(0, dot))) {
      std::string field = path.substr(dot + 1);
      int index = 0;
      size_t br = field.find('[');
      if (br != std::string::npos) {
        std::string why;
        long long i = 0;
        if (field.back() != ']' || !readWhole(field.substr(br + 1, field.size() - br - 2), 0, 2147483647LL, &i, &why)) {
          *error = "bad index in \"" + path + "\"" + (why.empty() ? "" : ": " + why);
          return nullptr;
        }
        index = static_cast<int>(i);
        field = field.substr(0, br);
      }
      const FieldInfo* f = type->findField(field);
      if (!f || !f->objectAt) {
        *error = type->name + " has no reference field \"" + field + "\"";
        return nullptr;
      }
      Component* c = world.findComponent(type, true);
      if (!c) c = world.findComponent(type, false);
      return c ? f->objectAt(*c, index) : nullptr;
    }
  }
  if (path.find('/') != std::string::npos) return world.findPath(path);
  return world.findAny(path);
}

}  // namespace vesk
