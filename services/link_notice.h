// The answer to a link that did not open: when the browser does not take an
// address (no browser on the machine, a pop-up blocker, an opener that
// fails), a refused address or a link with no address, the screen's notice
// says so and shows the address, with a button that copies it so that the
// player can open it by hand. Every scene with links carries one
// (content/scenes/parts/link_notice.yaml).
#pragma once
#include "engine/widgets.h"
#include "engine/world.h"

namespace vesk {

class LinkNotice : public Component {
 public:
  Ref<GameObject> Panel;       // the notice, hidden until a link fails
  Ref<GameObject> WithAddress;  // "open this address in your browser:" and the address
  Ref<Text> Address;            // the address that did not open
  Ref<GameObject> NoAddress;    // "this link has no address yet", instead of the two
  Ref<GameObject> CopyButton;  // shown for an address a browser could open
  Ref<GameObject> Copied;      // "copied", after the copy button

  void Start() override;
  // Looks every frame whether the last link followed has failed.
  void Update() override;
  void CopyAddress();
  void Close();

 private:
  std::string url_;
};

void registerLinkNotice(TypeRegistry& reg);

}  // namespace vesk
