// What the fuzz targets share: a private temp folder and a log that keeps quiet.
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/log.h"

namespace vesk::fuzzing {

struct QuietLog : platform::LogSink {
  size_t lines = 0;
  std::string last;
  void write(platform::LogLevel, const std::string& t) override {
    ++lines;
    last = t;
  }
};

// /tmp/vesk-fuzz-<what>-<pid>, made once per run.
inline std::filesystem::path workDir(const std::string& what) {
  static std::filesystem::path dir;
  if (dir.empty()) {
    dir = std::filesystem::temp_directory_path() / ("vesk-fuzz-" + what + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  return dir;
}

inline void writeFile(const std::filesystem::path& p, const uint8_t* data, size_t size) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The game's messages on std::cerr would drown the fuzzer's own output.
struct NullBuf : std::streambuf {
  int overflow(int c) override { return c; }
};
inline void silenceStdErr() {
  static NullBuf nb;
  std::cerr.rdbuf(&nb);
}

// A fault the sanitizers cannot see: stop with a message so libFuzzer keeps the input.
#define FUZZ_CHECK(cond, msg)                                                 \
  do {                                                                        \
    if (!(cond)) {                                                            \
      fprintf(stderr, "fuzz check failed: %s (%s)\n", #cond, std::string(msg).c_str()); \
      __builtin_trap();                                                       \
    }                                                                         \
  } while (0)

}  // namespace vesk::fuzzing
