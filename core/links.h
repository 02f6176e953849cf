// Outbound addresses (settings/links.yaml, overridable by the player's own
// config file) and the one safe way to hand an address to the browser.
#pragma once
#include <cstddef>
#include <string>

namespace vesk::links {

// The address under `key` ("privacy_policy_en", "store_page", ...), or empty.
std::string address(const std::string& key);
// The longest address handed to the browser (servers and browsers take
// this much; the system would refuse a much longer one without a word).
constexpr std::size_t kMaxAddressBytes = 8192;
// "http" and "https" addresses only, with no spaces or control characters,
// and no longer than kMaxAddressBytes.
bool isSafeWebAddress(const std::string& url);
// Opens `url` in the browser if it is safe; anything else is refused and logged.
bool openInBrowser(const std::string& url);
// Opens the address under `key`.
bool openLink(const std::string& key);

// A link that did not open: its address (empty when none is set) and why.
struct Failure {
  std::string url;
  std::string why;
};
// Asked once a frame by the screen's link notice: true, once, when the last
// link the player followed did not open (refused, no address set, or no
// browser took it: the device's answer can come some frames later). A link
// followed later replaces one whose answer is still awaited.
bool takeFailure(Failure* out);
// Re-reads the settings (the content folder's file, then the override).
void reload(const std::string& contentDir);

}  // namespace vesk::links
