/*
 * Plays a text script against the game without a window and writes what happens as a trace, one
 * JSON object per line. Each script line is cut into words, matched with a row of the command
 * table, checked against that row's arguments and passed to the row's method. boot() and
 * ensureStarted() bring the game up on demand. What the game reports comes back through observer
 * methods and callbacks, which write the trace and keep the records some checks compare with. A
 * bad line or a failed check throws ScriptError, which ends the run and gives its exit status.
 */
#include "app/runner.h"

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "app/json.h"
#include "app/numbers.h"
#include "app/object_paths.h"
#include "app/session.h"
#include "core/flag_stores.h"
#include "core/game_observer.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_graphics.h"
#include "platform/sqlite_store.h"
#include "room/moves_vesk.h"
#include "services/service_observer.h"

namespace vesk {
namespace {

constexpr size_t kMaxLine = kMaxScriptLine;
using platform::InputEvent;

// Exit statuses.
constexpr int kOk = 0, kExpectFailed = 1, kBadScript = 2;

// What the numbers of a script may be. Every number ends up in one of the
// game's floats or ints, and every command must end: nothing may become 0,
// infinity or a count of frames no run finishes.
constexpr double kFloatLimit = 3.4e38;                   // past this a float is infinity
constexpr double kMinFrameTime = 1e-6, kMaxFrameTime = 60;  // a microsecond to a minute
constexpr long long kMaxFramesAtOnce = 10'000'000;       // frames one command (frames, wait) runs
constexpr double kMaxScreenSide = 16384;                 // pixels: a picture of the screen must fit in memory
constexpr double kMinDeviceScale = 0.01, kMaxDeviceScale = 100;

// Thrown by fail() and caught in run(), where the status becomes the exit status. It is what
// carries a failure out of any depth of command code.
struct ScriptError {
  int status;
  std::string message;
};

// Splits a line into words; a word in double quotes may hold spaces.
bool splitWords(const std::string& line, std::vector<std::string>* out, std::string* err) {
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    // A word that opens with a quote ends at the closing quote, even with no blank after it:
    // "ab"cd gives the two words ab and cd. A quote inside an unquoted word is an ordinary
    // character. An empty pair of quotes gives an empty word, which still counts as an argument.
    std::string w;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
          w += line[i + 1];
          i += 2;
          continue;
        }
        if (line[i] == '"') {
          closed = true;
          ++i;
          break;
        }
        w += line[i++];
      }
      if (!closed) {
        *err = "a quoted argument is not closed";
        return false;
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') w += line[i++];
    }
    out->push_back(w);
  }
  return true;
}

// Every write to the store also goes into the trace.
class TracingStore : public platform::SettingsStore {
 public:
  // The inner store is borrowed and must outlive this object. Apart from set(), the calls are
  // passed straight through.
  TracingStore(platform::SettingsStore& inner, std::function<void(const std::string&, int)> onSet)
      : inner_(inner), onSet_(std::move(onSet)) {}
  std::optional<int> get(const std::string& key) override { return inner_.get(key); }
  void set(const std::string& key, int value) override {
    // The value is stored before the callback runs, so the trace event follows the write. There is
    // an event for every set, even one that repeats the value already held.
    inner_.set(key, value);
    onSet_(key, value);
  }
  bool commit() override { return inner_.commit(); }
  bool commitNow() override { return inner_.commitNow(); }
  platform::SaveTrouble trouble() const override { return inner_.trouble(); }
  bool memoryOnly() const override { return inner_.memoryOnly(); }
  bool unsaved() const override { return inner_.unsaved(); }

 private:
  platform::SettingsStore& inner_;
  std::function<void(const std::string&, int)> onSet_;
};

// A script, one line at a time: a line longer than the runner takes is cut
// one byte past the limit (the parser then refuses it, and the run stops)
// instead of being read whole.
class ScriptLines {
 public:
  explicit ScriptLines(int fd) : fd_(fd) {}
  ~ScriptLines() {
    // Descriptor 0 is standard input, which this class did not open and so leaves open.
    if (fd_ > 0) ::close(fd_);
  }
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  // Returns true for an empty line, so the result tells "a line was read" from "the script has
  // ended", and callers must not take an empty line for the end.
  bool next(std::string* line) {
    line->clear();
    for (;;) {
      // At the end of the input, a last line that has no newline is still handed out; the next
      // call then finds nothing and returns false.
      if (pos_ == len_ && !fill()) return !line->empty();
      char c = buf_[pos_++];
      if (c == '\n') return true;
      line->push_back(c);
      // The line returned here holds kMaxLine + 1 bytes, which is just enough for
      // parseScriptLine() to see that it is too long. The rest of it stays unread and would come
      // out as the next line if the caller went on.
      if (line->size() > kMaxLine) return true;
    }
  }

 private:
  // Overwrites the buffer from its start, so it may be called only when pos_ has reached len_;
  // otherwise unread bytes would be lost.
  bool fill() {
    for (;;) {
      ssize_t n = ::read(fd_, buf_, sizeof buf_);
      // A read interrupted by a signal has brought no data and is simply tried again.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      pos_ = 0;
      len_ = static_cast<size_t>(n);
      return true;
    }
  }
  int fd_;
  char buf_[1 << 16];
  size_t pos_ = 0, len_ = 0;
};

// Holds everything one script run needs: the game's devices, the session, and records of sounds,
// log lines, addresses and quitting. It is also the observer through which the game reports
// events. The trace stream is borrowed and must outlive it.
class Runner : public WorldObserver, public GameObserver, public ServiceObserver {
 public:
  Runner(const RunnerOptions& o, std::ostream& trace) : opt_(o), out_(trace) {}

