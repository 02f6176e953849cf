// Sharing a screenshot of the room: the menu slides away, the screen is
// captured into "shared img.png" in the cache folder at the end of a frame,
// and the file goes to the share sheet with the store page as its text. On the
// desktop, where there is no share sheet, the game shows its own share panel,
// once the picture has been written.
#pragma once
#include <string>

#include "core/parking.h"
#include "engine/component.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace vesk {

class GameObject;
class Text;

class Share : public Component {
 public:
  static constexpr const char* kFileName = "shared img.png";
  static constexpr const char* kSubject = "Share";
  static constexpr float kSlideSeconds = 0.8f;
  static constexpr float kCaptureDelay = 1.0f;

  Ref<GameObject> Menuwindow;
  // The desktop share panel (optional) and its label for the text that goes
  // with the picture. The panel's heading and its message ("Screenshot
  // saved.") are its own labels, in the player's language; it never shows
  // where the file lies.
  Ref<GameObject> SharePanel;
  Ref<Text> SharePanelText;

  void Awake() override { parking_.note(Menuwindow.get()); }
  // The menu slides back to where the scene parked it; the capture follows.
  void GoShare();
  void SSS();
  // The desktop panel's buttons.
  void OpenSharedPicture();
  void CopySharedText();
  void CloseSharePanel();

  // Where the share file goes: the cache folder joined with the file name.
  static std::string sharePath(const std::string& cacheFolder);
  // The picture's address for the desktop's opener: "file://" and the
  // percent-encoded path (only unreserved characters and '/' stay as they are).
  static std::string fileUrl(const std::string& path);

 private:
  Sequence TakeSSAndShare();
  void showPanel(const std::string& text);
  std::string sharedPath_;  // set once a capture was written
  std::string sharedText_;
  Parking parking_;
};

// A button that opens one configured address in the browser.
class LaunchURL : public Component {
 public:
  std::string URL;
  void urlLinkOrWeb();
};

void registerShareTypes(TypeRegistry& reg);

}  // namespace vesk
