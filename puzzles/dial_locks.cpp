/*
 * Runs rows of dials: a tap moves one digit on and swaps its picture, and a lock's answer button
 * compares the whole row with the answer in the rule book. A match performs the row's right steps,
 * while a mismatch or a needed flag that is not set starts a shake, which Update then plays out
 * frame by frame. Each row is registered as a type of its own and keeps a pointer to its entry in
 * the book.
 */
#include "puzzles/dial_locks.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/flag_stores.h"
#include "core/views.h"
#include "engine/scene_object.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

DialRow::DialRow(const rules::DialRowRules& entry) : entry_(&entry) {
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

bool DialRow::showView(int n) {
  GameObject* p = PanelRooms.get();
  if (!p) return false;
  p->localPosition = views::viewPosition(n);
  return true;
}

void DialRow::PushBotton(int k) {
  // If the turn steps report false, the tap ends here and the digit stays as it was.
  if (!rules::perform(*this, entry_->turn)) return;
  ChangeButtonNumberL(k - 1);
  // A picture dial's line comes after the turn, which happens without it too.
  rules::perform(*this, entry_->turned);
}

void DialRow::ChangeButtonNumberL(int buttonNo) {
  if (buttonNo < 0 || buttonNo >= static_cast<int>(buttonNumber.size())) return;
  std::int32_t& d = buttonNumber[buttonNo];
  // With ten values, a dial at 9 goes to 10 and wraps to 0, so a stored digit stays below the
  // number of values.
  if (++d >= entry_->values) d = 0;
  // The picture: the Image on the dial's button, and for a picture dial the
  // echoes of it on other views (a missing button or picture leaves the
  // picture as it is; the digit has moved on all the same).
  if (d >= static_cast<int>(boxPicture.size())) return;
  auto show = [&](GameObject* obj) {
    if (!obj) return;
    if (Image* img = obj->GetComponent<Image>()) {
      img->sprite = boxPicture[d];
      img->SetVerticesDirty();
    }
  };
  if (buttonNo < static_cast<int>(boxButton.size())) show(boxButton[buttonNo].get());
  if (buttonNo == 0)
    for (const Ref<GameObject>& echo : boxEcho) show(echo.get());
}

void DialRow::AnswerButton() {
  if (!entry_->isLock()) return;
  // Giving both ends of both ranges compares the lengths too, so an answer longer or shorter than
  // the row does not match.
  bool right = std::equal(buttonNumber.begin(), buttonNumber.end(), entry_->answer.begin(), entry_->answer.end());
  if (right && !entry_->needs.empty()) {
    veskFlagManager* fm = veskFlagManager::Instance();
    // Without the flag store the tap has no effect at all: neither outcome is performed and
    // nothing shakes.
    if (!fm) return;
    for (int f : entry_->needs)
      if (!fm->flags[f]) right = false;
  }
  if (right) {
    rules::perform(*this, entry_->right);
    return;
  }
  shake();
  rules::perform(*this, entry_->wrong);
}

void DialRow::shake() {
  // A second wrong answer during a shake only restarts the timer. Reading the positions again
  // would take displaced dials for the resting row and leave it shifted.
  if (shakeLeft_ <= 0) {
    restX_.clear();
    // A missing button still records a 0, which keeps restX_ in step with the indexes of
    // boxButton.
    for (const Ref<GameObject>& b : boxButton) restX_.push_back(b ? b->localPosition.x : 0);
  }
  shakeLeft_ = kShakeSeconds;
}

void DialRow::placeDials(float dx) {
  for (size_t i = 0; i < boxButton.size() && i < restX_.size(); ++i)
    if (GameObject* b = boxButton[i].get()) b->localPosition.x = restX_[i] + dx;
}

void DialRow::Update() {
  if (shakeLeft_ <= 0) return;
  shakeLeft_ -= world().deltaTime();
  // The last frame places the dials at offset 0, so they end exactly where they began however long
  // the frame was.
  if (shakeLeft_ <= 0) {
    shakeLeft_ = 0;
    placeDials(0);
    return;
  }
  // Four swings, dying away.
  float t = 1 - shakeLeft_ / kShakeSeconds;
  // t runs from 0 towards 1. At t = 0.0625 the sine is at its first peak, and the offset is 18 *
  // 0.9375, about 16.9.
  placeDials(kShakeWidth * (1 - t) * std::sin(t * 8 * 3.14159265f));
}

namespace {

template <int I>
void registerRow(TypeRegistry& reg) {
  const auto& rows = rules::book().dialRows();
  if (I >= static_cast<int>(rows.size())) return;
  using T = DialRowOf<I>;
  const rules::DialRowRules& s = rows[I];
  auto b = reg.add<T>(s.type);
  b.field("boxButton", &T::boxButton).field("boxPicture", &T::boxPicture);
  for (int k = 1; k <= s.dials; ++k) b.op("PushBotton" + std::to_string(k), [k](T& t) { t.PushBotton(k); });
  if (s.isLock()) b.field("PanelRooms", &T::PanelRooms).op("AnswerButton", &T::AnswerButton);
  else
    b.field("boxEcho", &T::boxEcho);
}

template <int... I>
void registerRows(TypeRegistry& reg, std::integer_sequence<int, I...>) {
  (registerRow<I>(reg), ...);
}

}  // namespace

void registerDialRows(TypeRegistry& reg) { registerRows(reg, std::make_integer_sequence<int, kMaxDialRows>{}); }

}  // namespace vesk
