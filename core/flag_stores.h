// The two stores of the whole game state: 256 game flags and 2 consent flags.
#pragma once
#include <array>

#include "core/flags.h"
#include "core/persistent_singleton.h"
#include "core/views.h"

namespace vesk {

class veskFlagManager : public PersistentSingleton<veskFlagManager> {
 public:
  std::array<bool, flag::kGameFlagCount> flags{};
  // The room views the player has looked at (entry n for view n; 0 unused).
  // They are no game flags: the hint window reads them to offer help only
  // on what the player has found. Saved and restored with the flags, under
  // keys of their own (saved_records.h), and cleared with them.
  std::array<bool, views::kViewCount + 1> seenViews{};
  void Awake() override;
  void ResetFlags() {
    flags = {};
    seenViews = {};
  }
};

class GdManager : public PersistentSingleton<GdManager> {
 public:
  std::array<bool, consent::kConsentFlagCount> flags{};
  void Awake() override;
  void ResetFlags() { flags = {}; }
};

// One flag through the store's single instance; nothing when there is no store.
// `flagIs` reports false when the store is missing, `setFlag` does nothing.
// Callers that must stop when the store is missing use Instance() themselves.
bool flagIs(int index);
void setFlag(int index, bool on);
bool consentIs(int index);
void setConsent(int index, bool on);

void registerFlagStores(TypeRegistry& reg);

}  // namespace vesk
