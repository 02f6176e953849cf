#include "app/app.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include <cstdio>
#include <ctime>
#include <fstream>

#include "app/numbers.h"
#include "app/runner.h"
#include "room/moves_vesk.h"
#include "services/ads/ad_settings.h"
#include "services/countries.h"
#include "core/rules.h"
#include "puzzles/cutscenes.h"
#include "puzzles/dial_locks.h"
#include "core/views.h"
#include "app/session.h"
#include "app/window_game.h"
#include "engine/log.h"
#include "game/register.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/resources.h"
#include "platform/sdl/desktop_window.h"
#include "platform/sdl/media_files.h"
#include "platform/sdl/offscreen_graphics.h"
#include "platform/sqlite_store.h"

namespace vesk {
namespace {

struct Args {
  bool headless = false, checkContent = false, offline = false, help = false, listTypes = false;
  // Content and flags default to the data folder found beside the program.
  std::string script, store, content, flags, firstScene;
  int frames = 0;           // stop after this many frames and print the CPU time per frame
  bool software = false;    // the software renderer (for measurements against a bare loop)
  bool tour = false;        // show every view and close-up twice, printing resident memory after each pass
  std::string probeDisplay;  // run as the display's GL probe, writing the answer here
  bool reportFirstFrame = false;  // print the monotonic clock when the first frame has been presented
  std::string error;
};

// Every option the program takes: its name, the value it is followed by (none
// for a switch), what it does, and how it sets the arguments. The usage text
// is made from this table.
struct Option {
  const char* name;
  const char* value;  // "PATH", or nullptr for a switch
  const char* help;
  void (*set)(Args&, const std::string& value);
};

const std::vector<Option>& options() {
  static const std::vector<Option> table = {
      {"--headless", nullptr, "run without a window (with --script)", [](Args& a, const std::string&) { a.headless = true; }},
      {"--script", "FILE", "the runner's script (- for standard input)",
       [](Args& a, const std::string& v) { a.script = v; }},
      {"--check-content", nullptr, "load every scene, rule and asset and report what is wrong",
       [](Args& a, const std::string&) { a.checkContent = true; }},
      {"--store", "PATH", "the settings store file (default: the data folder's settings.db)",
       [](Args& a, const std::string& v) { a.store = v; }},
      {"--content", "DIR", "the game's content folder", [](Args& a, const std::string& v) { a.content = v; }},
      {"--flags", "DIR", "the folder of flag pictures (default: the content's flags)",
       [](Args& a, const std::string& v) { a.flags = v; }},
      {"--scene", "NAME", "the first scene", [](Args& a, const std::string& v) { a.firstScene = v; }},
      {"--offline", nullptr, "play as if there were no internet", [](Args& a, const std::string&) { a.offline = true; }},
      {"--list-types", nullptr, "print every component type and its operations",
       [](Args& a, const std::string&) { a.listTypes = true; }},
      {"--software", nullptr, "measure: the software renderer instead of GL",
       [](Args& a, const std::string&) { a.software = true; }},
      {"--frames", "N", "measure: stop after N frames and print the CPU time per frame",
       [](Args& a, const std::string& v) {
         long long n = 0;
         if (!readWhole(v, 1, 2147483647LL, &n, &a.error))
           a.error = "--frames: " + a.error;
         else
           a.frames = static_cast<int>(n);
       }},
      {"--tour", nullptr, "measure: show every view and close-up twice, printing resident memory after each pass",
       [](Args& a, const std::string&) { a.tour = true; }},
      {"--report-first-frame", nullptr, "measure: print \"first frame at NS\" (the monotonic clock) once it is shown",
       [](Args& a, const std::string&) { a.reportFirstFrame = true; }},
      {"--probe-display", "FILE", "(the game runs itself so) ask the display about GL and write the answer to FILE",
       [](Args& a, const std::string& v) { a.probeDisplay = v; }},
      {"--help", nullptr, "this text (also -h)", [](Args& a, const std::string&) { a.help = true; }},
  };
  return table;
}

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc && a.error.empty(); ++i) {
    std::string s = argv[i];
    if (s == "-h") s = "--help";
    auto o = std::find_if(options().begin(), options().end(), [&](const Option& o) { return s == o.name; });
    if (o == options().end()) {
      a.error = "unknown option " + s;
    } else if (o->value && i + 1 >= argc) {
      a.error = s + " needs a value (" + o->value + ")";
    } else {
      o->set(a, o->value ? argv[++i] : "");
    }
  }
  return a;
}

std::string usage() {
  std::string u =
      "usage: vesk [OPTION ...]                           play in a window\n"
      "       vesk --headless --script FILE [OPTION ...]  run a script, printing its trace\n"
      "       vesk --check-content [--content DIR]        check the game's content\n"
      "options:\n";
  for (const Option& o : options()) {
    std::string head = std::string("  ") + o.name + (o.value ? std::string(" ") + o.value : "");
    head.resize(std::max<size_t>(head.size() + 1, 26), ' ');
    u += head + o.help + "\n";
  }
  u += "script commands (one a line; # starts a comment):\n";
  std::string commands = scriptCommandsUsage();
  for (size_t p = 0; p < commands.size();) {
    size_t nl = commands.find('\n', p);
    u += "  " + commands.substr(p, nl - p + 1);
    p = nl + 1;
  }
  u += "The content is found in ../share/vesk/content beside the program (or $VESK_DATA_DIR/content).\n";
  return u;
}