  int run() {
    int fd = 0;  // "-": standard input
    if (opt_.script != "-") {
      std::string err;
      fd = platform::files::openForReading(opt_.script, platform::files::Kind::Script, &err);
      if (fd < 0) {
        std::cerr << err << " (cannot read the script)\n";
        return kBadScript;
      }
    }
    ScriptLines lines(fd);
    std::string line;
    try {
      while (lines.next(&line)) {
        // Counted before parsing, and for blank and comment lines too, so the number in an error
        // message is the line's place in the script.
        ++lineNo_;
        std::vector<std::string> words;
        std::string err;
        if (!parseScriptLine(line, &words, &err)) fail(kBadScript, err);
        // Blank and comment lines parse to no words; execute() reads the first word without
        // looking, so they must be skipped here.
        if (!words.empty()) execute(words);
      }
    } catch (const ScriptError& e) {
      // A failed check is not printed here, because expectFailed() has already put it in the
      // trace.
      if (e.status == kBadScript) std::cerr << opt_.script << ":" << lineNo_ << ": " << e.message << "\n";
      // Done on failure as well as on success, so that the store is committed and the trace is
      // flushed up to the point where the script stopped.
      finish();
      return e.status;
    }
    finish();
    return kOk;
  }

  // ---- observer
  void onSceneLoaded(const std::string& name) override { emit(JsonLine().str("event", "scene").str("name", name)); }
  // Recorded as well as traced: expectSfx() compares the recorded numbers and then empties the
  // list.
  void onSfx(int n) override {
    sfx_.push_back(n);
    emit(JsonLine().str("event", "sfx").integer("n", n));
  }
  void onAudio(GameObject* source, bool play, float volume) override {
    emit(JsonLine()
             .str("event", "audio")
             .str("path", source ? source->path() : "")
             .str("action", play ? "play" : "stop")
             .num("volume", volume));
  }
  void onOverlay(float alpha) override { emit(JsonLine().str("event", "overlay").num("alpha", alpha)); }
  void onAd(const std::string& placement, const std::string& network, const std::string& action,
            const std::vector<std::pair<std::string, std::string>>& extras) override {
    // The extras are built by hand as a nested object because JsonLine::str() would quote the
    // whole of it as a string. Keys and values are quoted one by one; with no extras the result is
    // {}.
    std::string ex = "{";
    for (size_t i = 0; i < extras.size(); ++i)
      ex += (i ? "," : "") + JsonLine::quote(extras[i].first) + ":" + JsonLine::quote(extras[i].second);
    ex += "}";
    emit(JsonLine()
             .str("event", "ad")
             .str("placement", placement)
             .str("network", network)
             .str("action", action)
             .raw("extras", ex));
  }
  // Lets the services ask for the state that the `ads` command last set; until then it is false.
  bool adsFailing() const override { return adsFailing_; }
  void onShare(const std::string& path, const std::string& subject, const std::string& text, int w,
               int h) override {
    emit(JsonLine()
             .str("event", "share")
             .str("path", path)
             .str("subject", subject)
             .str("text", text)
             .integer("width", w)
             .integer("height", h));
  }

 private:
  void emit(JsonLine line) {
    JsonLine head;
    // Until boot() has assigned the session, frame and time are both written as 0. This covers log
    // lines that come while the Session is still being constructed.
    long long frame = session_ ? session_->world().frameCount() : 0;
    double t = session_ ? session_->world().time() : 0;
    std::string body = line.done();
    std::string prefix = "{\"frame\":" + std::to_string(frame) + ",\"t\":" + JsonLine::number(t);
    // Joins two objects by dropping the opening brace of the second. At frame 12 and time 0.2,
    // {"event":"quit"} becomes {"frame":12,"t":0.2,"event":"quit"}. A body of two characters is
    // the empty {}, for which only the closing brace is added, with no comma.
    out_ << prefix << (body.size() > 2 ? "," + body.substr(1) : "}") << "\n";
  }

  // Never returns. Commands rely on this: they go on to use a pointer or value after the check
  // that would have called fail().
  [[noreturn]] void fail(int status, const std::string& msg) { throw ScriptError{status, msg}; }

  // Traces the mismatch, then ends the run, so a script stops at its first failed check.
  // `expected` is the script line's own text and `found` is what the game had.
  void expectFailed(const std::string& expected, const std::string& found) {
    emit(JsonLine().str("event", "expect_failed").integer("line", lineNo_).str("expected", expected).str("found", found));
    fail(kExpectFailed, "expect failed");
  }

  void finish() {
    // There is no session when the script ended before any command booted the game, and then there
    // is nothing to commit.
    if (session_) session_->commitStore();
    out_.flush();
  }

