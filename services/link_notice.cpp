/*
 * Each frame this asks links::takeFailure for a failed link, keeps its address in url_ and
 * arranges the panel around it before raising it. CopyAddress reads the same url_ later, so the
 * clipboard gets the address of the last failure taken. References that are not set are skipped,
 * and without a Panel only url_ changes.
 */
#include "services/link_notice.h"

#include "core/links.h"
#include "engine/scene_object.h"

namespace vesk {

namespace {
void show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}
}  // namespace

void LinkNotice::Start() { show(Panel, false); }

void LinkNotice::Update() {
  links::Failure f;
  if (!links::takeFailure(&f)) return;
  url_ = f.url;
  GameObject* panel = Panel.get();
  if (!panel) return;
  if (Text* address = Address.get()) address->setText(url_);
  show(WithAddress, !url_.empty());
  show(NoAddress, url_.empty());
  show(CopyButton, links::isSafeWebAddress(url_));
  // The mark belongs to the previous address; left on, a second failure would open already saying
  // that its address was copied.
  show(Copied, false);
  panel->SetAsLastSibling();  // over every window of the screen
  panel->SetActive(true);
}

void LinkNotice::CopyAddress() {
  if (url_.empty()) return;
  platform::System* s = world().platform().system;
  if (!s) return;
  s->setClipboardText(url_);
  show(Copied, true);
}

void LinkNotice::Close() { show(Panel, false); }

void registerLinkNotice(TypeRegistry& reg) {
  reg.add<LinkNotice>("LinkNotice")
      .field("Panel", &LinkNotice::Panel)
      .field("WithAddress", &LinkNotice::WithAddress)
      .field("Address", &LinkNotice::Address)
      .field("NoAddress", &LinkNotice::NoAddress)
      .field("CopyButton", &LinkNotice::CopyButton)
      .field("Copied", &LinkNotice::Copied)
      .op("CopyAddress", &LinkNotice::CopyAddress)
      .op("Close", &LinkNotice::Close);
}

}  // namespace vesk
