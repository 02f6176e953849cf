/*
 * Answers the game's questions about the device from SDL, POSIX calls and the environment, and
 * hands links to a browser. openUrl checks an address, then passes it to spawnOpener or
 * SDL_OpenURL; either way the caller gets a ticket to poll with urlOutcome. Each ticket names a
 * job in urlJobs_, and a detached thread fills in a spawned opener's outcome under the job's
 * mutex. The map and the ticket counter have no lock, so openUrl and urlOutcome belong on one
 * thread.
 */
#include "platform/sdl/sdl_system.h"

#include "platform/files.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
// Keep this condition the same as the one that gives SystemOptions::urlOpener its default, or a
// build could name an opener it has no code to start.
#define VESK_SPAWN_OPENER 1
extern char** environ;
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <thread>

namespace vesk::platform::sdl {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// An address that can lead off the local link (not 169.254.x.x, not fe80::/10).
bool routableAddress(const sockaddr* a) {
  if (!a) return false;
  if (a->sa_family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(a);
    uint32_t ip = ntohl(in->sin_addr.s_addr);
    return ip != 0 && (ip >> 16) != 0xA9FE;
  }
  if (a->sa_family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a);
    const uint8_t* b = in6->sin6_addr.s6_addr;
    // The /10 covers the first byte and the top two bits of the second, so fe80 through febf
    // match.
    bool linkLocal = b[0] == 0xFE && (b[1] & 0xC0) == 0x80;
    bool any = std::all_of(b, b + 16, [](uint8_t x) { return x == 0; });
    return !linkLocal && !any;
  }
  return false;
}

}  // namespace

std::string languageForLocale(const std::string& language, const std::string& country) {
  // The language may carry a script or a region of its own: "zh-Hant", "zh_TW".
  std::string lang = language, extra;
  std::size_t cut = lang.find_first_of("-_");
  if (cut != std::string::npos) {
    extra = lang.substr(cut + 1);
    lang.resize(cut);
  }
  lang = lower(lang);
  if (lang.empty()) return "en";
  if (lang != "zh") return lang;
  std::string parts = upper(extra + "-" + country);
  bool traditional = parts.find("HANT") != std::string::npos;
  bool simplified = parts.find("HANS") != std::string::npos;
  // A named script outranks the region: "zh-Hans" with country "TW" stays "zh-Hans". Otherwise the
  // country decides, or the language's own suffix if that is empty: "zh_TW" with "" gives
  // "zh-Hant".
  if (!traditional && !simplified) {
    std::string region = upper(country);
    if (region.empty()) region = upper(extra);
    traditional = region == "TW" || region == "HK" || region == "MO";
  }
  return traditional ? "zh-Hant" : "zh-Hans";
}

SdlSystem::SdlSystem(SystemOptions options) : options_(std::move(options)) {}

std::string SdlSystem::language() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  std::string result = "en";
  if (locales && locales[0].language)
    result = languageForLocale(locales[0].language, locales[0].country ? locales[0].country : "");
  // The list and its strings are one allocation, so this single free must come after their last
  // use.
  SDL_free(locales);
  return result;
}

PlatformKind SdlSystem::kind() {
#ifdef __ANDROID__
  return PlatformKind::Android;
#else
  return PlatformKind::Desktop;
#endif
}

bool SdlSystem::internetReachable() {
  if (options_.forceOffline) return false;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    found = routableAddress(i->ifa_addr);
  }
  freeifaddrs(list);
  return found;
}

ScreenInfo SdlSystem::screen() {
  ScreenInfo s;
  int w = options_.screenWidth, h = options_.screenHeight;
  if (options_.renderer) {
    int rw = 0, rh = 0;
    if (SDL_GetRendererOutputSize(options_.renderer, &rw, &rh) == 0 && rw > 0 && rh > 0) {
      w = rw;
      h = rh;
    }
  }
  s.width = w;
  s.height = h;
  s.safeArea = RectF{0, 0, float(w), float(h)};
  s.scale = 1.0f;
  if (options_.window) {
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(options_.window);
    // The scale stays 1.0 unless a density is known; 320 dpi gives 320 / 160 = 2.0.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) s.scale = ddpi / 160.0f;
  }
  return s;
}

