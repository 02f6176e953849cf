/*
 * Routes sound requests from the scene buttons through playSE to the single instance, whose PlaySE
 * silently drops them when sound is off, the number has no clip or the source is missing.
 */
#include "core/audio_manager.h"

#include "core/game_observer.h"
#include "engine/scene_object.h"

namespace vesk {

void AudioManager::Awake() {
  if (Instance() != this) {
    // A copy in a later scene: only this component goes, its object stays.
    world().Destroy(this);
    // Going on would mark the copy's object to outlive its scene too.
    return;
  }
  world().DontDestroyOnLoad(gameObject());
}

void AudioManager::PlaySE(int soundNumber) {
  if (!se) return;
  // With 3 clips, 0 to 2 pass; -1 and 3 play nothing.
  if (soundNumber < 0 || soundNumber >= static_cast<int>(clip.size())) return;
  AudioSource* source = AudioSource_SE.get();
  if (!source) return;
  source->PlayOneShot(clip[soundNumber], 1.0f);
  // Comes after the guards, so dropped requests are not reported.
  if (GameObserver* o = gameObserver(world())) o->onSfx(soundNumber);
}

void playSE(int n) {
  if (AudioManager* a = AudioManager::Instance()) a->PlaySE(n);
}

void Se_go::Sego() { playSE(noSE); }
void Se_go2::Sego2() { playSE(noSE); }

void registerAudioManager(TypeRegistry& reg) {
  reg.add<AudioManager>("AudioManager")
      .field("AudioSource_SE", &AudioManager::AudioSource_SE)
      .field("clip", &AudioManager::clip)
      .field("se", &AudioManager::se)
      .opInt("PlaySE", [](AudioManager& a, int n) { a.PlaySE(n); });
  reg.add<Se_go>("Se_go").field("noSE", &Se_go::noSE).op("Sego", &Se_go::Sego);
  reg.add<Se_go2>("Se_go2").field("noSE", &Se_go2::noSE).op("Sego2", &Se_go2::Sego2);
}

}  // namespace vesk
