/*
 * Converts between an item-and-picture pair and one running close-up number, with both directions
 * built on the same per-item counts, and formats room view names.
 */
#include "room/view_table.h"

#include <cstdio>

namespace vesk::views {

std::string viewName(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "STAGE%03d", n);
  return buf;
}

int closeupsOfItem(int item) {
  if (item >= 1 && item <= 7) return 3;
  if (item == 8 || item == 9) return 4;
  if (item == 10) return 12;
  return 0;
}

int closeupIndex(int item, int picture) {
  if (picture < 1 || picture > closeupsOfItem(item)) return -1;
  // Skips the pictures of the earlier items: item 8, picture 1 gives 7 * 3 + 1 - 1 = 21.
  int k = 0;
  for (int i = 1; i < item; ++i) k += closeupsOfItem(i);
  return k + picture - 1;
}

std::string closeupName(int k) {
  for (int item = 1, first = 0; item <= 10; first += closeupsOfItem(item), ++item) {
    if (k < first + closeupsOfItem(item)) return "ITEM" + std::to_string(item) + "_" + std::to_string(k - first + 1);
  }
  return "";
}

}  // namespace vesk::views
