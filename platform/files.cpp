/*
 * Reads and writes whole files and finds the folders the program works with. openForReading checks
 * type and size on the open descriptor, and read builds on it and holds the same limit while the
 * bytes come in. writeReplacing fills a temporary file beside the target and renames it into
 * place. Failures to read or write come back as a result with a message, while the folder lookups
 * answer with an empty string.
 */
#include "platform/files.h"

#include <errno.h>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace vesk::platform::files {

namespace {

constexpr std::size_t kMB = std::size_t(1) << 20;

std::string why(const std::string& path, const std::string& what) { return path + ": " + what; }

std::string systemError(const std::string& path, const char* doing, int err) {
  return why(path, std::string(doing) + ": " + std::strerror(err));
}

// What a non-regular file is, for the message.
const char* typeName(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a plain file";
}

// Whole megabytes print short, 4194304 as 4 MB; other sizes are given in bytes, so no figure is
// rounded.
std::string megabytes(std::size_t bytes) {
  if (bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
  return std::to_string(bytes) + " bytes";
}

// "a/b.txt" gives "a", "b.txt" gives "." and "/b.txt" gives "/", so the result can always be
// opened as a folder name.
std::string folderOf(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

// The switch has no default, so a compiler can point out a kind that was added to the enum but not
// here; the last return serves values outside the enum.
std::size_t sizeLimit(Kind kind) {
  switch (kind) {
    case Kind::Scene: return 4 * kMB;
    case Kind::Settings: return 1 * kMB;
    case Kind::Script: return 64 * kMB;
    case Kind::Picture: return 32 * kMB;
    case Kind::Sound: return 16 * kMB;
    case Kind::Font: return 64 * kMB;
  }
  return kMB;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Scene: return "scene file";
    case Kind::Settings: return "settings file";
    case Kind::Script: return "script";
    case Kind::Picture: return "picture";
    case Kind::Sound: return "sound";
    case Kind::Font: return "font";
  }
  return "file";
}

// Returns a descriptor the caller must close, or -1 with nothing left open. Through missing a
// caller can tell a path that does not exist from a file that is there but cannot be used. Both
// pointers may be null.
int openForReading(const std::string& path, Kind kind, std::string* error, bool* missing) {
  if (missing) *missing = false;
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return -1;
  };
  if (path.empty()) return fail("(no file name): not a file");
  // c_str() is read up to the first NUL, so the system would open a shorter name than the one
  // given.
  if (path.find('\0') != std::string::npos) return fail(why(path, "a file name cannot hold a NUL character"));
  // Without O_NONBLOCK, opening a named pipe would wait for a writer forever.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    int err = errno;
    if ((err == ENOENT || err == ENOTDIR) && missing) *missing = true;
    return fail(err == ENOENT ? why(path, "no such file") : systemError(path, "cannot be opened", err));
  }
  struct stat st {};
  // Asked of the descriptor, not the path, so the answer is about the very file that was opened,
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &st) != 0) {
    // Kept before close, which may change errno.
    int err = errno;
    ::close(fd);
    return fail(systemError(path, "cannot be read", err));
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail(why(path, std::string("is ") + typeName(st.st_mode) + ", not a " + kindName(kind)));
  }
  const std::size_t limit = sizeLimit(kind);
  if (st.st_size < 0 || std::size_t(st.st_size) > limit) {
    ::close(fd);
    return fail(why(path, std::string("too large for a ") + kindName(kind) + " (" + std::to_string(st.st_size) +
                              " bytes; at most " + megabytes(limit) + ")"));
  }
  // A regular file reads the same either way; plain blocking reads are simpler.
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

ReadResult read(const std::string& path, Kind kind) {
  ReadResult r;
  int fd = openForReading(path, kind, &r.error, &r.missing);
  if (fd < 0) return r;
  const std::size_t limit = sizeLimit(kind);
  struct stat st {};
  // The size only saves regrowing the string; if it is unknown or 0, the loop below still reads to
  // the end.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) r.bytes.reserve(std::size_t(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      // A signal came before any byte was read, so the same read is tried again.
      if (errno == EINTR) continue;
      r.error = systemError(path, "cannot be read", errno);
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    if (n == 0) break;
    // The file may grow while it is read: the limit holds for what is read too.
    if (r.bytes.size() + std::size_t(n) > limit) {
      r.error = why(path, std::string("too large for a ") + kindName(kind) + " (at most " + megabytes(limit) + ")");
      // The part already read is dropped, so an error never comes with half a file.
      r.bytes.clear();
      ::close(fd);
      return r;
    }
    r.bytes.append(buffer, std::size_t(n));
  }
  ::close(fd);
  r.ok = true;
  return r;
}

