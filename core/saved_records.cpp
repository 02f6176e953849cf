/*
 * Copies the flag managers' arrays to and from numbered integer keys in the current world's
 * settings store. Loading and saving go through the same group helpers and key builders, so both
 * directions agree on the layout. With no store or no manager instance, a load or save leaves
 * everything as it was. Only saveProgress commits by itself; the other savers just set values.
 */
#include "core/saved_records.h"

#include <cstdio>

#include "core/flag_stores.h"
#include "engine/world.h"

namespace vesk {
namespace {

std::string key(const char* prefix, int index) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%03d", prefix, index);
  return buf;
}

// Null when there is no current world or its platform has no store, so callers test the result
// before using it.
platform::SettingsStore* store() {
  World* w = World::current();
  return w ? w->platform().store : nullptr;
}

template <class Flags>
void writeGroup(const Flags& flags, const char* prefix) {
  platform::SettingsStore* s = store();
  if (!s) return;
  for (size_t i = 0; i < flags.size(); ++i) s->set(key(prefix, static_cast<int>(i)), flags[i] ? 1 : 0);
}

template <class Flags>
void readGroup(Flags& flags, const char* prefix) {
  platform::SettingsStore* s = store();
  if (!s) return;
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = s->get(key(prefix, static_cast<int>(i))).value_or(0) != 0;
}

// Rounds up so a partly filled last key is counted: 61 views would give (61 + 29) / 30 = 3 keys.
int seenKeyCount() { return (views::kViewCount + kViewsPerSeenKey - 1) / kViewsPerSeenKey; }

void writeSeen(const veskFlagManager& f) {
  platform::SettingsStore* s = store();
  if (!s) return;
  for (int word = 0; word < seenKeyCount(); ++word) {
    int bits = 0;
    for (int i = 0; i < kViewsPerSeenKey; ++i) {
      // Views count from 1 and bits from 0: word 1, bit 0 is view 31. The last word may reach past
      // kViewCount, hence the bound check before indexing.
      int view = word * kViewsPerSeenKey + i + 1;
      if (view <= views::kViewCount && f.seenViews[view]) bits |= 1 << i;
    }
    s->set(seenViewsKey(word), bits);
  }
}

void readSeen(veskFlagManager& f) {
  platform::SettingsStore* s = store();
  if (!s) return;
  f.seenViews = {};
  for (int word = 0; word < seenKeyCount(); ++word) {
    int bits = s->get(seenViewsKey(word)).value_or(0);
    for (int i = 0; i < kViewsPerSeenKey; ++i) {
      int view = word * kViewsPerSeenKey + i + 1;
      if (view <= views::kViewCount) f.seenViews[view] = (bits >> i) & 1;
    }
  }
}

}  // namespace

std::string seenViewsKey(int word) { return "veskseen" + std::to_string(word); }

std::string gameFlagKey(int index) { return key("veskflag", index); }
std::string consentFlagKey(int index) { return key("gd", index); }

bool savedProgressExists() {
  platform::SettingsStore* s = store();
  if (!s) return false;
  // The key's presence counts, not its value: a flag saved as 0 still means a saved game.
  for (int i = 0; i < flag::kGameFlagCount; ++i)
    if (s->get(key("veskflag", i))) return true;
  return false;
}

void saveGameFlags() {
  veskFlagManager* f = veskFlagManager::Instance();
  if (!f) return;
  writeGroup(f->flags, "veskflag");
  writeSeen(*f);
}
void loadGameFlags() {
  veskFlagManager* f = veskFlagManager::Instance();
  if (!f) return;
  readGroup(f->flags, "veskflag");
  readSeen(*f);
}
void saveConsentFlags() {
  if (GdManager* g = GdManager::Instance()) writeGroup(g->flags, "gd");
}
void loadConsentFlags() {
  if (GdManager* g = GdManager::Instance()) readGroup(g->flags, "gd");
}

SaveOutcome saveProgress() {
  SaveOutcome r;
  platform::SettingsStore* s = store();
  if (!s) return r;
  saveGameFlags();
  r.saved = s->commitNow();
  r.trouble = r.saved ? platform::SaveTrouble::None : s->trouble();
  // A failed commit with no stated reason becomes Unusable, so a failure never carries None.
  if (!r.saved && r.trouble == platform::SaveTrouble::None) r.trouble = platform::SaveTrouble::Unusable;
  r.memoryOnly = s->memoryOnly();
  return r;
}

bool progressUnsaved() {
  platform::SettingsStore* s = store();
  return s && s->unsaved();
}

}  // namespace vesk
