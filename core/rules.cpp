// Reads the flat's data files into the rule book. yaml-cpp stays in this
// file: the rest of the game sees only the plain structures of rules.h.
#include "core/rules.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "core/views.h"
#include "engine/scene_file.h"
#include "flat/files.h"

namespace vesk::rules {

// Operations of the groups are searched before those of the timeline, and null means neither has
// the name. checkCalls relies on this to accept a `call` step that names a timeline entry.
const Rule* TypeRules::op(std::string_view name) const {
  for (const Rule& r : ops)
    if (r.name == name) return &r;
  for (const Rule& r : timeline)
    if (r.name == name) return &r;
  return nullptr;
}

// The position in the data's list, which is also the index of the matching field in
// RuleComponent::objects; -1 when the name is not listed.
int TypeRules::object(std::string_view name) const {
  for (size_t i = 0; i < objects.size(); ++i)
    if (objects[i] == name) return static_cast<int>(i);
  return -1;
}

// The pointer leads into types_, so it holds only while that vector does not grow: during loading,
// that is until the next type is added.
const TypeRules* Book::type(std::string_view name) const {
  for (const TypeRules& t : types_)
    if (t.type == name) return &t;
  return nullptr;
}

const DialRowRules* Book::dialRow(std::string_view type) const {
  for (const DialRowRules& d : dialRows_)
    if (d.type == type) return &d;
  return nullptr;
}

const Remark* Book::remark(std::string_view key) const {
  for (const Remark& r : remarks_)
    if (r.key == key) return &r;
  return nullptr;
}

// text and kLanguages run in step, so the place of the language is the place of its text. A
// language not in the list gets the first text.
const std::string& Remark::in(std::string_view language) const {
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (language == kLanguages[i]) return text[i];
  return text[0];
}

const Item* Book::item(int slot) const {
  for (const Item& i : items_)
    if (i.slot == slot) return &i;
  return nullptr;
}

// Also finds the names built from an item and a family, such as "NAME.selected", which readNames
// adds to the same list. -1 stands for an unknown name, so 0 remains a usable number.
int Book::flag(std::string_view name) const {
  for (auto& [n, v] : flags_)
    if (n == name) return v;
  return -1;
}

int Book::sound(std::string_view name) const {
  for (auto& [n, v] : sounds_)
    if (n == name) return v;
  return -1;
}

namespace {

// Top-level sections that are not component types.
const std::set<std::string> kSections = {"counts", "item_flags", "flags",      "consent",      "items",
                                         "sounds", "geometry",   "dial_sounds", "locks", "picture_dials",
                                         "remarks"};

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Accepts digits with an optional leading minus and leaves *out alone otherwise. The limit of nine
// characters keeps std::stoi within a 32-bit int (999999999 at most), so it cannot throw here; a
// lone "-", an empty string and "+5" are refused.
bool wholeNumber(const std::string& s, int* out) {
  if (s.empty() || s.size() > 9) return false;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (size_t k = i; k < s.size(); ++k)
    if (s[k] < '0' || s[k] > '9') return false;
  *out = std::stoi(s);
  return true;
}

// Takes a number from 0 to 3600 that uses up the whole string: "0.5" passes, "2s" stops after one
// character and is refused. Written as !(v >= 0), the test turns away NaN as well as negative
// numbers. std::stof throws on text that is no number or is out of range, and the catch makes that
// a plain false.
bool seconds(const std::string& s, float* out) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !(v >= 0) || v > 3600) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

// Fills one Book from the parsed files. A problem is added to the book's errors with its file and
// line, and reading goes on after it, so one load can report many. Steps and dial rows store
// numbers in place of names, so the names have to be known before they are read.
class Loader {
 public:
  explicit Loader(Book& b) : b_(b) {}

