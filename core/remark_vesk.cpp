/*
 * Shows one line of text at a time: faded in, held, faded out. show() fills the label, works out
 * the hold time, fits the box and restarts the clock shown_, which is negative while nothing is
 * up; Update moves that clock on and sets the opacity from it. A coroutine notes where the panels
 * stand at the end of the frame, and Update hides the line once they have moved. Start has to run
 * before the first line, since it records the opacities and the foot that later steps scale and
 * restore.
 */
#include "core/remark_vesk.h"

#include <algorithm>

#include "core/flag_stores.h"
#include "core/language.h"
#include "engine/utf8.h"
#include "engine/world.h"

namespace vesk {

Ref<RemarkVesk> RemarkVesk::current_;

void RemarkVesk::OnEnable() { current_ = this; }

void RemarkVesk::OnDisable() {
  // Another line may have been enabled since and taken the place; that one is left alone.
  if (current_.get() == this) current_.reset();
}

void RemarkVesk::Start() {
  if (GameObject* b = Box.get()) {
    if (auto* img = b->GetComponent<Image>()) boxAlpha_ = img->color.a;
    viewFoot_ = b->localPosition.y;
    footKnown_ = true;
    b->SetActive(false);
  }
  if (Text* t = Line.get()) lineAlpha_ = t->color.a;
  if (GameObject* f = Fill.get())
    if (auto* img = f->GetComponent<Image>()) fillAlpha_ = img->color.a;
}

bool RemarkVesk::show(const std::string& key) {
  const rules::Remark* r = rules::book().remark(key);
  Text* label = Line.get();
  if (!r || !label) return false;
  auto* system = world().platform().system;
  std::string lang = system ? language::textKey(language::shippedOf(system->language())) : "en";
  const std::string& text = r->in(lang);
  label->setText(text);
  hold_ = holdFor(text, lang);
  fit();
  placeFoot();
  if (GameObject* b = Box.get()) b->SetActive(true);
  // A line on screen that another replaces (or the same one, tapped again)
  // restarts from a light fade-in, so each tap is seen to answer.
  shown_ = 0;
  setAlpha(kFadeInFrom);
  viewNoted_ = false;
  // Counted up before the coroutine starts, because noteView copies the number and an older one
  // still waiting must find it changed.
  ++showing_;
  StartCoroutine(noteView());
  return true;
}

float RemarkVesk::holdFor(const std::string& text, const std::string& language) {
  float pace = kPaces[0].charsPerSecond;
  for (const Pace& p : kPaces)
    if (language == p.language) pace = p.charsPerSecond;
  float chars = static_cast<float>(decodeUtf8(text).size());
  // With "It's locked." in English, 12 characters give 1.2 + 12 / 14, about 2.06, raised to 3
  // seconds; 30 Japanese characters give 1.2 + 30 / 5 = 7.2.
  return std::clamp(kFindLine + chars / pace, kHoldFloor, kHoldCap);
}

void RemarkVesk::Say(const std::string& key) { show(rules::anItemSelected() ? "nothing_happens" : key); }

void RemarkVesk::Tell(const std::string& key) { show(key); }

Sequence RemarkVesk::noteView() {
  long long mine = showing_;
  co_await EndOfFrame{};
  if (mine != showing_ || shown_ < 0) co_return;
  noted_ = panelsNow();
  viewNoted_ = true;
}

Vec3 RemarkVesk::panelsNow() const {
  // The x of each panel is the view (or close-up) it shows; y is unused.
  Vec3 p{};
  if (GameObject* r = PanelRooms.get()) p.x = r->localPosition.x;
  if (GameObject* i = PanelItems.get()) p.y = i->localPosition.x;
  return p;
}

void RemarkVesk::fit() {
  GameObject* box = Box.get();
  Text* label = Line.get();
  if (!box || !label || !label->gameObject()) return;
  GameObject* lo = label->gameObject();
  // At least one font size high, so a text that measures lower does not collapse the box; a height
  // of 30 with Padding 22 makes the box 74.
  float h = std::max(label->textHeight(), static_cast<float>(label->fontSize()));
  lo->rect.size.y = h;
  lo->localPosition.y = Padding;
  box->rect.size.y = h + 2 * Padding;
  if (GameObject* f = Fill.get()) {
    f->localPosition.x = Rim;
    f->localPosition.y = Rim;
    f->rect.size.x = std::max(0.0f, box->rect.size.x - 2 * Rim);
    f->rect.size.y = std::max(0.0f, box->rect.size.y - 2 * Rim);
  }
}

void RemarkVesk::placeFoot() {
  GameObject* box = Box.get();
  if (!box || !footKnown_) return;
  GameObject* items = PanelItems.get();
  bool closeUp = items && items->localPosition.x != ClosedX;
  box->localPosition.y = closeUp && CloseUpFoot != 0 ? CloseUpFoot : viewFoot_;
}

void RemarkVesk::setAlpha(float a) {
  alpha_ = a;
  if (GameObject* b = Box.get())
    if (auto* img = b->GetComponent<Image>()) img->color.a = boxAlpha_ * a;
  if (Text* t = Line.get()) t->color.a = lineAlpha_ * a;
  if (GameObject* f = Fill.get())
    if (auto* img = f->GetComponent<Image>()) img->color.a = fillAlpha_ * a;
}

void RemarkVesk::hide() {
  shown_ = -1;
  viewNoted_ = false;
  setAlpha(1);
  if (GameObject* b = Box.get()) b->SetActive(false);
}

void RemarkVesk::Update() {
  if (shown_ < 0) return;
  // Placed again each frame, since a close-up may open or shut after the line was said but before
  // the view is noted.
  placeFoot();
  if (viewNoted_) {
    Vec3 now = panelsNow();
    if (now.x != noted_.x || now.y != noted_.y) {
      hide();
      return;
    }
  }
  shown_ += world().deltaTime();
  // Time past the hold: with hold_ at 3 and shown_ at 3.15, out is 0.15 and the opacity 1 - 0.15 /
  // 0.45, about 0.67.
  float out = shown_ - hold_;
  if (out >= kFadeOut) {
    hide();
    return;
  }
  if (out > 0)
    setAlpha(1 - out / kFadeOut);
  else if (shown_ < kFadeIn)
    setAlpha(kFadeInFrom + (1 - kFadeInFrom) * shown_ / kFadeIn);
  else
    setAlpha(1);
}

void registerRemarkVesk(TypeRegistry& reg) {
  auto b = reg.add<RemarkVesk>("RemarkVesk");
  b.field("Box", &RemarkVesk::Box)
      .field("Line", &RemarkVesk::Line)
      .field("PanelRooms", &RuleComponent::PanelRooms)
      .field("PanelItems", &RemarkVesk::PanelItems)
      .field("Padding", &RemarkVesk::Padding)
      .field("Fill", &RemarkVesk::Fill)
      .field("Rim", &RemarkVesk::Rim)
      .field("CloseUpFoot", &RemarkVesk::CloseUpFoot)
      .field("ClosedX", &RemarkVesk::ClosedX)
      .op("Say", &RemarkVesk::Say)
      .op("Tell", &RemarkVesk::Tell);
  // False because PanelRooms is already registered above.
  registerRuleFields(b, "RemarkVesk", false);
}

}  // namespace vesk
