// The headless backend: every device service answers from settings the
// scripted runner (or a test) controls, and records what the game asked for.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/resources.h"
#include "platform/sqlite_store.h"

namespace vesk::platform {

class HeadlessSystem : public System {
 public:
  explicit HeadlessSystem(Resources resources = Resources());
  ~HeadlessSystem() override;

  std::string languageCode = "en";
  PlatformKind platformKind = PlatformKind::Android;
  bool online = true;
  ScreenInfo screenInfo;
  std::vector<std::string> openedUrls;
  // False: no browser takes an address (as on a machine without one); every
  // open from then on fails.
  bool browserOpens = true;
  bool quitRequested = false;
  struct Shared {
    std::string path, subject, text;
  };
  std::vector<Shared> shares;
  std::function<void(const std::string&)> onUrl;
  std::function<void()> onQuit;
  std::function<void(const Shared&)> onShare;

  std::string language() override { return languageCode; }
  PlatformKind kind() override { return platformKind; }
  bool internetReachable() override { return online; }
  ScreenInfo screen() override { return screenInfo; }
  UrlTicket openUrl(const std::string& url) override;
  UrlOutcome urlOutcome(UrlTicket ticket) override;
  void requestQuit() override;
  std::string cacheFolder() override { return cache_; }
  std::string dataFolder() override { return data_; }
  std::string resourcePath(const std::string& name) override { return resources_.path(name); }
  void share(const std::string& path, const std::string& subject, const std::string& text) override;
  // No clipboard without a device: the text is only kept for tests.
  void setClipboardText(const std::string& text) override { clipboard = text; }
  std::string clipboard;

 private:
  Resources resources_;
  std::string root_, cache_, data_;
  std::map<UrlTicket, UrlOutcome> outcomes_;
};

// Sound without a device: clips exist when their files do; voices play until stopped.
class HeadlessAudio : public Audio {
 public:
  explicit HeadlessAudio(std::string contentDir) : dir_(std::move(contentDir)) {}
  ClipId clip(const std::string& name) override;
  void playOneShot(ClipId clip, float volume) override;
  VoiceId play(ClipId clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool playing(VoiceId voice) override { return voices_.count(voice) > 0; }
  int oneShots() const { return oneShots_; }

 private:
  std::string dir_;
  std::map<std::string, ClipId> clips_;
  std::map<VoiceId, float> voices_;
  VoiceId next_ = 1;
  int oneShots_ = 0;
};

// Input that a test or the runner pushes in.
class HeadlessInput : public Input {
 public:
  void push(InputEvent e) { queue_.push_back(e); }
  void poll(std::vector<InputEvent>& out) override {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
  }

 private:
  std::vector<InputEvent> queue_;
};

// Log lines to standard error, or to a function.
class StderrLog : public LogSink {
 public:
  void write(LogLevel level, const std::string& text) override;
};

// Every device of one headless run, and the platform that names them: the
// content's sounds, the store at `storePath` (":memory:" by default), log lines
// to `log`. Pictures are left out unless `graphics` is set.
struct HeadlessDevices {
  HeadlessDevices(const std::string& contentDir, const std::string& storePath, LogSink* log,
                  Resources resources = Resources())
      : system(std::move(resources)), audio(contentDir), store(storePath, log), log(log) {}
  HeadlessSystem system;
  HeadlessAudio audio;
  SqliteStore store;
  HeadlessInput input;
  Graphics* graphics = nullptr;
  LogSink* log;

  Platform platform() { return Platform{graphics, &audio, &system, &store, &input, log}; }
};

}  // namespace vesk::platform
