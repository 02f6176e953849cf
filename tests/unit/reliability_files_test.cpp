// Files that are not what they should be: folders, named pipes and devices
// where a file should be, files too large for their kind, script lines that
// never end. Each is refused with a message naming the file, nothing blocks,
// and the game goes on with what it has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include <SDL.h>
#include <SDL_image.h>

#include "app/app.h"
#include "app/runner.h"
#include "core/links.h"
#include "engine/log.h"
#include "engine/utf8.h"
#include "engine/widgets/text.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"
#include "platform/sdl/media_files.h"
#include "platform/sdl/offscreen_graphics.h"
#include "services/ads/ad_settings.h"
#include "tests/unit/reliability_support.h"

namespace vesk::reliability {
namespace {

namespace fs = std::filesystem;
namespace files = platform::files;

// Runs `work` in a child process and hands back what it returned, or nothing
// when it did not finish within `seconds` (it blocked) or died.
std::optional<std::string> inChild(int seconds, const std::function<std::string()>& work) {
  int out[2];
  if (pipe(out) != 0) return std::nullopt;
  pid_t pid = fork();
  if (pid == 0) {
    close(out[0]);
    alarm(static_cast<unsigned>(seconds));
    std::string r = work();
    (void)!write(out[1], r.data(), r.size());
    _exit(0);
  }
  close(out[1]);
  std::string r;
  char buf[4096];
  for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;) r.append(buf, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return r;
}

std::string describe(const files::ReadResult& r) {
  if (r.ok) return "ok:" + r.bytes;
  return std::string(r.missing ? "missing:" : "error:") + r.error;
}

TEST(PlatformFiles, ReadsOnlyRegularFilesWithinTheirKindsLimit) {
  TempDir tmp("files-read");
  std::ofstream(tmp.file("plain.yaml")) << "a: 1\n";
  fs::create_directory(tmp.path() / "folder.yaml");
  ASSERT_EQ(mkfifo(tmp.file("pipe.yaml").c_str(), 0600), 0);
  fs::create_symlink(tmp.file("plain.yaml"), tmp.path() / "link.yaml");
  // A sparse file: large on paper, nothing on the disk.
  {
    int fd = open(tmp.file("huge.yaml").c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, off_t(files::sizeLimit(files::Kind::Scene)) + 1), 0);
    close(fd);
  }
  struct Case {
    const char* what;
    std::string path;
    std::string expect;  // the start of describe()
    const char* says;    // a part of the message
  };
  const Case cases[] = {
      {"a plain file", tmp.file("plain.yaml"), "ok:a: 1\n", ""},
      {"a link to a plain file", tmp.file("link.yaml"), "ok:a: 1\n", ""},
      {"no file", tmp.file("none.yaml"), "missing:", "no such file"},
      {"a folder", tmp.file("folder.yaml"), "error:", "is a folder, not a scene file"},
      {"a named pipe nobody writes to", tmp.file("pipe.yaml"), "error:", "is a named pipe, not a scene file"},
      {"a device", "/dev/zero", "error:", "is a device, not a scene file"},
      {"larger than a scene file may be", tmp.file("huge.yaml"), "error:", "too large for a scene file"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = inChild(5, [&] { return describe(files::read(c.path, files::Kind::Scene)); });
    ASSERT_TRUE(got) << c.what << ": the read blocked or crashed";
    EXPECT_EQ(got->rfind(c.expect, 0), 0u) << c.what << ": " << *got;
    EXPECT_NE(got->find(c.says), std::string::npos) << c.what << ": " << *got;
    if (c.expect == "error:") {
      EXPECT_NE(got->find(c.path), std::string::npos) << c.what << ": names the file";
    }
  }
}

// A log that keeps its lines, for the settings readers (they log through the game's log).
struct LogCapture : KeptLog {
  LogCapture() { Log::setSink(this); }
  ~LogCapture() { Log::setSink(nullptr); }
};

// The player's links.yaml and the content's ads.yaml replaced by a folder or a
// named pipe: the game used to die of an uncaught exception (or wait forever).
TEST(ReliabilityFiles, SettingsThatAreNotFilesAreRefusedAndTheDefaultsStay) {
  enum What { Folder, Pipe };
  for (What what : {Folder, Pipe}) {
    const char* name = what == Folder ? "folder" : "pipe";
    std::optional<std::string> got = inChild(10, [&]() -> std::string {
      TempDir tmp(std::string("files-settings-") + name);
      fs::create_directories(tmp.path() / "config/vesk");
      fs::create_directories(tmp.path() / "content/settings");
      fs::copy_file(std::string(VESK_CONTENT_DIR) + "/settings/links.yaml", tmp.path() / "content/settings/links.yaml");
      for (const fs::path& p : {tmp.path() / "config/vesk/links.yaml", tmp.path() / "content/settings/ads.yaml"}) {
        if (what == Folder) fs::create_directory(p);
        else mkfifo(p.c_str(), 0600);
      }
      setenv("XDG_CONFIG_HOME", (tmp.path() / "config").c_str(), 1);
      MiniContent content(tmp.path() / "content");  // its settings folder is the one above
      content.scene("s");
      Launch game(content.dir(), ":memory:");
      std::string err;
      if (!game.session->start("", &err)) return "start: " + err;
      LogCapture log;
      links::reload(content.dir());
      ads::reloadSettings(content.dir());
      std::string r;
      // The content's own addresses are still there; the ads run on their defaults.
      r += links::address("forum").empty() ? "no-forum " : "forum ";
      r += ads::settings().headerAdUnit.empty() && ads::settings().videoSeconds == 5.0f ? "ads-defaults " : "ads-? ";
      r += log.has(tmp.file("config/vesk/links.yaml")) ? "links-named " : "links-unnamed ";
      r += log.has(tmp.file("content/settings/ads.yaml")) ? "ads-named" : "ads-unnamed";
      return r;
    });
    ASSERT_TRUE(got) << name << ": reading the settings crashed or blocked";
    EXPECT_EQ(*got, "forum ads-defaults links-named ads-named") << name;
  }
}

int runQuietly(const RunnerOptions& o, std::string* err) {
  std::ostringstream trace, e;
  std::streambuf* old = std::cerr.rdbuf(e.rdbuf());
  int rc = runScript(o, trace);
  std::cerr.rdbuf(old);
  *err = e.str();
  return rc;
}

// Killed headless runs leave their folders ($TMPDIR/vesk-headless-PID-XXXXXX,
// or -PID as older runs named them) behind; the next run removes those of
// processes that are gone, and only those: the folder of a live process, a
// link named like one (and what it points to), another user's folder and
// other names stay.
TEST(ReliabilityFiles, FoldersOfKilledHeadlessRunsAreRemovedAtTheNextStart) {
  TempDir tmp("files-stale");
  auto deadPid = [] {
    pid_t pid = fork();
    if (pid == 0) _exit(0);
    waitpid(pid, nullptr, 0);
    return std::to_string(pid);
  };
  auto folder = [&](const std::string& name) {
    fs::create_directories(tmp.path() / name / "cache");
    std::ofstream(tmp.path() / name / "cache/shared img.png") << "a capture";
    return tmp.path() / name;
  };
  const std::string dead = deadPid(), deadLink = deadPid(), deadOther = deadPid();
  const std::vector<fs::path> stale = {folder("vesk-headless-" + dead), folder("vesk-headless-" + dead + "-a1B2c3")};
  std::vector<fs::path> kept = {folder("vesk-headless-" + std::to_string(getpid())),
                                folder("vesk-headless-" + std::to_string(getpid()) + "-a1B2c3"),
                                folder("vesk-headless-1"), folder("vesk-headless-x" + dead),
                                folder("vesk-headless-0" + dead), folder("vesk-headless-" + dead + "-a1B2c3d"),
                                folder("vesk-headless-" + dead + "-a1B.c3"), folder("vesk-other-" + dead)};
  fs::path target = folder("target");
  fs::create_directory_symlink(target, tmp.path() / ("vesk-headless-" + deadLink));
  kept.push_back(tmp.path() / ("vesk-headless-" + deadLink));
  if (geteuid() == 0) {  // another user's folder can be made only as root
    fs::path other = folder("vesk-headless-" + deadOther);
    ASSERT_EQ(chown(other.c_str(), 65534, 65534), 0);
    kept.push_back(other);
  }
  std::optional<std::string> got = inChild(20, [&] {
    setenv("TMPDIR", tmp.path().c_str(), 1);
    platform::HeadlessSystem system;
    return std::string(fs::is_directory(system.cacheFolder()) ? "" : "no cache folder");
  });
  ASSERT_TRUE(got) << "crashed or blocked";
  EXPECT_EQ(*got, "");
  for (const fs::path& p : stale) EXPECT_FALSE(fs::exists(p)) << p << ": the folder of a killed run is still there";
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(p))) << p << " was removed";
  EXPECT_TRUE(fs::exists(target / "cache/shared img.png")) << "a link's target was emptied";
  int own = 0;
  for (auto& e : fs::directory_iterator(tmp.path())) own += e.path().filename().string().rfind("vesk-headless-", 0) == 0;
  EXPECT_EQ(own, int(kept.size()) - 1) << "the run's own folder was left behind";
}

