#include "puzzles/dial_locks.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/audio_manager.h"
#include "core/flag_stores.h"
#include "core/flags.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "room/view_table.h"

namespace vesk {

namespace {

// The boxes of the flat and the three picture dials, in DialRowId order.
const std::array<DialRowEntry, kDialRowCount>& table() {
  static const std::array<DialRowEntry, kDialRowCount> rows = {{
      // name             dials values answer                        needs           opened view
      {"Veskbox1Answer", 3, 10, {3, 6, 7}, {flag::kCutscene1Started}, 7},
      {"Veskbox2Answer", 3, 10, {8, 5, 3}, {}, 11},
      {"Veskbox3Answer", 3, 7, {6, 1, 5}, {}, 15},  // the days of a week
      {"Veskbox4Answer", 4, 10, {6, 5, 4, 3}, {flag::kItem2UsedAtSpot, flag::kItem4UsedOnItem10}, 19},
      {"Veskbox5Answer", 9, 2, {0, 1, 1, 0, 1, 1, 1, 0, 0}, {flag::kItem6UsedOnItem9}, 44},  // nine switches
      {"Veskbox6Answer", 5, 10, {1, 4, 6, 3, 7}, {flag::kItem8SecondForm, flag::kItem5UsedAtSpot}, 55},
      {"Veskbox7Answer", 3, 10, {7, 1, 1}, {}, 103},
      {"Veskbox_suuji3", 1, 5, {}, {}, 0},  // weather station
      {"Veskbox_suuji5", 1, 6, {}, {}, 0},  // shape ornament
      {"Veskbox_suuji8", 1, 6, {}, {}, 0},  // fruit timer
  }};
  return rows;
}

}  // namespace

const DialRowEntry& dialRowEntry(DialRowId id) { return table()[static_cast<size_t>(id)]; }

DialRow::DialRow(DialRowId id) : entry_(&dialRowEntry(id)) {
  boxButton.resize(entry_->dials);
  boxPicture.resize(entry_->values);
  buttonNumber.assign(entry_->dials, 0);
}

int DialRow::digit(int dial) const {
  if (dial < 0 || dial >= static_cast<int>(buttonNumber.size())) return -1;
  return buttonNumber[dial];
}

void DialRow::Start() {
  // Every dial starts at 0 with the room; the scene already shows digit 0.
  buttonNumber.assign(entry_->dials, 0);
}

void DialRow::PushBotton(int k) {
  playSE(entry_->sounds.turn);
  ChangeButtonNumberL(k - 1);
}

void DialRow::ChangeButtonNumberL(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= static_cast<int>(buttonNumber.size())) return;
  std::int32_t& d = buttonNumber[buttonNo];
  if (++d >= entry_->values) d = 0;
  // The picture: the Image on the dial's button (a missing button or picture
  // leaves the picture as it is; the digit has moved on all the same).
  if (buttonNo >= static_cast<int>(boxButton.size())) return;
  GameObject* button = boxButton[buttonNo].get();
  if (!button || d >= static_cast<int>(boxPicture.size())) return;
  if (Image* img = button->GetComponent<Image>()) {
    img->sprite = boxPicture[d];
    img->SetVerticesDirty();
  }
}

void DialRow::AnswerButton() {
  if (!entry_->isLock()) return;
  bool right = std::equal(buttonNumber.begin(), buttonNumber.end(), entry_->answer.begin(), entry_->answer.end());
  if (right && !entry_->needs.empty()) {
    veskFlagManager* fm = veskFlagManager::Instance();
    if (!fm) return;
    for (int f : entry_->needs)
      if (!fm->flags[f]) right = false;
  }
  if (!right) {
    playSE(entry_->sounds.wrong);
    return;
  }
  playSE(entry_->sounds.right);
  showOpenedView();
}

void DialRow::showOpenedView() {
  if (GameObject* p = PanelRooms.get()) p->localPosition = views::viewPosition(entry_->openedView);
}

namespace {

template <DialRowId Id>
void registerRow(TypeRegistry& reg) {
  using T = DialRowOf<Id>;
  const DialRowEntry& s = dialRowEntry(Id);
  auto b = reg.add<T>(s.name);
  b.field("boxButton", &T::boxButton).field("boxPicture", &T::boxPicture);
  for (int k = 1; k <= s.dials; ++k) b.op("PushBotton" + std::to_string(k), [k](T& t) { t.PushBotton(k); });
  if (s.isLock()) b.field("PanelRooms", &T::PanelRooms).op("AnswerButton", &T::AnswerButton);
}

template <size_t... I>
void registerRows(TypeRegistry& reg, std::index_sequence<I...>) {
  (registerRow<static_cast<DialRowId>(I)>(reg), ...);
}

}  // namespace

void registerDialRows(TypeRegistry& reg) { registerRows(reg, std::make_index_sequence<kDialRowCount>{}); }

}  // namespace vesk