// "file://" followed by the percent-encoded path of an existing file that lies
// directly in `folder` (no sub-folders, no "..", no control characters).
bool isCachedFileUrl(const std::string& url, const std::string& folder) {
  const std::string prefix = "file://";
  if (url.compare(0, prefix.size(), prefix) != 0 || folder.empty()) return false;
  std::string path;
  for (size_t i = prefix.size(); i < url.size(); ++i) {
    char c = url[i];
    if (c == '%') {
      // Both digits are checked first because std::stoi throws on text such as "zz". An address
      // ending in "%4" is refused, as its second digit would lie past the end.
      if (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
          !std::isxdigit(static_cast<unsigned char>(url[i + 2])))
        return false;
      c = static_cast<char>(std::stoi(url.substr(i + 1, 2), nullptr, 16));
      i += 2;
    }
    if (static_cast<unsigned char>(c) < ' ') return false;
    path += c;
  }
  std::filesystem::path p(path);
  std::string name = p.filename().string();
  // The path is split after decoding, so a "%2F" counts as a separator and changes the parent.
  // `folder` must come without a trailing slash, as folder() builds it, or no parent equals it.
  if (name.empty() || name == "." || name == ".." || p.parent_path() != std::filesystem::path(folder)) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(p, ec);
}

// How long an opener may run before it counts as having found a browser
// (some browsers keep the opener waiting until they close).
constexpr auto kOpenerPatience = std::chrono::seconds(5);

// Lets callers poll a finished result just like a running opener. Tickets count up from 1, so 0 is
// not handed out first.
UrlTicket SdlSystem::settled(UrlOutcome outcome) {
  auto job = std::make_shared<UrlJob>();
  job->outcome = std::move(outcome);
  urlJobs_[++lastTicket_] = job;
  return lastTicket_;
}

UrlTicket SdlSystem::spawnOpener(const std::string& url) {
#ifdef VESK_SPAWN_OPENER
  // The address is the opener's one argument: no shell ever sees it.
  std::string program = options_.urlOpener;
  char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches PATH and returns the error number itself rather than through errno.
  int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (err != 0) return settled({UrlState::Failed, program + " cannot be started: " + std::strerror(err)});
  auto job = std::make_shared<UrlJob>();
  job->started = std::chrono::steady_clock::now();
  urlJobs_[++lastTicket_] = job;
  // The opener is waited for beside the game, so that a slow one never holds a frame.
  std::thread([job, pid, program] {
    // The thread holds copies, and the shared_ptr keeps the job alive even if the SdlSystem is
    // destroyed first. Waiting also reaps the child, so no zombie remains.
    int status = 0;
    pid_t r;
    do r = waitpid(pid, &status, 0);
    while (r < 0 && errno == EINTR);
    UrlOutcome o;
    if (r < 0) {
      o = {UrlState::Opened, ""};  // its end cannot be seen; nothing to say
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      o = {UrlState::Opened, ""};
    } else if (WIFEXITED(status)) {
      o = {UrlState::Failed, program + " ended with status " + std::to_string(WEXITSTATUS(status))};
    } else {
      o = {UrlState::Failed, program + " was stopped by signal " + std::to_string(WTERMSIG(status))};
    }
    // Locked only after the wait; held during it, the mutex would block urlOutcome until the
    // opener ended.
    std::lock_guard<std::mutex> lock(job->mutex);
    job->outcome = o;
  }).detach();
  return lastTicket_;
#else
  (void)url;
  return settled({UrlState::Failed, "no opener on this system"});
#endif
}