  // ---- boot
  void boot() {
    // Makes the devices and the session once; later calls do nothing. No scene is started, so a
    // script can set the language, network, screen or stored values before the first scene loads.
    if (session_) return;
    log_ = std::make_unique<platform::StderrLog>();
    platform::Resources res(opt_.flagDir);
    system_ = std::make_unique<platform::HeadlessSystem>(res);
    // These callbacks both trace the event and keep it for a check. Quitting only sets a flag: the
    // script goes on with its next line.
    system_->onUrl = [this](const std::string& url) {
      lastUrl_ = url;
      emit(JsonLine().str("event", "url").str("url", url));
    };
    system_->onQuit = [this] {
      quit_ = true;
      emit(JsonLine().str("event", "quit"));
    };
    audio_ = std::make_unique<platform::HeadlessAudio>(opt_.contentDir);
    graphics_ = std::make_unique<platform::sdl::OffscreenGraphics>(
        opt_.contentDir, [res](const std::string& n) { return res.path(n); }, log_.get());
    // Without a store path the settings live in memory, so a script starts with none left over
    // from an earlier run.
    std::string storePath = opt_.store.empty() ? ":memory:" : opt_.store;
    sqlite_ = std::make_unique<platform::SqliteStore>(storePath, log_.get());
    // The game is given this wrapper in place of the SQLite store, which is how its own writes
    // reach the trace.
    store_ = std::make_unique<TracingStore>(*sqlite_, [this](const std::string& k, int v) {
      emit(JsonLine().str("event", "store").str("key", k).integer("value", v));
    });
    // The platform holds plain pointers into this Runner's members. They must stay alive for as
    // long as the session uses them, which the order of the member declarations sees to.
    platform::Platform p;
    p.graphics = graphics_.get();
    p.audio = audio_.get();
    p.system = system_.get();
    p.store = store_.get();
    p.input = &input_;
    p.log = log_.get();
    // Set before the session is made, so that messages logged during its construction are caught
    // too. The listener holds `this`, so runScript() takes it away before the Runner is destroyed.
    Log::setListener([this](LogLevel level, const std::string& text) {
      logs_.push_back(text);
      const char* lv = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
      emit(JsonLine().str("event", "log").str("level", lv).str("text", text));
    });
    session_ = std::make_unique<Session>(p, opt_.contentDir);
    session_->world().setObserver(this);
    // A `dt` given before the game was booted is only kept in dt_, and takes effect here.
    session_->world().setDeltaTime(dt_);
  }

  // Loads the scene and runs one frame, so the next command finds a scene that has already been
  // through a frame. Without a name, the session gets an empty string. A scene that fails to load
  // ends the run as a bad script.
  void startScene(const std::string& scene) {
    boot();
    std::string err;
    if (!session_->start(scene, &err)) fail(kBadScript, "content failed to load:\n" + err);
    started_ = true;
    frame({});
  }

  // Lets a script leave out `start`. The implied start runs a frame of its own: a script whose
  // first command is `frames 10` runs eleven frames in all.
  void ensureStarted() {
    if (!started_) startScene("");
  }

  // Every frame the script runs goes through here. The session must exist already; callers see to
  // that with boot() or ensureStarted(). The optional hook lets a command act from within the
  // frame.
  void frame(std::vector<InputEvent> events, const World::InputHook& hook = {}) {
    session_->frame(events, hook);
  }

  // ---- paths
  GameObject* resolve(const std::string& path) {
    ensureStarted();
    std::string error;
    GameObject* o = findObjectByPath(session_->world(), path, &error);
    // Null with no error text means that the object is not there, and it is left to the caller to
    // judge that. Error text means the path itself is wrong, which ends the run.
    if (!error.empty()) fail(kBadScript, error);
    return o;
  }

  GameObject* mustResolve(const std::string& path) {
    GameObject* o = resolve(path);
    if (!o) fail(kBadScript, "no object at \"" + path + "\"");
    return o;
  }

  // Finds the object and its component of type T, or ends the run with a message that names the
  // part by `what`. The result is never null. Being a raw pointer, it should not be kept across a
  // frame; commands that need that wrap it in a Ref.
  template <class T>
  T* mustHave(const std::string& path, const char* what) {
    GameObject* o = mustResolve(path);
    T* c = o->GetComponent<T>();
    if (!c) fail(kBadScript, "\"" + path + "\" has no " + what);
    return c;
  }

  // ---- commands
 public:
  // What an argument of a command is; every one is checked before the command runs.
  enum class Takes {
    Word,    // any word (a path, a name, a file, a quoted text)
    Choice,  // one of the words its name lists, split at '|' ("online|offline", "0|1")
    Whole,   // a whole number
    Count,   // a whole number, 0 or more
    Number,  // a finite number
    Rest,    // every word left (its name says so: "ARG ...")
  };
  // Optional arguments must come last in a command's list, because words are matched to arguments
  // by position alone.
  struct Arg {
    const char* name;  // as the usage line shows it
    Takes takes;
    bool optional = false;  // it, and every argument after it, may be left out
    // A number's range (Whole, Count, Number), within what its kind allows.
    double min = -kFloatLimit, max = kFloatLimit;
  };
  // One script line, its arguments checked against its command's.
  struct Line {
    // Refers to a local string in execute(), so a Line is valid only while its command runs and
    // must not be stored.
    const std::string& command;
    std::vector<std::string> words;  // the arguments, after the command's name
    // As long as `words`, with 0 at the places of arguments that are not numbers, so one index
    // serves both lists. The accessors make no check of their own; ask has() before reading an
    // optional argument.
    std::vector<double> numbers;     // the value of each Whole, Count and Number argument, by position
    std::string text;                // the line as an expect_failed line quotes it
    bool has(size_t i) const { return i < words.size(); }
    const std::string& word(size_t i) const { return words[i]; }
    int whole(size_t i) const { return static_cast<int>(numbers[i]); }
    double number(size_t i) const { return numbers[i]; }
    bool bit(size_t i) const { return words[i] == "1"; }  // a "0|1" choice
  };
  // One row of the command table. Adding a command takes a row and a method: the usage text, the
  // count of arguments and the checks of their kinds and ranges all follow from the row.
  struct Command {
    const char* name;  // "dt", or "expect flag" for a check
    std::vector<Arg> args;
    void (Runner::*run)(const Line&);
  };

