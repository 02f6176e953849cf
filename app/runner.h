// The scripted runner: boots the game on the headless backend with a fixed
// frame clock, reads commands one line at a time and prints a trace, one
// JSON object per line, to standard output.
//   exit 0: the script ran to its end and every expect held
//   exit 1: an expect failed (after its expect_failed line)
//   exit 2: a line that cannot be parsed, an unknown command, a missing
//           PATH where one is required, or content that fails to load
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

namespace vesk {

struct RunnerOptions {
  std::string script;  // file, or "-" for standard input
  std::string store;   // settings store file; empty: in memory
  std::string contentDir;
  std::string flagDir;
};

int runScript(const RunnerOptions& options, std::ostream& trace);

// Every script command with its arguments, one a line ("dt SECONDS"), as the
// runner's own table has them.
std::string scriptCommandsUsage();

// How the runner reads one script line: false (and why) for a line that is too
// long or has an unclosed quote; otherwise the words, none for a blank line or
// a comment. Arguments are split at spaces; "a b" is one word, \" and \\ inside
// quotes stand for " and \.
bool parseScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error);
constexpr size_t kMaxScriptLine = 4096;

}  // namespace vesk
