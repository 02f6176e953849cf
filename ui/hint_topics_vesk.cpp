/*
 * Decides which hint topics are offered and which are done, from the flags and seen views in the
 * flag store. parseTopicCondition turns condition text into alternatives of flag and view numbers,
 * and TopicCondition::holds tests those against the store. Each frame markSeen records the view
 * resting on the panel, then apply shows, marks and places the topic buttons. Nothing carries over
 * between frames except offered_ and done_, which apply rebuilds, so a topic can also go back from
 * done to open or from shown to hidden.
 */
#include "ui/hint_topics_vesk.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "core/flag_stores.h"
#include "core/rules.h"
#include "core/views.h"
#include "engine/log.h"
#include "engine/widgets.h"

namespace vesk {

// A condition with no alternatives never holds. Inside one alternative the three lists must all
// agree, and an empty list agrees by itself, so "STAGE043" alone tests only the seen views.
bool TopicCondition::holds(const veskFlagManager& store) const {
  for (const Alternative& a : any) {
    if (a.always) return true;
    bool all = std::all_of(a.set.begin(), a.set.end(), [&](int f) { return store.flags[f]; }) &&
               std::none_of(a.clear.begin(), a.clear.end(), [&](int f) { return store.flags[f]; }) &&
               std::all_of(a.seen.begin(), a.seen.end(), [&](int v) { return store.seenViews[v]; });
    if (all) return true;
  }
  return false;
}

namespace {

// "STAGE043" -> 43; 0 when the word is no view's name.
int viewOfWord(const std::string& w) {
  // Five letters and three digits make the eight characters. The digit check must come before
  // std::stoi, which throws on text without a leading number.
  if (w.size() != 8 || w.compare(0, 5, "STAGE") != 0) return 0;
  if (w.find_first_not_of("0123456789", 5) != std::string::npos) return 0;
  int n = std::stoi(w.substr(5));
  return n >= 1 && n <= views::kViewCount ? n : 0;
}

}  // namespace

// Clears `out` first, so a reused condition keeps nothing old. After a failure it may still hold
// the alternatives parsed before the bad word, so callers must go by the return value.
bool parseTopicCondition(const std::string& text, TopicCondition& out, std::string* err) {
  out = TopicCondition{};
  if (text.find_first_not_of(" \t") == std::string::npos) {
    *err = "an empty condition (name a flag, a view or always)";
    return false;
  }
  // Every "|" parts two alternatives, a last one after a trailing "|" too.
  std::vector<std::string> alternatives(1);
  for (char ch : text) {
    if (ch == '|') alternatives.emplace_back();
    else alternatives.back() += ch;
  }
  for (const std::string& part : alternatives) {
    TopicCondition::Alternative alt;
    std::istringstream words(part);
    std::string w;
    bool any = false;
    while (words >> w) {
      any = true;
      if (w == "always") {
        alt.always = true;
        continue;
      }
      if (int view = viewOfWord(w)) {
        alt.seen.push_back(view);
        continue;
      }
      // Only the first "!" is taken off. "!STAGE043" has nine characters, so it is no view word
      // and is looked up as the flag "STAGE043".
      bool negated = w[0] == '!';
      int flag = rules::book().flag(negated ? w.substr(1) : w);
      if (flag < 0) {
        *err = "\"" + w + "\" is neither a flag (bulb_taken, !bulb_taken, key.held) nor a view (STAGE014) nor always";
        return false;
      }
      (negated ? alt.clear : alt.set).push_back(flag);
    }
    if (!any) {
      *err = "an empty alternative in \"" + text + "\" (name a flag, a view or always on each side of |)";
      return false;
    }
    out.any.push_back(std::move(alt));
  }
  return true;
}

// Rounds to the nearest view number, then accepts it only when the panel is less than half a unit
// from that view's position, so a panel in mid-slide counts as no view. An x of 0 gives candidate
// 1.
int viewAtPanelX(float x) {
  int n = 1 + static_cast<int>(std::lround(-x / views::kSpacing));
  if (n < 1 || n > views::kViewCount) return 0;
  return std::fabs(views::viewPosition(n).x - x) < 0.5f ? n : 0;
}

void HintTopicsVesk::markSeen() {
  veskFlagManager* fm = veskFlagManager::Instance();
  GameObject* rooms = PanelRooms.get();
  if (!fm || !rooms) return;
  if (int n = viewAtPanelX(rooms->localPosition.x)) fm->seenViews[n] = true;
}

void HintTopicsVesk::mark(GameObject* topic, bool done) {
  GameObject* check = topic->child("Done");
  if (check) check->SetActive(done);
  if (auto* img = topic->GetComponent<Image>()) img->color.a = done ? kDoneButtonAlpha : 1.0f;
  if (GameObject* label = topic->child("Label")) {
    if (auto* t = label->GetComponent<Text>()) t->color.a = done ? kDoneTitleAlpha : 1.0f;
    // With the mark at x 300 and the label at x 40, a done title gets 260 of width; an open one
    // gets the topic's whole width back.
    float width = done && check ? check->localPosition.x - label->localPosition.x : topic->rect.size.x;
    if (label->rect.size.x != width) {
      label->rect.size.x = width;
      if (auto* t = label->GetComponent<Text>()) t->SetVerticesDirty();
    }
  }
}

// Topics past the end of ShownWhen are not touched here. A hidden topic is skipped before its done
// test, so done() reports false for it.
void HintTopicsVesk::apply() {
  veskFlagManager* fm = veskFlagManager::Instance();
  if (!fm) return;
  size_t n = std::min(Topics.size(), ShownWhen.size());
  // At least one column, since the count divides below.
  int columns = std::max(1, Columns);
  done_.assign(Topics.size(), false);
  // The open topics first, then the done ones, each in the list's order.
  std::vector<GameObject*> open, finished;
  for (size_t i = 0; i < n; ++i) {
    GameObject* topic = Topics[i].get();
    if (!topic) continue;
    bool on = ShownWhen[i].holds(*fm);
    topic->SetActive(on);
    if (!on) continue;
    done_[i] = i < SolvedWhen.size() && SolvedWhen[i].holds(*fm);
    mark(topic, done_[i]);
    (done_[i] ? finished : open).push_back(topic);
  }
  open.insert(open.end(), finished.begin(), finished.end());
  int shown = 0;
  for (GameObject* topic : open) {
    // With two columns, the third topic has `shown` 2: column 0, row 1.
    topic->localPosition = Vec3{ColumnStep * static_cast<float>(shown % columns),
                                RowStep * static_cast<float>(shown / columns), 0};
    ++shown;
  }
  offered_ = shown;
}

// Applies the conditions first, so the list is already up to date when it appears. Without a List
// it stops before closing the pages, which would otherwise leave the window empty.
void HintTopicsVesk::reopen() {
  apply();
  GameObject* list = List.get();
  if (!list) return;
  for (size_t i = 0; i < Steps.size(); ++i)
    if (GameObject* step = Steps[i].get()) step->SetActive(false);
  list->SetActive(true);
}

void HintTopicsVesk::Start() {
  if (Topics.size() != ShownWhen.size()) {
    Log::error("HintTopicsVesk on " + gameObject()->name() + ": " + std::to_string(Topics.size()) + " topics but " +
               std::to_string(ShownWhen.size()) + " conditions; the ones without a partner stay hidden");
    // apply never reaches these topics, so they are hidden once here.
    for (size_t i = ShownWhen.size(); i < Topics.size(); ++i)
      if (GameObject* t = Topics[i].get()) t->SetActive(false);
  }
  if (!SolvedWhen.empty() && SolvedWhen.size() != Topics.size())
    Log::error("HintTopicsVesk on " + gameObject()->name() + ": " + std::to_string(Topics.size()) + " topics but " +
               std::to_string(SolvedWhen.size()) + " done conditions; the ones without a partner are never done");
  markSeen();
  apply();
}

void HintTopicsVesk::Update() {
  // Marking comes first so that a view reached this frame already counts in the conditions.
  markSeen();
  apply();
}

void registerHintTopicsVesk(TypeRegistry& reg) {
  reg.add<HintTopicsVesk>("HintTopicsVesk")
      .field("PanelRooms", &HintTopicsVesk::PanelRooms)
      .field("Topics", &HintTopicsVesk::Topics)
      .field("ShownWhen", &HintTopicsVesk::ShownWhen)
      .field("SolvedWhen", &HintTopicsVesk::SolvedWhen)
      .field("List", &HintTopicsVesk::List)
      .field("Steps", &HintTopicsVesk::Steps)
      .field("Columns", &HintTopicsVesk::Columns)
      .field("ColumnStep", &HintTopicsVesk::ColumnStep)
      .field("RowStep", &HintTopicsVesk::RowStep);
}

}  // namespace vesk
