#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/files.h"
#include "platform/sdl/media_files.h"

namespace vesk::platform::sdl {

// The mixer's functions, from the library itself. On the desktop it is loaded
// when the sound device opens, after the first frame: with its decoders it
// brings some twenty libraries (MIDI synthesis, GLib, JACK among them), and
// binding them all at the program's start held back the first frame.
struct MixerFunctions {
  int (*openAudio)(int, Uint16, int, int) = nullptr;
  int (*allocateChannels)(int) = nullptr;
  int (*haltChannel)(int) = nullptr;
  void (*freeChunk)(Mix_Chunk*) = nullptr;
  void (*closeAudio)() = nullptr;
  Mix_Chunk* (*loadWav)(SDL_RWops*, int) = nullptr;
  int (*playing)(int) = nullptr;
  int (*volume)(int, int) = nullptr;
  int (*playChannel)(int, Mix_Chunk*, int, int) = nullptr;
};

namespace {

// The mixer, or null (and why) when it cannot be had. Loaded once, kept to the end of the process.
const MixerFunctions* mixer(std::string* why) {
  static MixerFunctions m;
  static bool tried = false, ok = false;
  static std::string failure;
  if (!tried) {
    tried = true;
#ifdef VESK_MIXER_LOADED_LATE
    void* lib = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"})
      if ((lib = SDL_LoadObject(name))) break;
    auto get = [&](auto& fn, const char* name) {
      fn = lib ? reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name)) : nullptr;
      return fn != nullptr;
    };
    ok = lib && get(m.openAudio, "Mix_OpenAudio") && get(m.allocateChannels, "Mix_AllocateChannels") &&
         get(m.haltChannel, "Mix_HaltChannel") && get(m.freeChunk, "Mix_FreeChunk") &&
         get(m.closeAudio, "Mix_CloseAudio") && get(m.loadWav, "Mix_LoadWAV_RW") && get(m.playing, "Mix_Playing") &&
         get(m.volume, "Mix_Volume") && get(m.playChannel, "Mix_PlayChannelTimed");
    if (!ok) failure = std::string("the sound mixer library cannot be loaded: ") + SDL_GetError();
#else
    m = MixerFunctions{&Mix_OpenAudio, &Mix_AllocateChannels, &Mix_HaltChannel, &Mix_FreeChunk, &Mix_CloseAudio,
              &Mix_LoadWAV_RW, &Mix_Playing, &Mix_Volume, &Mix_PlayChannelTimed};
    ok = true;
#endif
  }
  if (!ok && why) *why = failure;
  return ok ? &m : nullptr;
}

int mixVolume(float volume) {
  if (!(volume > 0.0f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::string contentDir, LogSink* log, AudioOptions options)
    : contentDir_(std::move(contentDir)), log_(log), options_(options) {
  while (!contentDir_.empty() && contentDir_.back() == '/') contentDir_.pop_back();
  if (!options_.openLater) open();
}

void SdlAudio::open() {
  if (tried_) return;
  tried_ = true;
  std::string why;
  mix_ = mixer(&why);
  if (!mix_) {
    // nothing more to try
  } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    sdlAudioInit_ = true;
    if (mix_->openAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = SDL_GetError();
    } else {
      open_ = true;
      int n = mix_->allocateChannels(std::max(1, options_.channels));
      channelVoice_.assign(static_cast<std::size_t>(n), 0);
    }
  }
  if (!open_ && log_) log_->write(LogLevel::Warning, "sound: no audio device, the game runs silent (" + why + ")");
  // What was asked for before the device was there plays now, under the voice it was given.
  std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& w : waiting) {
    if (!open_) {
      if (w.loop) silentLoops_.push_back(w.voice);
      continue;
    }
    int ch = startChannel(w.clip, w.volume, w.loop);
    if (ch >= 0) channelVoice_[static_cast<std::size_t>(ch)] = w.voice;
  }
}

SdlAudio::~SdlAudio() {
  if (open_) {
    mix_->haltChannel(-1);
    for (Clip& c : clips_)
      if (c.chunk) mix_->freeChunk(c.chunk);
    if (!leftToExit_) mix_->closeAudio();
  }
  if (sdlAudioInit_ && !leftToExit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::stopForExit() {
  if (open_) mix_->haltChannel(-1);
  waiting_.clear();
  leftToExit_ = true;
}

std::string SdlAudio::fileOf(const std::string& name) const {
  std::string path = contentDir_ + "/" + name;
  const std::string& ext = options_.compressedExtension;
  std::size_t dot = path.rfind('.');
  if (ext.empty() || dot == std::string::npos || path.find('/', dot) != std::string::npos) return path;
  std::string compressed = path.substr(0, dot) + ext;
  if (SDL_RWops* rw = SDL_RWFromFile(compressed.c_str(), "rb")) {
    SDL_RWclose(rw);
    return compressed;
  }
  return path;
}

ClipId SdlAudio::clip(const std::string& name) {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second;
  std::string path = fileOf(name);
  Clip c;
  c.name = name;
  // The file is decoded when the clip is first played (or by warmUp in an idle
  // frame), so a scene with many sounds starts at once.
  if (!files::isFile(path)) {
    if (log_) log_->write(LogLevel::Error, "sound: " + path + " not found");
    byName_.emplace(name, 0);
    return 0;
  }
  clips_.push_back(std::move(c));
  ClipId id = static_cast<ClipId>(clips_.size());
  byName_.emplace(name, id);
  return id;
}

bool SdlAudio::ensureLoaded(ClipId id) {
  if (id == 0 || id > clips_.size()) return false;
  Clip& c = clips_[id - 1];
  if (c.chunk) return true;
  if (!open_ || c.failed) return false;
  std::string path = fileOf(c.name);
  files::ReadResult file = files::read(path, files::Kind::Sound);
  std::string why;
  // An Ogg Vorbis sound (the web build's) goes to the mixer's Vorbis decoder
  // as it is; anything else must be a whole WAV file.
  bool ogg = path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0 && file.bytes.compare(0, 4, "OggS") == 0;
  if (file.ok && !ogg && !wavChunksFit(file.bytes, &why)) {
    file.ok = false;
    file.error = path + ": " + why;
  }
  SDL_RWops* rw = file.ok ? SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size())) : nullptr;
  // The mixer decodes the whole sound into its own buffer.
  c.chunk = rw ? mix_->loadWav(rw, 1) : nullptr;
  // The mixer converts in a buffer sized for its widest step (every sample
  // as a float, on both channels) and keeps that buffer; the sound needs only
  // its converted samples, so the rest goes back.
  if (c.chunk && c.chunk->allocated && c.chunk->alen > 0)
    if (void* tight = SDL_realloc(c.chunk->abuf, c.chunk->alen)) c.chunk->abuf = static_cast<Uint8*>(tight);
  if (!c.chunk) {
    c.failed = true;
    if (log_) log_->write(LogLevel::Error, "sound: " + (file.ok ? path + " cannot be loaded: " + SDL_GetError() : file.error));
    return false;
  }
  return true;
}

