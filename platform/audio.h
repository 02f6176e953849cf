// Sound output: clips by content path, one-shots that overlap, and voices
// (looping or not) whose volume can change while they play.
#pragma once
#include <cstdint>
#include <string>

namespace vesk::platform {

using ClipId = uint32_t;   // 0 means "no clip"
using VoiceId = uint32_t;  // 0 means "not playing"

class Audio {
 public:
  virtual ~Audio() = default;
  virtual ClipId clip(const std::string& name) = 0;  // "audio/se03.wav"; 0 if missing
  // Plays a clip to its end; never stops or delays another sound.
  virtual void playOneShot(ClipId clip, float volume) = 0;
  virtual VoiceId play(ClipId clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool playing(VoiceId voice) = 0;
};

}  // namespace vesk::platform