// Decodes every picture and sound under the content folder, as the game
// would; prints each one that fails, with its file. Returns how many failed.
int checkAssets(const std::string& contentDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> paths;
  std::error_code ec;
  auto opts = fs::directory_options::skip_permission_denied | fs::directory_options::follow_directory_symlink;
  for (fs::recursive_directory_iterator it(contentDir, opts, ec), end; !ec && it != end; it.increment(ec)) {
    if (it.depth() > 16 || it->path().filename() == "CMakeFiles") {
      it.disable_recursion_pending();
      continue;
    }
    std::string ext = it->path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    std::error_code typeEc;
    if ((ext == ".png" || ext == ".svg" || ext == ".wav") && !it->is_directory(typeEc))
      paths.push_back(it->path().string());
  }
  if (ec) std::cerr << contentDir << ": cannot be listed: " << ec.message() << "\n";
  std::sort(paths.begin(), paths.end());
  int bad = ec ? 1 : 0;
  for (const std::string& path : paths) {
    std::string err;
    if (!platform::sdl::checkAssetFile(path, &err)) {
      std::cerr << err << "\n";
      ++bad;
    }
  }
  if (!bad) std::cerr << "ok: " << paths.size() << " pictures and sounds decoded\n";
  return bad;
}

// The rule book's problems, and what the component types cannot hold.
std::vector<std::string> rulesContentErrors() {
  std::vector<std::string> out = rules::book().errors();
  if (rules::book().dialRows().size() > static_cast<size_t>(kMaxDialRows))
    out.push_back("content/flat/locks.yaml: more than " + std::to_string(kMaxDialRows) + " dial rows");
  if (cutsceneTypes().size() > static_cast<size_t>(kMaxCutscenes))
    out.push_back("content/flat/cutscenes.yaml: more than " + std::to_string(kMaxCutscenes) + " cut-scenes");
  for (const rules::TypeRules& t : rules::book().types())
    if (t.objects.size() > RuleComponent::kMaxObjects)
      out.push_back(t.type + ": more than " + std::to_string(RuleComponent::kMaxObjects) + " objects");
  return out;
}

int checkContent(const Args& a) {
  std::cerr << "content: " << a.content << "\n";
  platform::StderrLog log;
  platform::Resources res(a.flags);
  platform::sdl::OffscreenGraphics graphics(a.content, [res](const std::string& n) { return res.path(n); }, &log);
  platform::HeadlessDevices devices(a.content, ":memory:", &log, res);
  devices.graphics = &graphics;
  Session session(devices.platform(), a.content);
  session.scenes().strictAssets = true;
  std::vector<std::string> scenes;
  std::vector<ContentError> errors;
  if (!session.scenes().readBuild(&scenes, &errors)) {
    for (auto& e : errors) std::cerr << e.str() << "\n";
    return 1;
  }
  int bad = 0;
  // The flat's rules first: every problem with its file and line.
  std::vector<std::string> ruleErrors = rulesContentErrors();
  for (const std::string& e : ruleErrors) std::cerr << e << "\n";
  int badRules = static_cast<int>(ruleErrors.size());
  for (const auto& name : scenes) {
    std::string err;
    if (!session.world().loadSceneNow(name, &err)) {
      std::cerr << err << "\n";
      ++bad;
    } else {
      std::cerr << "ok: " << name << "\n";
    }
  }
  // The consent screen's country list is data too (needed when the build has the screen).
  CountriesFlags::Table countries;
  std::string countryError;
  int badSettings = 0;
  const std::string countryFile = a.content + "/settings/countries.yaml";
  const bool needCountries = std::find(scenes.begin(), scenes.end(), "gdpr") != scenes.end();
  if (!needCountries && !platform::files::isFile(countryFile)) {
    // a build without the consent screen needs no country list
  } else if (!CountriesFlags::readFile(countryFile, countries, &countryError)) {
    std::cerr << countryError << "\n";
    badSettings = 1;
  } else {
    std::cerr << "ok: settings/countries.yaml\n";
    // ...and its names in every language the game's texts are written in.
    const std::string namesFile = a.content + "/settings/country_names.yaml";
    for (const std::string& lang : CountriesFlags::translatedLanguages()) {
      CountriesFlags::Table translated;
      if (!CountriesFlags::readNamesFile(namesFile, lang, countries, translated, &countryError)) {
        std::cerr << countryError << "\n";
        badSettings = 1;
        break;
      }
    }
    if (!badSettings) std::cerr << "ok: settings/country_names.yaml\n";
  }
  int badAssets = checkAssets(a.content);
  if (bad || badAssets || badSettings || badRules) {
    std::cerr << "content check failed:";
    const char* sep = "";
    if (badRules) std::cerr << " " << badRules << " problem(s) in the flat's rules", sep = ",";
    if (bad) std::cerr << sep << " " << bad << " scene(s) with problems", sep = ",";
    if (badAssets) std::cerr << sep << " " << badAssets << " picture(s) or sound(s) that cannot be used", sep = ",";
    if (badSettings) std::cerr << sep << " a country list that cannot be used";
    std::cerr << "\n";
    return 1;
  }
  std::cerr << "content is fine\n";
  return 0;
}

