// Where each room view and item close-up sits on its panel. The spacing and
// the number of views come from content/flat/views.yaml, the close-ups of
// each item from content/flat/items.yaml.
//   room view n (1..kViewCount): PanelRooms at x = -kSpacing (n - 1)
//   close-up k (0.., ITEM1_1 ... in item order): PanelItems at x = kSpacing k
//   the item panel closed: x = kItemPanelClosedX
#pragma once
#include <string>

#include "core/data_numbers.h"
#include "flat/views_yaml.h"
#include "platform/types.h"

namespace vesk::views {

constexpr int kViewCount = static_cast<int>(data::number(flat::k_views_yaml, "geometry", "view_count"));
constexpr float kSpacing = static_cast<float>(data::number(flat::k_views_yaml, "geometry", "spacing"));
constexpr float kItemPanelClosedX =
    static_cast<float>(data::number(flat::k_views_yaml, "geometry", "item_panel_closed_x"));

inline Vec3 viewPosition(int n) { return Vec3{-kSpacing * (n - 1), 0, 0}; }
inline Vec3 closeupPosition(int k) { return Vec3{kSpacing * k, 0, 0}; }
inline Vec3 itemPanelClosed() { return Vec3{kItemPanelClosedX, 0, 0}; }

// "STAGE007" for 7.
std::string viewName(int n);
// How many close-ups item `item` (its slot) has; 0 for no such item.
int closeupsOfItem(int item);
// All close-ups of all items.
int closeupCount();
// Close-up number k of "ITEMi_p", or -1.
int closeupIndex(int item, int picture);
// "ITEM10_12" for 40; "" for no such close-up.
std::string closeupName(int k);

}  // namespace vesk::views
