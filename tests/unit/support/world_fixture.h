// A headless game world built from scene text written by the test.
//   WorldFixture w;
//   w.scene("test", "objects:\n  - name: A\n    components: [{type: MovesVesk}]\n");
//   w.start("test");   // loads it (with the four services) and runs its first frame
//   w.frames(3);
#pragma once
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/session.h"
#include "engine/scene_object.h"
#include "core/game_observer.h"
#include "engine/world.h"
#include "platform/headless/headless_platform.h"
#include "platform/sqlite_store.h"
#include "services/service_observer.h"

namespace vesk::testing {

// The runtime's, the game's and the services' reports, as the runner's trace has them.
class RecordingObserver : public WorldObserver, public GameObserver, public ServiceObserver {
 public:
  bool networksFail = false;  // the runner's `ads failing`
  bool adsFailing() const override { return networksFail; }
  std::vector<std::string> scenes;
  std::vector<int> sfx;
  std::vector<float> overlays;
  std::vector<std::string> ads;  // "placement network action"
  void onSceneLoaded(const std::string& n) override { scenes.push_back(n); }
  void onSfx(int n) override { sfx.push_back(n); }
  void onOverlay(float a) override { overlays.push_back(a); }
  void onAd(const std::string& p, const std::string& n, const std::string& a,
            const std::vector<std::pair<std::string, std::string>>&) override {
    ads.push_back(p + " " + n + " " + a);
  }
};

class WorldFixture {
 public:
  explicit WorldFixture(const std::string& storePath = ":memory:") {
    // A folder of its own, even when an earlier run with the same process id left one behind.
    std::string tmpl = (std::filesystem::temp_directory_path() / "vesk-test-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) throw std::runtime_error("no temporary folder for the test world");
    dir_ = tmpl;
    std::filesystem::create_directories(dir_ / "scenes/parts");
    std::filesystem::copy_file(std::string(VESK_SOURCE_DIR) + "/content/scenes/parts/services.yaml",
                               dir_ / "scenes/parts/services.yaml");
    // Sounds and pictures of the built content, so scenes may use them.
    for (const char* sub : {"audio", "art", "settings", "texts"}) {
      std::error_code ec;
      std::filesystem::create_directory_symlink(std::string(VESK_CONTENT_DIR) + "/" + sub, dir_ / sub, ec);
    }
    system.languageCode = "en";
    audio = std::make_unique<platform::HeadlessAudio>(dir_.string());
    store = std::make_unique<platform::SqliteStore>(storePath, &log);
    platform::Platform p;
    p.audio = audio.get();
    p.system = &system;
    p.store = store.get();
    p.input = &input;
    p.log = &log;
    session = std::make_unique<Session>(p, dir_.string());
    session->world().setObserver(&observer);
  }
  ~WorldFixture() {
    session.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Writes scenes/NAME.yaml; `withServices` adds the include of the four services.
  void scene(const std::string& name, const std::string& text, bool withServices = true) {
    std::ofstream f(dir_ / "scenes" / (name + ".yaml"));
    if (withServices) f << "include:\n  - parts/services.yaml\n";
    f << text;
    std::ofstream b(dir_ / "scenes/build.yaml");
    b << "scenes: [" << name << "]\n";
  }
  // Loads NAME and runs its first frame; fails the test if it does not load.
  void start(const std::string& name) {
    std::string err;
    ASSERT_TRUE(session->world().loadSceneNow(name, &err)) << err;
    frame();
  }
  void frame(const World::InputHook& hook = {}) { session->frame({}, hook); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  void tap(float x, float y) {
    session->frame({{platform::InputEvent::Type::PointerDown, x, y, 1}, {platform::InputEvent::Type::PointerUp, x, y, 1}});
  }
  // Runs TYPE.OP (no argument) on the first live component of TYPE in one frame.
  void call(const std::string& type, const std::string& op) {
    const TypeInfo* t = TypeRegistry::global().find(type);
    ASSERT_NE(t, nullptr) << type;
    const OpInfo* o = t->findOp(op);
    ASSERT_NE(o, nullptr) << type << "." << op;
    frame([&] {
      if (Component* c = world().findComponent(t, true)) o->call(*c, OpArg{});
    });
  }
  World& world() { return session->world(); }
  GameObject* find(const std::string& name) { return world().findAny(name); }
  std::string dir() const { return dir_.string(); }

  platform::StderrLog log;
  platform::HeadlessSystem system;
  std::unique_ptr<platform::HeadlessAudio> audio;
  std::unique_ptr<platform::SqliteStore> store;
  platform::HeadlessInput input;
  RecordingObserver observer;
  std::unique_ptr<Session> session;

 private:
  std::filesystem::path dir_;
};

}  // namespace vesk::testing
