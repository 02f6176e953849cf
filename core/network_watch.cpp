#include "core/network_watch.h"

#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/scene_object.h"
#include "engine/world.h"

namespace vesk {

void followNetwork(GameObject* window) {
  World* w = World::current();
  if (!w || !w->platform().system) return;
  // Carrier data and a local network both count; the platform folds them into one answer.
  bool online = w->platform().system->internetReachable();
  if (!window) return;
  window->SetActive(!online);
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  fm->flags[flag::kNoNetwork] = !online;
}

}  // namespace vesk
