// The flat's behaviour as data: the rule book read from content/flat/*.yaml
// (flags, items, sounds, the operations of each component type, dial locks,
// cut-scene timelines), and the one interpreter that performs a rule.
//
// An operation is a list of cases tried in order; the first case whose flags
// all stand as required performs its steps one after the other. A step whose
// service or object is missing (no flag store, no sound player, no panel, no
// frame...) ends the operation there, and what was done stays done.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vesk::rules {

enum class Do {
  SetFlag,    // game flag n
  ClearFlag,  // game flag n
  Sound,      // sound effect n
  View,       // room view n
  Closeup,    // close-up n (views::closeupIndex)
  HideFrame,  // selection frame of item n
  StopWater,  // the room's running water stops
  Show,       // object n of the component's objects
  Hide,       // object n of the component's objects
  Call,       // operation `name` of the same component, `seconds` from now
  Timeline,   // every entry of the component's timeline, each at its time
  Leave,      // fade out to scene `name` over `seconds`; the component goes
  Say,        // the short line `name` (content/texts/remarks.yaml) fades in and out over the view;
              // `withItem` instead, when it is given and an item of the bar is selected
};

struct Step {
  Do what;
  int n = 0;
  float seconds = 0;
  std::string name{};  // a step written {what, n} has none
  std::string withItem{};  // Say: the line for a tap with an item in hand (empty: `name` either way)
};

struct Cond {
  int flag;
  bool on;
};

struct Case {
  std::vector<Cond> when;  // empty: always matches
  std::vector<Step> steps;
};

struct Rule {
  std::string name;
  std::string group;  // the group the data lists it under (pickups, uses...)
  std::vector<Case> cases;
  float at = 0;       // timeline entries: seconds after the timeline starts
};

// The operations, objects and timeline of one component type.
struct TypeRules {
  std::string type;
  std::vector<std::string> objects;  // the scene objects its rules show and hide, in field order
  std::vector<Rule> ops;
  std::vector<Rule> timeline;
  const Rule* op(std::string_view name) const;
  int object(std::string_view name) const;  // -1 if not one of its objects
};

// A row of dials: a lock (with an answer) or a picture dial (without).
struct DialRowRules {
  std::string type;
  int dials = 0;
  int values = 0;
  std::vector<int> answer;  // first dial to last; empty for a picture dial
  std::vector<int> needs;   // game flags that must all be set for the box to open
  int opens = 0;            // the view a right answer shows; 0 for a picture dial
  int view = 0;             // the view the dials sit on
  std::vector<Step> turn, right, wrong;
  std::vector<Step> turned;  // after a dial has moved on: a picture dial's line
  bool isLock() const { return opens > 0; }
};

// A short line shown over the view, in each of the game's languages.
struct Remark {
  static constexpr std::array<const char*, 4> kLanguages = {"en", "ja", "ko", "zh-Hant"};
  std::string key;
  std::array<std::string, 4> text;  // in kLanguages order
  // The text in the language of this key ("ja"...); English for any other.
  const std::string& in(std::string_view language) const;
};

struct Item {
  std::string name;
  int slot = 0;
  int closeups = 0;
};

class Book {
 public:
  const TypeRules* type(std::string_view name) const;
  const DialRowRules* dialRow(std::string_view type) const;
  const std::vector<TypeRules>& types() const { return types_; }
  const std::vector<DialRowRules>& dialRows() const { return dialRows_; }
  const std::vector<Item>& items() const { return items_; }
  const Item* item(int slot) const;
  const Remark* remark(std::string_view key) const;  // null for an unknown key
  const std::vector<Remark>& remarks() const { return remarks_; }
  // By name; -1 for an unknown name. Item flags are "ITEM.held", "ITEM.selected", "ITEM.used_up".
  int flag(std::string_view name) const;
  int sound(std::string_view name) const;
  // Every named game flag (the item families included) and every sound, with its number.
  const std::vector<std::pair<std::string, int>>& flags() const { return flags_; }
  const std::vector<std::pair<std::string, int>>& sounds() const { return sounds_; }
  // Every problem found, as "content/flat/FILE.yaml:LINE: what is wrong".
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  friend class Loader;
  std::vector<TypeRules> types_;
  std::vector<DialRowRules> dialRows_;
  std::vector<Item> items_;
  std::vector<Remark> remarks_;
  std::vector<std::pair<std::string, int>> flags_, sounds_;
  std::vector<std::string> errors_;
};

struct SourceFile {
  std::string name;  // as errors name it
  std::string text;
};

// Reads a set of data files into a book, collecting every problem.
Book load(const std::vector<SourceFile>& files);

// The game's own book, read once from the data compiled into the game.
const Book& book();

// What a rule's steps act on: the component performing it. Each answers
// false when it cannot do the step, which ends the operation.
class Stage {
 public:
  virtual ~Stage() = default;
  virtual bool showView(int n);
  virtual bool showCloseup(int k);
  virtual bool hideFrame(int item);
  virtual bool stopWater();
  virtual bool setShown(int object, bool shown);
  virtual bool callLater(const std::string& op, float seconds);
  virtual bool leave(const std::string& scene, float seconds);
  // Shows the short line `key`; by default on the scene's RemarkVesk.
  virtual bool say(const std::string& key);
  // The component's own timeline (for the Timeline step).
  virtual const std::vector<Rule>* timeline() const { return nullptr; }
};

// Whether an item of the bar is selected (its `ITEM.selected` flag set).
bool anItemSelected();

// Performs the first matching case of `rule`.
void run(Stage& stage, const Rule& rule);
// Performs `steps`; false when one of them could not be done.
bool perform(Stage& stage, const std::vector<Step>& steps);

}  // namespace vesk::rules
