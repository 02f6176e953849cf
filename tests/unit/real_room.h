// The room scene as built (content/scenes/veskroom1.yaml with its fragments
// and parts), copied into a test world's own content folder, and a tap on
// the centre of an object through the real input route.
#pragma once
#include <filesystem>
#include <string>

#include "core/flag_stores.h"
#include "core/flags.h"
#include "support/world_fixture.h"

namespace vesk::testing {

inline void copyRoom(WorldFixture& w) {
  namespace fs = std::filesystem;
  fs::path from = fs::path(VESK_CONTENT_DIR) / "scenes";
  fs::path to = fs::path(w.dir()) / "scenes";
  fs::copy_file(from / "veskroom1.yaml", to / "veskroom1.yaml", fs::copy_options::overwrite_existing);
  fs::create_directories(to / "room");
  for (auto& e : fs::directory_iterator(from / "room"))
    fs::copy_file(e.path(), to / "room" / e.path().filename(), fs::copy_options::overwrite_existing);
  // The parts the room's fragments include.
  for (auto& e : fs::directory_iterator(from / "parts"))
    fs::copy_file(e.path(), to / "parts" / e.path().filename(), fs::copy_options::overwrite_existing);
}

// Starts the room in LANGUAGE as a player who has closed the first-play
// windows before meets it: nothing covers the view.
inline void startRoomAsMet(WorldFixture& w, const std::string& language = "en") {
  copyRoom(w);
  w.system.languageCode = language;
  w.scene("before", "objects:\n  - name: Nothing\n");
  w.start("before");
  veskFlagManager::Instance()->flags[flag::kStoryClosedOnce] = true;
  veskFlagManager::Instance()->flags[flag::kHowtoClosedOnce] = true;
  w.start("veskroom1");
}

// Taps the centre of the object (a name, or a path from a root: Canvas/A/B);
// false when there is no such object.
inline bool tapCentre(WorldFixture& w, const std::string& name) {
  GameObject* o = name.find('/') != std::string::npos ? w.world().findPath(name) : w.find(name);
  if (!o) return false;
  Vec2 k[4];
  o->corners(k);
  w.frame([&] { w.world().tap((k[0].x + k[2].x) / 2, (k[0].y + k[2].y) / 2); });
  return true;
}

}  // namespace vesk::testing