  void read(const std::vector<SourceFile>& files) {
    std::vector<std::pair<std::string, YAML::Node>> docs;
    for (const SourceFile& f : files) {
      try {
        YAML::Node doc = YAML::Load(f.text);
        if (!doc.IsDefined() || doc.IsNull()) continue;
        if (!doc.IsMap()) {
          error(f.name, doc, "a data file is a mapping of sections");
          continue;
        }
        docs.emplace_back(f.name, doc);
      } catch (const YAML::Exception& e) {
        b_.errors_.push_back(f.name + ":" + std::to_string(e.mark.line + 1) + ": " + yamlProblem(e));
      }
    }
    // Names first (flags, items, sounds), then everything that uses them.
    for (auto& [file, doc] : docs) readNames(file, doc);
    for (auto& [file, doc] : docs) readRules(file, doc);
    for (auto& [file, doc] : docs) readDials(file, doc);
    // Left to the end because a `call` may name an operation that is read after it.
    checkCalls();
  }

 private:
  void error(const std::string& file, const YAML::Node& at, const std::string& what) {
    int line = at.IsDefined() ? at.Mark().line + 1 : 0;
    b_.errors_.push_back(file + ":" + std::to_string(line) + ": " + what);
  }

  // name: number pairs of a section, each number within [0, limit).
  void numbers(const std::string& file, const YAML::Node& section, int limit, const char* what,
               std::vector<std::pair<std::string, int>>* out, std::set<int>* used) {
    if (!section.IsMap()) return error(file, section, std::string(what) + "s are a mapping of name: number");
    for (auto it : section) {
      std::string name = it.first.Scalar();
      int n = -1;
      if (!it.second.IsScalar() || !wholeNumber(it.second.Scalar(), &n) || n < 0 || n >= limit) {
        error(file, it.second, std::string(what) + " '" + name + "' needs a number from 0 to " + std::to_string(limit - 1));
        continue;
      }
      // The name is tested before the number, so a repeated name does not use up a number; the
      // first entry is the one kept.
      if (std::any_of(out->begin(), out->end(), [&](auto& p) { return p.first == name; })) {
        error(file, it.first, std::string(what) + " '" + name + "' is named twice");
        continue;
      }
      // With a null `used` two names may share a number, as the item flags may. For flags and
      // sounds the set is a member of the loader, so a number given in one file is still taken in
      // the next.
      if (used && !used->insert(n).second) {
        error(file, it.second, std::string(what) + " number " + std::to_string(n) + " is given to two names");
        continue;
      }
      out->emplace_back(name, n);
    }
  }

  void readNames(const std::string& file, const YAML::Node& doc) {
    int gameCount = 0, consentCount = 0;
    // The limits for the sections below. The game's count is kept for later files, but the consent
    // count is not, so a consent section has to stand in the same file as its count. Flags read
    // before the game's count is known meet a limit of 0 and are refused.
    if (YAML::Node c = doc["counts"]) {
      if (c["game"]) wholeNumber(c["game"].Scalar(), &gameCount);
      if (c["consent"]) wholeNumber(c["consent"].Scalar(), &consentCount);
      gameCount_ = gameCount;
    }
    if (YAML::Node f = doc["flags"]) numbers(file, f, gameCount_, "flag", &b_.flags_, &usedFlags_);
    if (YAML::Node f = doc["consent"]) {
      // Consent names are checked for range and repeats and then dropped, so this section adds no
      // flag that a rule could name.
      std::vector<std::pair<std::string, int>> ignored;
      std::set<int> used;
      numbers(file, f, consentCount, "consent flag", &ignored, &used);
    }
    if (YAML::Node f = doc["item_flags"]) numbers(file, f, gameCount_, "item flag", &itemFlags_, nullptr);
    if (YAML::Node s = doc["sounds"]) numbers(file, s, 1000, "sound", &b_.sounds_, &usedSounds_);
    if (YAML::Node items = doc["items"]) {
      if (!items.IsMap()) return error(file, items, "items are a mapping of name: {slot, closeups}");
      for (auto it : items) {
        Item item;
        item.name = it.first.Scalar();
        const YAML::Node& v = it.second;
        if (!v.IsMap() || !v["slot"] || !wholeNumber(v["slot"].Scalar(), &item.slot) || item.slot < 1 ||
            item.slot > 10 || !v["closeups"] || !wholeNumber(v["closeups"].Scalar(), &item.closeups) ||
            item.closeups < 1) {
          error(file, v, "item '" + item.name + "' needs a slot from 1 to 10 and a number of close-ups");
          continue;
        }
        if (b_.item(item.slot)) {
          error(file, v, "two items in slot " + std::to_string(item.slot));
          continue;
        }
        b_.items_.push_back(item);
      }
      // closeupIndex adds up the close-ups of the items before a slot, so the list has to be in
      // slot order.
      std::sort(b_.items_.begin(), b_.items_.end(), [](auto& a, auto& c) { return a.slot < c.slot; });
    }
    if (YAML::Node r = doc["remarks"]) readRemarks(file, r);
    // The item families: ITEM.held and so on, once both are known.
    if (!itemFlags_.empty() && !b_.items_.empty() && !familiesAdded_) {
      // Done once, after the first file that completes the pair, so the items and their flag
      // families all have to be read by then. With a family `selected` at base 20, the item in
      // slot 3 gets NAME.selected = 23.
      familiesAdded_ = true;
      for (const Item& i : b_.items_)
        for (auto& [family, base] : itemFlags_) b_.flags_.emplace_back(i.name + "." + family, base + i.slot);
    }
  }

