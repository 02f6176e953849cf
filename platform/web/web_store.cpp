/*
 * Keeps settings in a map and turns the whole map into one text record for a slot. The constructor
 * decodes the slot's text once; after that get and set touch only the map, and commit encodes and
 * writes it when a set has changed something. A refused write leaves the map marked as changed, so
 * a later commit sends everything again.
 */
#include "platform/web/web_store.h"

#include <cerrno>
#include <cstdlib>

namespace vesk::platform::web {

namespace {
// Encoded lines end at a line feed and split at the first '=', so a key holding either would read
// back as something else.
bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (c == '=' || c == '\n' || c == '\r') return false;
  return true;
}
}  // namespace

std::string encodeSettings(const std::map<std::string, int>& values) {
  std::string out = "vesk-settings 1\n";
  for (const auto& [key, value] : values) out += key + "=" + std::to_string(value) + "\n";
  return out;
}

bool decodeSettings(const std::string& text, std::map<std::string, int>* values, std::string* why) {
  std::map<std::string, int> read;
  std::size_t pos = 0;
  int line = 0;
  auto fail = [&](const std::string& problem) {
    if (why) *why = "line " + std::to_string(line) + ": " + problem;
    return false;
  };
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    // Each written line ends in a line feed, so a missing one marks a truncated record: "a=12" may
    // have been "a=123". The count goes up first so the message names this line.
    if (end == std::string::npos) return ++line, fail("the last line is cut short");
    std::string l = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (line == 1) {
      if (l != "vesk-settings 1") return fail("not a settings record");
      continue;
    }
    std::size_t eq = l.find('=');
    if (eq == std::string::npos) return fail("no '=' between key and value");
    std::string key = l.substr(0, eq), number = l.substr(eq + 1);
    if (!validKey(key)) return fail("empty key");
    if (number.empty()) return fail("no value for " + key);
    char* stop = nullptr;
    // strtol leaves errno alone on success, so a stale ERANGE would reject a good number.
    errno = 0;
    long v = std::strtol(number.c_str(), &stop, 10);
    // Where long has 32 bits, 2147483648 shows up only as ERANGE; where it has 64, only the range
    // comparison catches it.
    if (*stop != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
      return fail("the value of " + key + " is not a whole number: " + number);
    read[key] = static_cast<int>(v);
  }
  if (line == 0) return fail("empty");
  *values = std::move(read);
  return true;
}

SaveTrouble troubleForRefusal(const std::string& reason) {
  // Chromium and Safari say QuotaExceededError, Firefox also NS_ERROR_DOM_QUOTA_REACHED.
  if (reason.find("Quota") != std::string::npos || reason.find("QUOTA") != std::string::npos)
    return SaveTrouble::DiskFull;
  return SaveTrouble::Unusable;
}

WebStore::WebStore(TextSlot* slot, LogSink* log) : slot_(slot), log_(log) {
  std::optional<std::string> text = slot_ ? slot_->read() : std::nullopt;
  if (!text) return;
  std::string why;
  if (!decodeSettings(*text, &values_, &why))
    note(LogLevel::Error, "settings: the saved settings cannot be read (" + why + "); starting afresh");
}

std::optional<int> WebStore::get(const std::string& key) {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

void WebStore::set(const std::string& key, int value) {
  if (!validKey(key)) {
    note(LogLevel::Error, "settings: a key with '=' or a line break cannot be stored: " + key);
    return;
  }
  auto it = values_.find(key);
  // Setting the value already held leaves dirty_ alone, so it causes no write.
  if (it != values_.end() && it->second == value) return;
  values_[key] = value;
  dirty_ = true;
}

bool WebStore::commit() {
  if (!dirty_) return true;
  // Without a slot this text stands as the reason, and troubleForRefusal maps it to Unusable.
  std::string why = "no storage";
  if (!slot_ || !slot_->write(encodeSettings(values_), &why)) {
    if (!refused_) note(LogLevel::Error, "settings: the browser did not keep the save (" + why + ")");
    refused_ = true;
    trouble_ = troubleForRefusal(why);
    return false;  // still dirty: the next commit tries again
  }
  if (refused_) note(LogLevel::Info, "settings: the browser keeps the saves again");
  refused_ = false;
  trouble_ = SaveTrouble::None;
  dirty_ = false;
  return true;
}

}  // namespace vesk::platform::web
