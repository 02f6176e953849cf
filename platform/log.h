// Where the game's log lines go (standard error on the desktop, the trace headless).
#pragma once
#include <string>

namespace vesk::platform {

enum class LogLevel { Info, Warning, Error };

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(LogLevel level, const std::string& text) = 0;
};

}  // namespace vesk::platform