  // key: {en: ..., ja: ..., ko: ..., zh-Hant: ...}, every language given.
  void readRemarks(const std::string& file, const YAML::Node& section) {
    if (!section.IsMap()) return error(file, section, "remarks are a mapping of key: {en, ja, ko, zh-Hant}");
    for (auto it : section) {
      Remark r;
      r.key = it.first.Scalar();
      const YAML::Node& v = it.second;
      if (!v.IsMap()) {
        error(file, v, "remark '" + r.key + "' is a mapping of language: text");
        continue;
      }
      // Cleared by a missing text without leaving the loop, so that each missing language is
      // reported; the remark is stored only when it has them all. A language outside the list is
      // reported too, but does not keep the remark out.
      bool ok = true;
      for (size_t i = 0; i < Remark::kLanguages.size(); ++i) {
        YAML::Node t = v[std::string(Remark::kLanguages[i])];
        if (!t || !t.IsScalar() || t.Scalar().empty()) {
          error(file, v, "remark '" + r.key + "' has no " + std::string(Remark::kLanguages[i]) + " text");
          ok = false;
          continue;
        }
        r.text[i] = t.Scalar();
      }
      for (auto kv : v) {
        const std::string lang = kv.first.Scalar();
        if (std::find(Remark::kLanguages.begin(), Remark::kLanguages.end(), lang) ==
            Remark::kLanguages.end())
          error(file, kv.first, "remark '" + r.key + "': '" + lang + "' is not one of the game's languages");
      }
      if (b_.remark(r.key)) {
        error(file, it.first, "remark '" + r.key + "' is given twice");
        continue;
      }
      if (ok) b_.remarks_.push_back(std::move(r));
    }
  }

  const Item* itemNamed(const std::string& name) const {
    for (const Item& i : b_.items_)
      if (i.name == name) return &i;
    return nullptr;
  }

  bool flagOf(const std::string& file, const YAML::Node& at, const std::string& name, int* out) {
    *out = b_.flag(name);
    if (*out < 0) error(file, at, "unknown flag '" + name + "'");
    return *out >= 0;
  }

