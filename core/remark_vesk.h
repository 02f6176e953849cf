// The short line that answers a tap: "It's locked.", "Nothing happens.", the
// name of an item just picked up. It shows in a box centred at the foot of
// the view, over the floor and clear of what a view or close-up shows; the box
// is as tall as its text. It comes in quickly, stays long enough to be read
// at an unhurried pace in its language (never less than a short look), and
// fades out; a new line (or the same line again, from a new tap) starts over
// at once. It never takes a tap.
// A line belongs to the view it answered: when another view or close-up
// comes on screen, it goes. The lines are content/texts/remarks.yaml, in the
// player's language.
//
// A hotspot that only looks at something is bound to `Say KEY`: with an item
// selected it answers "Nothing happens." instead, since the item does nothing
// there. The rules' `say KEY` step shows exactly its line. The operations of
// the RemarkVesk rules (looks that depend on the flags) are its operations too.
#pragma once
#include <string>

#include "core/rule_component.h"
#include "engine/widgets.h"

namespace vesk {

class RemarkVesk : public RuleComponent {
 public:
  RemarkVesk() : RuleComponent("RemarkVesk") {}

  Ref<GameObject> Box;  // the backdrop, shown while a line is; it keeps its bottom edge and fits its height to the text
  Ref<Text> Line;       // the label inside it
  // A light rim round the box, so that the line reads over dark things too
  // (a navy box, a night window): the box's own picture is the rim, and Fill,
  // its first child, the backing inside it, Rim units in from every edge.
  Ref<GameObject> Fill;
  float Rim = 0;
  // PanelRooms (RuleComponent's field) and PanelItems: where they stand is the
  // view on screen.
  Ref<GameObject> PanelItems;
  float Padding = 22;  // between the box's edges and the text, above and below
  // Where the box's bottom edge stands (its y in its parent) while a
  // close-up is open; 0 keeps it where the scene puts it. A close-up's things
  // sit on the ground of its card, lower than a view's, so the line moves
  // down to the card's foot, under all of them.
  float CloseUpFoot = 0;
  float ClosedX = -2500;  // PanelItems' x while no close-up is open

  // How a line is read: coming in, fully shown until its hold time after it
  // appeared, then fading out. A repeated line starts again at kFadeInFrom,
  // so that the new tap shows.
  static constexpr float kFadeIn = 0.12f, kFadeInFrom = 0.35f, kFadeOut = 0.45f;
  // The hold time: a moment to find the line, then its characters at the
  // language's reading pace, never less than kHoldFloor (a glance at
  // "It's locked."), never more than kHoldCap.
  static constexpr float kHoldFloor = 3.0f, kHoldCap = 15.0f, kFindLine = 1.2f;
  // Characters (code points, spaces and marks included) read per second, by
  // the text key of the language shown.
  struct Pace {
    const char* language;
    float charsPerSecond;
  };
  static constexpr Pace kPaces[] = {{"en", 14.0f}, {"ja", 5.0f}, {"ko", 10.0f}, {"zh-Hant", 7.0f}};
  // Seconds fully shown for `text` in `language` (a text key; others read at the English pace).
  static float holdFor(const std::string& text, const std::string& language);

  // Shows the line `key`; false when there is no such line or no label.
  bool show(const std::string& key);
  bool say(const std::string& key) override { return show(key); }
  // Bound to look hotspots: the line, or "Nothing happens." while an item is selected.
  void Say(const std::string& key);
  // Bound to looks on an item's own close-up, where that item is in hand: the line, whatever is selected.
  void Tell(const std::string& key);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // The line most recently switched on (the flat has one), or null: what the
  // rules' `say` step shows, without walking every object to find it.
  static RemarkVesk* current() { return current_.get(); }
  // Seconds since the line on screen appeared; negative when none is.
  float shownFor() const { return shown_; }
  // The hold time of the line on screen (0 when none is).
  float holding() const { return shown_ < 0 ? 0 : hold_; }
  // The opacity the line is drawn with now, from 0 to 1 (0 when none is up).
  float opacity() const { return shown_ < 0 ? 0 : alpha_; }

 private:
  void setAlpha(float a);
  void fit();
  void placeFoot();
  void hide();
  Sequence noteView();
  Vec3 panelsNow() const;
  static Ref<RemarkVesk> current_;
  float shown_ = -1;
  float hold_ = kHoldFloor;
  float viewFoot_ = 0;
  bool footKnown_ = false;
  float alpha_ = 0;
  float boxAlpha_ = 1, lineAlpha_ = 1, fillAlpha_ = 1;
  // The view the line answered: the panels' x when the frame that said it
  // ended (an operation may say a line and then show the view it is about).
  bool viewNoted_ = false;
  Vec3 noted_{};
  long long showing_ = 0;  // counts the lines shown, so a late note belongs to the latest
};

void registerRemarkVesk(TypeRegistry& reg);

}  // namespace vesk
