/*
 * Tells whether a press began an ad, and whether that ad was watched, by comparing the networks'
 * running begun and watched counts with the copies kept here.
 */
#include "services/video_answer.h"

#include "core/remark_vesk.h"
#include "engine/world.h"
#include "services/ads/ad_networks.h"

namespace vesk {

void VideoAdAnswer::Start() { begun_ = ads::videoReports().begun; }

void VideoAdAnswer::Update() {
  const ads::VideoReports& r = ads::videoReports();
  if (waiting_ && r.watched > watched_) {
    waiting_ = false;
    say(kThanks);
  }
  // Keeps the baseline for the next press: with begun_ at 4, Answer takes a count of 5 as an ad
  // just begun, and a count still at 4 as none.
  if (!waiting_) begun_ = r.begun;
}

void VideoAdAnswer::Answer() {
  const ads::VideoReports& r = ads::videoReports();
  if (r.begun > begun_) {
    // An ad is on screen now: thank the player when it has been watched.
    waiting_ = true;
    begun_ = r.begun;
    watched_ = r.watched;
    return;
  }
  platform::System* system = world().platform().system;
  say(system && !system->internetReachable() ? kOffline : kNoAd);
}

void VideoAdAnswer::say(const std::string& key) {
  if (RemarkVesk* remark = RemarkVesk::current()) remark->show(key);
}

void registerVideoAdAnswer(TypeRegistry& reg) { reg.add<VideoAdAnswer>("VideoAdAnswer").op("Answer", &VideoAdAnswer::Answer); }

}  // namespace vesk