  // Every command the runner takes, in the order the usage lists them.
  static const std::vector<Command>& commands() {
    using T = Takes;
    // Two names may share a method, which then tells them apart by Line::command, as cmdFlag() and
    // cmdPause() do. Lookup takes the first row with a matching name.
    static const std::vector<Command> table = {
        {"start", {{"SCENE", T::Word, true}}, &Runner::cmdStart},
        {"dt", {{"SECONDS", T::Number, false, kMinFrameTime, kMaxFrameTime}}, &Runner::cmdDt},
        {"frames", {{"N", T::Count, false, 0, double(kMaxFramesAtOnce)}}, &Runner::cmdFrames},
        {"wait", {{"SECONDS", T::Number, false, 0}}, &Runner::cmdWait},
        {"press", {{"PATH", T::Word}}, &Runner::cmdPress},
        {"tap", {{"X", T::Number}, {"Y", T::Number}}, &Runner::cmdTap},
        {"call", {{"TYPE.OP", T::Word}, {"ARG ...", T::Rest, true}}, &Runner::cmdCall},
        {"flag", {{"N", T::Whole}, {"0|1", T::Choice}}, &Runner::cmdFlag},
        {"consent", {{"N", T::Whole}, {"0|1", T::Choice}}, &Runner::cmdFlag},
        {"store", {{"KEY", T::Word}, {"VALUE", T::Whole}}, &Runner::cmdStore},
        {"net", {{"online|offline", T::Choice}}, &Runner::cmdNet},
        {"lang", {{"CODE", T::Word}}, &Runner::cmdLang},
        {"platform", {{"android|desktop", T::Choice}}, &Runner::cmdPlatform},
        {"screen",
         {{"W", T::Whole, false, 1, kMaxScreenSide},
          {"H", T::Whole, false, 1, kMaxScreenSide},
          {"SAFE_W", T::Whole, true, 0, kMaxScreenSide},
          {"SCALE", T::Number, true, kMinDeviceScale, kMaxDeviceScale}},
         &Runner::cmdScreen},
        {"key", {{"back", T::Choice}}, &Runner::cmdKey},
        {"background", {}, &Runner::cmdPause},
        {"foreground", {}, &Runner::cmdPause},
        {"ads", {{"ready|failing", T::Choice}}, &Runner::cmdAds},
        {"browser", {{"opens|fails", T::Choice}}, &Runner::cmdBrowser},
        {"select", {{"PATH", T::Word}, {"INDEX", T::Whole}}, &Runner::cmdSelect},
        {"slide", {{"PATH", T::Word}, {"VALUE", T::Number}}, &Runner::cmdSlide},
        {"screenshot", {{"FILE", T::Word}}, &Runner::cmdScreenshot},
        {"dump", {}, &Runner::cmdDump},
        {"expect flag", {{"N", T::Whole}, {"0|1", T::Choice}}, &Runner::expectFlag},
        {"expect consent", {{"N", T::Whole}, {"0|1", T::Choice}}, &Runner::expectFlag},
        {"expect store", {{"KEY", T::Word}, {"VALUE|missing", T::Word}}, &Runner::expectStore},
        {"expect scene", {{"NAME", T::Word}}, &Runner::expectScene},
        {"expect pos", {{"PATH", T::Word}, {"X", T::Number}, {"Y", T::Number}, {"Z", T::Number}},
         &Runner::expectPos},
        {"expect active", {{"PATH", T::Word}, {"0|1", T::Choice}}, &Runner::expectActive},
        {"expect image", {{"PATH", T::Word}, {"0|1", T::Choice}}, &Runner::expectImage},
        {"expect text", {{"PATH", T::Word}, {"\"TEXT\"", T::Word}}, &Runner::expectText},
        {"expect value", {{"PATH", T::Word}, {"V", T::Number}}, &Runner::expectValue},
        {"expect playing", {{"PATH", T::Word}, {"0|1", T::Choice}}, &Runner::expectPlaying},
        {"expect volume", {{"PATH", T::Word}, {"V", T::Number}}, &Runner::expectVolume},
        {"expect count", {{"TYPE", T::Word}, {"N", T::Count}}, &Runner::expectCount},
        {"expect sfx", {{"N ...|none", T::Rest}}, &Runner::expectSfx},
        {"expect log", {{"\"TEXT\"", T::Word}}, &Runner::expectLog},
        {"expect url", {{"\"URL\"", T::Word}}, &Runner::expectUrl},
        {"expect quit", {}, &Runner::expectQuit},
    };
    return table;
  }

  static std::string usageOf(const Command& c) {
    // Closing brackets are saved up and added at the end, so optional arguments nest. The row for
    // `screen` gives: screen W H [SAFE_W [SCALE]], which shows that SCALE cannot be given without
    // SAFE_W.
    std::string u = c.name, close;
    for (const Arg& a : c.args) {
      u += " ";
      if (a.optional) u += "[", close += "]";
      u += a.name;
    }
    return u + close;
  }

 private:
  static const Command* findCommand(const std::string& name) {
    for (const Command& c : commands())
      if (name == c.name) return &c;
    return nullptr;
  }

  // The checks' names, for "expect" alone or an unknown check.
  static std::string checkNames() {
    std::string names;
    for (const Command& c : commands())
      if (std::string(c.name).rfind("expect ", 0) == 0) names += (names.empty() ? "" : "|") + std::string(c.name + 7);
    return names;
  }

  // For numbers that the command table cannot check, such as those of a Rest argument, as well as
  // for the table's own. The default range fits an int, so the cast loses nothing.
  int wholeArg(const std::string& s, long long min = -2147483647LL, long long max = 2147483647LL) {
    long long v = 0;
    std::string why;
    if (!readWhole(s, min, max, &v, &why)) fail(kBadScript, why);
    return static_cast<int>(v);
  }
  // The default limits lie within what a float can hold, so a caller may cast the result to float
  // without getting infinity.
  double numberArg(const std::string& s, double min = -kFloatLimit, double max = kFloatLimit) {
    double v = 0;
    std::string why;
    if (!readNumber(s, min, max, &v, &why)) fail(kBadScript, why);
    return v;
  }

