/*
 * Runs the room's overlay windows from tables: a row names an operation, the window it moves and
 * its side effects, and registration turns the row into an operation that passes its index to
 * moveWindow. Awake records the parking places that closing later reads back. Start hides the
 * messages and brings in the first-play windows according to flags that the closing operations
 * set. Save takes its own path, writing progress and then choosing between two messages.
 */
#include "ui/windows_vesk.h"

#include <array>

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "core/links.h"
#include "core/saved_records.h"
#include "engine/world.h"
#include "core/network_watch.h"
#include "ui/hint_topics_vesk.h"

namespace vesk {

namespace {

constexpr int kWindowSound = 8;  // the soft swish of a window
constexpr int kSavedSound = 0;
constexpr int kNotSavedSound = 5;  // the "that did not work" buzz
constexpr float kSlide = 0.8f;

using WindowField = Ref<GameObject> MovesWindowVesk::*;

// The window is held as a pointer to member, so one constant table serves whichever
// MovesWindowVesk instance receives the call.
struct WindowMove {
  const char* name;
  WindowField window;
  bool closes;           // back to its parking place; otherwise on screen at (0, 0, 0)
  float seconds;         // 0: lands there at the next tween update
  int remembers;         // flag set first, or -1
  bool hidesSavedText;   // the "saved" message goes with the closing window
};

// A window closes to the place its scene parked it, each to its own side (content/scenes/room/windows.yaml).
const std::array<WindowMove, 13> kWindowMoves{{
    {"OpenHowtoplay", &MovesWindowVesk::Howto, false, kSlide, -1, false},
    {"CloseHowtoplay", &MovesWindowVesk::Howto, true, kSlide, flag::kHowtoClosedOnce, false},
    {"CloseStory", &MovesWindowVesk::storywindow, true, 0, flag::kStoryClosedOnce, false},
    {"MenuOpen", &MovesWindowVesk::Menuwindow, false, kSlide, -1, false},
    {"MenuClose", &MovesWindowVesk::Menuwindow, true, kSlide, -1, true},
    {"SNSOpen", &MovesWindowVesk::SNSwindow, false, kSlide, -1, false},
    {"SNSClose", &MovesWindowVesk::SNSwindow, true, kSlide, -1, true},
    {"HintOpen", &MovesWindowVesk::HINTwindow, false, kSlide, -1, false},
    {"HintClose", &MovesWindowVesk::HINTwindow, true, kSlide, -1, false},
    {"TitleBackOpen", &MovesWindowVesk::TITLEBACKWINDOW, false, 0, -1, false},
    {"TitleBackClose", &MovesWindowVesk::TITLEBACKWINDOW, true, 0, -1, false},
    {"LetterOpen", &MovesWindowVesk::Letterwindow, false, kSlide, -1, false},
    {"LetterClose", &MovesWindowVesk::Letterwindow, true, kSlide, -1, false},
}};

struct Page {
  const char* name;
  const char* key;  // in content/settings/links.yaml
};

// The array size is written by hand: one row too many does not compile, while a size larger than
// the rows leaves entries with null names and keys, which registration would then pass on.
const std::array<Page, 6> kPages{{
    {"OnBBSgoto", "forum"},
    {"FollowTwitter", "short_message"},
    {"FollowFacebook", "social_page"},
    {"FollowYouTube", "video_channel"},
    {"GamesApp", "developer_page"},
    {"HintYoutube", "hint_video"},
}};

// The line of the "could not save" message that says why.
struct TroubleLine {
  platform::SaveTrouble trouble;
  const char* child;
};
const std::array<TroubleLine, 4> kTroubleLines{{
    {platform::SaveTrouble::Locked, "Locked"},
    {platform::SaveTrouble::ReadOnly, "ReadOnly"},
    {platform::SaveTrouble::DiskFull, "DiskFull"},
    {platform::SaveTrouble::Unusable, "Unusable"},
}};

void hide(const Ref<GameObject>& o) {
  if (GameObject* g = o.get()) g->SetActive(false);
}

void slide(World& w, GameObject* window, Vec3 to, float seconds) { w.tweens().moveLocal(window, to, seconds); }

}  // namespace

int windowOpCount() { return static_cast<int>(kWindowMoves.size()); }
// at() throws std::out_of_range for a bad row, whereas moveWindow and openPage quietly ignore one.
const char* windowOpName(int row) { return kWindowMoves.at(row).name; }
int pageOpCount() { return static_cast<int>(kPages.size()); }
const char* pageOpName(int row) { return kPages.at(row).name; }
const char* pageKey(int row) { return kPages.at(row).key; }

// Parking places must be noted before Start, which can move the how-to-play and story windows to
// the origin; noted afterwards, the origin would be taken as their closing place. A window with
// both an open and a close row is passed to note once for each.
void MovesWindowVesk::Awake() {
  for (const WindowMove& m : kWindowMoves) parking_.note((this->*m.window).get());
}

// The steps depend on each other in order: without a network window, a "saved" message or the flag
// manager, the method ends before the first-play windows are placed.
void MovesWindowVesk::Start() {
  GameObject* network = NetworkWindow.get();
  if (!network) return;
  network->SetActive(false);
  GameObject* saved = seikou.get();
  if (!saved) return;
  saved->SetActive(false);
  hide(NotSaved);
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  if (!fm->flags[flag::kHowtoClosedOnce]) {
    GameObject* howto = Howto.get();
    if (!howto) return;
    slide(world(), howto, Vec3{}, 0);
  }
  if (!fm->flags[flag::kStoryClosedOnce]) {
    GameObject* story = storywindow.get();
    if (!story) return;
    slide(world(), story, Vec3{}, 0);
  }
}

void MovesWindowVesk::Update() { followNetwork(NetworkWindow.get()); }

// Effects run in the order flag, sound, messages, movement, and a missing object ends the sequence
// while keeping what was already done. CloseHowtoplay, for example, sets kHowtoClosedOnce, plays
// sound 8, then slides Howto to its parking place over 0.8 seconds.
void MovesWindowVesk::moveWindow(int row) {
  if (row < 0 || row >= windowOpCount()) return;
  const WindowMove& m = kWindowMoves[row];
  if (m.remembers >= 0) {
    veskFlagManager* fm = veskFlagManager::Instance();
    if (!fm) return;
    fm->flags[m.remembers] = true;
  }
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(kWindowSound);
  if (m.hidesSavedText) {
    GameObject* saved = seikou.get();
    if (!saved) return;
    saved->SetActive(false);
    hide(NotSaved);
  }
  GameObject* window = (this->*m.window).get();
  if (!window) return;
  // Only opening calls reopen, and it does so before the slide is requested; a window without
  // HintTopicsVesk just slides.
  if (!m.closes)
    if (auto* topics = window->GetComponent<HintTopicsVesk>()) topics->reopen();
  slide(world(), window, m.closes ? parking_.place(window) : Vec3{}, m.seconds);
}

void MovesWindowVesk::Save() {
  if (!veskFlagManager::Instance()) return;
  // Saving comes before the audio lookup, so a missing AudioManager costs the sound and the
  // message but not the save attempt.
  SaveOutcome r = saveProgress();
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlaySE(r.saved ? kSavedSound : kNotSavedSound);
  if (r.saved) {
    hide(NotSaved);
    if (GameObject* saved = seikou.get()) saved->SetActive(true);
    return;
  }
  hide(seikou);
  GameObject* notSaved = NotSaved.get();
  if (!notSaved) return;
  // Every reason line is switched on or off on each failure, so one left from an earlier attempt
  // disappears: with DiskFull, the other three go dark. A trouble that has no row hides all four.
  for (const TroubleLine& l : kTroubleLines)
    if (GameObject* line = notSaved->child(l.child)) line->SetActive(l.trouble == r.trouble);
  // Set apart from the reasons because it can accompany whichever of them is showing.
  if (GameObject* line = notSaved->child("MemoryOnly")) line->SetActive(r.memoryOnly);
  notSaved->SetActive(true);
}

void MovesWindowVesk::openPage(int row) {
  if (row < 0 || row >= pageOpCount()) return;
  links::openLink(kPages[row].key);
}

void registerMovesWindowVesk(TypeRegistry& reg) {
  auto b = reg.add<MovesWindowVesk>("MovesWindowVesk");
  b.field("storywindow", &MovesWindowVesk::storywindow)
      .field("seikou", &MovesWindowVesk::seikou)
      .field("NotSaved", &MovesWindowVesk::NotSaved)
      .field("Howto", &MovesWindowVesk::Howto)
      .field("Menuwindow", &MovesWindowVesk::Menuwindow)
      .field("NetworkWindow", &MovesWindowVesk::NetworkWindow)
      .field("SNSwindow", &MovesWindowVesk::SNSwindow)
      .field("HINTwindow", &MovesWindowVesk::HINTwindow)
      .field("TITLEBACKWINDOW", &MovesWindowVesk::TITLEBACKWINDOW)
      .field("Letterwindow", &MovesWindowVesk::Letterwindow)
      .op("Save", &MovesWindowVesk::Save);
  // The index is captured by value because the operation runs after the loop variable is gone.
  // Since names and indexes come from the same table, reordering rows keeps each name bound to its
  // own action.
  for (int i = 0; i < windowOpCount(); ++i) b.op(windowOpName(i), [i](MovesWindowVesk& w) { w.moveWindow(i); });
  for (int i = 0; i < pageOpCount(); ++i) b.op(pageOpName(i), [i](MovesWindowVesk& w) { w.openPage(i); });
}

}  // namespace vesk