// Two headless systems in one process (a test that boots the game twice)
// keep a folder each: the end of one leaves the other's folders and files.
TEST(ReliabilityFiles, TwoHeadlessSystemsInOneProcessKeepTheirOwnFolders) {
  auto first = std::make_unique<platform::HeadlessSystem>();
  platform::HeadlessSystem second;
  EXPECT_NE(first->cacheFolder(), second.cacheFolder());
  EXPECT_NE(first->dataFolder(), second.dataFolder());
  std::ofstream(second.dataFolder() + "/settings.db") << "a save";
  const std::string firstCache = first->cacheFolder();
  first.reset();
  EXPECT_FALSE(fs::exists(firstCache)) << "the first system left its folder behind";
  EXPECT_TRUE(fs::is_directory(second.cacheFolder())) << "the first system removed the second's cache folder";
  EXPECT_TRUE(fs::exists(second.dataFolder() + "/settings.db")) << "the first system removed the second's save";
}

// A script that is a folder or a pipe is refused, with its name; a script line
// that never ends (on standard input, from a writer that keeps it open) is
// refused once it passes the limit, not read whole.
TEST(ReliabilityFiles, ScriptsThatAreNotFilesOrNeverEndAreRefused) {
  TempDir tmp("files-script");
  fs::create_directory(tmp.path() / "folder.vsk");
  ASSERT_EQ(mkfifo(tmp.file("pipe.vsk").c_str(), 0600), 0);
  for (const char* name : {"folder.vsk", "pipe.vsk"}) {
    std::string path = tmp.file(name);
    std::optional<std::string> got = inChild(10, [&] {
      RunnerOptions o;
      o.script = path;
      o.contentDir = VESK_CONTENT_DIR;
      std::string err;
      int rc = runQuietly(o, &err);
      return std::to_string(rc) + " " + err;
    });
    ASSERT_TRUE(got) << name << ": blocked or crashed";
    EXPECT_EQ(got->rfind("2 ", 0), 0u) << name << ": " << *got;
    EXPECT_NE(got->find(path), std::string::npos) << name << ": " << *got;
  }

  // A writer that sends one endless line and keeps the pipe open.
  int in[2];
  ASSERT_EQ(pipe(in), 0);
  pid_t writer = fork();
  if (writer == 0) {
    close(in[0]);
    std::string line = "frames 1\n" + std::string(kMaxScriptLine * 4, 'x');
    (void)!write(in[1], line.data(), line.size());
    sleep(60);
    _exit(0);
  }
  close(in[1]);
  std::optional<std::string> got = inChild(20, [&] {
    dup2(in[0], 0);
    RunnerOptions o;
    o.script = "-";
    o.contentDir = VESK_CONTENT_DIR;
    std::string err;
    int rc = runQuietly(o, &err);
    return std::to_string(rc) + " " + err;
  });
  close(in[0]);
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  ASSERT_TRUE(got) << "the runner waited for the end of an endless line";
  EXPECT_EQ(got->rfind("2 ", 0), 0u) << *got;
  EXPECT_NE(got->find("-:2: "), std::string::npos) << *got;
  EXPECT_NE(got->find("longer than"), std::string::npos) << *got;
}


