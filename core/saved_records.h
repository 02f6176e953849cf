// What the game keeps between launches: the 256 game flags under
// "veskflag000" ... "veskflag255" and the 2 consent flags under "gd000",
// "gd001", each as 1 (set) or 0 (clear). A stored value other than 0 reads
// as set; a missing key reads as clear. Beside the flags, the views the
// player has looked at are kept with them, 30 to a key: "veskseen0" holds
// views 1..30 (view n as bit n - 1), "veskseen1" views 31..60, and so on.
#pragma once
#include <string>

#include "platform/settings_store.h"

namespace vesk {

std::string gameFlagKey(int index);     // "veskflag007"
std::string consentFlagKey(int index);  // "gd001"
std::string seenViewsKey(int word);     // "veskseen3"
constexpr int kViewsPerSeenKey = 30;

// Write or restore one whole group through the stores' single instances.
// The writes of a frame are committed together at the end of that frame.
void saveGameFlags();
void loadGameFlags();
void saveConsentFlags();
void loadConsentFlags();

// What became of a save the player asked for.
struct SaveOutcome {
  bool saved = false;  // the commit reached the disk
  platform::SaveTrouble trouble = platform::SaveTrouble::Unusable;  // why not
  bool memoryOnly = false;  // no file stands behind the store for now
};

// The player's save: every game flag written and committed at once, so the
// game can tell whether it reached the disk. No store: nothing is saved.
SaveOutcome saveProgress();

// Whether the store holds a saved game (any of the game flags' keys).
bool savedProgressExists();

// Writes that a save could not make durable are still waiting: leaving now loses them.
bool progressUnsaved();

}  // namespace vesk