  // One step, "WORD ARGS...", of type `t` (null for a dial row).
  bool step(const std::string& file, const YAML::Node& at, const TypeRules* t, Step* s) {
    if (!at.IsScalar()) {
      error(file, at, "a step is a line of words, like \"view 12\"");
      return false;
    }
    std::vector<std::string> w = words(at.Scalar());
    // The count includes the step's own word: "set FLAG" wants 2, "closeup ITEM PICTURE" wants 3.
    auto want = [&](size_t n, const char* form) {
      if (w.size() == n) return true;
      error(file, at, "'" + at.Scalar() + "': the step is written \"" + form + "\"");
      return false;
    };
    // error returns nothing, so the comma is what lets one statement note the problem and return
    // false.
    if (w.empty()) return error(file, at, "an empty step"), false;
    const std::string& k = w[0];
    if (k == "set" || k == "clear") {
      if (!want(2, "set FLAG")) return false;
      s->what = k == "set" ? Do::SetFlag : Do::ClearFlag;
      return flagOf(file, at, w[1], &s->n);
    }
    if (k == "sound") {
      if (!want(2, "sound NAME")) return false;
      s->what = Do::Sound;
      s->n = b_.sound(w[1]);
      if (s->n < 0) error(file, at, "unknown sound '" + w[1] + "'");
      return s->n >= 0;
    }
    if (k == "view") {
      if (!want(2, "view N")) return false;
      s->what = Do::View;
      if (!wholeNumber(w[1], &s->n) || s->n < 1 || s->n > views::kViewCount) {
        error(file, at, "unknown view '" + w[1] + "' (views are 1 to " + std::to_string(views::kViewCount) + ")");
        return false;
      }
      return true;
    }
    if (k == "closeup") {
      if (!want(3, "closeup ITEM PICTURE")) return false;
      s->what = Do::Closeup;
      const Item* item = itemNamed(w[1]);
      if (!item) return error(file, at, "unknown item '" + w[1] + "'"), false;
      int p = 0;
      if (!wholeNumber(w[2], &p) || p < 1 || p > item->closeups) {
        error(file, at, "item '" + w[1] + "' has close-ups 1 to " + std::to_string(item->closeups));
        return false;
      }
      s->n = closeupIndex(item->slot, p);
      return true;
    }
    if (k == "hide_frame") {
      if (!want(2, "hide_frame ITEM")) return false;
      s->what = Do::HideFrame;
      const Item* item = itemNamed(w[1]);
      if (!item) return error(file, at, "unknown item '" + w[1] + "'"), false;
      s->n = item->slot;
      return true;
    }
    if (k == "stop_water") {
      s->what = Do::StopWater;
      return want(1, "stop_water");
    }
    if (k == "show" || k == "hide") {
      if (!want(2, "show OBJECT")) return false;
      s->what = k == "show" ? Do::Show : Do::Hide;
      // The index into the type's objects, which is why readRules reads that list before any
      // steps. Without a type there are no objects to name, and the step is refused.
      s->n = t ? t->object(w[1]) : -1;
      if (s->n < 0) error(file, at, "'" + w[1] + "' is not one of the objects of " + (t ? t->type : "a dial row"));
      return s->n >= 0;
    }
    if (k == "call") {
      if (!want(3, "call OPERATION SECONDS")) return false;
      s->what = Do::Call;
      s->name = w[1];
      if (!seconds(w[2], &s->seconds)) return error(file, at, "'" + w[2] + "' is not a number of seconds"), false;
      // Only noted here for checkCalls: the operation may be one that has not been read yet. The
      // line number is copied so that the late error still points at the step.
      if (t) calls_.push_back({file, at.Mark().line + 1, t->type, w[1]});
      return true;
    }
    if (k == "timeline") {
      s->what = Do::Timeline;
      if (!want(1, "timeline")) return false;
      if (t) timelines_.push_back({file, at.Mark().line + 1, t->type, ""});
      return true;
    }
    if (k == "say") {
      // "say LINE", or "say LINE WITH_ITEM": the second line while an item is selected.
      if (w.size() != 3 && !want(2, "say REMARK")) return false;
      s->what = Do::Say;
      s->name = w[1];
      // withItem left empty means one line for both cases; performOne tests for that before it
      // asks whether an item is selected.
      if (w.size() == 3) s->withItem = w[2];
      for (size_t i = 1; i < w.size(); ++i)
        if (!b_.remark(w[i]))
          return error(file, at, "unknown remark '" + w[i] + "' (content/texts/remarks.yaml)"), false;
      return true;
    }
    if (k == "leave") {
      if (!want(3, "leave SCENE SECONDS")) return false;
      s->what = Do::Leave;
      s->name = w[1];
      if (!seconds(w[2], &s->seconds)) return error(file, at, "'" + w[2] + "' is not a number of seconds"), false;
      return true;
    }
    error(file, at, "unknown step '" + k + "'");
    return false;
  }