  // Finds the command, checks its arguments in order, then runs it. The checks all come before the
  // call, so a line with a wrong count or a bad listed argument changes nothing in the game.
  void execute(const std::vector<std::string>& w) {
    bool check = w[0] == "expect";
    if (check && w.size() < 2) fail(kBadScript, "usage: expect " + checkNames() + " ...");
    // A check is named by its first two words. For "expect flag 3 1" the name is "expect flag",
    // the arguments are 3 and 1, and the text kept for a failure message is "flag 3 1".
    std::string name = check ? "expect " + w[1] : w[0];
    const Command* c = findCommand(name);
    if (!c) {
      if (check) fail(kBadScript, "unknown check \"" + w[1] + "\" (expect " + checkNames() + ")");
      fail(kBadScript, "unknown command \"" + w[0] + "\"");
    }
    size_t first = check ? 2 : 1;
    Line l{name, std::vector<std::string>(w.begin() + static_cast<std::ptrdiff_t>(first), w.end()), {}, {}};
    for (size_t i = 1; i < w.size(); ++i) l.text += (i > 1 ? " " : "") + w[i];
    size_t least = 0, most = c->args.size();
    for (const Arg& a : c->args) {
      // A Rest argument takes any number of words, so there is no upper limit. Without it, `most`
      // is the length of the argument list.
      if (a.takes == Takes::Rest) most = std::string::npos;
      if (!a.optional) ++least;
    }
    if (l.words.size() < least || l.words.size() > most) fail(kBadScript, "usage: " + usageOf(*c));
    l.numbers.assign(l.words.size(), 0);
    // Words past the last listed argument, possible only with Rest, are not looked at here; their
    // command must check them itself.
    for (size_t i = 0; i < l.words.size() && i < c->args.size(); ++i) {
      const Arg& a = c->args[i];
      const std::string& s = l.words[i];
      switch (a.takes) {
        case Takes::Word:
        case Takes::Rest:
          break;
        case Takes::Choice: {
          std::string_view choices = a.name;
          bool found = false;
          // Tries each piece between bars. For "0|1" the pieces start at 0 and 2; after the last
          // one p is 4, past the length of 3, and the loop ends. The match is exact, so case
          // matters.
          for (size_t p = 0; p <= choices.size() && !found;) {
            size_t bar = std::min(choices.find('|', p), choices.size());
            found = choices.substr(p, bar - p) == s;
            p = bar + 1;
          }
          if (!found) fail(kBadScript, usageOf(*c) + ": expected " + a.name + ", found \"" + s + "\"");
          break;
        }
        case Takes::Whole:
        case Takes::Count: {
          // The limits are narrowed to the int range before they are cast. An argument without a
          // range of its own has limits near 3.4e38, which no long long can hold, and casting
          // those would be undefined.
          double least = std::max(a.min, a.takes == Takes::Count ? 0.0 : -2147483647.0);
          l.numbers[i] = wholeArg(s, static_cast<long long>(least), static_cast<long long>(std::min(a.max, 2147483647.0)));
          break;
        }
        case Takes::Number:
          l.numbers[i] = numberArg(s, a.min, a.max);
          break;
      }
    }
    (this->*(c->run))(l);
  }

  void cmdStart(const Line& l) { startScene(l.has(0) ? l.word(0) : ""); }

  void cmdDt(const Line& l) {
    dt_ = static_cast<float>(l.number(0));
    if (session_) session_->world().setDeltaTime(dt_);
  }

  void cmdFrames(const Line& l) {
    int n = l.whole(0);
    ensureStarted();
    for (int i = 0; i < n; ++i) frame({});
  }

  void cmdWait(const Line& l) {
    double s = l.number(0);
    // A part of a frame counts as a whole one: 1.2 s at 0.5 s a frame is 2.4, so 3 frames run. The
    // small subtraction keeps a quotient that rounding has pushed just above a whole number from
    // costing an extra frame.
    double frames = std::ceil(s / dt_ - 1e-9);
    // Refused before any frame runs. At the shortest frame time, a wait of 60 s would be about 60
    // million frames, six times the limit.
    if (frames > double(kMaxFramesAtOnce)) {
      char why[160];
      std::snprintf(why, sizeof why, "waiting %.10g s at a frame time of %.7g s would run %.10g frames; one command runs at most %lld",
                    s, double(dt_), frames, kMaxFramesAtOnce);
      fail(kBadScript, why);
    }
    ensureStarted();
    // `wait 0` gives zero or negative zero here and runs no frames of its own.
    long long n = frames > 0 ? static_cast<long long>(frames) : 0;
    for (long long i = 0; i < n; ++i) frame({});
  }

