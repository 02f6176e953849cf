// The short line that answers a tap: "It's locked.", "Nothing happens.", the
// name of an item just picked up. It shows over the top of the view, stays a
// moment and fades out; a new line replaces the one on screen. The lines
// are content/texts/remarks.yaml, in the player's language.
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

  Ref<GameObject> Box;  // the backdrop, shown while a line is
  Ref<Text> Line;       // the label inside it

  // How long a line is read: fully shown, then fading out.
  static constexpr float kHold = 2.4f, kFadeOut = 0.45f;

  // Shows the line `key`; false when there is no such line or no label.
  bool show(const std::string& key);
  bool say(const std::string& key) override { return show(key); }
  // Bound to look hotspots: the line, or "Nothing happens." while an item is selected.
  void Say(const std::string& key);
  // Bound to looks on an item's own close-up, where that item is in hand: the line, whatever is selected.
  void Tell(const std::string& key);

  void Start() override;
  void Update() override;
  // Seconds since the line on screen appeared; negative when none is.
  float shownFor() const { return shown_; }

 private:
  void setAlpha(float a);
  float shown_ = -1;
  float boxAlpha_ = 1, lineAlpha_ = 1;
};

void registerRemarkVesk(TypeRegistry& reg);

}  // namespace vesk