  std::vector<Step> steps(const std::string& file, const YAML::Node& list, const TypeRules* t) {
    std::vector<Step> out;
    // A missing `do` gives no steps and no error: such a case does nothing, yet when its
    // conditions hold it still ends the operation, because run stops at the first case that holds.
    if (!list) return out;
    if (!list.IsSequence()) {
      error(file, list, "steps are a list: [step, step...]");
      return out;
    }
    for (const YAML::Node& n : list) {
      // Do::View is just a starting value; step sets the real kind before it returns true. A step
      // that fails is left out, and those after it are still read.
      Step s{Do::View};
      if (step(file, n, t, &s)) out.push_back(s);
    }
    return out;
  }

  // The order of the list is kept and matters: run takes the first case whose conditions hold and
  // looks no further. A case without `when` holds at once, so cases after it are not reached.
  std::vector<Case> cases(const std::string& file, const YAML::Node& list, const TypeRules* t) {
    std::vector<Case> out;
    if (!list.IsSequence()) {
      error(file, list, "an operation is a list of cases: - {when: [...], do: [...]}");
      return out;
    }
    for (const YAML::Node& c : list) {
      if (!c.IsMap()) {
        error(file, c, "a case is a mapping with `when` and `do`");
        continue;
      }
      for (auto kv : c)
        if (kv.first.Scalar() != "when" && kv.first.Scalar() != "do")
          error(file, kv.first, "a case has only `when` and `do`, not '" + kv.first.Scalar() + "'");
      Case out1;
      if (YAML::Node when = c["when"]) {
        if (!when.IsSequence()) {
          error(file, when, "`when` is a list of flags, \"not FLAG\" for a clear one");
        } else {
          for (const YAML::Node& w : when) {
            std::vector<std::string> ws = words(w.IsScalar() ? w.Scalar() : "");
            // "not lamp" is two words with `not` first, so on is false and the flag is the last
            // word; "lamp" alone leaves on true and must be one word. Two words without `not` are
            // thus an error.
            bool on = !(ws.size() == 2 && ws[0] == "not");
            if (ws.size() != (on ? 1u : 2u)) {
              error(file, w, "a condition is FLAG or \"not FLAG\"");
              continue;
            }
            int f = -1;
            if (flagOf(file, w, ws.back(), &f)) out1.when.push_back({f, on});
          }
        }
      }
      out1.steps = steps(file, c["do"], t);
      out.push_back(std::move(out1));
    }
    return out;
  }

