// The two ways out of the flat. Neither tests a flag: where their hotspots
// stand decides what the player must have done. The controller removes itself
// right after starting the fade, so no hotspot bound to it acts during the fade.
#include <string>
#include <vector>

#include "core/audio_manager.h"
#include "core/fade_manager.h"
#include "engine/world.h"
#include "room/moves_vesk.h"
#include "room/room_steps.h"

namespace vesk::room {

namespace {

struct Ending {
  const char* name;
  std::vector<int> sounds;  // played together, in this order
  const char* scene;
};

constexpr float kEndingFade = 3;

const std::vector<Ending>& endings() {
  static const std::vector<Ending> table = {
      {"GameEnding1", {11}, "veskending1"},
      {"GameEnding2", {20, 33}, "veskending2"},
  };
  return table;
}

void leaveFlat(MovesVesk& m, const Ending& e) {
  for (int n : e.sounds) {
    AudioManager* a = AudioManager::Instance();
    if (!a) return;
    a->PlaySE(n);
  }
  FadeManager* fade = FadeManager::Instance();
  if (!fade) return;
  fade->LoadLevel(e.scene, kEndingFade);
  m.world().Destroy(&m);
}

}  // namespace

void registerEndingOps(MovesVeskBuilder& b) {
  for (const Ending& e : endings()) {
    const Ending* ending = &e;
    b.op(e.name, [ending](MovesVesk& m) { leaveFlat(m, *ending); });
  }
}

}  // namespace vesk::room
