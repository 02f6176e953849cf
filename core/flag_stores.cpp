#include "core/flag_stores.h"

#include "engine/scene_object.h"

namespace vesk {

namespace {
// The first store of its kind stays for the whole run; a copy in a later
// scene takes its scene object away with it.
template <class Store>
void keepFirstStore(Store* self) {
  if (Store::Instance() == self) {
    self->world().DontDestroyOnLoad(self->gameObject());
  } else {
    self->world().Destroy(self->gameObject());
  }
}
}  // namespace

void veskFlagManager::Awake() { keepFirstStore(this); }
void GdManager::Awake() { keepFirstStore(this); }

bool flagIs(int index) {
  veskFlagManager* s = veskFlagManager::Instance();
  return s && index >= 0 && index < flag::kGameFlagCount && s->flags[index];
}

void setFlag(int index, bool on) {
  veskFlagManager* s = veskFlagManager::Instance();
  if (s && index >= 0 && index < flag::kGameFlagCount) s->flags[index] = on;
}

bool consentIs(int index) {
  GdManager* s = GdManager::Instance();
  return s && index >= 0 && index < consent::kConsentFlagCount && s->flags[index];
}

void setConsent(int index, bool on) {
  GdManager* s = GdManager::Instance();
  if (s && index >= 0 && index < consent::kConsentFlagCount) s->flags[index] = on;
}

void registerFlagStores(TypeRegistry& reg) {
  reg.add<veskFlagManager>("veskFlagManager")
      .field("flags", &veskFlagManager::flags)
      .op("ResetFlags", &veskFlagManager::ResetFlags);
  reg.add<GdManager>("GdManager").field("flags", &GdManager::flags).op("ResetFlags", &GdManager::ResetFlags);
}

}  // namespace vesk
