// The answer to the video button ("Support us: watch an ad"). The button
// first plays the ad (AdsMovie.MoviePlay), then asks this component to answer
// the player: once an ad that began on that press has been watched to its end
// and closed, a short thank-you in the room's remark line; when no ad could
// be shown at all, a line that says so (and why, when the device is offline).
// It only reads what the video networks report and never touches an ad.
#pragma once
#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace vesk {

class VideoAdAnswer : public Component {
 public:
  // The remark lines it says (content/texts/remarks.yaml).
  static constexpr const char* kThanks = "video_thanks";
  static constexpr const char* kNoAd = "video_none";
  static constexpr const char* kOffline = "video_offline";

  void Start() override;
  void Update() override;
  // Bound to the video button after MoviePlay.
  void Answer();
  // True from a press that began an ad until that ad is watched.
  bool waiting() const { return waiting_; }

 private:
  void say(const std::string& key);
  long long begun_ = 0;    // shows begun as of the last frame (or of the press that began one)
  long long watched_ = 0;  // shows watched when the awaited one began
  bool waiting_ = false;
};

void registerVideoAdAnswer(TypeRegistry& reg);

}  // namespace vesk