// The runner's screenshot on a full disk (a process that may not grow a file
// past 64 bytes): exit 2 naming the file, and no empty or cut picture left
// where the last whole one was.
TEST(ReliabilityFiles, AScreenshotOnAFullDiskFailsAndLeavesTheLastOneWhole) {
  TempDir tmp("files-fulldisk");
  const std::string shot = tmp.file("shot.png");
  std::ofstream(shot) << "the last screenshot";
  std::ofstream(tmp.file("s.vsk")) << "start\nframes 2\nscreenshot \"" << shot << "\"\n";
  std::optional<std::string> got = inChild(30, [&] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit small {64, 64};
    setrlimit(RLIMIT_FSIZE, &small);
    RunnerOptions o;
    o.script = tmp.file("s.vsk");
    o.contentDir = VESK_CONTENT_DIR;
    std::string err;
    int rc = runQuietly(o, &err);
    return std::to_string(rc) + " " + err;
  });
  ASSERT_TRUE(got) << "the runner crashed";
  EXPECT_EQ(got->rfind("2 ", 0), 0u) << *got;
  EXPECT_NE(got->find("could not write the screenshot " + shot), std::string::npos) << *got;
  std::ifstream f(shot, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), {}), "the last screenshot");
  int files = 0;
  for (auto& e : fs::directory_iterator(tmp.path())) files += e.path().filename().string().find("shot") != std::string::npos;
  EXPECT_EQ(files, 1) << "a piece of the new screenshot was left behind";
}

