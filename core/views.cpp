/*
 * Converts between an item's slot and picture number and the single running close-up number, by
 * walking the rule book's items in their stored order.
 */
#include "core/views.h"

#include <cstdio>

#include "core/rules.h"

namespace vesk::views {

std::string viewName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "STAGE%03d", n);
  return buf;
}

int closeupsOfItem(int item) {
  const rules::Item* i = rules::book().item(item);
  return i ? i->closeups : 0;
}

int closeupCount() {
  int n = 0;
  for (const rules::Item& i : rules::book().items()) n += i.closeups;
  return n;
}

int closeupIndex(int item, int picture) {
  // An unknown item has 0 close-ups, so it fails here too.
  if (picture < 1 || picture > closeupsOfItem(item)) return -1;
  int k = 0;
  for (const rules::Item& i : rules::book().items()) {
    if (i.slot == item) return k + picture - 1;
    // With items of 2 and 3 close-ups, the second item's picture 1 is 2 + 1 - 1 = 2.
    k += i.closeups;
  }
  return -1;
}

std::string closeupName(int k) {
  if (k < 0) return "";
  for (const rules::Item& i : rules::book().items()) {
    if (k < i.closeups) return "ITEM" + std::to_string(i.slot) + "_" + std::to_string(k + 1);
    k -= i.closeups;
  }
  return "";
}

}  // namespace vesk::views