UrlTicket SdlSystem::openUrl(const std::string& url) {
  std::string scheme = lower(url.substr(0, url.find(':')));
  bool safe = (scheme == "http" || scheme == "https") && url.size() > scheme.size() + 3 &&
              url.compare(scheme.size(), 3, "://") == 0 &&
              std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
  if (!safe && scheme == "file") safe = isCachedFileUrl(url, cacheFolder());
  if (!safe) {
    log(LogLevel::Warning, "link refused (only http and https addresses open): " + printable(url));
    return settled({UrlState::Failed, "only http and https addresses open"});
  }
  if (!options_.urlOpener.empty()) return spawnOpener(url);
  // SDL hands the address to the system's opener directly, never to a shell.
  if (SDL_OpenURL(url.c_str()) != 0) {
    std::string why = SDL_GetError();
    log(LogLevel::Warning, "link " + printable(url) + " did not open: " + why);
    return settled({UrlState::Failed, why});
  }
  return settled({});
}

UrlOutcome SdlSystem::urlOutcome(UrlTicket ticket) {
  auto it = urlJobs_.find(ticket);
  if (it == urlJobs_.end()) return {};
  UrlJob& job = *it->second;
  std::lock_guard<std::mutex> lock(job.mutex);
  // The job itself is left unchanged here: should the opener still end with an error, later calls
  // return Failed.
  if (job.outcome.state == UrlState::Pending && std::chrono::steady_clock::now() - job.started > kOpenerPatience)
    return {};
  return job.outcome;
}

// `cached` is the caller's member, so the path is worked out once; if no base folder is found it
// stays empty and the next call looks again.
std::string SdlSystem::folder(const char* xdgVariable, const char* homeFallback, std::string& cached) {
  if (!cached.empty()) return cached;
  std::string base;
#ifdef __ANDROID__
  (void)xdgVariable;
  (void)homeFallback;
  if (char* pref = SDL_GetPrefPath("", "vesk")) {
    base = pref;
    SDL_free(pref);
  }
  while (!base.empty() && base.back() == '/') base.pop_back();
  cached = std::strcmp(xdgVariable, "XDG_CACHE_HOME") == 0 ? base + "/cache" : base;
#else
  const char* xdg = std::getenv(xdgVariable);
  // A relative value is ignored. "/tmp/c/" gives "/tmp/c/vesk"; if unset, home "/home/p" with
  // ".cache" gives "/home/p/.cache/vesk".
  if (xdg && *xdg == '/') {
    base = xdg;
  } else if (std::string home = files::homeFolder(); !home.empty()) {
    base = home + "/" + homeFallback;
  } else {
    // Never the current folder: wherever the game was started from is not the player's.
    log(LogLevel::Error, std::string("no home folder is known (HOME is not set and the user has none) and ") +
                             xdgVariable + " is not set: the game keeps nothing there");
    return "";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  cached = base + "/vesk";
#endif
  std::error_code ec;
  std::filesystem::create_directories(cached, ec);
  // The path is returned and remembered even after this failure, so callers must expect that
  // writing there can fail.
  if (ec) log(LogLevel::Error, "folder " + cached + " cannot be made: " + ec.message());
  return cached;
}

std::string SdlSystem::cacheFolder() { return folder("XDG_CACHE_HOME", ".cache", cacheFolder_); }
std::string SdlSystem::dataFolder() { return folder("XDG_DATA_HOME", ".local/share", dataFolder_); }

std::string SdlSystem::resourcePath(const std::string& name) {
  return options_.resolver ? options_.resolver(name) : std::string();
}

void SdlSystem::setClipboardText(const std::string& text) {
  // c_str() makes the text end at its first null byte.
  if (SDL_SetClipboardText(text.c_str()) != 0) log(LogLevel::Warning, std::string("clipboard: ") + SDL_GetError());
}

void SdlSystem::share(const std::string& path, const std::string& subject, const std::string& text) {
  log(LogLevel::Info, "share: " + path + " (subject \"" + subject + "\", text \"" + text + "\")");
}

}  // namespace vesk::platform::sdl