// stat follows links, so a link to a plain file counts as a file.
bool isFile(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The order matters: write everything, fsync, close, then rename. The rename swaps the name in one
// step, so whoever opens path finds the old content or the complete new one. A failure up to and
// including the rename leaves the old file as it was and removes the temporary one.
bool writeReplacing(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [&](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (path.empty() || path.back() == '/') return fail(why(path, "not a file name"));
  if (path.find('\0') != std::string::npos) return fail(why(path, "a file name cannot hold a NUL character"));
  // The temporary file shares the target's folder because a rename cannot cross file systems.
  const std::string folder = folderOf(path);
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  // mkstemp creates the file itself (O_CREAT | O_EXCL): a link planted under
  // the temporary name makes it fail instead of being followed.
  const std::string pattern = folder + "/." + name + ".XXXXXX";
  // mkstemp writes the chosen name over the six X characters, so it needs a writable buffer with
  // an end mark.
  std::vector<char> temp(pattern.begin(), pattern.end());
  temp.push_back('\0');
  int fd = ::mkstemp(temp.data());
  if (fd < 0) return fail(systemError(path, "cannot be written", errno));
  const std::string tempPath = temp.data();
  auto abandon = [&](const char* doing, int err) {
    ::close(fd);
    ::unlink(tempPath.c_str());
    return fail(systemError(path, doing, err));
  };
  ::fchmod(fd, 0644);
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot be written", errno);
    }
    // A write that takes nothing would keep the loop going forever, so it is reported as a full
    // disk.
    if (n == 0) return abandon("cannot be written", ENOSPC);
    // write may take fewer bytes than it was offered; the next round sends the rest.
    done += std::size_t(n);
  }
  // Without this, a power cut after the rename could leave the new name on data that never reached
  // the disk.
  if (::fsync(fd) != 0) return abandon("cannot be written", errno);
  // close can report a write error that was held back until now, so the rename waits for its
  // result.
  if (::close(fd) != 0) {
    int err = errno;
    ::unlink(tempPath.c_str());
    return fail(systemError(path, "cannot be written", err));
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    int err = errno;
    ::unlink(tempPath.c_str());
    return fail(systemError(path, "cannot be put in place", err));
  }
  // Pieces of earlier writes of this file cut short by a kill go too.
  if (DIR* d = ::opendir(folder.c_str())) {
    const std::string prefix = "." + name + ".";
    while (dirent* e = ::readdir(d)) {
      std::string entry = e->d_name;
      // Exactly six characters must follow the prefix, as mkstemp makes them: for a.yaml,
      // .a.yaml.x1Y2z3 matches and .a.yaml.old does not.
      if (entry.size() == prefix.size() + 6 && entry.compare(0, prefix.size(), prefix) == 0)
        ::unlinkat(::dirfd(d), entry.c_str(), 0);
    }
    ::closedir(d);
  }
  // The rename itself reaches the disk with the folder.
  int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

// An unset variable and an empty one look the same to the caller.
std::string environment(const char* name) {
  const char* v = ::getenv(name);
  return v ? std::string(v) : std::string();
}

std::string takeEnvironment(const char* name) {
  char* v = ::getenv(name);
  if (!v) return {};
  // The copy has to come first, since the blanking below wipes the bytes v points to.
  std::string value(v);
  // The text lives where the environment was given to the process (or where
  // setenv put it) and stays readable there after unsetenv: blank it first.
  std::memset(v, 0, value.size());
  ::unsetenv(name);
  return value;
}

std::string configFolder() {
  std::string xdg = environment("XDG_CONFIG_HOME");
  // A relative path is passed over, as the XDG base directory rules ask.
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  std::string home = homeFolder();
  return home.empty() ? "" : home + "/.config";
}

std::string homeFolder() {
  std::string home = environment("HOME");
  if (!home.empty() && home[0] == '/') return home;
#ifndef __EMSCRIPTEN__
  std::vector<char> buf(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A user without an entry also gives 0, with found left null, so both are checked.
  if (::getpwuid_r(::geteuid(), &entry, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
#endif
  return "";
}

std::string programFolder() {
  std::vector<char> buf(4096);
  ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  // readlink cuts a long path without an error, so a result that fills the buffer counts as a
  // failure.
  if (n <= 0 || std::size_t(n) >= buf.size() - 1) return "";
  return folderOf(std::string(buf.data(), std::size_t(n)));
}

std::string findDataFolder() {
  // A folder named by the variable is taken as it stands, without looking for the scene list in
  // it.
  std::string env = environment("VESK_DATA_DIR");
  if (!env.empty()) return env;
  std::string program = programFolder();
  if (program.empty()) return "";
  // A program in /opt/x/bin tries /opt/x/bin/../share/vesk first, then /opt/x/bin/.. itself.
  for (const std::string& candidate : {program + "/../share/vesk", program + "/.."})
    if (isFile(candidate + "/content/scenes/build.yaml")) return candidate;
  return "";
}

}  // namespace vesk::platform::files
