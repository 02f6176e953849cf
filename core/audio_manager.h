// The sound-effect player: every short sound of the game, by number, as
// overlapping one-shots on one audio source.
#pragma once
#include <vector>

#include "core/persistent_singleton.h"
#include "engine/field_types.h"
#include "engine/widgets.h"

namespace vesk {

class AudioManager : public PersistentSingleton<AudioManager> {
 public:
  Ref<AudioSource> AudioSource_SE;
  std::vector<AudioClip> clip;  // entry N is sound effect N
  bool se = true;

  void Awake() override;
  void PlaySE(int soundNumber);
};

// Scene buttons that play the sound effect chosen in the scene.
class Se_go : public Component {
 public:
  int noSE = 0;
  void Sego();
};

class Se_go2 : public Component {
 public:
  int noSE = 0;
  void Sego2();
};

// Asks the single sound-effect player for effect `n` (nothing if there is none).
void playSE(int n);

void registerAudioManager(TypeRegistry& reg);

}  // namespace vesk