  void cmdPress(const Line& l) {
    GameObject* o = mustResolve(l.word(0));
    // Looks at the parents too, so an object that is itself switched on but sits under an inactive
    // one cannot be pressed.
    if (!o->activeInHierarchy()) fail(kBadScript, "\"" + l.word(0) + "\" is not active");
    Vec2 c[4];
    o->corners(c);
    // Taps the midpoint of corners 0 and 2: with (100, 50) and (300, 150) that is (200, 100). It
    // is an ordinary tap at a point, not a call on the object, so what receives it is up to the
    // game's input handling.
    tapAt((c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2);
  }

  void cmdTap(const Line& l) {
    ensureStarted();
    tapAt(static_cast<float>(l.number(0)), static_cast<float>(l.number(1)));
  }

  void cmdFlag(const Line& l) {
    int n = l.whole(0);
    bool on = l.bit(1);
    ensureStarted();
    if (l.command == "flag") {
      // The table lets any whole number through, negative ones included, so the bounds must be
      // checked here before the array is touched.
      if (n < 0 || n >= flag::kGameFlagCount) fail(kBadScript, "no game flag " + l.word(0));
      veskFlagManager* f = veskFlagManager::Instance();
      if (!f) fail(kBadScript, "there is no game-flag store");
      f->flags[n] = on;
    } else {
      if (n < 0 || n >= consent::kConsentFlagCount) fail(kBadScript, "no consent flag " + l.word(0));
      GdManager* g = GdManager::Instance();
      if (!g) fail(kBadScript, "there is no consent store");
      g->flags[n] = on;
    }
  }

  void cmdStore(const Line& l) {
    boot();
    // Only boots the game, so a value can be put in place before the first scene reads it.
    // Committing at once means an `expect store` that reads the file need not wait for the game to
    // save.
    session_->world().platform().store->set(l.word(0), l.whole(1));
    session_->commitStore();
  }

  void cmdNet(const Line& l) {
    boot();
    system_->online = l.word(0) == "online";
  }

  void cmdLang(const Line& l) {
    boot();
    system_->languageCode = l.word(0);
  }

  void cmdPlatform(const Line& l) {
    boot();
    system_->platformKind = l.word(0) == "android" ? platform::PlatformKind::Android : platform::PlatformKind::Desktop;
  }

  void cmdScreen(const Line& l) {
    boot();
    platform::ScreenInfo s;
    s.width = l.whole(0);
    s.height = l.whole(1);
    s.safeArea = RectF{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    // The safe area starts at the origin and has the full height: `screen 1080 1920 1000` gives
    // 1000 by 1920. A SAFE_W of 0 makes the height 0 as well, an empty area.
    if (l.has(2)) {
      int safeW = l.whole(2);
      s.safeArea = RectF{0, 0, static_cast<float>(safeW), safeW ? static_cast<float>(s.height) : 0};
    }
    // Without SCALE the present scale is kept, so it has to be read before the new information
    // replaces the old.
    s.scale = l.has(3) ? static_cast<float>(l.number(3)) : system_->screenInfo.scale;
    system_->screenInfo = s;
    // The immediate-mode pass (the fade) is laid out on this screen; captures follow it.
    graphics_->setScreenSize(s.width, s.height);
  }

  void cmdKey(const Line&) {
    ensureStarted();
    frame({InputEvent{InputEvent::Type::Back}});
  }

  void cmdPause(const Line& l) {
    ensureStarted();
    frame({InputEvent{l.command == "background" ? InputEvent::Type::Pause : InputEvent::Type::Resume}});
  }

  void cmdAds(const Line& l) { adsFailing_ = l.word(0) == "failing"; }
  // Whether a browser takes the addresses the game opens from now on.
  void cmdBrowser(const Line& l) { system_->browserOpens = l.word(0) == "opens"; }

  void cmdSelect(const Line& l) {
    // The change is made by the hook, within a frame. A Ref is held rather than the pointer, and
    // asked again there, because the dropdown may be gone by the time the hook runs.
    Ref<Dropdown> ref(mustHave<Dropdown>(l.word(0), "dropdown"));
    int index = l.whole(1);
    frame({}, [ref, index] {
      if (Dropdown* d = ref.get()) d->setValue(index);
    });
  }

  void cmdSlide(const Line& l) {
    Ref<Slider> ref(mustHave<Slider>(l.word(0), "slider"));
    float v = static_cast<float>(l.number(1));
    frame({}, [ref, v] {
      if (Slider* s = ref.get()) s->setValue(v);
    });
  }

  void cmdScreenshot(const Line& l) {
    ensureStarted();
    int width = 0, height = 0;
    // A picture that cannot be written ends the run as a bad script, not as a failed check.
    if (!graphics_->capturePng(l.word(0), &width, &height))
      fail(kBadScript, "could not write the screenshot " + l.word(0));
  }

  void cmdDump(const Line&) {
    ensureStarted();
    dump();
  }

  // Both halves of the tap go into the same frame, so the pointer is never seen held down between
  // two frames.
  void tapAt(float x, float y) {
    frame({InputEvent{InputEvent::Type::PointerDown, x, y, 1}, InputEvent{InputEvent::Type::PointerUp, x, y, 1}});
  }

  // Runs an operation of a component by name, as TYPE.OP. The type, the operation and the
  // arguments are checked first, so a mistyped call ends the run before a scene is started for it.
  void cmdCall(const Line& l) {
    const std::string& target = l.word(0);
    size_t dot = target.find('.');
    if (dot == std::string::npos) fail(kBadScript, "usage: " + usageOf(*findCommand("call")));
    std::string typeName = target.substr(0, dot), opName = target.substr(dot + 1);
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) fail(kBadScript, "unknown component type \"" + typeName + "\"");
    const OpInfo* op = type->findOp(opName);
    if (!op) fail(kBadScript, typeName + " has no operation \"" + opName + "\"");
    OpArg arg;
    arg.kind = op->arg;
    // The first word is TYPE.OP, so it is not counted. A text argument with spaces must be quoted,
    // as `want` counts words.
    size_t args = l.words.size() - 1;
    auto want = [&](size_t n) {
      if (args != n) fail(kBadScript, typeName + "." + opName + " takes " + std::to_string(n) + " argument(s)");
    };
    switch (op->arg) {
      case ArgKind::None:
        want(0);
        break;
      case ArgKind::Int:
        want(1);
        arg.i = wholeArg(l.word(1));
        break;
      case ArgKind::Float:
        want(1);
        arg.f = static_cast<float>(numberArg(l.word(1)));
        break;
      case ArgKind::String:
        want(1);
        arg.s = l.word(1);
        break;
      case ArgKind::StringFloat:
        want(2);
        arg.s = l.word(1);
        arg.f = static_cast<float>(numberArg(l.word(2)));
        break;
    }
    ensureStarted();
    World& world = session_->world();
    // The component is looked up inside the frame, so it is one that exists at that moment. The
    // second lookup runs only if the first finds nothing. When there is no such component the
    // frame still runs and the call is silently left out.
    frame({}, [&world, type, op, arg] {
      Component* c = world.findComponent(type, true);
      if (!c) c = world.findComponent(type, false);
      if (c) op->call(*c, arg);
    });
  }

  // Lists the numbers of the flags that are set: with 0 and 3 on, the result is [0,3]. If the
  // manager does not exist the list is empty, just as when no flag is set.
  std::string setFlagsJson(bool game) {
    std::string s = "[";
    bool firstOne = true;
    if (game) {
      if (veskFlagManager* f = veskFlagManager::Instance()) {
        for (int i = 0; i < flag::kGameFlagCount; ++i)
          if (f->flags[i]) s += (firstOne ? "" : ",") + std::to_string(i), firstOne = false;
      }
    } else if (GdManager* g = GdManager::Instance()) {
      for (int i = 0; i < consent::kConsentFlagCount; ++i)
        if (g->flags[i]) s += (firstOne ? "" : ",") + std::to_string(i), firstOne = false;
    }
    return s + "]";
  }

  // Writes a summary of the state as one trace event. The panel positions are null when the scene
  // has no MovesVesk or the panel reference is empty.
  void dump() {
    World& w = session_->world();
    auto* m = w.FindObjectOfType<MovesVesk>();
    JsonLine l;
    l.str("event", "state").str("scene", w.currentScene()).raw("flags", setFlagsJson(true)).raw("consent", setFlagsJson(false));
    GameObject* rooms = m ? m->PanelRooms.get() : nullptr;
    GameObject* items = m ? m->PanelItems.get() : nullptr;
    l.raw("rooms", rooms ? JsonLine::number(rooms->localPosition.x) : "null");
    l.raw("items", items ? JsonLine::number(items->localPosition.x) : "null");
    emit(l);
  }

  static std::string fmt(double v) { return JsonLine::number(v); }
  static const char* bitText(bool b) { return b ? "1" : "0"; }

  // ---- checks
  void expectFlag(const Line& l) {
    int n = l.whole(0);
    bool want = l.bit(1);
    ensureStarted();
    // Stays false when the manager does not exist, so a check for 0 then passes. cmdFlag() is
    // stricter and ends the run in that case.
    bool have = false;
    std::string what = l.command == "expect flag" ? "flag" : "consent";
    if (what == "flag") {
      if (n < 0 || n >= flag::kGameFlagCount) fail(kBadScript, "no game flag " + l.word(0));
      veskFlagManager* f = veskFlagManager::Instance();
      have = f && f->flags[n];
    } else {
      if (n < 0 || n >= consent::kConsentFlagCount) fail(kBadScript, "no consent flag " + l.word(0));
      GdManager* g = GdManager::Instance();
      have = g && g->flags[n];
    }
    if (have != want) expectFailed(l.text, what + " " + l.word(0) + " " + bitText(have));
  }

  void expectStore(const Line& l) {
    bool missing = l.word(1) == "missing";
    // The argument is listed as a plain word, because it may be `missing`, so its number is
    // checked here instead of in execute().
    int want = missing ? 0 : wholeArg(l.word(1));
    boot();
    std::optional<int> v;
    std::string why;
    if (opt_.store.empty()) {
      v = session_->world().platform().store->get(l.word(0));
    } else {
      // What a next launch would read from the file, not what this run holds in memory.
      std::map<std::string, int> saved;
      if (platform::SqliteStore::readSaved(opt_.store, &saved, &why)) {
        auto it = saved.find(l.word(0));
        if (it != saved.end()) v = it->second;
      }
    }
    // If the file could not be read, the reason goes into the message, so it is not mistaken for a
    // key that was never saved.
    std::string found = v ? std::to_string(*v) : why.empty() ? "missing" : "missing (" + why + ")";
    if (missing ? v.has_value() : (!v || *v != want)) expectFailed(l.text, found);
  }

  void expectScene(const Line& l) {
    ensureStarted();
    if (session_->world().currentScene() != l.word(0)) expectFailed(l.text, session_->world().currentScene());
  }

  void expectPos(const Line& l) {
    GameObject* o = mustResolve(l.word(0));
    Vec3 p = o->localPosition;
    // Compares the position relative to the parent, each axis to within 0.01: for an expected 10,
    // 10.005 passes and 10.02 fails.
    if (std::fabs(p.x - l.number(1)) > 0.01 || std::fabs(p.y - l.number(2)) > 0.01 ||
        std::fabs(p.z - l.number(3)) > 0.01)
      expectFailed(l.text, fmt(p.x) + " " + fmt(p.y) + " " + fmt(p.z));
  }

  void expectActive(const Line& l) {
    GameObject* o = mustResolve(l.word(0));
    // Looks at the object's own switch only. An object under an inactive parent can pass as active
    // here and still be refused by `press`.
    if (o->activeSelf() != l.bit(1)) expectFailed(l.text, bitText(o->activeSelf()));
  }

  void expectImage(const Line& l) {
    Image* i = mustHave<Image>(l.word(0), "image");
    if (i->enabled() != l.bit(1)) expectFailed(l.text, bitText(i->enabled()));
  }

  void expectText(const Line& l) {
    Text* t = mustHave<Text>(l.word(0), "text label");
    if (t->text() != l.word(1)) expectFailed(l.text, t->text());
  }

  void expectValue(const Line& l) {
    GameObject* o = mustResolve(l.word(0));
    double have;
    // A slider is looked for first, so on an object that has both, the dropdown is not read.
    if (auto* s = o->GetComponent<Slider>())
      have = s->value();
    else if (auto* d = o->GetComponent<Dropdown>())
      have = d->value();
    else
      fail(kBadScript, "\"" + l.word(0) + "\" has no slider or dropdown");
    if (std::fabs(have - l.number(1)) > 0.001) expectFailed(l.text, fmt(have));
  }

  void expectPlaying(const Line& l) {
    AudioSource* a = mustHave<AudioSource>(l.word(0), "audio source");
    if (a->isPlaying() != l.bit(1)) expectFailed(l.text, bitText(a->isPlaying()));
  }

  void expectVolume(const Line& l) {
    AudioSource* a = mustHave<AudioSource>(l.word(0), "audio source");
    if (std::fabs(a->volume() - l.number(1)) > 0.001) expectFailed(l.text, fmt(a->volume()));
  }

  void expectCount(const Line& l) {
    // The type is looked up before the scene is started, so a misspelt name is reported as a bad
    // script and not as a count of 0.
    const TypeInfo* type = TypeRegistry::global().find(l.word(0));
    if (!type) fail(kBadScript, "unknown component type \"" + l.word(0) + "\"");
    ensureStarted();
    int n = session_->world().countComponents(type);
    if (n != l.whole(1)) expectFailed(l.text, std::to_string(n));
  }

  void expectSfx(const Line& l) {
    std::vector<int> want;
    // A lone `none` means that no sound is expected. Otherwise every word must be a number, which
    // is checked here since Rest words are not checked in execute().
    if (!(l.words.size() == 1 && l.word(0) == "none"))
      for (const std::string& s : l.words) want.push_back(wholeArg(s));
    std::vector<int> have = sfx_;
    // Each check covers the sounds since the one before it. The order counts and so do repeats:
    // sounds 4 4 7 do not match an expected 4 7.
    sfx_.clear();
    if (have != want) {
      std::string found;
      for (int n : have) found += (found.empty() ? "" : " ") + std::to_string(n);
      expectFailed(l.text, found.empty() ? "none" : found);
    }
  }

  void expectLog(const Line& l) {
    // Searches every line logged since the game was booted, and a line must match as a whole. The
    // list is not emptied by a check; on failure only the latest line is shown.
    if (std::find(logs_.begin(), logs_.end(), l.word(0)) == logs_.end())
      expectFailed(l.text, logs_.empty() ? "no log line" : logs_.back());
  }

  void expectUrl(const Line& l) {
    // Only the last address opened is kept, so a check must come before the game opens another
    // one.
    if (lastUrl_ != l.word(0)) expectFailed(l.text, lastUrl_.empty() ? "no address opened" : lastUrl_);
  }

  void expectQuit(const Line& l) {
    // Once set, the flag stays set for the rest of the run, so this asks whether the game has ever
    // asked to quit.
    if (!quit_) expectFailed(l.text, "no quit");
  }
  RunnerOptions opt_;
  std::ostream& out_;
  int lineNo_ = 0;
  // Kept apart from the session so that `dt` can be given before the game is booted.
  float dt_ = 1.0f / 60;
  // Separate from whether session_ exists: between boot() and the first scene the session is there
  // but has not been started.
  bool started_ = false;
  bool quit_ = false;
  std::string lastUrl_;
  std::vector<int> sfx_;
  std::vector<std::string> logs_;

  // Members are destroyed in the reverse of their order here. Each thing that borrows another must
  // come after it: store_ after sqlite_, and session_ after all the devices.
  std::unique_ptr<platform::StderrLog> log_;
  std::unique_ptr<platform::HeadlessSystem> system_;
  std::unique_ptr<platform::HeadlessAudio> audio_;
  std::unique_ptr<platform::sdl::OffscreenGraphics> graphics_;
  std::unique_ptr<platform::SqliteStore> sqlite_;
  std::unique_ptr<TracingStore> store_;
  platform::HeadlessInput input_;
  bool adsFailing_ = false;  // `ads failing`: the house ads fail their loads
  // Must stay last, so that it is destroyed while the devices it points to are still alive.
  std::unique_ptr<Session> session_;
};

}  // namespace