  // Treats each top-level key outside kSections as a component type. Its objects are read first,
  // then the timeline, then the groups, whatever their order in the file.
  void readRules(const std::string& file, const YAML::Node& doc) {
    for (auto it : doc) {
      std::string typeName = it.first.Scalar();
      if (kSections.count(typeName)) continue;
      const YAML::Node& body = it.second;
      if (!body.IsMap()) {
        error(file, body, typeName + ": a component type's rules are a mapping of groups of operations");
        continue;
      }
      if (b_.type(typeName)) {
        error(file, it.first, "the rules of " + typeName + " are given twice");
        continue;
      }
      b_.types_.push_back({});
      // This reference holds for the rest of the turn because types_ does not grow again until the
      // next type; steps and cases are given its address.
      TypeRules& t = b_.types_.back();
      t.type = typeName;
      if (YAML::Node objects = body["objects"]) {
        if (!objects.IsSequence()) error(file, objects, "`objects` is a list of names");
        for (const YAML::Node& o : objects) {
          if (t.object(o.Scalar()) >= 0) error(file, o, "object '" + o.Scalar() + "' is listed twice");
          t.objects.push_back(o.Scalar());
        }
      }
      // One set for the timeline and the groups together, because registerRuleFields makes both
      // into operations of the same component.
      std::set<std::string> names;
      auto addName = [&](const std::string& n, const YAML::Node& at) {
        if (!names.insert(n).second) error(file, at, typeName + "." + n + " is given twice");
      };
      if (YAML::Node tl = body["timeline"]) {
        if (!tl.IsSequence()) error(file, tl, "a timeline is a list of {at, op, do}");
        for (const YAML::Node& e : tl) {
          Rule r;
          r.group = "timeline";
          if (!e.IsMap() || !e["op"] || !e["at"] || !seconds(e["at"].Scalar(), &r.at)) {
            error(file, e, "a timeline entry is {at: SECONDS, op: NAME, do: [...]}");
            continue;
          }
          r.name = e["op"].Scalar();
          addName(r.name, e);
          r.cases.push_back({{}, steps(file, e["do"], &t)});
          t.timeline.push_back(std::move(r));
        }
      }
      for (auto g : body) {
        std::string group = g.first.Scalar();
        if (group == "objects" || group == "timeline") continue;
        if (!g.second.IsMap()) {
          error(file, g.second, typeName + "." + group + ": a group is a mapping of operation: cases");
          continue;
        }
        for (auto op : g.second) {
          Rule r;
          r.name = op.first.Scalar();
          r.group = group;
          addName(r.name, op.first);
          r.cases = cases(file, op.second, &t);
          t.ops.push_back(std::move(r));
        }
      }
    }
  }

  // Builds the dial rows with their steps ready to run. The sounds and lines of dial_sounds are
  // local to this call, so they reach only the rows in the same file; without that section a row
  // has no sounds.
  void readDials(const std::string& file, const YAML::Node& doc) {
    std::vector<Step> turn, right, wrong, rightLine;
    if (YAML::Node s = doc["dial_sounds"]) {
      auto sound = [&](const char* key, std::vector<Step>* out) {
        YAML::Node n = s[key];
        if (!n) return error(file, s, std::string("dial_sounds needs `") + key + "`");
        int v = b_.sound(n.Scalar());
        if (v < 0) return error(file, n, "unknown sound '" + n.Scalar() + "'");
        out->push_back({Do::Sound, v});
      };
      sound("turn", &turn);
      sound("right", &right);
      sound("wrong", &wrong);
      // A line shown with the wrong sound, and one over the opened box
      // (content/texts/remarks.yaml), if any.
      for (auto [key, out] : {std::pair{"wrong_line", &wrong}, std::pair{"right_line", &rightLine}})
        if (YAML::Node line = s[key]) {
          if (!b_.remark(line.Scalar()))
            error(file, line, "unknown remark '" + line.Scalar() + "' (content/texts/remarks.yaml)");
          else
            out->push_back({Do::Say, 0, 0, line.Scalar()});
        }
    }
    for (const char* section : {"locks", "picture_dials"}) {
      YAML::Node rows = doc[section];
      if (!rows) continue;
      bool locks = std::string(section) == "locks";
      if (!rows.IsMap()) {
        error(file, rows, std::string(section) + " is a mapping of component type: row");
        continue;
      }
      for (auto it : rows) {
        DialRowRules d;
        d.type = it.first.Scalar();
        const YAML::Node& v = it.second;
        auto num = [&](const char* key, int lo, int hi, int* out) {
          if (v[key] && wholeNumber(v[key].Scalar(), out) && *out >= lo && *out <= hi) return true;
          error(file, v[key] ? v[key] : v,
                d.type + " needs `" + key + "` from " + std::to_string(lo) + " to " + std::to_string(hi));
          return false;
        };
        if (!v.IsMap()) {
          error(file, v, d.type + ": a dial row is a mapping");
          continue;
        }
        bool ok = num("values", 2, 10, &d.values) && num("view", 1, views::kViewCount, &d.view);
        d.dials = 1;
        if (locks) {
          ok = ok && num("opens", 1, views::kViewCount, &d.opens);
          YAML::Node answer = v["answer"];
          if (!answer || !answer.IsSequence() || answer.size() == 0) {
            error(file, v, d.type + " needs an `answer`: the digits, first dial to last");
            ok = false;
          } else {
            for (const YAML::Node& a : answer) {
              int digit = -1;
              // With `values` at 5 the digits run from 0 to 4. A digit outside is still appended,
              // but ok is then false and the row is not stored.
              if (!wholeNumber(a.Scalar(), &digit) || digit < 0 || digit >= d.values) {
                error(file, a, d.type + ": a digit of the answer is 0 to " + std::to_string(d.values - 1));
                ok = false;
              }
              d.answer.push_back(digit);
            }
            d.dials = static_cast<int>(d.answer.size());
          }
          if (YAML::Node needs = v["needs"]) {
            for (const YAML::Node& f : needs) {
              int n = -1;
              if (flagOf(file, f, f.Scalar(), &n)) d.needs.push_back(n);
            }
          }
          d.right = right;
          d.right.push_back({Do::View, d.opens});
          // said after the view changes, which would otherwise take the line away
          d.right.insert(d.right.end(), rightLine.begin(), rightLine.end());
          d.wrong = wrong;
        } else if (YAML::Node line = v["line"]) {
          // A picture dial may say what it is each time it turns.
          if (!b_.remark(line.Scalar())) {
            error(file, line, "unknown remark '" + line.Scalar() + "' (content/texts/remarks.yaml)");
            ok = false;
          } else {
            d.turned.push_back({Do::Say, 0, 0, line.Scalar()});
          }
        }
        d.turn = turn;
        if (b_.dialRow(d.type)) {
          error(file, it.first, d.type + " is given twice");
          continue;
        }
        if (ok) b_.dialRows_.push_back(std::move(d));
      }
    }
  }

