// The game's debug log: every line goes to the platform's sink and to any
// listener (the scripted runner writes them into its trace).
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"

namespace vesk {

using platform::LogLevel;

class Log {
 public:
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static void info(const std::string& text) { write(LogLevel::Info, text); }
  static void warning(const std::string& text) { write(LogLevel::Warning, text); }
  static void error(const std::string& text) { write(LogLevel::Error, text); }
  static void write(LogLevel level, const std::string& text);

  static void setSink(platform::LogSink* sink);
  static void setListener(Listener listener);
};

}  // namespace vesk
