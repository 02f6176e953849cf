// Bytes as a runner script. Every line goes through the runner's own line
// reader (parseScriptLine): words written back with quotes must read back the
// same. Then the whole script runs on a tiny fixture scene (a button, a label,
// the four services) when it is short enough to finish: any exit status is
// fine, a crash, hang or leak is not. Screenshots are left out: a fuzzed file
// name could write anywhere.
#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/runner.h"
#include "fuzz/fuzz_support.h"

using namespace vesk;
namespace fs = std::filesystem;

namespace {

std::string quoteWord(const std::string& w) {
  std::string q = "\"";
  for (char c : w) {
    if (c == '"' || c == '\\') q += '\\';
    q += c;
  }
  return q + "\"";
}

// About how many frames the script would run; large values are skipped (a long wait is not a hang).
double frameBudget(const std::vector<std::vector<std::string>>& lines) {
  double dt = 1.0 / 60, frames = 0;
  for (auto& w : lines) {
    const std::string& c = w[0];
    double v = w.size() > 1 ? std::strtod(w[1].c_str(), nullptr) : 0;
    if (!std::isfinite(v)) v = 1e9;
    if (c == "dt" && v > 0) dt = v;
    else if (c == "frames") frames += std::fabs(v);
    else if (c == "wait") frames += std::fabs(v) / dt + 1;
    else frames += 1;
  }
  return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::silenceStdErr();
  fs::path dir = fuzzing::workDir("script");
  fs::create_directories(dir / "content/scenes/parts");
  fs::copy_file(VESK_SOURCE_DIR "/content/scenes/parts/services.yaml", dir / "content/scenes/parts/services.yaml",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir / "content/scenes/build.yaml") << "scenes: [tiny, other]\n";
  std::ofstream(dir / "content/scenes/tiny.yaml")
      << "include:\n  - parts/services.yaml\n"
         "objects:\n"
         "  - name: Canvas\n    size: [1080, 1920]\n    anchor: [0, 0]\n    pivot: [0, 0]\n    children:\n"
         "      - name: Light\n        active: false\n        components: [{type: Text, text: \"on\"}]\n"
         "      - name: Switch\n        size: [200, 100]\n        anchor: [0, 0]\n        pivot: [0, 0]\n"
         "        components:\n          - {type: Image}\n          - type: Button\n            onClick:\n"
         "              - {target: Canvas/Light, op: SetActive, arg: true}\n"
         "      - name: Volume\n        components: [{type: Slider}]\n";
  std::ofstream(dir / "content/scenes/other.yaml") << "include:\n  - parts/services.yaml\nobjects: []\n";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::istringstream in(text);
  std::string line;
  std::vector<std::vector<std::string>> lines;
  bool runnable = true;
  while (std::getline(in, line)) {
    std::vector<std::string> words;
    std::string err;
    bool ok = parseScriptLine(line, &words, &err);
    if (!ok) {
      FUZZ_CHECK(!err.empty() && words.empty(), "a refused line must say why");
      runnable = runnable && true;  // the runner stops here with status 2
      break;
    }
    size_t first = line.find_first_not_of(" \t\r");
    bool blank = first == std::string::npos || line[first] == '#';
    FUZZ_CHECK(blank == words.empty(), "only blank lines and comments have no words");
    std::string again;
    for (auto& w : words) again += (again.empty() ? "" : " ") + quoteWord(w);
    std::vector<std::string> back;
    if (again.size() <= kMaxScriptLine) {
      FUZZ_CHECK(parseScriptLine(again, &back, &err) && back == words, "quoted words do not read back: " + line);
    }
    if (!words.empty()) {
      if (words[0] == "screenshot") runnable = false;
      lines.push_back(std::move(words));
    }
  }
  if (!runnable || frameBudget(lines) > 600) return 0;
  fs::path dir = fuzzing::workDir("script");
  fuzzing::writeFile(dir / "script.vsk", data, size);
  RunnerOptions o;
  o.script = (dir / "script.vsk").string();
  o.contentDir = (dir / "content").string();
  std::ostringstream trace;
  int rc = runScript(o, trace);
  FUZZ_CHECK(rc == 0 || rc == 1 || rc == 2, "exit status " + std::to_string(rc));
  return 0;
}