// A label of megabytes used to cost a second of layout; it lays out its first
// kMaxLabelBytes (cut where a character starts) and a warning says so.
TEST(ReliabilityContent, AHugeLabelShowsItsFirstPartAndSaysSo) {
  struct Case {
    const char* what;
    std::string text;
    std::size_t quads;  // characters laid out
    const char* says;
  };
  const std::size_t limit = Text::kMaxLabelBytes;
  std::string accents;
  for (int i = 0; i < 10000; ++i) accents += "\xC3\xA9";  // é, two bytes each
  const Case cases[] = {
      {"a short label", "Open the safe", 13, ""},
      {"a label just at the limit", std::string(limit, 'a'), limit, ""},
      {"ten megabytes", std::string(10 << 20, 'a'), limit, "holds 10485760 bytes of text"},
      {"two-byte letters past the limit", accents, limit / 2, "holds 20000 bytes of text; only the first 8192"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    Text label;
    label.setText(c.text);
    label.rebuild();
    EXPECT_EQ(label.vertices().size(), c.quads * 4) << c.what;
    EXPECT_EQ(label.text(), c.text) << c.what << ": the text itself is kept";
    if (*c.says) {
      EXPECT_TRUE(log.has(c.says)) << c.what;
    } else {
      EXPECT_TRUE(log.lines.empty()) << c.what << ": " << (log.lines.empty() ? "" : log.lines[0]);
    }
  }
}

// Found by fuzzing the label layout: U+FFFF in a label (the line breaking
// library's end-of-text mark) stopped the game on an assertion. Labels with
// it, with numbers past U+10FFFF and with surrogates lay out one quad per
// character.
TEST(ReliabilityContent, LabelsWithCharactersOutsideUnicodeLayOut) {
  const std::string texts[] = {
      "caf\xC3\xA9 \xEF\xBF\xBF end",       // U+FFFF
      "\xF4\x20\x20\x80 beyond",              // read as a number past U+10FFFF
      "\xED\xA0\x80 half a pair",             // a surrogate
      std::string("\xEF\xBF\xBF", 3) + "\n\xEF\xBF\xBF",
  };
  for (const std::string& text : texts) {
    std::optional<std::string> got = inChild(10, [&] {
      Text label;
      label.setText(text);
      label.rebuild();
      return std::to_string(label.vertices().size() / 4) + " of " + std::to_string(decodeUtf8(text).size());
    });
    ASSERT_TRUE(got) << "laying out \"" << text << "\" stopped the game";
    const std::size_t of = got->find(" of ");
    EXPECT_EQ(got->substr(0, of), got->substr(of + 4)) << text;
  }
}

// ---- pictures and sounds

std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// A real PNG of w x h (one colour: tiny on the disk however large it is).
std::string pngOf(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) return "";
  SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 200, 40, 40));
  std::string path = (fs::temp_directory_path() / ("vesk-png-" + std::to_string(getpid()) + ".png")).string();
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::string bytes = readAll(path);
  fs::remove(path);
  return bytes;
}