std::size_t SdlAudio::decodedBytes() const {
  std::size_t n = 0;
  for (const Clip& c : clips_) {
    if (!c.chunk) continue;
#ifdef __GLIBC__
    n += c.chunk->allocated ? malloc_usable_size(c.chunk->abuf) : c.chunk->alen;
#else
    n += c.chunk->alen;
#endif
  }
  return n;
}

void SdlAudio::warmUp() {
  // The first idle moment after a frame opens a device that waits to be opened.
  if (waitingForDevice()) {
    open();
    return;
  }
  if (!open_) return;
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    if (!clips_[i].chunk && !clips_[i].failed) {
      ensureLoaded(static_cast<ClipId>(i + 1));
      return;
    }
  }
}

int SdlAudio::freeChannel() {
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (!mix_->playing(static_cast<int>(ch))) return static_cast<int>(ch);
  if (static_cast<int>(channelVoice_.size()) >= options_.maxChannels) return -1;
  // Every channel is busy: add more rather than drop or cut a sound.
  int had = static_cast<int>(channelVoice_.size());
  int n = mix_->allocateChannels(std::min(options_.maxChannels, std::max(1, had * 2)));
  channelVoice_.resize(static_cast<std::size_t>(n), 0);
  return n > had ? had : -1;
}

int SdlAudio::startChannel(ClipId clip, float volume, bool loop) {
  if (!open_ || clip == 0 || clip > clips_.size()) return -1;
  // Only this thread starts sounds, so a channel found idle stays idle until
  // it is started here; its volume is set first so no sample plays too loud.
  int ch = freeChannel();
  if (ch < 0) return -1;
  mix_->volume(ch, mixVolume(volume));
  if (!ensureLoaded(clip)) return -1;
  if (mix_->playChannel(ch, clips_[clip - 1].chunk, loop ? -1 : 0, -1) < 0) return -1;
  return ch;
}

void SdlAudio::playOneShot(ClipId clip, float volume) {
  if (waitingForDevice()) {
    if (clip != 0 && clip <= clips_.size()) waiting_.push_back({0, clip, volume, false});
    return;
  }
  int ch = startChannel(clip, volume, false);
  if (ch >= 0) channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

VoiceId SdlAudio::play(ClipId clip, float volume, bool loop) {
  if (clip == 0 || clip > clips_.size()) return 0;
  VoiceId id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
  if (waitingForDevice()) {
    waiting_.push_back({id, clip, volume, loop});
    return id;
  }
  if (!open_) {
    if (loop) silentLoops_.push_back(id);
    return id;
  }
  int ch = startChannel(clip, volume, loop);
  if (ch < 0) return 0;
  channelVoice_[static_cast<std::size_t>(ch)] = id;
  return id;
}

int SdlAudio::channelOf(VoiceId voice) {
  if (voice == 0) return -1;
  for (std::size_t ch = 0; ch < channelVoice_.size(); ++ch)
    if (channelVoice_[ch] == voice) return mix_->playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  return -1;
}

void SdlAudio::stop(VoiceId voice) {
  if (waitingForDevice()) {
    std::erase_if(waiting_, [&](const Waiting& w) { return w.voice == voice && voice != 0; });
    return;
  }
  if (!open_) {
    silentLoops_.erase(std::remove(silentLoops_.begin(), silentLoops_.end(), voice), silentLoops_.end());
    return;
  }
  int ch = channelOf(voice);
  if (ch >= 0) {
    mix_->haltChannel(ch);
    channelVoice_[static_cast<std::size_t>(ch)] = 0;
  }
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
  if (waitingForDevice()) {
    for (Waiting& w : waiting_)
      if (w.voice == voice && voice != 0) w.volume = volume;
    return;
  }
  int ch = channelOf(voice);
  if (ch >= 0) mix_->volume(ch, mixVolume(volume));
}

bool SdlAudio::playing(VoiceId voice) {
  if (waitingForDevice())
    return voice != 0 && std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) { return w.voice == voice; });
  if (!open_) return voice != 0 && std::find(silentLoops_.begin(), silentLoops_.end(), voice) != silentLoops_.end();
  return channelOf(voice) >= 0;
}

}  // namespace vesk::platform::sdl
