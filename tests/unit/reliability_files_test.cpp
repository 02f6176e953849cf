// Files that are not what they should be: folders, named pipes and devices
// where a file should be, files too large for their kind, script lines that
// never end. Each is refused with a message naming the file, nothing blocks,
// and the game goes on with what it has.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "app/runner.h"
#include "core/links.h"
#include "engine/log.h"
#include "platform/files.h"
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

}  // namespace
}  // namespace vesk::reliability