std::string svgOf(const std::string& rootAttributes) {
  return "<?xml version=\"1.0\"?>\n<!-- a drawing -->\n<svg xmlns=\"http://www.w3.org/2000/svg\" " + rootAttributes +
         "><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#c00\"/></svg>\n";
}

// Pictures that declare more than a picture may have are refused from their
// header, before any pixel is decoded (a 25000 x 25000 SVG used to crash the
// rasteriser; a small PNG of 16384 x 16384 took gigabytes). Pictures within
// the limits decode at the size they declare; broken ones say why.
TEST(ReliabilityPictures, SizesAreCheckedBeforeDecodingAndBrokenPicturesSayWhy) {
  using platform::sdl::PictureFormat;
  const std::string good = pngOf(40, 20);
  ASSERT_FALSE(good.empty());
  std::string bombHeader = pngOf(16, 16);
  // The same PNG claiming 16384 x 16384 (the decoder would ask for 1 GB first).
  for (int at : {16, 20}) {
    bombHeader[at] = 0, bombHeader[at + 1] = 0, bombHeader[at + 2] = 0x40, bombHeader[at + 3] = 0;
  }
  struct Case {
    const char* what;
    std::string bytes;
    PictureFormat format;
    int width, height;  // 0: refused
    const char* says;
  };
  const Case cases[] = {
      {"a PNG", good, PictureFormat::Png, 40, 20, ""},
      {"a PNG as wide as allowed", pngOf(platform::sdl::kMaxPictureSide, 2), PictureFormat::Png,
       platform::sdl::kMaxPictureSide, 2, ""},
      {"a PNG wider than allowed", pngOf(platform::sdl::kMaxPictureSide + 1, 2), PictureFormat::Png, 0, 0,
       "declares 4097 x 2 pixels"},
      {"a PNG of more pixels than allowed", pngOf(3000, 3000), PictureFormat::Png, 0, 0, "declares 3000 x 3000"},
      {"a PNG header claiming 16384 x 16384", bombHeader, PictureFormat::Png, 0, 0, "declares 16384 x 16384"},
      {"an empty file", "", PictureFormat::Png, 0, 0, "not a PNG picture"},
      {"garbage", "hello, this is not a picture at all, just words", PictureFormat::Png, 0, 0, "not a PNG picture"},
      {"a PNG cut after its header", good.substr(0, 40), PictureFormat::Png, 0, 0, "cut short"},
      {"a PNG cut in half", good.substr(0, good.size() / 2), PictureFormat::Png, 0, 0, "cut short"},
      // Found by fuzzing: an IDAT chunk of 230 bytes claiming 1.7 GB kept the decoder busy for seconds.
      {"a PNG chunk claiming more than the file", good.substr(0, 33) + std::string("\x66\x00\x00\xad", 4) + "IDAT" +
                                                       good.substr(41),
       PictureFormat::Png, 0, 0, "declares 1711276205 bytes"},
      {"an SVG in pixels", svgOf("width=\"30\" height=\"12px\""), PictureFormat::Svg, 30, 12, ""},
      {"an SVG in inches", svgOf("width=\"1in\" height=\"0.5in\""), PictureFormat::Svg, 96, 48, ""},
      {"an SVG sized by its viewBox", svgOf("viewBox=\"0 0 64,32\""), PictureFormat::Svg, 64, 32, ""},
      {"an SVG of 25000 x 25000", svgOf("width=\"25000\" height=\"25000\""), PictureFormat::Svg, 0, 0,
       "declares 25000 x 25000"},
      {"an SVG of 20000 x 20000 by its viewBox", svgOf("width=\"100%\" viewBox=\"0 0 20000 20000\""),
       PictureFormat::Svg, 0, 0, "declares 20000 x 20000"},
      {"an SVG 5000 wide in its own units", svgOf("width=\"52in\" height=\"1in\""), PictureFormat::Svg, 0, 0,
       "declares 4992 x 96"},
      {"an SVG without a size", svgOf(""), PictureFormat::Svg, 0, 0, "declares no size"},
      {"text that is not XML", "width=10 height=10 <svg", PictureFormat::Svg, 0, 0, "not an SVG drawing"},
      {"another XML document", "<?xml version=\"1.0\"?><html width=\"10\" height=\"10\"/>", PictureFormat::Svg, 0,
       0, "not an SVG drawing"},
      {"an SVG whose element never ends", "<svg width=\"10\" height=\"10", PictureFormat::Svg, 0, 0, "does not end"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> got = inChild(20, [&]() -> std::string {
      std::string why;
      SDL_Surface* s = platform::sdl::decodePicture(c.bytes, c.format, &why);
      if (!s) return "refused: " + why;
      std::string r = std::to_string(s->w) + "x" + std::to_string(s->h);
      SDL_FreeSurface(s);
      return r;
    });
    ASSERT_TRUE(got) << c.what << ": decoding crashed";
    if (c.width) {
      EXPECT_EQ(*got, std::to_string(c.width) + "x" + std::to_string(c.height)) << c.what;
    } else {
      EXPECT_EQ(got->rfind("refused: ", 0), 0u) << c.what << ": " << *got;
      EXPECT_NE(got->find(c.says), std::string::npos) << c.what << ": " << *got;
    }
  }
}

// The game's own drawing path: a picture that is too large, or a named pipe
// in place of a picture, is a missing picture with one line naming it; the
// frame is still drawn and captured.
TEST(ReliabilityPictures, TheGraphicsRefuseHugePicturesAndPipesAndDrawOn) {
  TempDir tmp("files-graphics");
  fs::create_directories(tmp.path() / "art");
  std::ofstream(tmp.file("art/huge.svg")) << svgOf("width=\"25000\" height=\"25000\"");
  ASSERT_EQ(mkfifo(tmp.file("art/pipe.png").c_str(), 0600), 0);
  std::ofstream(tmp.file("art/fine.png"), std::ios::binary) << pngOf(8, 8);
  std::optional<std::string> got = inChild(20, [&]() -> std::string {
    KeptLog log;
    platform::sdl::OffscreenOptions o;
    o.width = 108, o.height = 192;
    platform::sdl::OffscreenGraphics g(tmp.path().string(), nullptr, &log, o);
    std::string r;
    for (const char* name : {"art/huge", "art/pipe", "art/fine"}) r += g.info(g.texture(name)).ok ? "1" : "0";
    int w = 0, h = 0;
    r += g.capturePng(tmp.file("shot.png"), &w, &h) ? " captured" : " not captured";
    r += log.has(tmp.file("art/huge.svg") + ": declares 25000 x 25000") ? " huge-named" : " huge-unnamed";
    r += log.has("art/pipe") ? " pipe-named" : " pipe-unnamed";
    return r;
  });
  ASSERT_TRUE(got) << "the graphics crashed or blocked";
  EXPECT_EQ(*got, "001 captured huge-named pipe-named");
}

// Fonts: a face's font in the content's fonts/ folder comes before the
// configured file (a browser build has no system fonts); a named pipe there
// is passed over without waiting, and the configured file is used.
TEST(ReliabilityPictures, FontsInTheContentComeFirstAndPipesArePassedOver) {
  TempDir tmp("files-fonts");
  fs::create_directories(tmp.path() / "fonts");
  fs::copy_file(platform::sdl::kDejaVuSans, tmp.path() / "fonts/korean.ttf");
  ASSERT_EQ(mkfifo(tmp.file("fonts/japanese.ttf").c_str(), 0600), 0);
  std::optional<std::string> got = inChild(20, [&] {
    KeptLog log;
    platform::sdl::OffscreenOptions o;
    o.width = 108, o.height = 192;
    o.graphics.korean = {tmp.file("no-such-font.ttc"), 1};  // only the content's font can make Korean work
    o.graphics.japanese = {platform::sdl::kDejaVuSans, 0};
    platform::sdl::OffscreenGraphics g(tmp.path().string(), nullptr, &log, o);
    std::string r;
    r += g.fontMetrics(platform::FontFace::Korean, 30).ok ? "korean " : "no-korean ";
    r += g.glyph(platform::FontFace::Korean, 30, U'A').ok ? "glyph " : "no-glyph ";
    r += g.fontMetrics(platform::FontFace::Japanese, 30).ok ? "japanese" : "no-japanese";
    r += log.has(tmp.file("fonts/japanese.ttf") + ": is a named pipe") ? " pipe-named" : " pipe-unnamed";
    return r;
  });
  ASSERT_TRUE(got) << "opening the fonts crashed or blocked";
  EXPECT_EQ(*got, "korean glyph japanese pipe-named");
}

// `vesk --check-content` decodes every picture and sound of the content and
// fails naming each file that cannot be used.
TEST(ReliabilityPictures, TheContentCheckDecodesEveryPictureAndSound) {
  struct Case {
    const char* what;
    const char* file;  // under the content folder
    std::string bytes;
    bool pipe = false;
  };
  const std::string png = pngOf(16, 16);
  const std::string wav = readAll(std::string(VESK_CONTENT_DIR) + "/audio/se00.wav");
  ASSERT_GT(wav.size(), 44u);
  const Case cases[] = {
      {"every file fine", "art/extra.png", png},
      {"a zero-byte PNG", "art/empty.png", ""},
      {"a garbage PNG", "art/junk.png", "GIF89a and then nothing much"},
      {"a truncated PNG", "art/cut.png", png.substr(0, png.size() - 30)},
      {"a PNG that is too large", "art/bomb.png", pngOf(5000, 10)},
      {"an SVG that is not XML", "art/words.svg", "just words"},
      {"a broken WAV", "audio/broken.wav", wav.substr(0, 30)},
      {"a WAV that is not one", "audio/noise.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk"},
      // Found by fuzzing: the decoder reserved the 4 GB the data chunk declares.
      {"a WAV declaring 4 GB of sound", "audio/bomb.wav", wav.substr(0, 40) + std::string("\x90\x01\xfe\xff", 4) +
                                                            wav.substr(44, 400)},
      {"a pipe in place of a picture", "art/pipe.png", "", true},
  };
  for (const Case& c : cases) {
    TempDir tmp("files-check");
    fs::create_directories(tmp.path() / "scenes");
    fs::create_directories(tmp.path() / "art");
    fs::create_directories(tmp.path() / "audio");
    std::ofstream(tmp.file("scenes/build.yaml")) << "scenes: [plain]\n";
    std::ofstream(tmp.file("scenes/plain.yaml")) << "objects:\n  - name: Canvas\n";
    std::ofstream(tmp.file("art/good.png"), std::ios::binary) << png;
    std::ofstream(tmp.file("audio/good.wav"), std::ios::binary) << wav;
    if (c.pipe) {
      ASSERT_EQ(mkfifo(tmp.file(c.file).c_str(), 0600), 0);
    } else {
      std::ofstream(tmp.file(c.file), std::ios::binary) << c.bytes;
    }
    const bool fine = std::string(c.what) == "every file fine";
    std::optional<std::string> got = inChild(30, [&] {
      std::string dir = tmp.path().string();
      const char* argv[] = {"vesk", "--check-content", "--content", dir.c_str(), nullptr};
      std::ostringstream err;
      std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
      int rc = runApp(4, const_cast<char**>(argv));
      std::cerr.rdbuf(old);
      return std::to_string(rc) + "\n" + err.str();
    });
    ASSERT_TRUE(got) << c.what << ": the check crashed or blocked";
    EXPECT_EQ(got->substr(0, 2), fine ? "0\n" : "1\n") << c.what << ": " << *got;
    if (!fine) {
      EXPECT_NE(got->find(tmp.file(c.file) + ": "), std::string::npos) << c.what << ": " << *got;
    }
    EXPECT_EQ(got->find(tmp.file("art/good.png") + ":"), std::string::npos) << c.what << ": " << *got;
    EXPECT_EQ(got->find(tmp.file("audio/good.wav") + ":"), std::string::npos) << c.what << ": " << *got;
  }
}

}  // namespace
}  // namespace vesk::reliability