// Peak resident memory of this process, in MB.
double peakResidentMb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

// The display's answer about OpenGL is kept beside the store it belongs to
// (the data folder's, as the window's system finds it, when none is given).
std::string displayNotePath(const std::string& store) {
  if (store == ":memory:") return {};
  if (!store.empty()) return store + "-display";
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string home = platform::files::homeFolder();
  if (xdg && *xdg == '/') return std::string(xdg) + "/vesk/display";
  return home.empty() ? std::string() : home + "/.local/share/vesk/display";
}

int play(const Args& a) {
  platform::StderrLog log;
  platform::sdl::DesktopOptions o = windowOptions(a.content, platform::Resources(a.flags), &log);
  o.forceOffline = a.offline;
  o.softwareRenderer = a.software;
  o.displayNotePath = displayNotePath(a.store);
  platform::sdl::settleMemoryUse();
  // The flat's rules (read from the text built into the game, some 13 ms of
  // parsing) are read on a thread of their own while the window opens, which
  // is mostly waiting for the display server; the session takes them when
  // it starts (waiting, if it must, for the reading to end).
  // (Joined when play() returns; the web build's library has no std::jthread.)
  struct Joined {
    std::thread thread;
    ~Joined() {
      if (thread.joinable()) thread.join();
    }
  } rulesReader{std::thread([] { rules::book(); })};
  WindowGame game(o, nullptr, [&](platform::System& system) {
    std::string path = a.store;
    if (path.empty()) {
      std::string folder = system.dataFolder();
      // No folder for the save (no home folder at all): the game runs, and every save says it did not reach a file.
      path = folder.empty() ? "" : folder + "/settings.db";
    }
    return std::make_unique<platform::SqliteStore>(path, &log);
  });
  std::string err;
  if (!game.start(a.firstScene, &err)) {
    std::cerr << "vesk: " << err << "\n";
    return 1;
  }
  std::clock_t cpuStart = std::clock();
  int frame = 0;
  bool reportFirst = a.reportFirstFrame;
  ViewTour tour;
  for (;;) {
    if (a.tour && tour.step(game.session().world())) {
      std::printf("pass %d: peak resident %.1f MB\n", tour.passes(), peakResidentMb());
      std::fflush(stdout);
      if (tour.passes() == 2) break;
    }
    bool quit = game.frame([&] {
      if (!reportFirst) return;
      timespec t{};
      clock_gettime(CLOCK_MONOTONIC, &t);
      std::printf("first frame at %lld\n", t.tv_sec * 1000000000LL + t.tv_nsec);
      std::fflush(stdout);
      reportFirst = false;
    });
    if (quit) break;
    if (a.frames > 0 && ++frame >= a.frames) {
      std::printf("cpu ms per frame: %.3f\n", double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC / frame);
      break;
    }
    if (!a.software && !a.tour) game.window().waitForNextFrame();
  }
  game.finish();
  return 0;
}

}  // namespace

int runApp(int argc, char** argv) {
  // The ad key must not reach any program the game starts: out of the environment before anything runs.
  ads::takeApiKeyFromEnvironment();
  Args a = parse(argc, argv);
  if (a.help) {
    std::cout << usage();
    return 0;
  }
  if (!a.error.empty()) {
    std::cerr << "vesk: " << a.error << " (vesk --help lists the options)\n";
    return 2;
  }
  if (a.listTypes) {
    // Every component type and its operations, one type per line (for the scene tools).
    registerAllTypes();
    for (const TypeInfo* t : TypeRegistry::global().all()) {
      std::cout << t->name;
      for (const TypeInfo* b = t; b; b = b->base)
        for (auto& [name, op] : b->ops) std::cout << " " << name;
      std::cout << "\n";
    }
    return 0;
  }
  if (a.content.empty()) {
    std::string data = platform::files::findDataFolder();
    if (data.empty()) {
      std::cerr << "vesk: the game's content was not found beside the program (" << platform::files::programFolder()
                << "/../share/vesk/content); name it with --content DIR or VESK_DATA_DIR\n";
      return 1;
    }
    a.content = data + "/content";
  }
  if (a.flags.empty()) a.flags = a.content + "/flags";
  if (!a.probeDisplay.empty()) return platform::sdl::DesktopWindow::probeDisplay(a.probeDisplay);
  if (a.checkContent) return checkContent(a);
  if (a.headless) {
    if (a.script.empty()) {
      std::cerr << "vesk: --headless needs --script FILE\n";
      return 2;
    }
    RunnerOptions r{a.script, a.store, a.content, a.flags};
    return runScript(r, std::cout);
  }
  return play(a);
}

}  // namespace vesk
