#include "platform/headless/headless_platform.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace vesk::platform {

HeadlessSystem::HeadlessSystem(Resources resources) : resources_(std::move(resources)) {
  std::error_code ec;
  root_ = (fs::temp_directory_path(ec) / ("vesk-headless-" + std::to_string(getpid()))).string();
  cache_ = root_ + "/cache";
  data_ = root_ + "/data";
  fs::create_directories(cache_, ec);
  fs::create_directories(data_, ec);
}

HeadlessSystem::~HeadlessSystem() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void HeadlessSystem::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  if (onUrl) onUrl(url);
}

void HeadlessSystem::requestQuit() {
  quitRequested = true;
  if (onQuit) onQuit();
}

void HeadlessSystem::share(const std::string& path, const std::string& subject, const std::string& text) {
  shares.push_back({path, subject, text});
  if (onShare) onShare(shares.back());
}

ClipId HeadlessAudio::clip(const std::string& name) {
  auto it = clips_.find(name);
  if (it != clips_.end()) return it->second;
  if (!files::isFile(dir_ + "/" + name)) return 0;
  ClipId id = static_cast<ClipId>(clips_.size() + 1);
  clips_[name] = id;
  return id;
}

void HeadlessAudio::playOneShot(ClipId clip, float) {
  if (clip) ++oneShots_;
}

VoiceId HeadlessAudio::play(ClipId clip, float volume, bool) {
  if (!clip) return 0;
  VoiceId v = next_++;
  voices_[v] = volume;
  return v;
}

void HeadlessAudio::stop(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudio::setVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second = volume;
}

void StderrLog::write(LogLevel level, const std::string& text) {
  const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::cerr << tag << text << '\n';
}

}  // namespace vesk::platform
