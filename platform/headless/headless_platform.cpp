#include "platform/headless/headless_platform.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "platform/files.h"

namespace fs = std::filesystem;

namespace vesk::platform {
namespace {

constexpr const char* kFolderPrefix = "vesk-headless-";
constexpr const char* kUniqueSuffix = "-XXXXXX";  // mkdtemp's six letters

// The folders of headless runs that were killed before they could remove
// their own: named for a process that no longer exists (PREFIX PID, with the
// six letters that keep the systems of one process apart, or without them as
// older runs named theirs), made by this user, folders themselves (a link of
// that name is left alone, and so is its target).
void removeStaleFolders(const fs::path& temp) {
  DIR* d = ::opendir(temp.c_str());
  if (!d) return;
  const std::string prefix = kFolderPrefix;
  const size_t suffix = std::strlen(kUniqueSuffix);
  std::vector<std::string> stale;
  while (dirent* e = ::readdir(d)) {
    std::string name = e->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    std::string rest = name.substr(prefix.size());
    std::string digits = rest.substr(0, rest.find('-'));
    if (digits.empty() || digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos ||
        digits[0] == '0')
      continue;
    std::string letters = rest.substr(digits.size());
    bool unique = letters.size() == suffix && letters[0] == '-' &&
                  std::all_of(letters.begin() + 1, letters.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
    if (!letters.empty() && !unique) continue;
    pid_t pid = static_cast<pid_t>(std::stol(digits));
    if (pid == ::getpid()) continue;
    struct stat st {};
    if (::fstatat(::dirfd(d), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) ||
        st.st_uid != ::geteuid())
      continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or someone else's to say
    stale.push_back(name);
  }
  ::closedir(d);
  for (const std::string& name : stale) {
    std::error_code ec;
    fs::remove_all(temp / name, ec);  // links inside are removed, never followed
  }
}

}  // namespace

HeadlessSystem::HeadlessSystem(Resources resources) : resources_(std::move(resources)) {
  std::error_code ec;
  fs::path temp = fs::temp_directory_path(ec);
  removeStaleFolders(temp);
  // A folder of its own, never one another system of this process (or a
  // killed run of the same number) still uses: the end of one removes only its own.
  root_ = (temp / (kFolderPrefix + std::to_string(getpid()) + kUniqueSuffix)).string();
  (void)!::mkdtemp(root_.data());  // where none can be made there, the folders below are tried all the same
  cache_ = root_ + "/cache";
  data_ = root_ + "/data";
  fs::create_directories(cache_, ec);
  fs::create_directories(data_, ec);
}

HeadlessSystem::~HeadlessSystem() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

UrlTicket HeadlessSystem::openUrl(const std::string& url) {
  openedUrls.push_back(url);
  UrlTicket ticket = static_cast<UrlTicket>(outcomes_.size()) + 1;
  outcomes_[ticket] = browserOpens ? UrlOutcome{} : UrlOutcome{UrlState::Failed, "no browser took the address"};
  if (onUrl) onUrl(url);
  return ticket;
}

UrlOutcome HeadlessSystem::urlOutcome(UrlTicket ticket) {
  auto it = outcomes_.find(ticket);
  return it == outcomes_.end() ? UrlOutcome{} : it->second;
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
