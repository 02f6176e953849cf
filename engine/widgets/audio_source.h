// A sound source on an object: a clip played, looped or stopped.
#pragma once
#include "engine/component.h"
#include "engine/field_types.h"
#include "engine/registry.h"
#include "engine/scene_object.h"
#include "platform/audio.h"

namespace vesk {

// Holds one main voice at a time, which Play replaces and Stop ends; disabling or destroying the
// component ends it too. With playOnAwake set, playback begins in Start, not in Awake.
class AudioSource : public Component {
 public:
  AudioClip clip;
  float volume_ = 1.0f;
  bool loop = false;
  bool playOnAwake = false;
  bool mute = false;

  void Play();
  void Stop();
  void Pause() { Stop(); }
  bool isPlaying();
  float volume() const { return volume_; }
  void setVolume(float v);
  void PlayOneShot(const AudioClip& c, float volumeScale = 1.0f);

  void Start() override {
    if (playOnAwake) Play();
  }
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Zero means that no voice is held.
  platform::VoiceId voice_ = 0;
};

void registerAudioSourceType(TypeRegistry& reg);

}  // namespace vesk
