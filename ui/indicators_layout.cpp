/*
 * Sends an object behind its siblings once at start, and copies one label's text to another every
 * frame.
 */
#include "engine/widgets.h"
#include "engine/world.h"
#include "ui/indicators.h"

namespace vesk {

void UIElementInFront::Start() { gameObject()->SetAsFirstSibling(); }

void DropdownLabelHelper::Update() {
  Text* main = mainText.get();
  if (!main) return;
  Text* shown = highlightedText.get();
  if (!shown) return;
  shown->setText(main->text());
}

}  // namespace vesk