bool parseScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  // Checked first, so an overlong line is refused even if it is a comment. This is the case
  // ScriptLines::next() cuts its lines for.
  if (line.size() > kMaxLine) {
    *error = "line is longer than " + std::to_string(kMaxLine) + " characters";
    return false;
  }
  size_t first = line.find_first_not_of(" \t\r");
  // Success with no words means there is nothing to run. A # starts a comment only as the first
  // character after the blanks; later in a line it is part of a word.
  if (first == std::string::npos || line[first] == '#') return true;
  if (!splitWords(line, words, error)) {
    // Drops the words split off before the error, so a caller never sees half a line.
    words->clear();
    return false;
  }
  return true;
}

std::string scriptCommandsUsage() {
  std::string out;
  // Every entry ends in a newline, including the last; usage() cuts the text at those newlines to
  // indent it and needs the final one to finish.
  for (const Runner::Command& c : Runner::commands()) out += Runner::usageOf(c) + "\n";
  return out;
}

int runScript(const RunnerOptions& options, std::ostream& trace) {
  Runner r(options, trace);
  int rc = r.run();
  // The listener points into `r`, so it has to be removed before `r` goes out of scope, or a later
  // log line would call into a destroyed object.
  Log::setListener(nullptr);
  return rc;
}

}  // namespace vesk
