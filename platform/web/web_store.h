// The settings store in a web browser: every value is held in memory and a
// commit writes all of them as one item of the page's local storage. The
// browser replaces an item whole, so a reload in the middle of a save finds
// the previous save or the new one; the write is done when commit returns, so
// success is reported only for a save that is kept. A browser that refuses
// the store (private mode, no space) makes commit return false and the game
// keeps running on what it holds in memory.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/settings_store.h"

namespace vesk::platform::web {

// The stored text of a set of values: "key=value" lines, keys sorted.
std::string encodeSettings(const std::map<std::string, int>& values);
// Reads what encodeSettings wrote; false (and nothing read) on any line that
// is not one, with the line's number and problem in `why`.
bool decodeSettings(const std::string& text, std::map<std::string, int>* values, std::string* why);
// What the browser's reason for refusing a write (its exception's name) means to the player.
SaveTrouble troubleForRefusal(const std::string& reason);

// Where the text is kept: the page's storage, or a plain map in tests.
class TextSlot {
 public:
  virtual ~TextSlot() = default;
  virtual std::optional<std::string> read() = 0;
  virtual bool write(const std::string& text, std::string* why) = 0;
};

class WebStore : public SettingsStore {
 public:
  WebStore(TextSlot* slot, LogSink* log);

  std::optional<int> get(const std::string& key) override;
  void set(const std::string& key, int value) override;
  bool commit() override;
  // Why the browser refused the last write, in the player's words: a full
  // quota is a full storage; a store that is denied or missing cannot be used.
  SaveTrouble trouble() const override { return refused_ ? trouble_ : SaveTrouble::None; }
  // A refused write leaves the progress in the page's memory alone.
  bool memoryOnly() const override { return refused_; }
  bool unsaved() const override { return dirty_ && refused_; }

  bool dirty() const { return dirty_; }

 private:
  void note(LogLevel level, const std::string& text) {
    if (log_) log_->write(level, text);
  }
  TextSlot* slot_;
  LogSink* log_;
  std::map<std::string, int> values_;
  bool dirty_ = false;
  bool refused_ = false;  // the last write was refused (reported once)
  SaveTrouble trouble_ = SaveTrouble::None;
};

}  // namespace vesk::platform::web