  // Close-up number of picture p of the item in `slot`, counting this book's items.
  int closeupIndex(int slot, int p) const {
    // With 2 close-ups in slot 1 and 3 in slot 2, the second picture of the next item, in slot 5,
    // gets 2 + 3 + 2 - 1 = 6. Numbers start at 0, and empty slots take none.
    int k = 0;
    for (const Item& i : b_.items_) {
      if (i.slot == slot) return k + p - 1;
      k += i.closeups;
    }
    return -1;
  }

  void checkCalls() {
    for (const Pending& c : calls_) {
      const TypeRules* t = b_.type(c.type);
      if (!t || !t->op(c.op))
        b_.errors_.push_back(c.file + ":" + std::to_string(c.line) + ": " + c.type + " has no operation '" + c.op + "'");
    }
    for (const Pending& c : timelines_) {
      const TypeRules* t = b_.type(c.type);
      if (!t || t->timeline.empty())
        b_.errors_.push_back(c.file + ":" + std::to_string(c.line) + ": " + c.type + " has no timeline");
    }
  }

  struct Pending {
    std::string file;
    int line;
    std::string type, op;
  };

  Book& b_;
  int gameCount_ = 0;
  std::set<int> usedFlags_, usedSounds_;
  std::vector<std::pair<std::string, int>> itemFlags_;
  bool familiesAdded_ = false;
  std::vector<Pending> calls_, timelines_;
};

Book load(const std::vector<SourceFile>& files) {
  Book b;
  Loader(b).read(files);
  return b;
}

// Built on the first call and kept, unchanged, until the program ends. RuleComponent and
// registerRuleFields keep pointers into it, which works because it is const and nothing is added
// later; a book returned by load lives only as long as its holder.
const Book& book() {
  static const Book b = [] {
    std::vector<SourceFile> files;
    for (const flat::File& f : flat::kFiles) files.push_back({std::string(f.name), std::string(f.text)});
    return load(files);
  }();
  return b;
}

}  // namespace vesk::rules
