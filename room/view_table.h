// Where each room view and item close-up sits on its panel.
//   room view n (1..210): PanelRooms at x = -2500 (n - 1)
//   close-up k (0..40, ITEM1_1 ... ITEM10_12): PanelItems at x = 2500 k
//   the item panel closed: x = -2500
#pragma once
#include <string>

#include "platform/types.h"

namespace vesk::views {

constexpr int kViewCount = 210;
constexpr int kCloseupCount = 41;
constexpr float kSpacing = 2500;
constexpr float kItemPanelClosedX = -2500;

inline Vec3 viewPosition(int n) { return Vec3{-kSpacing * (n - 1), 0, 0}; }
inline Vec3 closeupPosition(int k) { return Vec3{kSpacing * k, 0, 0}; }
inline Vec3 itemPanelClosed() { return Vec3{kItemPanelClosedX, 0, 0}; }

// "STAGE007" for 7.
std::string viewName(int n);
// The close-ups of each item: items 1 to 7 have 3, items 8 and 9 have 4, item 10 has 12.
int closeupsOfItem(int item);
// Close-up number k of "ITEMi_p", or -1.
int closeupIndex(int item, int picture);
// "ITEM10_12" for 40.
std::string closeupName(int k);

}  // namespace vesk::views
