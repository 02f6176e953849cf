// The single instance of a service that lives across scene changes. It is
// found among the loaded scenes on first use and cached; a cached instance
// that has been destroyed is looked up again.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"

namespace vesk {

template <class T>
class PersistentSingleton : public Component {
 public:
  static T* Instance() {
    if (T* cached = instance_.get()) return cached;
    World* w = World::current();
    T* found = w ? w->FindObjectOfType<T>() : nullptr;
    instance_ = Ref<T>(found);
    if (!found) {
      const TypeInfo* type = TypeRegistry::global().typeOf<T>();
      Log::error((type ? type->name : std::string("service")) + "is nothing");
    }
    return found;
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace vesk
