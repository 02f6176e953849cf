#include "platform/sdl/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/files.h"
#include "platform/sdl/media_files.h"

namespace vesk::platform::sdl {

namespace {

int mixVolume(float volume) {
  if (!(volume > 0.0f)) return 0;  // also NaN
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

SdlAudio::SdlAudio(std::string contentDir, LogSink* log, AudioOptions options)
    : contentDir_(std::move(contentDir)), log_(log), options_(options) {
  while (!contentDir_.empty() && contentDir_.back() == '/') contentDir_.pop_back();
  std::string why;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else {
    sdlAudioInit_ = true;
    if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = Mix_GetError();
    } else {
      open_ = true;
      int n = Mix_AllocateChannels(std::max(1, options_.channels));
      channelVoice_.assign(static_cast<std::size_t>(n), 0);
    }
  }
  if (!open_ && log_) log_->write(LogLevel::Warning, "sound: no audio device, the game runs silent (" + why + ")");
}

SdlAudio::~SdlAudio() {
  if (open_) {
    Mix_HaltChannel(-1);
    for (Clip& c : clips_)
      if (c.chunk) Mix_FreeChunk(c.chunk);
    if (!leftToExit_) Mix_CloseAudio();
  }
  if (sdlAudioInit_ && !leftToExit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::stopForExit() {
  if (open_) Mix_HaltChannel(-1);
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
  c.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  // The mixer converts in a buffer sized for its widest step (every sample
  // as a float, on both channels) and keeps that buffer; the sound needs only
  // its converted samples, so the rest goes back.
  if (c.chunk && c.chunk->allocated && c.chunk->alen > 0)
    if (void* tight = SDL_realloc(c.chunk->abuf, c.chunk->alen)) c.chunk->abuf = static_cast<Uint8*>(tight);
  if (!c.chunk) {
    c.failed = true;
    if (log_) log_->write(LogLevel::Error, "sound: " + (file.ok ? path + " cannot be loaded: " + Mix_GetError() : file.error));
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
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  if (static_cast<int>(channelVoice_.size()) >= options_.maxChannels) return -1;
  // Every channel is busy: add more rather than drop or cut a sound.
  int had = static_cast<int>(channelVoice_.size());
  int n = Mix_AllocateChannels(std::min(options_.maxChannels, std::max(1, had * 2)));
  channelVoice_.resize(static_cast<std::size_t>(n), 0);
  return n > had ? had : -1;
}

int SdlAudio::startChannel(ClipId clip, float volume, bool loop) {
  if (!open_ || clip == 0 || clip > clips_.size()) return -1;
  // Only this thread starts sounds, so a channel found idle stays idle until
  // it is started here; its volume is set first so no sample plays too loud.
  int ch = freeChannel();
  if (ch < 0) return -1;
  Mix_Volume(ch, mixVolume(volume));
  if (!ensureLoaded(clip)) return -1;
  if (Mix_PlayChannel(ch, clips_[clip - 1].chunk, loop ? -1 : 0) < 0) return -1;
  return ch;
}

void SdlAudio::playOneShot(ClipId clip, float volume) {
  int ch = startChannel(clip, volume, false);
  if (ch >= 0) channelVoice_[static_cast<std::size_t>(ch)] = 0;
}

VoiceId SdlAudio::play(ClipId clip, float volume, bool loop) {
  if (clip == 0 || clip > clips_.size()) return 0;
  VoiceId id = nextVoice_++;
  if (nextVoice_ == 0) nextVoice_ = 1;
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
    if (channelVoice_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  return -1;
}

void SdlAudio::stop(VoiceId voice) {
  if (!open_) {
    silentLoops_.erase(std::remove(silentLoops_.begin(), silentLoops_.end(), voice), silentLoops_.end());
    return;
  }
  int ch = channelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    channelVoice_[static_cast<std::size_t>(ch)] = 0;
  }
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
  int ch = channelOf(voice);
  if (ch >= 0) Mix_Volume(ch, mixVolume(volume));
}

bool SdlAudio::playing(VoiceId voice) {
  if (!open_) return voice != 0 && std::find(silentLoops_.begin(), silentLoops_.end(), voice) != silentLoops_.end();
  return channelOf(voice) >= 0;
}

}  // namespace vesk::platform::sdl
