// Sound on SDL2_mixer. Clips are files of the content folder ("audio/se03.wav"),
// loaded on first request. Every sound gets a mixer channel of its own, so
// one-shots overlap and never cut one another; when all channels are busy the
// mixer is given more.
//
// Without an audio device the game runs silent: the fact is logged once and
// every call stays harmless. Silent voices keep their bookkeeping: a looping
// voice reports playing() until it is stopped, a voice that does not loop
// counts as finished at once (there is nothing to measure its length by).
// clip() still tells a missing file (0) from a present one while silent.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio.h"
#include "platform/log.h"

struct Mix_Chunk;

namespace vesk::platform::sdl {

struct AudioOptions {
  int channels = 32;      // channels opened at start
  int maxChannels = 256;  // the most the mixer is grown to
  // The rate every sound of the game is made at: mixing at it keeps each
  // decoded sound at two bytes a sample and channel, and loses nothing.
  int frequency = 22050;
  // When set (".ogg"), a clip named "audio/x.wav" is read from "audio/x.ogg"
  // where that file exists: the web build ships its sounds compressed.
  std::string compressedExtension{};  // empty: every clip is read as named
  // The device is opened by open() or the first warmUp(), not at once: what
  // is played before it waits and starts when the device opens (the window's
  // loop opens it after its first frame, so the mixer's loading does not hold
  // that frame back).
  bool openLater = false;
};

struct MixerFunctions;

class SdlAudio : public Audio {
 public:
  SdlAudio(std::string contentDir, LogSink* log, AudioOptions options = {});
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  ClipId clip(const std::string& name) override;
  void playOneShot(ClipId clip, float volume) override;
  VoiceId play(ClipId clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool playing(VoiceId voice) override;

  // Opens the sound device (once; at construction unless openLater). Sounds
  // asked for before it start now; without a device they stay silent.
  void open();
  // No device: nothing is heard. (Before open() with openLater, the sounds wait instead.)
  bool silent() const { return !open_; }
  // Decodes one clip that has not been played yet (call it in idle moments,
  // after a frame); the first call opens a device that waits (openLater).
  void warmUp();
  // The game is ending: every sound stops now and the device is left for the
  // process's end to close. Closing it here waits for the mixing thread to
  // wake (tens of milliseconds) with nothing left to lose.
  void stopForExit();
  int channelCount() const { return static_cast<int>(channelVoice_.size()); }
  // What the decoded sounds take in memory (their buffers as allocated).
  std::size_t decodedBytes() const;

 private:
  std::string fileOf(const std::string& name) const;
  struct Clip {
    std::string name;
    Mix_Chunk* chunk = nullptr;
    bool failed = false;
  };
  struct Waiting {
    VoiceId voice;  // 0: a one-shot
    ClipId clip;
    float volume;
    bool loop;
  };
  bool waitingForDevice() const { return options_.openLater && !tried_; }
  bool ensureLoaded(ClipId id);
  int startChannel(ClipId clip, float volume, bool loop);  // -1 when nothing plays
  int channelOf(VoiceId voice);                             // -1 when the voice is over
  int freeChannel();                                        // -1 when none can be had

  std::string contentDir_;
  LogSink* log_;
  AudioOptions options_;
  const MixerFunctions* mix_ = nullptr;
  bool tried_ = false;  // open() ran
  bool sdlAudioInit_ = false;
  bool open_ = false;
  bool leftToExit_ = false;

  std::vector<Clip> clips_;  // id - 1
  std::unordered_map<std::string, ClipId> byName_;
  std::vector<VoiceId> channelVoice_;  // which voice last started on each channel
  std::vector<VoiceId> silentLoops_;   // silent mode: looping voices not yet stopped
  std::vector<Waiting> waiting_;       // asked for before the device was opened
  VoiceId nextVoice_ = 1;
};

}  // namespace vesk::platform::sdl
