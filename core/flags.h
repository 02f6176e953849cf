// The flags the code itself reads or writes, by name. Every number comes
// from content/flat/flags.yaml, the one place they are written (they are also
// the saved keys veskflag000 ... and gd000, gd001). The flat's rules name
// their flags in their own data files.
#pragma once
#include "core/data_numbers.h"
#include "flat/flags_yaml.h"

namespace vesk::flag {

namespace detail {
consteval int number(std::string_view section, std::string_view name) {
  return static_cast<int>(data::number(flat::k_flags_yaml, section, name));
}
}  // namespace detail

constexpr int kGameFlagCount = detail::number("counts", "game");

constexpr int kNoNetwork = detail::number("flags", "no_network");

// Possession, selection and used-up flags of item k (its slot, 1..10).
constexpr int held(int item) { return detail::number("item_flags", "held") + item; }
constexpr int selected(int item) { return detail::number("item_flags", "selected") + item; }
constexpr int usedUp(int item) { return detail::number("item_flags", "used_up") + item; }
constexpr int kFirstSelection = selected(1);
constexpr int kLastSelection = selected(10);

constexpr int kStoryClosedOnce = detail::number("flags", "story_closed_once");
constexpr int kHowtoClosedOnce = detail::number("flags", "howto_closed_once");
constexpr int kMusicOff = detail::number("flags", "music_off");
constexpr int kSkipNextReturnAd = detail::number("flags", "skip_next_return_ad");

}  // namespace vesk::flag

namespace vesk::consent {
constexpr int kConsentFlagCount = vesk::flag::detail::number("counts", "consent");
constexpr int kAnswered = vesk::flag::detail::number("consent", "answered");  // the consent screen was completed
constexpr int kAgreed = vesk::flag::detail::number("consent", "agreed");  // agreed: ads are non-personalised
}  // namespace vesk::consent
