// The game's one way to files: content, settings, pictures, sounds, fonts and
// scripts are read here, captures are written here, and the program's own
// folders are found here. Desktop, headless and browser builds share the POSIX
// implementation (a browser build runs it on its virtual file system).
//
// Only regular files are read. A folder, a named pipe, a socket or a device
// where a file should be is refused with a message naming the file; a named
// pipe never blocks the game (it is opened without waiting, then looked at).
// Each kind of file has a size limit, checked before anything is read.
#pragma once
#include <cstddef>
#include <string>

namespace vesk::platform::files {

enum class Kind { Scene, Settings, Script, Picture, Sound, Font };

// The most bytes a file of this kind may hold.
std::size_t sizeLimit(Kind kind);
// "scene file", "settings file", ... for messages.
const char* kindName(Kind kind);

struct ReadResult {
  bool ok = false;
  bool missing = false;  // there is no file at all (no message is needed for optional files)
  std::string bytes;
  std::string error;     // "PATH: why", when not ok
};

// The whole file, or why not.
ReadResult read(const std::string& path, Kind kind);

// An open regular file of at most sizeLimit(kind) bytes, for reading in
// pieces: a file descriptor (the caller closes it), or -1 with *error set
// ("PATH: why"; empty when the file does not exist and `missing` is wanted).
int openForReading(const std::string& path, Kind kind, std::string* error, bool* missing = nullptr);

// True when a regular file is there (a folder or a pipe is not one).
bool isFile(const std::string& path);

// Puts `bytes` at `path` whole or not at all: a new file is written beside it,
// flushed to the disk and renamed over the old one. Whatever is at `path` (a
// symbolic link included) is replaced, never written through. False with
// *error ("PATH: why") when any step fails; the old file is then unchanged.
bool writeReplacing(const std::string& path, const std::string& bytes, std::string* error);

// A variable of the process environment, or empty.
std::string environment(const char* name);

// Takes a secret out of the environment: its value (empty when unset), after
// which the variable is gone from the process, its bytes overwritten, so that
// no program started later (the browser, the system's opener) inherits it and
// the process's own environment no longer shows it.
std::string takeEnvironment(const char* name);

// The player's home folder: $HOME when it is an absolute path, else the
// user's entry in the system's user list; empty when neither is known (never
// the current folder).
std::string homeFolder();

// Where the player's configuration lives: $XDG_CONFIG_HOME, or ~/.config;
// empty when neither is known.
std::string configFolder();

// The folder of the running program, or empty where it cannot be known.
std::string programFolder();

// The game's data folder (it holds content/): $VESK_DATA_DIR when set, else
// the first of PROGRAM/../share/vesk (installed) and PROGRAM/.. (the build
// tree) that has content/scenes/build.yaml. Empty when none has.
std::string findDataFolder();

}  // namespace vesk::platform::files
