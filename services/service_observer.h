// What the ad and share services report to whoever watches the game (the
// scripted runner's trace, the tests), and the one thing the watcher decides
// for them: whether the substitute ad networks fail their loads (the runner's
// `ads failing`). A watcher is the world's observer that also takes these.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/world.h"

namespace vesk {

class ServiceObserver {
 public:
  virtual ~ServiceObserver() = default;
  // A call the game made on an ad network, or a close the network reported.
  virtual void onAd(const std::string& /*placement*/, const std::string& /*network*/, const std::string& /*action*/,
                    const std::vector<std::pair<std::string, std::string>>& /*extras*/) {}
  // The share sheet was opened with this picture and text.
  virtual void onShare(const std::string& /*path*/, const std::string& /*subject*/, const std::string& /*text*/,
                       int /*width*/, int /*height*/) {}
  // True while the house ads' loads are to fail as a failing network's would.
  virtual bool adsFailing() const { return false; }
};

inline ServiceObserver* serviceObserver(World& w) { return dynamic_cast<ServiceObserver*>(w.observer()); }

}  // namespace vesk
