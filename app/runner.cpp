#include "app/runner.h"

#include <errno.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>

#include "app/json.h"
#include "app/session.h"
#include "core/flag_stores.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/offscreen_graphics.h"
#include "platform/sqlite_store.h"
#include "room/moves_vesk.h"

namespace vesk {
namespace {

constexpr size_t kMaxLine = kMaxScriptLine;
using platform::InputEvent;

// Exit statuses.
constexpr int kOk = 0, kExpectFailed = 1, kBadScript = 2;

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

bool parseInt(const std::string& s, int* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (*end != '\0' || v < -2147483647L || v > 2147483647L) return false;
  *out = static_cast<int>(v);
  return true;
}

bool parseFloat(const std::string& s, double* out) {
  if (s.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (*end != '\0' || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Every write to the store also goes into the trace.
class TracingStore : public platform::SettingsStore {
 public:
  TracingStore(platform::SettingsStore& inner, std::function<void(const std::string&, int)> onSet)
      : inner_(inner), onSet_(std::move(onSet)) {}
  std::optional<int> get(const std::string& key) override { return inner_.get(key); }
  void set(const std::string& key, int value) override {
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
    if (fd_ > 0) ::close(fd_);
  }
  ScriptLines(const ScriptLines&) = delete;
  ScriptLines& operator=(const ScriptLines&) = delete;

  bool next(std::string* line) {
    line->clear();
    for (;;) {
      if (pos_ == len_ && !fill()) return !line->empty();
      char c = buf_[pos_++];
      if (c == '\n') return true;
      line->push_back(c);
      if (line->size() > kMaxLine) return true;
    }
  }

 private:
  bool fill() {
    for (;;) {
      ssize_t n = ::read(fd_, buf_, sizeof buf_);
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

class Runner : public WorldObserver {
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
        ++lineNo_;
        std::vector<std::string> words;
        std::string err;
        if (!parseScriptLine(line, &words, &err)) fail(kBadScript, err);
        if (!words.empty()) execute(words);
      }
    } catch (const ScriptError& e) {
      if (e.status == kBadScript) std::cerr << opt_.script << ":" << lineNo_ << ": " << e.message << "\n";
      finish();
      return e.status;
    }
    finish();
    return kOk;
  }

  // ---- observer
  void onSceneLoaded(const std::string& name) override { emit(JsonLine().str("event", "scene").str("name", name)); }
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
    long long frame = session_ ? session_->world().frameCount() : 0;
    double t = session_ ? session_->world().time() : 0;
    std::string body = line.done();
    std::string prefix = "{\"frame\":" + std::to_string(frame) + ",\"t\":" + JsonLine::number(t);
    out_ << prefix << (body.size() > 2 ? "," + body.substr(1) : "}") << "\n";
  }

  [[noreturn]] void fail(int status, const std::string& msg) { throw ScriptError{status, msg}; }

  void expectFailed(const std::string& expected, const std::string& found) {
    emit(JsonLine().str("event", "expect_failed").integer("line", lineNo_).str("expected", expected).str("found", found));
    fail(kExpectFailed, "expect failed");
  }

  void finish() {
    if (session_) session_->commitStore();
    out_.flush();
  }

  // ---- boot
  void boot() {
    if (session_) return;
    log_ = std::make_unique<platform::StderrLog>();
    platform::Resources res(opt_.flagDir);
    system_ = std::make_unique<platform::HeadlessSystem>(res);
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
    std::string storePath = opt_.store.empty() ? ":memory:" : opt_.store;
    sqlite_ = std::make_unique<platform::SqliteStore>(storePath, log_.get());
    store_ = std::make_unique<TracingStore>(*sqlite_, [this](const std::string& k, int v) {
      emit(JsonLine().str("event", "store").str("key", k).integer("value", v));
    });
    platform::Platform p;
    p.graphics = graphics_.get();
    p.audio = audio_.get();
    p.system = system_.get();
    p.store = store_.get();
    p.input = &input_;
    p.log = log_.get();
    p.switches = &switches_;
    Log::setListener([this](LogLevel level, const std::string& text) {
      logs_.push_back(text);
      const char* lv = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
      emit(JsonLine().str("event", "log").str("level", lv).str("text", text));
    });
    session_ = std::make_unique<Session>(p, opt_.contentDir);
    session_->world().setObserver(this);
    session_->world().setDeltaTime(dt_);
  }

  void startScene(const std::string& scene) {
    boot();
    std::string err;
    if (!session_->start(scene, &err)) fail(kBadScript, "content failed to load:\n" + err);
    started_ = true;
    frame({});
  }

  void ensureStarted() {
    if (!started_) startScene("");
  }

  void frame(std::vector<InputEvent> events, const World::InputHook& hook = {}) {
    session_->frame(events, hook);
  }

  // ---- paths
  GameObject* resolve(const std::string& path) {
    ensureStarted();
    World& w = session_->world();
    size_t dot = path.find('.');
    if (dot != std::string::npos && path.find('/') == std::string::npos) {
      const TypeInfo* type = TypeRegistry::global().find(path.substr(0, dot));
      if (type) {
        std::string field = path.substr(dot + 1);
        int index = 0;
        size_t br = field.find('[');
        if (br != std::string::npos) {
          if (field.back() != ']' || !parseInt(field.substr(br + 1, field.size() - br - 2), &index))
            fail(kBadScript, "bad index in \"" + path + "\"");
          field = field.substr(0, br);
        }
        const FieldInfo* f = type->findField(field);
        if (!f || !f->objectAt) fail(kBadScript, type->name + " has no reference field \"" + field + "\"");
        Component* c = w.findComponent(type, true);
        if (!c) c = w.findComponent(type, false);
        return c ? f->objectAt(*c, index) : nullptr;
      }
    }
    if (path.find('/') != std::string::npos) return w.findPath(path);
    return w.findAny(path);
  }

  GameObject* mustResolve(const std::string& path) {
    GameObject* o = resolve(path);
    if (!o) fail(kBadScript, "no object at \"" + path + "\"");
    return o;
  }

  template <class T>
  T* mustHave(const std::string& path, const char* what) {
    GameObject* o = mustResolve(path);
    T* c = o->GetComponent<T>();
    if (!c) fail(kBadScript, "\"" + path + "\" has no " + what);
    return c;
  }

  // ---- commands
  void need(const std::vector<std::string>& w, size_t min, size_t max, const char* usage) {
    if (w.size() < min || w.size() > max) fail(kBadScript, std::string("usage: ") + usage);
  }

  int intArg(const std::string& s) {
    int v;
    if (!parseInt(s, &v)) fail(kBadScript, "\"" + s + "\" is not a whole number");
    return v;
  }
  double numArg(const std::string& s) {
    double v;
    if (!parseFloat(s, &v)) fail(kBadScript, "\"" + s + "\" is not a number");
    return v;
  }
  bool bitArg(const std::string& s) {
    if (s == "0") return false;
    if (s == "1") return true;
    fail(kBadScript, "expected 0 or 1, found \"" + s + "\"");
  }

  void execute(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "start") {
      need(w, 1, 2, "start [SCENE]");
      startScene(w.size() == 2 ? w[1] : "");
    } else if (cmd == "dt") {
      need(w, 2, 2, "dt SECONDS");
      double v = numArg(w[1]);
      if (v <= 0) fail(kBadScript, "the frame time must be above 0");
      dt_ = static_cast<float>(v);
      if (session_) session_->world().setDeltaTime(dt_);
    } else if (cmd == "frames") {
      need(w, 2, 2, "frames N");
      int n = intArg(w[1]);
      if (n < 0) fail(kBadScript, "frames takes a count of 0 or more");
      ensureStarted();
      for (int i = 0; i < n; ++i) frame({});
    } else if (cmd == "wait") {
      need(w, 2, 2, "wait SECONDS");
      double s = numArg(w[1]);
      if (s < 0) fail(kBadScript, "wait takes 0 seconds or more");
      ensureStarted();
      long long n = static_cast<long long>(std::ceil(s / dt_ - 1e-9));
      for (long long i = 0; i < n; ++i) frame({});
    } else if (cmd == "press") {
      need(w, 2, 2, "press PATH");
      GameObject* o = mustResolve(w[1]);
      if (!o->activeInHierarchy()) fail(kBadScript, "\"" + w[1] + "\" is not active");
      Vec2 c[4];
      o->corners(c);
      float x = (c[0].x + c[2].x) / 2, y = (c[0].y + c[2].y) / 2;
      tapAt(x, y);
    } else if (cmd == "tap") {
      need(w, 3, 3, "tap X Y");
      double x = numArg(w[1]), y = numArg(w[2]);
      ensureStarted();
      tapAt(static_cast<float>(x), static_cast<float>(y));
    } else if (cmd == "call") {
      if (w.size() < 2) fail(kBadScript, "usage: call TYPE.OP [ARG ...]");
      callOp(w);
    } else if (cmd == "flag" || cmd == "consent") {
      need(w, 3, 3, "flag N 0|1");
      int n = intArg(w[1]);
      bool on = bitArg(w[2]);
      ensureStarted();
      if (cmd == "flag") {
        if (n < 0 || n >= flag::kGameFlagCount) fail(kBadScript, "no game flag " + w[1]);
        veskFlagManager* f = veskFlagManager::Instance();
        if (!f) fail(kBadScript, "there is no game-flag store");
        f->flags[n] = on;
      } else {
        if (n < 0 || n >= consent::kConsentFlagCount) fail(kBadScript, "no consent flag " + w[1]);
        GdManager* g = GdManager::Instance();
        if (!g) fail(kBadScript, "there is no consent store");
        g->flags[n] = on;
      }
    } else if (cmd == "store") {
      need(w, 3, 3, "store KEY VALUE");
      boot();
      session_->world().platform().store->set(w[1], intArg(w[2]));
      session_->commitStore();
    } else if (cmd == "net") {
      need(w, 2, 2, "net online|offline");
      if (w[1] != "online" && w[1] != "offline") fail(kBadScript, "net online or net offline");
      boot();
      system_->online = w[1] == "online";
    } else if (cmd == "lang") {
      need(w, 2, 2, "lang CODE");
      boot();
      system_->languageCode = w[1];
    } else if (cmd == "platform") {
      need(w, 2, 2, "platform android|desktop");
      boot();
      if (w[1] == "android")
        system_->platformKind = platform::PlatformKind::Android;
      else if (w[1] == "desktop")
        system_->platformKind = platform::PlatformKind::Desktop;
      else
        fail(kBadScript, "platform android or platform desktop");
    } else if (cmd == "screen") {
      need(w, 3, 5, "screen W H [SAFE_W [SCALE]]");
      boot();
      platform::ScreenInfo s;
      s.width = intArg(w[1]);
      s.height = intArg(w[2]);
      if (s.width <= 0 || s.height <= 0) fail(kBadScript, "the screen size must be above 0");
      s.safeArea = RectF{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
      if (w.size() >= 4) {
        int safeW = intArg(w[3]);
        s.safeArea = RectF{0, 0, static_cast<float>(safeW), safeW ? static_cast<float>(s.height) : 0};
      }
      s.scale = w.size() == 5 ? static_cast<float>(numArg(w[4])) : system_->screenInfo.scale;
      system_->screenInfo = s;
      // The immediate-mode pass (the fade) is laid out on this screen; captures follow it.
      graphics_->setScreenSize(s.width, s.height);
    } else if (cmd == "key") {
      need(w, 2, 2, "key back");
      if (w[1] != "back") fail(kBadScript, "the only key is back");
      ensureStarted();
      frame({InputEvent{InputEvent::Type::Back}});
    } else if (cmd == "background" || cmd == "foreground") {
      need(w, 1, 1, "background | foreground");
      ensureStarted();
      frame({InputEvent{cmd == "background" ? InputEvent::Type::Pause : InputEvent::Type::Resume}});
    } else if (cmd == "ads") {
      need(w, 2, 2, "ads ready|failing");
      if (w[1] != "ready" && w[1] != "failing") fail(kBadScript, "ads ready or ads failing");
      switches_.adsFailing = w[1] == "failing";
    } else if (cmd == "select") {
      need(w, 3, 3, "select PATH INDEX");
      Dropdown* d = mustHave<Dropdown>(w[1], "dropdown");
      int index = intArg(w[2]);
      Ref<Dropdown> ref(d);
      frame({}, [ref, index] {
        if (Dropdown* dd = ref.get()) dd->setValue(index);
      });
    } else if (cmd == "slide") {
      need(w, 3, 3, "slide PATH VALUE");
      Slider* s = mustHave<Slider>(w[1], "slider");
      float v = static_cast<float>(numArg(w[2]));
      Ref<Slider> ref(s);
      frame({}, [ref, v] {
        if (Slider* ss = ref.get()) ss->setValue(v);
      });
    } else if (cmd == "screenshot") {
      need(w, 2, 2, "screenshot FILE");
      ensureStarted();
      int width = 0, height = 0;
      if (!graphics_->capturePng(w[1], &width, &height)) fail(kBadScript, "could not write the screenshot " + w[1]);
    } else if (cmd == "dump") {
      need(w, 1, 1, "dump");
      ensureStarted();
      dump();
    } else if (cmd == "expect") {
      expect(w);
    } else {
      fail(kBadScript, "unknown command \"" + cmd + "\"");
    }
  }

  void tapAt(float x, float y) {
    frame({InputEvent{InputEvent::Type::PointerDown, x, y, 1}, InputEvent{InputEvent::Type::PointerUp, x, y, 1}});
  }

  void callOp(const std::vector<std::string>& w) {
    size_t dot = w[1].find('.');
    if (dot == std::string::npos) fail(kBadScript, "usage: call TYPE.OP [ARG ...]");
    std::string typeName = w[1].substr(0, dot), opName = w[1].substr(dot + 1);
    const TypeInfo* type = TypeRegistry::global().find(typeName);
    if (!type) fail(kBadScript, "unknown component type \"" + typeName + "\"");
    const OpInfo* op = type->findOp(opName);
    if (!op) fail(kBadScript, typeName + " has no operation \"" + opName + "\"");
    OpArg arg;
    arg.kind = op->arg;
    size_t args = w.size() - 2;
    auto want = [&](size_t n) {
      if (args != n) fail(kBadScript, typeName + "." + opName + " takes " + std::to_string(n) + " argument(s)");
    };
    switch (op->arg) {
      case ArgKind::None:
        want(0);
        break;
      case ArgKind::Int:
        want(1);
        arg.i = intArg(w[2]);
        break;
      case ArgKind::Float:
        want(1);
        arg.f = static_cast<float>(numArg(w[2]));
        break;
      case ArgKind::String:
        want(1);
        arg.s = w[2];
        break;
      case ArgKind::StringFloat:
        want(2);
        arg.s = w[2];
        arg.f = static_cast<float>(numArg(w[3]));
        break;
    }
    ensureStarted();
    World& world = session_->world();
    frame({}, [&world, type, op, arg] {
      Component* c = world.findComponent(type, true);
      if (!c) c = world.findComponent(type, false);
      if (c) op->call(*c, arg);
    });
  }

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

  void expect(const std::vector<std::string>& w) {
    if (w.size() < 2) fail(kBadScript, "usage: expect WHAT ...");
    const std::string& what = w[1];
    std::string line;
    for (size_t i = 1; i < w.size(); ++i) line += (i > 1 ? " " : "") + w[i];
    if (what == "flag" || what == "consent") {
      need(w, 4, 4, "expect flag N 0|1");
      int n = intArg(w[2]);
      bool want = bitArg(w[3]);
      ensureStarted();
      bool have = false;
      if (what == "flag") {
        if (n < 0 || n >= flag::kGameFlagCount) fail(kBadScript, "no game flag " + w[2]);
        veskFlagManager* f = veskFlagManager::Instance();
        have = f && f->flags[n];
      } else {
        if (n < 0 || n >= consent::kConsentFlagCount) fail(kBadScript, "no consent flag " + w[2]);
        GdManager* g = GdManager::Instance();
        have = g && g->flags[n];
      }
      if (have != want) expectFailed(line, what + " " + w[2] + " " + (have ? "1" : "0"));
    } else if (what == "store") {
      need(w, 4, 4, "expect store KEY VALUE|missing");
      boot();
      std::optional<int> v;
      std::string why;
      if (opt_.store.empty()) {
        v = session_->world().platform().store->get(w[2]);
      } else {
        // What a next launch would read from the file, not what this run holds in memory.
        std::map<std::string, int> saved;
        if (platform::SqliteStore::readSaved(opt_.store, &saved, &why)) {
          auto it = saved.find(w[2]);
          if (it != saved.end()) v = it->second;
        }
      }
      std::string found = v ? std::to_string(*v) : why.empty() ? "missing" : "missing (" + why + ")";
      if (w[3] == "missing" ? v.has_value() : (!v || *v != intArg(w[3]))) expectFailed(line, found);
    } else if (what == "scene") {
      need(w, 3, 3, "expect scene NAME");
      ensureStarted();
      if (session_->world().currentScene() != w[2]) expectFailed(line, session_->world().currentScene());
    } else if (what == "pos") {
      need(w, 6, 6, "expect pos PATH X Y Z");
      GameObject* o = mustResolve(w[2]);
      double x = numArg(w[3]), y = numArg(w[4]), z = numArg(w[5]);
      Vec3 p = o->localPosition;
      if (std::fabs(p.x - x) > 0.01 || std::fabs(p.y - y) > 0.01 || std::fabs(p.z - z) > 0.01)
        expectFailed(line, fmt(p.x) + " " + fmt(p.y) + " " + fmt(p.z));
    } else if (what == "active") {
      need(w, 4, 4, "expect active PATH 0|1");
      GameObject* o = mustResolve(w[2]);
      if (o->activeSelf() != bitArg(w[3])) expectFailed(line, o->activeSelf() ? "1" : "0");
    } else if (what == "image") {
      need(w, 4, 4, "expect image PATH 0|1");
      Image* i = mustHave<Image>(w[2], "image");
      if (i->enabled() != bitArg(w[3])) expectFailed(line, i->enabled() ? "1" : "0");
    } else if (what == "text") {
      need(w, 4, 4, "expect text PATH \"TEXT\"");
      Text* t = mustHave<Text>(w[2], "text label");
      if (t->text() != w[3]) expectFailed(line, t->text());
    } else if (what == "value") {
      need(w, 4, 4, "expect value PATH V");
      GameObject* o = mustResolve(w[2]);
      double want = numArg(w[3]), have;
      if (auto* s = o->GetComponent<Slider>())
        have = s->value();
      else if (auto* d = o->GetComponent<Dropdown>())
        have = d->value();
      else
        fail(kBadScript, "\"" + w[2] + "\" has no slider or dropdown");
      if (std::fabs(have - want) > 0.001) expectFailed(line, fmt(have));
    } else if (what == "playing") {
      need(w, 4, 4, "expect playing PATH 0|1");
      AudioSource* a = mustHave<AudioSource>(w[2], "audio source");
      if (a->isPlaying() != bitArg(w[3])) expectFailed(line, a->isPlaying() ? "1" : "0");
    } else if (what == "volume") {
      need(w, 4, 4, "expect volume PATH V");
      AudioSource* a = mustHave<AudioSource>(w[2], "audio source");
      if (std::fabs(a->volume() - numArg(w[3])) > 0.001) expectFailed(line, fmt(a->volume()));
    } else if (what == "count") {
      need(w, 4, 4, "expect count TYPE N");
      const TypeInfo* type = TypeRegistry::global().find(w[2]);
      if (!type) fail(kBadScript, "unknown component type \"" + w[2] + "\"");
      ensureStarted();
      int n = session_->world().countComponents(type);
      if (n != intArg(w[3])) expectFailed(line, std::to_string(n));
    } else if (what == "sfx") {
      if (w.size() < 3) fail(kBadScript, "usage: expect sfx N ... | expect sfx none");
      std::vector<int> want;
      if (!(w.size() == 3 && w[2] == "none"))
        for (size_t i = 2; i < w.size(); ++i) want.push_back(intArg(w[i]));
      std::vector<int> have = sfx_;
      sfx_.clear();
      if (have != want) {
        std::string found;
        for (int n : have) found += (found.empty() ? "" : " ") + std::to_string(n);
        expectFailed(line, found.empty() ? "none" : found);
      }
    } else if (what == "log") {
      need(w, 3, 3, "expect log \"TEXT\"");
      if (std::find(logs_.begin(), logs_.end(), w[2]) == logs_.end())
        expectFailed(line, logs_.empty() ? "no log line" : logs_.back());
    } else if (what == "url") {
      need(w, 3, 3, "expect url \"URL\"");
      if (lastUrl_ != w[2]) expectFailed(line, lastUrl_.empty() ? "no address opened" : lastUrl_);
    } else if (what == "quit") {
      need(w, 2, 2, "expect quit");
      if (!quit_) expectFailed(line, "no quit");
    } else {
      fail(kBadScript, "unknown check \"" + what + "\"");
    }
  }

  RunnerOptions opt_;
  std::ostream& out_;
  int lineNo_ = 0;
  float dt_ = 1.0f / 60;
  bool started_ = false;
  bool quit_ = false;
  std::string lastUrl_;
  std::vector<int> sfx_;
  std::vector<std::string> logs_;

  std::unique_ptr<platform::StderrLog> log_;
  std::unique_ptr<platform::HeadlessSystem> system_;
  std::unique_ptr<platform::HeadlessAudio> audio_;
  std::unique_ptr<platform::sdl::OffscreenGraphics> graphics_;
  std::unique_ptr<platform::SqliteStore> sqlite_;
  std::unique_ptr<TracingStore> store_;
  platform::HeadlessInput input_;
  platform::DeviceSwitches switches_;
  std::unique_ptr<Session> session_;
};

}  // namespace

bool parseScriptLine(const std::string& line, std::vector<std::string>* words, std::string* error) {
  words->clear();
  if (line.size() > kMaxLine) {
    *error = "line is longer than " + std::to_string(kMaxLine) + " characters";
    return false;
  }
  size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos || line[first] == '#') return true;
  if (!splitWords(line, words, error)) {
    words->clear();
    return false;
  }
  return true;
}

int runScript(const RunnerOptions& options, std::ostream& trace) {
  Runner r(options, trace);
  int rc = r.run();
  Log::setListener(nullptr);
  return rc;
}

}  // namespace vesk
