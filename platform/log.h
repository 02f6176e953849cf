// Where the game's log lines go (standard error on the desktop, the trace headless).
#pragma once
#include <cstddef>
#include <string>

namespace vesk::platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, const std::string& text) = 0;
};

// Text from outside (an address, a file name) made fit for one log line:
// control characters and DEL written as \n, \r, \t or \xNN, bytes that are
// not UTF-8 as \xNN, a backslash as \\; longer than `maxBytes`, it is cut
// there (never inside a character) and "... (N bytes)" says how long it was.
std::string printable(const std::string& text, std::size_t maxBytes = 256);

}  // namespace vesk::platform
