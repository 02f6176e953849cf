/*
 * Reads and writes one item of the browser's localStorage through inline JavaScript that catches
 * exceptions, so a denied storage reaches C++ as a null read or a reason text. Strings cross back
 * as malloc'ed copies, which the C++ side frees.
 */
#include "platform/web/local_storage.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, vesk_js_storage_read, (const char* item), {
  try {
    var v = window.localStorage.getItem(UTF8ToString(item));
    // A missing item gives null but an empty one gives an allocated empty string, so read() can
    // tell them apart.
    return v === null ? 0 : allocateUTF8(v);
  } catch (e) {
    console.warn("settings: the browser's storage cannot be read: " + e);
    return 0;
  }
});
// Null on success, otherwise the browser's reason.
EM_JS(char*, vesk_js_storage_write, (const char* item, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(item), UTF8ToString(text));
    return 0;
  } catch (e) {
    return allocateUTF8(String((e && e.name) || e));
  }
});
// clang-format on

namespace vesk::platform::web {

std::optional<std::string> LocalStorageSlot::read() {
  char* v = vesk_js_storage_read(item_.c_str());
  if (!v) return std::nullopt;
  std::string text = v;
  std::free(v);
  return text;
}

bool LocalStorageSlot::write(const std::string& text, std::string* why) {
  char* err = vesk_js_storage_write(item_.c_str(), text.c_str());
  if (!err) return true;
  if (why) *why = err;
  std::free(err);
  return false;
}

}  // namespace vesk::platform::web
