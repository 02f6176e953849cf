// A small room for the room controller's tests: the two panels, the ten
// selection frames, the running water and the controller, plus a recorder
// that writes down everything an operation changes, in the order it happens
// as far as the sounds tell: the changes made before a sound are listed
// before it. Changes between two sounds come in a fixed order (flags, frames,
// water, close-up, view), so expected traces group them the same way.
//   RoomFixture r;  r.set({78});  auto t = r.run("Idou06vesk");
//   // t == {"view STAGE020", "sfx 13"}
#pragma once
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/flag_stores.h"
#include "room/moves_vesk.h"
#include "core/views.h"
#include "support/world_fixture.h"

namespace vesk::testing {

inline std::string roomSceneText() {
  std::ostringstream s;
  s << "objects:\n"
       "  - name: PanelRooms\n"
       "  - name: PanelItems\n"
       "    position: [-2500, 0, 0]\n";
  for (int i = 1; i <= 10; ++i) s << "  - name: Waku" << i << "\n";
  s << "  - name: MIZU1\n"
       "    components: [{type: AudioSource, clip: audio/water.wav, loop: true}]\n"
       "  - name: RoomController\n"
       "    components:\n"
       "      - type: MovesVesk\n"
       "        PanelRooms: PanelRooms\n"
       "        PanelItems: PanelItems\n"
       "        MIZU1: MIZU1\n";
  for (int i = 1; i <= 10; ++i) s << "        Waku" << i << ": Waku" << i << "\n";
  return s.str();
}

// Scenes beside the room: name, text.
using Scenes = std::vector<std::pair<std::string, std::string>>;

class RoomFixture : public WorldObserver, public GameObserver {
 public:
  // `extraScenes` are written first (ending scenes, for instance); the room is loaded.
  explicit RoomFixture(const Scenes& extraScenes = {}, bool withServices = true) {
    for (auto& [name, text] : extraScenes) w.scene(name, text);
    w.scene("room", roomSceneText(), withServices);
    w.start("room");
    w.world().setObserver(this);
    if (withServices) w.call("MovesVesk", "MizuPlay");
    trace_.clear();
  }
  ~RoomFixture() override { w.world().setObserver(&w.observer); }
  RoomFixture(const RoomFixture&) = delete;
  RoomFixture& operator=(const RoomFixture&) = delete;

  std::array<bool, flag::kGameFlagCount>& flags() { return veskFlagManager::Instance()->flags; }
  void set(const std::vector<int>& on) {
    for (int f : on) flags()[f] = true;
  }
  void clear(const std::vector<int>& off) {
    for (int f : off) flags()[f] = false;
  }

  // Runs MovesVesk.OP in one frame and returns what it did.
  std::vector<std::string> run(const std::string& op) {
    trace_.clear();
    before_ = snapshot();
    w.call("MovesVesk", op);
    noteChanges();
    return std::exchange(trace_, {});
  }
  // Frames until `seconds` of game time have passed; returns what happened meanwhile.
  std::vector<std::string> runFor(double seconds) {
    trace_.clear();
    before_ = snapshot();
    double end = w.world().time() + seconds - 1e-6;
    while (w.world().time() < end) w.frame();
    noteChanges();
    return std::exchange(trace_, {});
  }

  int view() { return static_cast<int>(-w.find("PanelRooms")->localPosition.x / views::kSpacing) + 1; }
  std::string closeup() { return closeupText(w.find("PanelItems")->localPosition.x); }

  // Observers: each sound (and the water) closes a group of changes.
  void onSfx(int n) override {
    noteChanges();
    trace_.push_back("sfx " + std::to_string(n));
    w.observer.onSfx(n);
  }
  void onAudio(GameObject* source, bool play, float volume) override {
    noteChanges();
    trace_.push_back(std::string("water ") + (play ? "play" : "stop"));
    w.observer.onAudio(source, play, volume);
  }
  void onSceneLoaded(const std::string& n) override { w.observer.onSceneLoaded(n); }
  void onOverlay(float a) override { w.observer.onOverlay(a); }

  WorldFixture w;

 private:
  struct Snapshot {
    std::array<bool, flag::kGameFlagCount> flags{};
    std::array<bool, 10> frames{};
    float rooms = 0, items = 0;
    bool valid = false;
  };
  static std::string closeupText(float x) {
    if (x == views::kItemPanelClosedX) return "closed";
    return views::closeupName(static_cast<int>(x / views::kSpacing));
  }
  Snapshot snapshot() {
    Snapshot s;
    GameObject* rooms = w.find("PanelRooms");
    GameObject* items = w.find("PanelItems");
    if (!rooms || !items) return s;
    if (veskFlagManager* fm = veskFlagManager::Instance()) s.flags = fm->flags;
    for (int i = 0; i < 10; ++i) {
      GameObject* f = w.find("Waku" + std::to_string(i + 1));
      s.frames[i] = f && f->activeSelf();
    }
    s.rooms = rooms->localPosition.x;
    s.items = items->localPosition.x;
    s.valid = true;
    return s;
  }
  void noteChanges() {
    Snapshot now = snapshot();
    if (!now.valid || !before_.valid) return;
    for (int i = 0; i < flag::kGameFlagCount; ++i)
      if (now.flags[i] != before_.flags[i]) trace_.push_back((now.flags[i] ? "set " : "clear ") + std::to_string(i));
    for (int i = 0; i < 10; ++i)
      if (now.frames[i] != before_.frames[i])
        trace_.push_back((now.frames[i] ? "show Waku" : "hide Waku") + std::to_string(i + 1));
    if (now.items != before_.items) trace_.push_back("closeup " + closeupText(now.items));
    if (now.rooms != before_.rooms)
      trace_.push_back("view " + views::viewName(static_cast<int>(-now.rooms / views::kSpacing) + 1));
    before_ = now;
  }

  Snapshot before_;
  std::vector<std::string> trace_;
};

// Puts the changes of each group (between two sounds) into the recorder's fixed order,
// so an expected trace may list them in the order the game's own tables give.
inline std::vector<std::string> grouped(std::vector<std::string> t) {
  auto rank = [](const std::string& s) {
    if (s.rfind("set ", 0) == 0 || s.rfind("clear ", 0) == 0) return 0;
    if (s.rfind("hide ", 0) == 0 || s.rfind("show ", 0) == 0) return 1;
    if (s.rfind("closeup ", 0) == 0) return 2;
    if (s.rfind("view ", 0) == 0) return 3;
    return -1;  // a sound: a group boundary
  };
  auto flagOf = [](const std::string& s) { return std::stoi(s.substr(s.find(' ') + 1)); };
  auto begin = t.begin();
  while (begin != t.end()) {
    auto end = std::find_if(begin, t.end(), [&](const std::string& s) { return rank(s) < 0; });
    std::stable_sort(begin, end, [&](const std::string& a, const std::string& b) {
      if (rank(a) != rank(b)) return rank(a) < rank(b);
      return rank(a) == 0 && flagOf(a) < flagOf(b);
    });
    begin = end == t.end() ? end : end + 1;
  }
  return t;
}

}  // namespace vesk::testing
