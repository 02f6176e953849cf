/*
 * Passes a log line to the installed sink, or to standard error while none is set, and then to the
 * listener if there is one.
 */
#include "engine/log.h"

#include <iostream>

namespace vesk {
namespace {
platform::LogSink* g_sink = nullptr;
Log::Listener g_listener;
}  // namespace

void Log::write(LogLevel level, const std::string& text) {
  if (g_sink) {
    g_sink->write(level, text);
  } else {
    std::cerr << text << '\n';
  }
  if (g_listener) g_listener(level, text);
}

void Log::setSink(platform::LogSink* sink) { g_sink = sink; }
void Log::setListener(Listener listener) { g_listener = std::move(listener); }

}  // namespace vesk
