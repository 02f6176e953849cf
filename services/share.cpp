#include "services/share.h"

#include "core/links.h"
#include "engine/log.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "services/service_observer.h"

namespace vesk {

std::string Share::sharePath(const std::string& cacheFolder) { return cacheFolder + "/" + kFileName; }

std::string Share::fileUrl(const std::string& path) {
  static const char* hex = "0123456789ABCDEF";
  std::string out = "file://";
  for (unsigned char c : path) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                 c == '.' || c == '_' || c == '~' || c == '/';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

void Share::GoShare() {
  // The menu leaves to its parking place; the capture waits until it is gone.
  // Without a menu the operation ends here, like every step on an empty reference.
  GameObject* menu = Menuwindow.get();
  if (!menu) return;
  world().tweens().moveLocal(menu, parking_.place(menu), kSlideSeconds);
  Invoke("SSS", kCaptureDelay);
}

void Share::SSS() { StartCoroutine(TakeSSAndShare()); }

Sequence Share::TakeSSAndShare() {
  // The frame must be drawn completely before it is read back.
  co_await EndOfFrame{};
  World& w = world();
  platform::Graphics* graphics = w.platform().graphics;
  platform::System* system = w.platform().system;
  if (!graphics || !system) co_return;
  const std::string folder = system->cacheFolder();
  if (folder.empty()) co_return;
  const std::string path = sharePath(folder);
  int width = 0, height = 0;
  // A 24-bit RGB PNG of the whole screen, replacing the last one. If it cannot
  // be written, no share sheet opens.
  if (!graphics->capturePng(path, &width, &height)) co_return;
  const std::string text = links::address("store_page");
  system->share(path, kSubject, text);
  if (ServiceObserver* o = serviceObserver(w)) o->onShare(path, kSubject, text, width, height);
  sharedPath_ = path;
  sharedText_ = text;
  if (system->kind() == platform::PlatformKind::Desktop) showPanel(text);
}

void Share::showPanel(const std::string& text) {
  GameObject* panel = SharePanel.get();
  if (!panel) return;
  if (Text* t = SharePanelText.get()) t->setText(text);
  panel->SetAsLastSibling();
  panel->SetActive(true);
}

void Share::OpenSharedPicture() {
  if (sharedPath_.empty()) return;
  platform::System* system = world().platform().system;
  if (!system) return;
  // Our own file in our own cache folder: the address is built here, never
  // taken from outside, and the desktop opens only such files.
  system->openUrl(fileUrl(sharedPath_));
}

void Share::CopySharedText() {
  platform::System* system = world().platform().system;
  if (!system) return;
  system->setClipboardText(sharedText_);
}

void Share::CloseSharePanel() {
  if (GameObject* panel = SharePanel.get()) panel->SetActive(false);
}

void registerShareTypes(TypeRegistry& reg) {
  reg.add<Share>("Share")
      .field("Menuwindow", &Share::Menuwindow)
      .field("SharePanel", &Share::SharePanel)
      .field("SharePanelText", &Share::SharePanelText)
      .op("GoShare", &Share::GoShare)
      .op("SSS", &Share::SSS)
      .op("OpenSharedPicture", &Share::OpenSharedPicture)
      .op("CopySharedText", &Share::CopySharedText)
      .op("CloseSharePanel", &Share::CloseSharePanel);
  reg.add<LaunchURL>("LaunchURL").field("URL", &LaunchURL::URL).op("urlLinkOrWeb", &LaunchURL::urlLinkOrWeb);
}

}  // namespace vesk
