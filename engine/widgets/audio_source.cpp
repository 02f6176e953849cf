/*
 * Plays a clip through the platform's audio and keeps the voice it returns, with 0 for none. Play,
 * Stop and volume changes act on that one voice, and starts and stops are reported to the world's
 * observer if there is one.
 */
#include "engine/widgets/audio_source.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/world.h"

namespace vesk {

void AudioSource::Play() {
  World& w = world();
  auto* audio = w.platform().audio;
  // Ends the earlier voice directly rather than through Stop, so a restart reports only a start.
  if (audio && voice_) audio->stop(voice_);
  voice_ = 0;
  if (audio && clip.id) voice_ = audio->play(clip.id, mute ? 0 : volume_, loop);
  if (w.observer()) w.observer()->onAudio(gameObject(), true, volume_);
}

void AudioSource::Stop() {
  World& w = world();
  // Remembered before the voice is cleared, so that OnDisable followed by OnDestroy reports one
  // stop at most.
  bool was = voice_ != 0;
  if (auto* audio = w.platform().audio; audio && voice_) audio->stop(voice_);
  voice_ = 0;
  if (was && w.observer()) w.observer()->onAudio(gameObject(), false, volume_);
}

bool AudioSource::isPlaying() {
  if (!voice_) return false;
  auto* audio = world().platform().audio;
  return audio && audio->playing(voice_);
}

void AudioSource::setVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (auto* audio = world().platform().audio; audio && voice_) audio->setVolume(voice_, mute ? 0 : volume_);
}

void AudioSource::PlayOneShot(const AudioClip& c, float volumeScale) {
  auto* audio = world().platform().audio;
  if (!audio || !c.id || mute) return;
  // The volumes multiply: 0.5 with a scale of 0.5 plays at 0.25. No voice is kept, so Stop and
  // isPlaying do not cover this sound.
  audio->playOneShot(c.id, volume_ * volumeScale);
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void registerAudioSourceType(TypeRegistry& reg) {
  reg.add<AudioSource>("AudioSource")
      .field("clip", &AudioSource::clip)
      .field("volume", &AudioSource::volume_)
      .field("loop", &AudioSource::loop)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .op("Play", &AudioSource::Play)
      .op("Stop", &AudioSource::Stop);
}

}  // namespace vesk
